/*
 * A custom-painted list of bank lines, shown either as several columns that scroll sideways or as
 * one column that scrolls down. The lines sit in m_lines; m_current is the focused row, m_selected
 * says whether it is highlighted, and m_first is the first column (or, in one column, the first
 * line) on screen. Painting, hit tests, keys and scrolling all work from the Grid that Layout()
 * derives from the widget's size, font and style. Relayout() clamps m_first and builds, places or
 * hides the scroll bar. User choices pass through ChooseByUser(), which emits lineChosen, while
 * SelectQuietly() moves the selection without it.
 */
#include "app/bank_list_widget.h"

#include <algorithm>

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QDateTime>
#include <QDrag>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QWheelEvent>

#include "app/qt_paths.h"

namespace tb {

namespace {

// What assistive tools are told of a bank list: a list whose value is the selected line.
class BankListAccessible : public QAccessibleWidget {
 public:
  explicit BankListAccessible(QWidget* list) : QAccessibleWidget(list, QAccessible::List) {}
  QString text(QAccessible::Text t) const override {
    // The value is the selected line, and it is empty when nothing is selected.
    if (t == QAccessible::Value) return static_cast<const BankListWidget*>(widget())->SelectedLine();
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) return widget()->objectName();
    return QAccessibleWidget::text(t);
  }
};

// Only BankListWidget objects get this interface; for any other class the factory returns null and
// leaves the object to other factories.
QAccessibleInterface* BankListAccessibleFactory(const QString& key, QObject* object) {
  if (key == QLatin1String(BankListWidget::staticMetaObject.className()) && object && object->isWidgetType())
    return new BankListAccessible(static_cast<QWidget*>(object));
  return nullptr;
}

}  // namespace

BankListWidget::BankListWidget(const QString& name, QWidget* parent) : QFrame(parent) {
  // A function-local static is initialized once, so the factory is installed by the first list
  // built, however many lists follow.
  static const bool factoryInstalled = (QAccessible::installFactory(BankListAccessibleFactory), true);
  Q_UNUSED(factoryInstalled);
  setObjectName(name);
  setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
  setFocusPolicy(Qt::StrongFocus);
  // paintEvent fills the whole contents itself, so Qt need not clear the background first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  QPalette colours = palette();
  colours.setColor(QPalette::Base, Qt::black);
  colours.setColor(QPalette::Text, Qt::cyan);
  colours.setColor(QPalette::Highlight, QColor(0, 139, 139));
  colours.setColor(QPalette::HighlightedText, Qt::white);
  setPalette(colours);
  setAcceptDrops(true);
}

void BankListWidget::ClearList() {
  m_lines.clear();
  m_current = -1;
  m_selected = false;
  m_first = 0;
  if (!m_filling) Relayout();
  update();
}

void BankListWidget::SetListVisible(bool visible) {
  // Hidden while it is refilled: updates are switched off rather than hiding the widget, so the
  // panel's layout does not jump.
  setUpdatesEnabled(visible);
  // While m_filling is set, AddListItem and ClearList skip Relayout; showing the list again lays
  // it out once for all the lines added.
  m_filling = !visible;
  if (visible) Relayout();
}

void BankListWidget::AddListItem(const std::string& text) {
  m_lines.push_back(FromRecordText(text));
  if (!m_filling) {
    Relayout();
    update();
  }
}

// An out-of-range row, -1 included, clears the selection. Unlike ChooseByUser, no lineChosen is
// sent, but assistive tools are still told.
void BankListWidget::SelectQuietly(int row) {
  if (row < 0 || row >= count()) {
    m_current = -1;
    m_selected = false;
  } else {
    m_current = row;
    m_selected = true;
    ScrollToRow(row);
  }
  update();
  AnnounceCurrent();
}

// m_current is kept, so the focus frame stays on its row and arrow keys continue from it.
void BankListWidget::clearSelection() {
  m_selected = false;
  update();
}

QString BankListWidget::SelectedLine() const { return m_selected ? Text(m_current) : QString(); }

void BankListWidget::SetColumns(int columns) {
  m_columns = std::max(1, columns);
  Relayout();
  update();
}

void BankListWidget::SetSingleScrollingColumn() {
  m_singleColumn = true;
  m_first = 0;
  // The bar scrolls the other way in one column, so it goes; Relayout builds a vertical one when
  // it is needed.
  delete m_bar;  // the bar of the other direction
  m_bar = nullptr;
  SetColumns(1);
}

