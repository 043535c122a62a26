/*
 * Turns mouse and drag events into the librarian's grid signals. A left press on the number column
 * records that row as the handle; the following moves either start one drag of whatever the
 * payload function builds (when a payload is set) or report the hovered pair through swapHover,
 * and the release reports swapRequested only when no payload is set. Drops are taken when they
 * carry the grid's record type or a local file, and never from a drag this same grid started.
 * Focus draws a box frame, and a right click focuses the grid before asking for its popup.
 */
#include "library/qt/library_grid_view.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDrag>
#include <QHeaderView>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>

namespace tb {

namespace {
// Twips to pixels: a column of 1500 twips becomes 100 pixels.
constexpr int kTwipsPerPixel = 15;
}  // namespace

LibraryGridView::LibraryGridView(const QString& name, QWidget* parent) : QTableView(parent) {
  setObjectName(name);
  verticalHeader()->hide();
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // Rows are the font height plus 4 pixels, fixed, so every row has the same height.
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
  horizontalHeader()->setHighlightSections(false);
  horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  horizontalHeader()->setStretchLastSection(false);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setEditTriggers(QAbstractItemView::DoubleClicked);
  setWordWrap(false);
  setAcceptDrops(true);
  setDragEnabled(false);  // drags start from the number column by hand
  setDropIndicatorShown(false);
  setFrameShape(QFrame::NoFrame);
  setAlternatingRowColors(false);
  // A grey base with a darker grey selection and white selected text.
  QPalette colours = palette();
  colours.setColor(QPalette::Base, QColor(192, 192, 192));
  colours.setColor(QPalette::Highlight, QColor(128, 128, 128));
  colours.setColor(QPalette::HighlightedText, Qt::white);
  setPalette(colours);
}

void LibraryGridView::SetColumns(const std::vector<int>& twips, const std::vector<QString>& samples, int stretch) {
  int total = 0;
  const QFontMetrics metrics(font());
  for (std::size_t c = 0; c < twips.size(); ++c) {
    const QString sample = c < samples.size() ? samples[c] : QString();
    // The wider of the twips width and the sample text plus 12 pixels: 900 twips gives 60 pixels,
    // but a sample 70 pixels wide gives 82.
    const int px = std::max(twips[c] / kTwipsPerPixel, metrics.horizontalAdvance(sample) + 12);
    setColumnWidth(static_cast<int>(c), px);
    total += px;
  }
  horizontalHeader()->setMinimumSectionSize(12);
  // A negative stretch leaves every column at its fixed width.
  if (stretch >= 0) horizontalHeader()->setSectionResizeMode(stretch, QHeaderView::Stretch);
  // The grid is at least as wide as its columns plus room for the scroll bar and frame.
  setMinimumWidth(total + 360 / kTwipsPerPixel);
}

// Falls back to the current row when nothing is selected, and is empty when there is no current
// row either.
std::vector<int> LibraryGridView::SelectedRows() const {
  std::vector<int> rows;
  if (selectionModel()) {
    for (const QModelIndex& i : selectionModel()->selectedRows()) rows.push_back(i.row());
  }
  if (rows.empty() && currentIndex().isValid()) rows.push_back(currentIndex().row());
  std::sort(rows.begin(), rows.end());
  return rows;
}

void LibraryGridView::mousePressEvent(QMouseEvent* event) {
  m_pressPos = event->position().toPoint();
  const QModelIndex under = indexAt(m_pressPos);
  // Only a left press on the number column makes a handle; any other press leaves -1, so moves and
  // the release fall back to the table's own handling.
  m_handleRow = (event->button() == Qt::LeftButton && under.isValid() && under.column() == 0) ? under.row() : -1;
  m_dragging = false;
  // The base handler still runs, so pressing a number also selects its row.
  QTableView::mousePressEvent(event);
}

void LibraryGridView::mouseMoveEvent(QMouseEvent* event) {
  if (m_handleRow < 0 || !(event->buttons() & Qt::LeftButton)) {
    QTableView::mouseMoveEvent(event);
    return;
  }
  const QPoint pos = event->position().toPoint();
  if (m_payload) {
    // Moves before the start distance, or after the drag began, are swallowed so the base handler
    // does not extend the selection.
    if (m_dragging || (pos - m_pressPos).manhattanLength() < QApplication::startDragDistance()) return;
    m_dragging = true;
    // A payload that returns null starts no drag; the handle is cleared either way, so one press
    // starts at most one drag.
    if (QMimeData* mime = m_payload()) {
      auto* drag = new QDrag(this);
      drag->setMimeData(mime);
      // Only a copy is offered, and exec returns once the drop is finished or cancelled.
      drag->exec(Qt::CopyAction);
    }
    m_handleRow = -1;
    return;
  }
  // Number column of the library grid: show which two rows would be exchanged.
  const QModelIndex over = indexAt(pos);
  if (over.isValid() && over.column() == 0) {
    viewport()->setCursor(Qt::SizeVerCursor);
    emit swapHover(m_handleRow, over.row());
  } else {
    viewport()->unsetCursor();
    emit swapHover(-1, -1);
  }
}

void LibraryGridView::mouseReleaseEvent(QMouseEvent* event) {
  // The handle is read before it is cleared, since the base handler and the signals below must not
  // see a stale one.
  const int from = m_handleRow;
  m_handleRow = -1;
  viewport()->unsetCursor();
  QTableView::mouseReleaseEvent(event);
  // A grid with a payload never exchanges rows, and releases of other buttons do nothing more.
  if (from < 0 || m_payload || event->button() != Qt::LeftButton) return;
  const QModelIndex over = indexAt(event->position().toPoint());
  emit swapHover(-1, -1);
  // Releasing on the same number or outside the number column only clears the hover mark.
  if (over.isValid() && over.column() == 0 && over.row() != from) emit swapRequested(from, over.row());
}

bool LibraryGridView::Accepts(const QMimeData* mime) const {
  if (!mime) return false;
  // Records of the grid's own type come first; otherwise the first URL must be a local file.
  if (!m_mime.isEmpty() && mime->hasFormat(m_mime)) return true;
  return mime->hasUrls() && !mime->urls().isEmpty() && mime->urls().first().isLocalFile();
}

void LibraryGridView::dragEnterEvent(QDragEnterEvent* event) {
  // A drag started from this grid is refused, so the source grid cannot drop its own entries back
  // on itself.
  if (Accepts(event->mimeData()) && event->source() != this)
    event->acceptProposedAction();
  else
    event->ignore();
}

void LibraryGridView::dragMoveEvent(QDragMoveEvent* event) {
  if (Accepts(event->mimeData()) && event->source() != this)
    event->acceptProposedAction();
  else
    event->ignore();
}

void LibraryGridView::dropEvent(QDropEvent* event) {
  const QMimeData* mime = event->mimeData();
  if (!Accepts(mime) || event->source() == this) {
    event->ignore();
    return;
  }
  event->acceptProposedAction();
  // When both records and URLs are present, the records win.
  if (!m_mime.isEmpty() && mime->hasFormat(m_mime))
    emit recordsDropped(mime->data(m_mime));
  else
    emit fileDropped(mime->urls().first().toLocalFile());  // only the first file counts
}

void LibraryGridView::focusInEvent(QFocusEvent* event) {
  // The box frame marks which grid has the focus.
  setFrameShape(QFrame::Box);
  QTableView::focusInEvent(event);
  emit focused();
}

void LibraryGridView::focusOutEvent(QFocusEvent* event) {
  setFrameShape(QFrame::NoFrame);
  QTableView::focusOutEvent(event);
}

void LibraryGridView::contextMenuEvent(QContextMenuEvent* event) {
  // Focus moves first so the popup's commands act on this grid; the table's own context menu is
  // not shown.
  setFocus(Qt::MouseFocusReason);
  emit popupRequested(event->globalPos());
}

}  // namespace tb
