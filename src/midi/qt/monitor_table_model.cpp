/*
 * Shows a MonitorTable to Qt views as a flat table, and listens to that table for as long as the
 * model exists. The table calls the listener methods in pairs: RowsRemoving then RowsRemoved,
 * RowsInserting then RowsInserted, and Resetting then Reset. Each pair becomes Qt's begin and end
 * calls for that change, so a view can move its rows without rebuilding. Cell texts and header
 * texts come from the table on demand; alignment and font depend only on the column.
 */
#include "midi/qt/monitor_table_model.h"

#include <QFontDatabase>

namespace tb {

MonitorTableModel::MonitorTableModel(MonitorTable& table, QObject* parent) : QAbstractTableModel(parent), m_table(table) {
  // The destructor sets the listener back to null, so the table never calls into a destroyed
  // model.
  m_table.SetListener(this);
}

MonitorTableModel::~MonitorTableModel() { m_table.SetListener(nullptr); }

int MonitorTableModel::rowCount(const QModelIndex& parent) const {
  // Rows have no children, so any valid parent has zero rows.
  return parent.isValid() ? 0 : static_cast<int>(m_table.RowCount());
}

int MonitorTableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColumnCount; }

QVariant MonitorTableModel::data(const QModelIndex& index, int role) const {
  // A row at or beyond the table's current RowCount gets an empty value instead of a call to Text.
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const auto column = static_cast<MonitorColumn>(index.column());
  switch (role) {
    case Qt::DisplayRole:
      return QString::fromStdString(m_table.Text(static_cast<std::size_t>(index.row()), column));
    case Qt::TextAlignmentRole:
      // Time and Length are right-aligned, and every other column is left-aligned.
      if (column == kColTime || column == kColLength) return QVariant(Qt::AlignRight | Qt::AlignVCenter);
      return QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::FontRole:
      // A fixed-width font keeps the hex digits of successive rows in the same columns.
      if (column == kColHex) return QFontDatabase::systemFont(QFontDatabase::FixedFont);
      return {};
    default: return {};
  }
}

QVariant MonitorTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  // Vertical headers and roles other than display text have no value.
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  return QString::fromStdString(MonitorTable::HeaderText(static_cast<MonitorColumn>(section)));
}

void MonitorTableModel::RowsRemoving(std::size_t first, std::size_t count) {
  // The range is inclusive: removing 3 rows from row 0 announces rows 0 to 2. The table calls this
  // before it changes, so Qt's begin call still sees the old rows.
  beginRemoveRows({}, static_cast<int>(first), static_cast<int>(first + count - 1));
}
void MonitorTableModel::RowsRemoved() { endRemoveRows(); }
void MonitorTableModel::RowsInserting(std::size_t first, std::size_t count) {
  beginInsertRows({}, static_cast<int>(first), static_cast<int>(first + count - 1));
}
void MonitorTableModel::RowsInserted() { endInsertRows(); }
void MonitorTableModel::Resetting() { beginResetModel(); }
void MonitorTableModel::Reset() { endResetModel(); }

}  // namespace tb
