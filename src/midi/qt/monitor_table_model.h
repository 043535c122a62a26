// The MIDI monitor's table model: the rows and texts of a MonitorTable, told row by row as the
// table takes new messages, so a view keeps its place in a flood.
#pragma once

#include <QAbstractTableModel>

#include "midi/monitor_table.h"

namespace tb {

class MonitorTableModel final : public QAbstractTableModel, private MonitorTableListener {
  Q_OBJECT
 public:
  MonitorTableModel(MonitorTable& table, QObject* parent = nullptr);
  ~MonitorTableModel() override;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

  MonitorTable& Table() { return m_table; }

 private:
  void RowsRemoving(std::size_t first, std::size_t count) override;
  void RowsRemoved() override;
  void RowsInserting(std::size_t first, std::size_t count) override;
  void RowsInserted() override;
  void Resetting() override;
  void Reset() override;

  MonitorTable& m_table;
};

}  // namespace tb
