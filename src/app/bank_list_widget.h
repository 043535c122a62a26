// A bank list (`ProgList`, `CombList`): a multi-column list, black with cyan text, that the bank
// list fill writes into. A line chosen by the user (click, re-click, keys) is reported by
// lineChosen; lines selected by the program are not, nor is a line the view makes current by itself
// (as it does when it gets the focus back after a refill): only the user's choice talks to the module.
#pragma once

#include <functional>

#include <QListWidget>

#include "core/bank_list.h"

class QMimeData;

namespace tb {

class BankListWidget : public QListWidget, public ListSink {
  Q_OBJECT
 public:
  explicit BankListWidget(const QString& name, QWidget* parent = nullptr);

  // ListSink
  void ClearList() override;
  void SetListVisible(bool visible) override;
  void AddListItem(const std::string& text) override;

  // Selects a line without reporting it (and without scrolling when it is already shown).
  void SelectQuietly(int row);
  QString SelectedLine() const;
  // The number of columns shown side by side.
  void SetColumns(int columns);
  // One column that scrolls up and down (the write dialog's list) instead of columns side by side.
  void SetSingleScrollingColumn();
  // Scrolls so that row is the first line shown (in a single scrolling column even one of the last
  // lines: the column scrolls on until its last line is at the top).
  void ScrollToTop(int row);
  int Columns() const { return m_columns; }
  // What a dragged line carries besides its text (the record of that line for the librarians).
  void SetDragRecords(std::function<void(QMimeData& mime, int row)> add) { m_dragRecords = std::move(add); }
  // What dragging the selected line carries.
  QMimeData* DragMime() const;

 signals:
  void lineChosen(int row);
  void popupRequested(const QPoint& globalPos);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void updateGeometries() override;

 private:
  void onCurrentRowChanged(int row);
  void UpdateGrid();

  bool m_userAction = false;  // while the user's own mouse or key event is handled
  bool m_filling = false;
  int m_columns = 1;
  bool m_singleColumn = false;
  QPoint m_pressPos;
  std::function<void(QMimeData&, int)> m_dragRecords;
};

}  // namespace tb
