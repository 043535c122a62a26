// A library or source list as a table: the grid of a librarian window. Rows are the entries that
// pass the name filter (all of them when there is none); marked duplicates are coloured.
#pragma once

#include <functional>
#include <vector>

#include <QAbstractTableModel>

#include "library/library.h"
#include "library/library_search.h"

namespace tb {

class LibraryTableModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  enum class Column { Number, Name, ShortName, Send, Write };
  struct ColumnDef {
    Column kind;
    QString header;
    int widthTwips;
  };

  LibraryTableModel(const Library& library, std::vector<ColumnDef> columns, QObject* parent = nullptr);

  const std::vector<ColumnDef>& Columns() const { return m_columns; }
  int ColumnOf(Column kind) const;  // -1 when the grid has no such column

  // The entry shown in row (0-based position in the library), or -1.
  long long EntryAt(int row) const;
  // The row that shows entry position, or -1 when it is filtered out.
  int RowOf(std::size_t position) const;
  bool Filtered() const { return !m_filter.empty(); }

  // Re-reads the library (after any change of its entries).
  void Refresh();
  void SetFilter(const QString& text);
  const QString& FilterText() const { return m_filterText; }
  // Marks the entries equal apart from their names; the marks go with the next change of the list.
  const DuplicateMarks& MarkDuplicates();
  void ClearMarks();
  bool Marked(std::size_t position) const;
  // Whether the last Find Duplicates still describes the library (no edit since).
  bool MarksCurrent() const;
  // The text of the short name column at a library position.
  QString ShortNameText(std::size_t position) const;

  // Renaming through the grid: the name column is editable while renamer is set.
  void SetRenamer(std::function<void(std::size_t position, const std::string& text)> renamer);
  // Sorting through the model (by name; the library's own order is the sorted one afterwards).
  void SetSorter(std::function<void()> sorter) { m_sorter = std::move(sorter); }
  // Rows dragged away carry their entries back to back under this MIME type.
  void SetDragMime(const QString& mime) { m_dragMime = mime; }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  void sort(int column, Qt::SortOrder order) override;
  QStringList mimeTypes() const override;
  QMimeData* mimeData(const QModelIndexList& indexes) const override;
  Qt::DropActions supportedDragActions() const override { return Qt::CopyAction; }

 private:
  void Rebuild();

  const Library& m_library;
  std::vector<ColumnDef> m_columns;
  QString m_filterText;
  std::vector<std::uint32_t> m_filter;  // rows while a filter is set
  bool m_filterActive = false;
  DuplicateMarks m_marks;
  std::uint64_t m_marksRevision = 0;
  std::function<void(std::size_t, const std::string&)> m_renamer;
  std::function<void()> m_sorter;
  QString m_dragMime;
};

}  // namespace tb