// Example with several columns: an area 256 by 180, 4 columns and 16-pixel lines gives columnWidth
// 64, rowsPerColumn 11 and shown 4; 100 lines make total (100+10)/11 = 10 columns. In one column,
// shown and total count lines.
BankListWidget::Grid BankListWidget::LayoutFor(bool withBar) const {
  Grid g;
  g.bar = withBar;
  g.area = contentsRect();
  const int extent = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
  if (withBar) {
    if (m_singleColumn)
      g.area.setRight(g.area.right() - extent);
    else
      g.area.setBottom(g.area.bottom() - extent);
  }
  g.lineHeight = fontMetrics().height() + 2;
  if (m_singleColumn) {
    g.columnWidth = std::max(1, g.area.width());
    g.rowsPerColumn = std::max(1, count());
    g.shown = std::max(1, g.area.height() / g.lineHeight);
    g.total = count();
  } else {
    // Columns are never narrower than 40 pixels, so a narrow list shows fewer than m_columns
    // columns.
    g.columnWidth = std::max(40, g.area.width() / m_columns);
    g.rowsPerColumn = std::max(1, g.area.height() / g.lineHeight);
    g.shown = std::max(1, g.area.width() / g.columnWidth);
    g.total = (count() + g.rowsPerColumn - 1) / g.rowsPerColumn;
  }
  return g;
}

BankListWidget::Grid BankListWidget::Layout() const {
  // The layout is first worked out without a bar; only when the lines do not fit is it worked out
  // again with the bar's strip taken off.
  const Grid plain = LayoutFor(false);
  // In a single column the first line shown may be any line, the last ones too.
  const bool needBar = plain.total > plain.shown || (m_singleColumn && m_first > 0);
  return needBar ? LayoutFor(true) : plain;
}

void BankListWidget::Relayout() {
  const Grid g = Layout();
  // With columns, m_first stops at total - shown, so the last page is full (10 columns with 4
  // shown stop at 6). In one column it may reach the last line, which is why Layout keeps the bar
  // while m_first > 0.
  const int last = m_singleColumn ? std::max(0, count() - 1) : std::max(0, g.total - g.shown);
  m_first = std::clamp(m_first, 0, last);
  if (!g.bar) {
    if (m_bar) m_bar->hide();
    return;
  }
  if (!m_bar) {
    m_bar = new QScrollBar(m_singleColumn ? Qt::Vertical : Qt::Horizontal, this);
    m_bar->setFocusPolicy(Qt::NoFocus);
    connect(m_bar, &QScrollBar::valueChanged, this, [this](int value) {
      m_first = value;
      update();
    });
  }
  const QRect inside = contentsRect();
  const int extent = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
  if (m_singleColumn)
    m_bar->setGeometry(inside.right() - extent + 1, inside.top(), extent, inside.height());
  else
    m_bar->setGeometry(inside.left(), inside.bottom() - extent + 1, inside.width(), extent);
  // Without the blocker, setting the range and value would fire valueChanged and write m_first
  // back with a repaint.
  const QSignalBlocker block(m_bar);
  m_bar->setRange(0, last);
  m_bar->setPageStep(g.shown);
  m_bar->setSingleStep(1);
  m_bar->setValue(m_first);
  m_bar->show();
}

void BankListWidget::SetFirst(int first) {
  m_first = first;
  Relayout();
  update();
}

void BankListWidget::ScrollToRow(int row) {
  // Skipped while filling, because the layout is not yet current. It scrolls only as far as
  // needed: with 11 rows per column, 4 shown and m_first 0, row 50 lies in column 4, so
  // SetFirst(1).
  if (row < 0 || row >= count() || m_filling) return;
  const Grid g = Layout();
  const int at = m_singleColumn ? row : row / g.rowsPerColumn;
  if (at < m_first)
    SetFirst(at);
  else if (at >= m_first + g.shown)
    SetFirst(at - g.shown + 1);
}

void BankListWidget::ScrollToTop(int row) {
  if (row < 0 || row >= count()) return;
  SetFirst(m_singleColumn ? row : row / Layout().rowsPerColumn);
}

QRect BankListWidget::RowRect(int row) const { return RowRectIn(Layout(), row); }

QRect BankListWidget::RowRectIn(const Grid& g, int row) const {
  if (row < 0 || row >= count()) return {};
  const int column = m_singleColumn ? 0 : row / g.rowsPerColumn - m_first;
  const int line = m_singleColumn ? row - m_first : row % g.rowsPerColumn;
  // A column (or line) equal to shown still counts, so a partly visible one after the last whole
  // one is painted; the clip rectangle cuts it.
  if (column < 0 || line < 0 || (m_singleColumn ? line : column) > g.shown) return {};
  return QRect(g.area.left() + column * g.columnWidth, g.area.top() + line * g.lineHeight, g.columnWidth,
               g.lineHeight);
}

