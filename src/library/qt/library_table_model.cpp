/*
 * Presents a Library as a table whose columns are chosen by kind. A row is a library position
 * directly, or, while filter text is set, an index into the list of positions whose names match
 * it; EntryAt and RowOf convert between the two. Duplicate marks belong to the library revision
 * they were computed at and count for nothing once it moves on. Renaming, sorting and drag data go
 * through a renamer callback, a sorter callback and the drag MIME type; without them the names
 * stay read-only, sorting does nothing and no drag data is made.
 */
#include "library/qt/library_table_model.h"
#include "gui/record_text.h"

#include <QBrush>
#include <QColor>
#include <QMimeData>

#include <set>

namespace tb {

namespace {
constexpr int kShortNameLength = 19;  // prefix, position, two blanks and the name of an effect entry
const QColor kDarkBlue(0, 0, 128);
const QColor kDuplicate(255, 224, 160);
const QColor kDuplicateOther(255, 200, 200);
const QColor kSendGrey(96, 96, 96);
const QColor kLamp(176, 0, 0);
const QString kSendMark = QString(QChar(0x25B6));  // a right-pointing triangle
const QString kLampMark = QString(QChar(0x25CF));  // a round lamp
}  // namespace

LibraryTableModel::LibraryTableModel(const Library& library, std::vector<ColumnDef> columns, QObject* parent)
    : QAbstractTableModel(parent), m_library(library), m_columns(std::move(columns)) {}

int LibraryTableModel::ColumnOf(Column kind) const {
  for (std::size_t c = 0; c < m_columns.size(); ++c)
    if (m_columns[c].kind == kind) return static_cast<int>(c);
  return -1;
}

// Returns -1 for rows outside the table; with the filter list {2, 5, 9}, row 1 gives position 5
// and row 3 gives -1.
long long LibraryTableModel::EntryAt(int row) const {
  if (row < 0) return -1;
  if (m_filterActive) return static_cast<std::size_t>(row) < m_filter.size() ? m_filter[static_cast<std::size_t>(row)] : -1;
  return static_cast<std::size_t>(row) < m_library.Count() ? row : -1;
}

// The lower_bound search assumes the filter list is in ascending order; with {2, 5, 9}, position 5
// gives row 1 and position 6 gives -1 because it is filtered out.
int LibraryTableModel::RowOf(std::size_t position) const {
  if (position >= m_library.Count()) return -1;
  if (!m_filterActive) return static_cast<int>(position);
  const auto it = std::lower_bound(m_filter.begin(), m_filter.end(), position);
  return it != m_filter.end() && *it == position ? static_cast<int>(it - m_filter.begin()) : -1;
}

void LibraryTableModel::Rebuild() {
  // Empty filter text shows every entry.
  m_filterActive = !m_filterText.isEmpty();
  if (m_filterActive)
    m_filter = FilterByName(m_library, ToRecordText(m_filterText));
  else
    m_filter = {};
  // Marks computed at an older revision are dropped here.
  if (m_marksRevision != m_library.Revision()) m_marks = {};
}

void LibraryTableModel::Refresh() {
  beginResetModel();
  Rebuild();
  endResetModel();
}

void LibraryTableModel::SetFilter(const QString& text) {
  // The same text does not reset the model, so the selection survives.
  if (text == m_filterText) return;
  m_filterText = text;
  Refresh();
}

const DuplicateMarks& LibraryTableModel::MarkDuplicates() {
  m_marks = FindDuplicates(m_library);
  m_marksRevision = m_library.Revision();
  // Only the backgrounds are repainted, across the whole table.
  if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::BackgroundRole});
  return m_marks;
}

void LibraryTableModel::ClearMarks() {
  m_marks = {};
  if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::BackgroundRole});
}

QString LibraryTableModel::ShortNameText(std::size_t position) const {
  // The name is cut to its first 19 characters, trailing blanks included.
  return FromRecordText(m_library.DisplayNameAt(position)).left(kShortNameLength);
}

bool LibraryTableModel::MarksCurrent() const { return m_marksRevision == m_library.Revision(); }

bool LibraryTableModel::Marked(std::size_t position) const {
  // Group 0 means not a duplicate; marks from an older revision count as none even before a
  // rebuild clears them.
  return m_marksRevision == m_library.Revision() && position < m_marks.group.size() && m_marks.group[position] != 0;
}

void LibraryTableModel::SetRenamer(std::function<void(std::size_t, const std::string&)> renamer) {
  m_renamer = std::move(renamer);
}

int LibraryTableModel::rowCount(const QModelIndex& parent) const {
  if (parent.isValid()) return 0;
  return static_cast<int>(m_filterActive ? m_filter.size() : m_library.Count());
}

int LibraryTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
}

