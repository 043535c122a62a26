/*
 * Carries out the file list window's actions on the RememberedLists it is given. Load checks the
 * chosen entry's file and either hands it to the loader set for the current tag or drops the entry
 * with a "Can't Find" message. Remove drops entries and picks the row to select next. Messages use
 * "\r\n" line breaks.
 */
#include "files/file_list_model.h"

#include <system_error>

#include "core/plain_file.h"
#include "core/records.h"

namespace tb {

namespace fs = std::filesystem;

namespace {
const char* PlaceName(RememberedKind tag) {
  switch (tag) {
    case RememberedKind::Program: return "program librarian";
    case RememberedKind::Combi: return "combination librarian";
    case RememberedKind::Effect: return "effect librarian";
    default: return "device data store";
  }
}

// Without a reason the message is just the two lines "Can't Find" and the path.
std::string CantFind(const std::string& path, const std::string& why = {}) {
  std::string text = "Can't Find\r\n" + path;
  if (!why.empty()) text += "\r\n(" + why + ")";
  return text;
}
}  // namespace

FileListModel::FileListModel(RememberedLists& lists) : m_lists(lists) {}

void FileListModel::SetLoader(RememberedKind tag, Loader loader) {
  const auto i = static_cast<std::size_t>(tag);
  // Tags whose number lies past the loader array are ignored.
  if (i < m_loaders.size()) m_loaders[i] = std::move(loader);
}

const std::vector<std::string>& FileListModel::Entries() { return m_lists.List(m_tag); }

ListLoadResult FileListModel::Load(std::optional<std::size_t> selected) {
  std::vector<std::string>& list = m_lists.List(m_tag);
  // A missing or out-of-range selection gives the default NothingSelected result.
  if (!selected || *selected >= list.size()) return {};
  const std::string path = list[*selected];
  const fs::path file = fs::path(path);

  // The file is measured and opened first: a vanished, unreadable or too short file leaves the list.
  std::string why;
  std::error_code ec;
  const fs::file_status status = fs::status(file, ec);
  std::uintmax_t length = 0;
  // why stays empty for a path that does not exist, so the message names the path alone; the same
  // holds for a file shorter than kMinListedFileSize, which falls through to removal.
  if (ec || !fs::exists(status)) {
    why = {};
  } else if (!fs::is_regular_file(status)) {
    why = "not a file";
  } else if (length = fs::file_size(file, ec); ec) {
    why = "its length cannot be read";
  } else if (!PlainFile(file, PlainFile::Mode::Read).IsOpen()) {
    why = "it cannot be read";
  } else if (length >= kMinListedFileSize) {
    // An all-data entry must have exactly kAllDataImageSize bytes; any other length leaves the
    // entry in place without a message.
    if (m_tag == RememberedKind::AllData && length != kAllDataImageSize) return {ListLoad::Ignored, {}};
    const Loader& loader = m_loaders[static_cast<std::size_t>(m_tag)];
    if (!loader) return {ListLoad::NoLoader, std::string("The ") + PlaceName(m_tag) + " is not open.\r\n" + path};
    loader(file);
    return {ListLoad::Loaded, {}};
  }
  RemoveRemembered(list, {*selected});
  return {ListLoad::Removed, CantFind(path, why)};
}

std::optional<std::size_t> FileListModel::Remove(const std::vector<std::size_t>& positions,
                                                 std::optional<std::size_t> previous) {
  std::vector<std::string>& list = m_lists.List(m_tag);
  RemoveRemembered(list, positions);
  // previous is kept only while it still lies inside the shortened list.
  if (previous && *previous < list.size()) return previous;
  return std::nullopt;
}

std::vector<std::string> FileListModel::SearchCriteria(RememberedKind tag) {
  switch (tag) {
    // Each criterion is a pattern followed by a description.
    case RememberedKind::Program: return {"*.3pl Program Library ", "*.03w 03W All Data File"};
    case RememberedKind::Combi: return {"*.3cl Combination Library ", "*.03w 03W All Data File"};
    case RememberedKind::Effect: return {"*.kfx A2I Effects File"};
    case RememberedKind::AllData:
    case RememberedKind::AllDataEffects: return {"*.03w 03W All Data File"};
  }
  return {};
}

}  // namespace tb
