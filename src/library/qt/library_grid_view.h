// A librarian grid (`GridX`, `GridY`): rows of uniform height, no per-row widgets. The number column
// is a handle: on the library grid, pressing on one number and releasing on another exchanges the
// two entries; on the source grid, dragging from it carries the selected entries away. Records of
// the grid's kind and files can be dropped on it.
#pragma once

#include <functional>

#include <QTableView>

class QMimeData;

namespace tb {

class LibraryGridView : public QTableView {
  Q_OBJECT
 public:
  LibraryGridView(const QString& name, QWidget* parent = nullptr);

  // The MIME type of records this grid takes and gives (empty: none).
  void SetRecordsMime(const QString& mime) { m_mime = mime; }
  // What a drag from the number column carries (source grid); empty: the column exchanges rows.
  void SetDragPayload(std::function<QMimeData*()> payload) { m_payload = std::move(payload); }
  // Sets the column widths from twips (15 twips a pixel at 96 dpi), each at least as wide as
  // the sample text given for it; the column stretch takes the room the grid has beyond them.
  void SetColumns(const std::vector<int>& twips, const std::vector<QString>& samples, int stretch);
  // The rows of the selection (sorted), at least the current row when there is one.
  std::vector<int> SelectedRows() const;
  // A name cell is being edited (the rename box is open).
  bool Renaming() const { return state() == QAbstractItemView::EditingState; }

 signals:
  void recordsDropped(const QByteArray& records);
  void fileDropped(const QString& path);
  void swapHover(int fromRow, int toRow);  // -1, -1 when the pointer leaves the number column
  void swapRequested(int fromRow, int toRow);
  void focused();
  void popupRequested(const QPoint& globalPos);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  bool Accepts(const QMimeData* mime) const;

  QString m_mime;
  std::function<QMimeData*()> m_payload;
  QPoint m_pressPos;
  int m_handleRow = -1;  // the row whose number was pressed
  bool m_dragging = false;
};

}  // namespace tb
