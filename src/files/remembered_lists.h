// The four remembered file lists: program, combination and effect library files and all-data
// files, newest first. Each lives in its own list file in the data folder, one path per line.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/records.h"

namespace tb {

class Session;

// "PRG", "CMB", "FX", "ALL"; the search window also knows "FXB" (one all-data file whose effects go
// to the effect librarian), which has no list of its own.
enum class RememberedKind { Program, Combi, Effect, AllData, AllDataEffects };
inline constexpr std::size_t kRememberedListCount = 4;

const char* ListTagText(RememberedKind tag);
std::optional<RememberedKind> ListTagFromText(std::string_view text);
// "pr_lib.ini", "cb_lib.ini", "fx_lib.ini", "all_lib.ini" ("" for "FXB").
const char* RememberedListFile(RememberedKind tag);

// Lines of a list file that are taken at all: a path longer than this, or one holding a control
// character, is no path anyone saved; lists longer than this are cut.
inline constexpr std::size_t kMaxListLineLength = 4096;
inline constexpr std::size_t kMaxRememberedEntries = 10000;

struct ListReadResult {
  std::vector<std::string> entries;
  std::vector<int> unreadLines;  // 1-based numbers of the lines that are no usable path
  std::size_t leftOut = 0;       // lines dropped as absurd, repeated or beyond the limit
  // What the user is told once ("" when the file was read whole or is missing): the lines that
  // could not be read, or that the file was of no use and is kept aside as ".bad".
  std::string notice;
};
// Reads a list file (a missing file gives an empty list). Empty lines are skipped, a line ending
// CR LF or LF is one entry, a path already taken is not taken twice, lines past maxEntries are
// left out. A file that is there but cannot be read (a folder, unreadable, far too large), or of
// which no line is a usable path, is kept aside by KeepAsBad and gives an empty list.
ListReadResult ReadRememberedList(const std::filesystem::path& path, std::size_t maxEntries = kMaxRememberedEntries);
ListReadResult ParseRememberedList(const Bytes& data, std::size_t maxEntries = kMaxRememberedEntries);
// The list as text: each entry one line ending in CR LF.
std::string RememberedListText(const std::vector<std::string>& list);

// The adding rule: a path already in the list (same text) changes nothing; otherwise it goes
// first. Returns whether it was added.
bool AddRememberedPath(std::vector<std::string>& list, const std::string& path);
// Removes the entries at these positions (positions outside the list are ignored).
void RemoveRemembered(std::vector<std::string>& list, std::vector<std::size_t> positions);

// The four lists of a run. "ALL" is the session's AllFileList; the others are kept here unless a
// librarian lends its own (SetList). A list is read from its file on first use.
class RememberedLists {
 public:
  explicit RememberedLists(Session& session);

  std::vector<std::string>& List(RememberedKind tag);
  // A librarian's own list takes the place of the one kept here (null gives it back).
  void SetList(RememberedKind tag, std::vector<std::string>* list);
  // Whether the list has been read from its file in this run (or was lent).
  bool Read(RememberedKind tag) const;

 private:
  std::size_t Index(RememberedKind tag) const;
  void ReadOnce(RememberedKind tag);

  Session& m_session;
  std::array<std::vector<std::string>, kRememberedListCount> m_own;
  std::array<std::vector<std::string>*, kRememberedListCount> m_lent{};
  std::array<bool, kRememberedListCount> m_read{};
  std::vector<std::string> m_none;  // "FXB" has no list
};

}  // namespace tb