QVariant LibraryTableModel::data(const QModelIndex& index, int role) const {
  const long long position = EntryAt(index.row());
  if (position < 0 || index.column() < 0 || index.column() >= columnCount()) return {};
  const auto p = static_cast<std::size_t>(position);
  const Column kind = m_columns[static_cast<std::size_t>(index.column())].kind;
  switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
      switch (kind) {
        // The number is the library position, not the row, so a filtered row keeps its number.
        case Column::Number: return static_cast<qulonglong>(p);
        case Column::Name: {
          // Shown without its padding (an 80-character description would end in an ellipsis).
          QString name = FromRecordText(m_library.DisplayNameAt(p));
          // Only the shown text loses its trailing blanks; the edit text keeps the full padded
          // name.
          if (role == Qt::DisplayRole)
            while (name.endsWith(' ')) name.chop(1);
          return name;
        }
        case Column::ShortName:
          return ShortNameText(p);
        case Column::Send: return role == Qt::DisplayRole ? kSendMark : QVariant();
        case Column::Write: return role == Qt::DisplayRole ? kLampMark : QVariant();
      }
      return {};
    case Qt::ForegroundRole:
      if (kind == Column::Number) return QBrush(kDarkBlue);
      if (kind == Column::Send) return QBrush(kSendGrey);
      if (kind == Column::Write) return QBrush(kLamp);
      return {};
    case Qt::TextAlignmentRole:
      if (kind == Column::Number || kind == Column::Send || kind == Column::Write) return int(Qt::AlignCenter);
      return int(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::BackgroundRole:
      // Groups alternate colours: group 3 gets kDuplicate, group 4 kDuplicateOther.
      if (Marked(p)) return QBrush(m_marks.group[p] % 2 ? kDuplicate : kDuplicateOther);
      return {};
    case Qt::ToolTipRole:
      if (kind == Column::Send) return QStringLiteral("Send to the module");
      if (kind == Column::Write) return QStringLiteral("Send and write to a memory slot");
      if (Marked(p)) return QStringLiteral("Same as another entry apart from the name (group %1)").arg(m_marks.group[p]);
      return {};
    default: return {};
  }
}

QVariant LibraryTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) return {};
  if (role == Qt::DisplayRole) return m_columns[static_cast<std::size_t>(section)].header;
  if (role == Qt::ForegroundRole) return QBrush(kDarkBlue);
  if (role == Qt::TextAlignmentRole) return int(Qt::AlignLeft | Qt::AlignVCenter);
  return {};
}

Qt::ItemFlags LibraryTableModel::flags(const QModelIndex& index) const {
  Qt::ItemFlags f = QAbstractTableModel::flags(index);
  // Only the name column is editable, and only when a renamer is set; any drag type makes every
  // cell draggable.
  if (index.isValid() && m_renamer && m_columns[static_cast<std::size_t>(index.column())].kind == Column::Name)
    f |= Qt::ItemIsEditable;
  if (index.isValid() && !m_dragMime.isEmpty()) f |= Qt::ItemIsDragEnabled;
  return f;
}

bool LibraryTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  const long long position = EntryAt(index.row());
  // Nothing changes for other roles, for rows outside the table, or without a renamer.
  if (role != Qt::EditRole || position < 0 || !m_renamer) return false;
  m_renamer(static_cast<std::size_t>(position), ToRecordText(value.toString()));
  // The whole row is repainted after the rename.
  emit dataChanged(this->index(index.row(), 0), this->index(index.row(), columnCount() - 1));
  return true;
}

// The column and order the view asks for are ignored; the sorter decides the order and the model
// is reset afterwards.
void LibraryTableModel::sort(int, Qt::SortOrder) {
  if (!m_sorter) return;
  m_sorter();
  Refresh();
}

QStringList LibraryTableModel::mimeTypes() const {
  return m_dragMime.isEmpty() ? QStringList() : QStringList{m_dragMime};
}

QMimeData* LibraryTableModel::mimeData(const QModelIndexList& indexes) const {
  if (m_dragMime.isEmpty()) return nullptr;
  // The set collapses the several column indexes of one row into one entry and orders them by
  // position, so rows at positions 7 and 2 give entry 2, then entry 7.
  std::set<std::size_t> positions;
  for (const QModelIndex& i : indexes)
    if (const long long p = EntryAt(i.row()); p >= 0) positions.insert(static_cast<std::size_t>(p));
  QByteArray bytes;
  for (const std::size_t p : positions) {
    const auto e = m_library.Entry(p);
    bytes.append(reinterpret_cast<const char*>(e.data()), static_cast<qsizetype>(e.size()));
  }
  // No drag data when no valid row was given.
  if (bytes.isEmpty()) return nullptr;
  auto* mime = new QMimeData;
  mime->setData(m_dragMime, bytes);
  return mime;
}

}  // namespace tb