int BankListWidget::RowAt(const QPoint& point) const {
  const Grid g = Layout();
  if (!g.area.contains(point)) return -1;
  const int line = (point.y() - g.area.top()) / g.lineHeight;
  int row = 0;
  if (m_singleColumn) {
    row = m_first + line;
  } else {
    if (line >= g.rowsPerColumn) return -1;
    row = ((point.x() - g.area.left()) / g.columnWidth + m_first) * g.rowsPerColumn + line;
  }
  return row < count() ? row : -1;
}

void BankListWidget::paintEvent(QPaintEvent* event) {
  QFrame::paintEvent(event);
  QPainter p(this);
  const Grid g = Layout();
  p.fillRect(contentsRect(), palette().color(QPalette::Base));
  p.setClipRect(g.area);
  // The number and the name stand in columns of their own, so that the names line up in the
  // program's own font (a fixed-width face would be one more font loaded at start-up).
  const QFontMetrics metrics = fontMetrics();
  // The number column is as wide as "000" plus two spaces.
  const int numberColumn = metrics.horizontalAdvance(QStringLiteral("000")) + 2 * metrics.horizontalAdvance(QLatin1Char(' '));
  constexpr int kPrefix = 4;  // "12  ", "100 "
  const auto flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
  const int from = m_singleColumn ? m_first : m_first * g.rowsPerColumn;
  // One more column (or line) than shown is painted so that a partly visible one is filled.
  const int to = std::min(count(), m_singleColumn ? m_first + g.shown + 1 : (m_first + g.shown + 1) * g.rowsPerColumn);
  for (int row = from; row < to; ++row) {
    const QRect r = RowRectIn(g, row);
    if (r.isEmpty()) continue;
    const bool selected = m_selected && row == m_current;
    if (selected) p.fillRect(r, palette().color(QPalette::Highlight));
    p.setPen(palette().color(selected ? QPalette::HighlightedText : QPalette::Text));
    const QString& line = m_lines[row];
    QRect text = r.adjusted(3, 0, -2, 0);
    // A line that starts with a digit is split after four characters: "12  Piano" draws "12", then
    // "Piano" at the number column's edge.
    if (line.size() > kPrefix && line.at(0).isDigit()) {
      p.drawText(text, flags, line.left(kPrefix).trimmed());
      text.setLeft(text.left() + numberColumn);
      p.drawText(text, flags, line.mid(kPrefix));
    } else {
      p.drawText(text, flags, line);
    }
  }
  // The focus frame marks the current row even when it is not selected.
  if (hasFocus() && m_current >= from && m_current < to) {
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    focus.rect = RowRectIn(g, m_current);
    focus.backgroundColor = palette().color(m_selected ? QPalette::Highlight : QPalette::Base);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &p, this);
  }
}

// Mouse, keys and type-ahead all end here, and only here is lineChosen emitted. A row of -1, such
// as a click below the last line, is ignored.
void BankListWidget::ChooseByUser(int row) {
  if (row < 0 || row >= count()) return;
  m_current = row;
  m_selected = true;
  ScrollToRow(row);
  update();
  AnnounceCurrent();
  emit lineChosen(row);
}

void BankListWidget::AnnounceCurrent() {
  if (!QAccessible::isActive()) return;
  QAccessibleValueChangeEvent changed(this, SelectedLine());
  QAccessible::updateAccessibility(&changed);
}

void BankListWidget::mousePressEvent(QMouseEvent* event) {
  // The press position is the start point for the drag distance.
  m_pressPos = event->position().toPoint();
  if (event->button() == Qt::RightButton) {
    // The pop-up opens only over a list that has a selection.
    if (!SelectedLine().isEmpty()) emit popupRequested(event->globalPosition().toPoint());
    event->accept();
    return;
  }
  if (event->button() != Qt::LeftButton) return QFrame::mousePressEvent(event);
  // A click on the line already selected is a choice too.
  ChooseByUser(RowAt(m_pressPos));
  event->accept();
}

void BankListWidget::mouseDoubleClickEvent(QMouseEvent* event) {
  // The press before it has chosen the line: the second click of a double click sends nothing more.
  event->accept();
}

void BankListWidget::mouseMoveEvent(QMouseEvent* event) {
  // A drag starts only while the left button is held over a selected line, and only after moving
  // startDragDistance.
  if (!(event->buttons() & Qt::LeftButton) || SelectedLine().isEmpty()) return QFrame::mouseMoveEvent(event);
  if ((event->position().toPoint() - m_pressPos).manhattanLength() < QApplication::startDragDistance()) return;
  auto* drag = new QDrag(this);
  drag->setMimeData(DragMime());
  drag->exec(Qt::CopyAction);
}

