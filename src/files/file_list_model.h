// The file list window's rules (`FileL`): which remembered list it shows, loading the chosen file
// into its place, dropping entries.
#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "files/remembered_lists.h"

namespace tb {

// A listed file shorter than this is no library or all-data file.
inline constexpr std::uintmax_t kMinListedFileSize = 80;

enum class ListLoad {
  NothingSelected,
  Loaded,      // handed to its loader
  Ignored,     // an all-data entry of the wrong length: nothing happens
  Removed,     // missing, unreadable or too short: taken out of the list, message shown
  NoLoader,    // the place the file goes to is not there (message shown, entry kept)
};

struct ListLoadResult {
  ListLoad outcome = ListLoad::NothingSelected;
  std::string message;  // for the message box; empty when there is nothing to tell
};

class FileListModel {
 public:
  // Takes a file of the list's kind into its place (a librarian, the device data store); returns
  // whether it was taken.
  using Loader = std::function<bool(const std::filesystem::path&)>;

  explicit FileListModel(RememberedLists& lists);

  void SetTag(RememberedKind tag) { m_tag = tag; }
  RememberedKind Tag() const { return m_tag; }
  void SetLoader(RememberedKind tag, Loader loader);

  // The entries of the tag's list, in order.
  const std::vector<std::string>& Entries();
  // "Load" with the entry at selected (nothing when no entry is selected).
  ListLoadResult Load(std::optional<std::size_t> selected);
  // The Delete key: the entries at these positions leave the list. Returns the row to select
  // afterwards: the previous one when it is still inside the list.
  std::optional<std::size_t> Remove(const std::vector<std::size_t>& positions, std::optional<std::size_t> previous);

  // The search window's criteria for this list ("*.3pl Program Library ", ...).
  static std::vector<std::string> SearchCriteria(RememberedKind tag);

 private:
  RememberedLists& m_lists;
  RememberedKind m_tag = RememberedKind::AllData;
  std::array<Loader, kRememberedListCount> m_loaders;
};

}  // namespace tb
