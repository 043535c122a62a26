// A bank list (`ProgList`, `CombList`): a multi-column list, black with cyan text, that the bank
// list fill writes into. A line chosen by the user (click, re-click, keys) is reported by
// lineChosen; lines selected by the program are not: only the user's choice talks to the module.
//
// The list paints its lines itself rather than being an item view: it is on screen from the first
// moment, and the item view machinery (models, selection models, delegates, scroll areas) would be
// brought into memory at every start for two plain lists of names.
#pragma once

#include <functional>

#include <QFrame>
#include <QStringList>

#include "core/bank_list.h"

class QMimeData;
class QScrollBar;

namespace tb {

class BankListWidget : public QFrame, public ListSink {
  Q_OBJECT
 public:
  explicit BankListWidget(const QString& name, QWidget* parent = nullptr);

  // ListSink
  void ClearList() override;
  void SetListVisible(bool visible) override;
  void AddListItem(const std::string& text) override;

  int count() const { return static_cast<int>(m_lines.size()); }
  QString Text(int row) const { return row >= 0 && row < count() ? m_lines[row] : QString(); }
  // The current line (-1 for none); it may be current without being selected.
  int currentRow() const { return m_current; }
  void clearSelection();
  // Selects a line without reporting it (and without scrolling when it is already shown); a row
  // off the list leaves no line current.
  void SelectQuietly(int row);
  QString SelectedLine() const;
  // The number of columns shown side by side.
  void SetColumns(int columns);
  // One column that scrolls up and down (the write dialog's list) instead of columns side by side.
  void SetSingleScrollingColumn();
  // Scrolls so that row is the first line shown (in a single scrolling column even one of the last
  // lines: the column scrolls on until its last line is at the top).
  void ScrollToTop(int row);
  // Scrolls as little as needed to show row.
  void ScrollToRow(int row);
  // Where row is drawn (an empty rectangle when it is scrolled out of sight), and the row at a point
  // (-1 off the lines).
  QRect RowRect(int row) const;
  int RowAt(const QPoint& point) const;
  int Columns() const { return m_columns; }
  // What a dragged line carries besides its text (the record of that line for the librarians).
  void SetDragRecords(std::function<void(QMimeData& mime, int row)> add) { m_dragRecords = std::move(add); }
  // What dragging the selected line carries.
  QMimeData* DragMime() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 signals:
  void lineChosen(int row);
  void popupRequested(const QPoint& globalPos);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  // How the lines are laid out in the space the frame leaves.
  struct Grid {
    QRect area;         // where lines are drawn (inside the frame, beside any scroll bar)
    int lineHeight = 1;
    int columnWidth = 1;
    int rowsPerColumn = 1;  // lines in one column (all of them in a single scrolling column)
    int shown = 1;          // columns (or, in a single column, lines) in sight at once
    int total = 0;          // columns (or lines) there are
    bool bar = false;       // a scroll bar takes its strip of the area
  };
  Grid Layout() const;
  Grid LayoutFor(bool withBar) const;
  QRect RowRectIn(const Grid& g, int row) const;
  // Shows, hides and sets the range of the scroll bar to fit the lines.
  void Relayout();
  void SetFirst(int first);
  // Moves the current line on the user's behalf and reports it.
  void ChooseByUser(int row);
  bool KeyboardSearch(const QString& typed);
  void AnnounceCurrent();

  QStringList m_lines;
  int m_current = -1;
  bool m_selected = false;
  int m_first = 0;  // the first column shown (a single column: the first line shown)
  bool m_filling = false;
  int m_columns = 1;
  bool m_singleColumn = false;
  QScrollBar* m_bar = nullptr;  // made when the lines first need one
  QPoint m_pressPos;
  QString m_search;
  qint64 m_searchTime = 0;
  std::function<void(QMimeData&, int)> m_dragRecords;
};

}  // namespace tb