void BankListWidget::keyPressEvent(QKeyEvent* event) {
  const Grid g = Layout();
  const int last = count() - 1;
  const int current = m_current;
  // across is 0 in one column, so Left and Right there leave target at -2 and the key goes to the
  // base class.
  const int across = m_singleColumn ? 0 : g.rowsPerColumn;  // a step to the next column
  const int page = m_singleColumn ? g.shown : g.rowsPerColumn * g.shown;
  // With no current row, Up, Down, Left and Right go to row 0.
  int target = -2;  // not a moving key
  switch (event->key()) {
    case Qt::Key_Up: target = current < 0 ? 0 : current - 1; break;
    case Qt::Key_Down: target = current < 0 ? 0 : current + 1; break;
    case Qt::Key_Left: if (across) target = current < 0 ? 0 : current - across; break;
    case Qt::Key_Right: if (across) target = current < 0 ? 0 : current + across; break;
    case Qt::Key_Home: target = 0; break;
    case Qt::Key_End: target = last; break;
    case Qt::Key_PageUp: target = std::max(0, current - page); break;
    // On an empty list last is -1, so the target is -1 and is rejected below.
    case Qt::Key_PageDown: target = std::min(last, std::max(0, current + page)); break;
    default: break;
  }
  if (target != -2 && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
    // A target out of range, such as Up from row 0, is swallowed without change, and a key landing
    // on the row already selected sends nothing.
    if (target >= 0 && target <= last && (target != current || !m_selected)) ChooseByUser(target);
    event->accept();
    return;
  }
  const QString typed = event->text();
  if (!typed.isEmpty() && typed.at(0).isPrint() &&
      !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
    KeyboardSearch(typed);
    event->accept();
    return;
  }
  QFrame::keyPressEvent(event);
}

// Typing jumps to the next line that starts with what was typed in quick succession.
bool BankListWidget::KeyboardSearch(const QString& typed) {
  const qint64 now = QDateTime::currentMSecsSinceEpoch();
  // The search text starts afresh when the gap since the last key is longer than the application's
  // keyboard input interval.
  if (now - m_searchTime > QApplication::keyboardInputInterval()) m_search.clear();
  m_searchTime = now;
  m_search += typed;
  const int n = count();
  if (n == 0) return false;
  // A single key looks past the current line, so that pressing it again moves on.
  const int start = m_search.size() == 1 ? m_current + 1 : std::max(0, m_current);
  for (int i = 0; i < n; ++i) {
    const int row = (start + i + n) % n;
    if (m_lines[row].startsWith(m_search, Qt::CaseInsensitive)) {
      if (row != m_current || !m_selected) ChooseByUser(row);
      return true;
    }
  }
  return false;
}

void BankListWidget::wheelEvent(QWheelEvent* event) {
  const QPoint delta = event->angleDelta();
  const int d = delta.y() != 0 ? delta.y() : delta.x();
  if (!m_bar || !m_bar->isVisible() || d == 0) return QFrame::wheelEvent(event);
  // One step per 120 units (one notch); smaller high-resolution deltas still count as one step.
  // Turning up scrolls back, 3 lines per step in one column and one column per step otherwise.
  const int steps = std::max(1, std::abs(d) / 120) * (d > 0 ? -1 : 1);
  SetFirst(m_first + steps * (m_singleColumn ? 3 : 1));
  event->accept();
}

void BankListWidget::resizeEvent(QResizeEvent* event) {
  QFrame::resizeEvent(event);
  // The Grid depends on the size, the font and the style's scroll bar extent, so each change lays
  // the list out again.
  Relayout();
}

void BankListWidget::changeEvent(QEvent* event) {
  QFrame::changeEvent(event);
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
    Relayout();
    update();
  }
}

void BankListWidget::focusInEvent(QFocusEvent* event) {
  QFrame::focusInEvent(event);
  // The repaint shows or hides the focus frame.
  update();
}

void BankListWidget::focusOutEvent(QFocusEvent* event) {
  QFrame::focusOutEvent(event);
  update();
}

QSize BankListWidget::sizeHint() const { return {256, 192}; }

QSize BankListWidget::minimumSizeHint() const {
  const int frame = 2 * frameWidth();
  // The minimum is two lines tall and 40 pixels wide, the narrowest column, plus the frame.
  return {frame + 40, frame + 2 * (fontMetrics().height() + 2)};
}

QMimeData* BankListWidget::DragMime() const {
  auto* mime = new QMimeData;
  mime->setText(SelectedLine());
  // Besides the line's text, the callback may add the current row's record; the QDrag that
  // receives the mime data becomes its owner.
  if (m_dragRecords) m_dragRecords(*mime, currentRow());
  return mime;
}

}  // namespace tb
