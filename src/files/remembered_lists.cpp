/*
 * Maps each remembered kind to its tag text and list file name, reads and parses list files within
 * size, line and count limits, and applies the adding and removing rules. RememberedLists reads
 * each kind's file once, on first use through List. Program, combination and effect lists are kept
 * in its own arrays unless a list is lent through SetList; the all-data list lives in the session
 * and is merged with the file. "FXB" only ever yields an empty list.
 */
#include "files/remembered_lists.h"

#include <algorithm>
#include <unordered_set>

#include "core/session.h"
#include "files/file_io.h"

namespace tb {

namespace fs = std::filesystem;

namespace {
// List files are short: a few thousand paths at most.
constexpr std::uintmax_t kMaxListFileSize = 4 * 1024 * 1024;

struct TagInfo {
  RememberedKind tag;
  const char* text;
  const char* file;
};
// "FXB" has an empty file name; lookups below search this table in order and give "" or nullopt
// for a kind or text it lacks.
constexpr std::array<TagInfo, 5> kTags = {{
    {RememberedKind::Program, "PRG", "pr_lib.ini"},
    {RememberedKind::Combi, "CMB", "cb_lib.ini"},
    {RememberedKind::Effect, "FX", "fx_lib.ini"},
    {RememberedKind::AllData, "ALL", "all_lib.ini"},
    {RememberedKind::AllDataEffects, "FXB", ""},
}};

// A line is unusable when it is longer than the limit or holds a byte below 0x20 or DEL; bytes of
// 0x80 and above pass, so non-ASCII paths are kept.
bool UsablePath(const std::string& line) {
  if (line.size() > kMaxListLineLength) return false;
  return std::none_of(line.begin(), line.end(), [](char c) {
    const auto b = static_cast<unsigned char>(c);
    return b < 0x20 || b == 0x7F;
  });
}
}  // namespace

const char* ListTagText(RememberedKind tag) {
  for (const auto& t : kTags)
    if (t.tag == tag) return t.text;
  return "";
}

std::optional<RememberedKind> ListTagFromText(std::string_view text) {
  for (const auto& t : kTags)
    if (text == t.text) return t.tag;
  return std::nullopt;
}

const char* RememberedListFile(RememberedKind tag) {
  for (const auto& t : kTags)
    if (t.tag == tag) return t.file;
  return "";
}

// The read is capped at 4 MiB. A file with no lines at all is returned as an empty list without
// being kept aside; one whose lines are all unusable, such as three lines of control characters,
// is treated like an unreadable file.
ListReadResult ReadRememberedList(const fs::path& path, std::size_t maxEntries) {
  const std::string name = path.filename().string();
  const auto read = ReadFileBytes(path, kMaxListFileSize);
  ListReadResult result;
  if (read.data) {
    result = ParseRememberedList(*read.data, maxEntries);
    // Not one path among lines that cannot be read: no list at all (random bytes, another file).
    if (!result.entries.empty() || result.unreadLines.empty()) {
      result.notice = UnreadLinesNotice(name, result.unreadLines, "those lines are left out of the list");
      return result;
    }
  } else if (read.error == ReadError::NotFound) {
    return result;
  }
  // The partly parsed result is dropped, so only the kept-aside notice remains.
  result = {};
  result.notice = KeptAsideNotice(KeepAsBad(path), "the list starts empty");
  return result;
}

// Line numbers count every line, empty ones included. An unusable line is recorded in unreadLines
// and also counted in leftOut; the short-circuit keeps unusable and over-limit lines out of the
// duplicate set.
ListReadResult ParseRememberedList(const Bytes& data, std::size_t maxEntries) {
  ListReadResult result;
  std::unordered_set<std::string> seen;
  int number = 0;
  auto take = [&](std::string line) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) return;
    if (!UsablePath(line)) result.unreadLines.push_back(number);
    if (!UsablePath(line) || result.entries.size() >= maxEntries || !seen.insert(line).second) {
      ++result.leftOut;
      return;
    }
    result.entries.push_back(std::move(line));
  };
  std::string line;
  for (const Byte b : data) {
    if (b == '\n') {
      take(std::move(line));
      line.clear();
    } else if (line.size() <= kMaxListLineLength) {
      // A line past the limit is dropped whole; its tail need not be kept.
      line.push_back(static_cast<char>(b));
    }
  }
  // A last line without a closing newline is still taken.
  if (!line.empty()) take(std::move(line));
  return result;
}

std::string RememberedListText(const std::vector<std::string>& list) {
  std::string text;
  for (const auto& entry : list) text += entry + "\r\n";
  return text;
}

// Inserting at the front keeps the list newest first and moves every later entry up by one.
bool AddRememberedPath(std::vector<std::string>& list, const std::string& path) {
  if (std::find(list.begin(), list.end(), path) != list.end()) return false;
  list.insert(list.begin(), path);
  return true;
}

// Positions are sorted and repeats dropped, then erased from the highest down so earlier erasures
// do not shift later ones: {1, 3, 1} erases 3, then 1.
void RemoveRemembered(std::vector<std::string>& list, std::vector<std::size_t> positions) {
  std::sort(positions.begin(), positions.end());
  positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
  for (auto it = positions.rbegin(); it != positions.rend(); ++it)
    if (*it < list.size()) list.erase(list.begin() + static_cast<std::ptrdiff_t>(*it));
}

RememberedLists::RememberedLists(Session& session) : m_session(session) {}

// The enum order gives Program, Combi and Effect the array slots 0 to 2; AllData and "FXB" never
// reach the arrays.
std::size_t RememberedLists::Index(RememberedKind tag) const { return static_cast<std::size_t>(tag); }

std::vector<std::string>& RememberedLists::List(RememberedKind tag) {
  // "FXB" gets a cleared vector on every call, so anything put into it is gone on the next call.
  if (tag == RememberedKind::AllDataEffects) {
    m_none.clear();
    return m_none;
  }
  ReadOnce(tag);
  if (tag == RememberedKind::AllData) return m_session.AllFileList;
  const std::size_t i = Index(tag);
  return m_lent[i] ? *m_lent[i] : m_own[i];
}

void RememberedLists::SetList(RememberedKind tag, std::vector<std::string>* list) {
  if (tag == RememberedKind::AllData || tag == RememberedKind::AllDataEffects) return;
  m_lent[Index(tag)] = list;
}

// A lent list counts as read, so ReadOnce never reads a file over it.
bool RememberedLists::Read(RememberedKind tag) const {
  if (tag == RememberedKind::AllData) return m_session.AllFileListRead;
  if (tag == RememberedKind::AllDataEffects) return false;
  return m_read[Index(tag)] || m_lent[Index(tag)] != nullptr;
}

void RememberedLists::ReadOnce(RememberedKind tag) {
  if (Read(tag)) return;
  const ListReadResult read = ReadRememberedList(m_session.DataDir() / RememberedListFile(tag));
  if (!read.notice.empty()) m_session.Tell(read.notice);
  if (tag == RememberedKind::AllData) {
    // Paths added before the file was read stay in front.
    auto& all = m_session.AllFileList;
    for (const auto& entry : read.entries)
      if (std::find(all.begin(), all.end(), entry) == all.end()) all.push_back(entry);
    m_session.AllFileListRead = true;
    return;
  }
  m_own[Index(tag)] = read.entries;
  m_read[Index(tag)] = true;
}

}  // namespace tb
