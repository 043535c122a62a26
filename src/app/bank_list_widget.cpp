#include "app/bank_list_widget.h"

#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSignalBlocker>

#include "app/qt_paths.h"

namespace tb {

BankListWidget::BankListWidget(const QString& name, QWidget* parent) : QListWidget(parent) {
  setObjectName(name);
  setFlow(QListView::TopToBottom);
  setWrapping(true);
  setResizeMode(QListView::Adjust);
  setUniformItemSizes(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setFont(QFont("DejaVu Sans Mono", 9));
  QPalette colours = palette();
  colours.setColor(QPalette::Base, Qt::black);
  colours.setColor(QPalette::Text, Qt::cyan);
  colours.setColor(QPalette::Highlight, QColor(0, 139, 139));
  colours.setColor(QPalette::HighlightedText, Qt::white);
  setPalette(colours);
  setAcceptDrops(true);
  setDragEnabled(false);  // lines are dragged by hand (mouseMoveEvent) as text
  connect(this, &QListWidget::currentRowChanged, this, &BankListWidget::onCurrentRowChanged);
}

void BankListWidget::ClearList() {
  const QSignalBlocker block(this);
  clear();
}

void BankListWidget::SetListVisible(bool visible) {
  // Hidden while it is refilled: updates are switched off rather than hiding the widget, so the
  // panel's layout does not jump.
  setUpdatesEnabled(visible);
  m_filling = !visible;
}

void BankListWidget::AddListItem(const std::string& text) {
  const QSignalBlocker block(this);
  addItem(FromRecordText(text));
}

void BankListWidget::SelectQuietly(int row) {
  const QSignalBlocker block(this);
  if (row < 0 || row >= count()) {
    clearSelection();
    setCurrentRow(-1);
    return;
  }
  setCurrentRow(row);
  scrollToItem(item(row));
}

QString BankListWidget::SelectedLine() const {
  const QListWidgetItem* it = currentItem();
  return it && it->isSelected() ? it->text() : QString();
}

void BankListWidget::SetColumns(int columns) {
  m_columns = std::max(1, columns);
  UpdateGrid();
}

void BankListWidget::SetSingleScrollingColumn() {
  setWrapping(false);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  m_singleColumn = true;
  SetColumns(1);
}

void BankListWidget::updateGeometries() {
  QListWidget::updateGeometries();
  // Scrolled by lines: any line can be the first shown.
  if (m_singleColumn && count() > 1) verticalScrollBar()->setRange(0, count() - 1);
}

void BankListWidget::ScrollToTop(int row) {
  if (row < 0 || row >= count()) return;
  doItemsLayout();  // the lines may not be placed yet (just filled, or not yet shown)
  scrollToItem(item(row), QAbstractItemView::PositionAtTop);
}

void BankListWidget::UpdateGrid() {
  const int width = std::max(40, viewport()->width() / m_columns);
  const int height = fontMetrics().height() + 2;
  setGridSize(QSize(width, height));
}

void BankListWidget::resizeEvent(QResizeEvent* event) {
  QListWidget::resizeEvent(event);
  UpdateGrid();
}

namespace {
// Marks the handling of one of the user's own events.
class UserAction {
 public:
  explicit UserAction(bool& flag) : m_flag(flag), m_previous(flag) { flag = true; }
  ~UserAction() { m_flag = m_previous; }
  UserAction(const UserAction&) = delete;
  UserAction& operator=(const UserAction&) = delete;

 private:
  bool& m_flag;
  bool m_previous;
};
}  // namespace

void BankListWidget::onCurrentRowChanged(int row) {
  if (row >= 0 && m_userAction) emit lineChosen(row);
}

void BankListWidget::keyPressEvent(QKeyEvent* event) {
  UserAction user(m_userAction);
  QListWidget::keyPressEvent(event);
}

void BankListWidget::mousePressEvent(QMouseEvent* event) {
  m_pressPos = event->position().toPoint();
  if (event->button() == Qt::RightButton) {
    // The pop-up opens only over a list that has a selection.
    if (!SelectedLine().isEmpty()) emit popupRequested(event->globalPosition().toPoint());
    event->accept();
    return;
  }
  const int before = currentRow();
  {
    UserAction user(m_userAction);
    QListWidget::mousePressEvent(event);
  }
  // A click on the line already selected is a choice too.
  const QListWidgetItem* under = itemAt(m_pressPos);
  if (event->button() == Qt::LeftButton && under && row(under) == before) emit lineChosen(before);
}

void BankListWidget::mouseMoveEvent(QMouseEvent* event) {
  if (!(event->buttons() & Qt::LeftButton) || SelectedLine().isEmpty()) {
    UserAction user(m_userAction);
    QListWidget::mouseMoveEvent(event);
    return;
  }
  if ((event->position().toPoint() - m_pressPos).manhattanLength() < QApplication::startDragDistance()) return;
  auto* drag = new QDrag(this);
  drag->setMimeData(DragMime());
  drag->exec(Qt::CopyAction);
}

QMimeData* BankListWidget::DragMime() const {
  auto* mime = new QMimeData;
  mime->setText(SelectedLine());
  if (m_dragRecords) m_dragRecords(*mime, currentRow());
  return mime;
}

}  // namespace tb
