// A bank list (`ProgList`, `CombList`): a multi-column list, black with cyan text, that the bank
// list fill writes into. A line chosen by the user (click, re-click, keys) is reported by
// lineChosen; lines selected by the program are not.
#pragma once

#include <QListWidget>

#include "core/bank_list.h"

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
  int Columns() const { return m_columns; }

 signals:
  void lineChosen(int row);
  void popupRequested(const QPoint& globalPos);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void onCurrentRowChanged(int row);
  void UpdateGrid();

  bool m_quiet = false;
  bool m_filling = false;
  int m_columns = 1;
  QPoint m_pressPos;
};

}  // namespace tb
