/*
 * Walks a folder tree without recursion, keeping a stack of Frame records, and collects the files
 * whose names match a wildcard pattern. SearchFiles reads folders through a DirectoryReader, by
 * default DiskDirectoryReader, which lists and classifies entries and gives each folder an
 * identity. Identities already seen are skipped, and only entries of type Directory are descended
 * into. Callbacks are polled for cancellation and told of each folder and each found file.
 */
#include "files/file_search.h"

#include <algorithm>
#include <cctype>
#include <system_error>
#include <unordered_set>

#if defined(__unix__) || defined(__APPLE__)
#include <sys/stat.h>
#endif

namespace tb {

namespace fs = std::filesystem;

namespace {
char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

// One folder being walked: its subfolders still to walk (taken from the back) and its files.
struct Frame {
  fs::path folder;
  std::vector<std::string> subfolders;
  std::vector<std::string> files;
  std::size_t depth = 0;
};
}  // namespace

// Greedy matching with one backtrack point: on a mismatch after a '*', the star swallows one more
// character. For "abbc" and "a*c": 'a' matches, the star is noted at n = 1, 'c' fails against both
// 'b's, moving starN to 3, then 'c' matches and the pattern is used up, so the result is true.
bool MatchesPattern(std::string_view name, std::string_view pattern) {
  std::size_t n = 0, p = 0;
  std::size_t starP = std::string_view::npos, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starN = n;
    } else if (p < pattern.size() && (pattern[p] == '?' || Lower(pattern[p]) == Lower(name[n]))) {
      ++p;
      ++n;
    } else if (starP != std::string_view::npos) {
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

std::string FoundPathText(std::string_view folder, std::string_view name) {
  std::string text(folder);
  // An empty folder text gives the name alone.
  if (!text.empty() && !IsSeparator(text.back())) text += static_cast<char>(fs::path::preferred_separator);
  text += name;
  return text;
}

std::optional<std::vector<DirEntry>> DiskDirectoryReader::List(const fs::path& folder) const {
  std::error_code ec;
  fs::directory_iterator it(folder, fs::directory_options::none, ec);
  if (ec) return std::nullopt;
  std::vector<DirEntry> entries;
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    if (ec) break;  // what was listed until then is kept
    DirEntry entry;
    entry.name = it->path().filename().string();
    std::error_code sec;
    const fs::file_status own = it->symlink_status(sec);
    // An entry whose own status cannot be read is dropped.
    if (sec) continue;
    if (fs::is_symlink(own)) {
      const fs::file_status target = fs::status(it->path(), sec);
      // A link to a folder, or a broken link, becomes Link and is never walked into.
      entry.type = !sec && fs::is_regular_file(target) ? DirEntry::Type::File : DirEntry::Type::Link;
    } else if (fs::is_directory(own)) {
      entry.type = DirEntry::Type::Directory;
    } else if (fs::is_regular_file(own)) {
      entry.type = DirEntry::Type::File;
    }
    entries.push_back(std::move(entry));
  }
  // An error before any entry was listed counts as an unreadable folder.
  if (ec && entries.empty()) return std::nullopt;
  // Sorting by byte-wise name fixes the walk order whatever order the system lists entries in.
  std::sort(entries.begin(), entries.end(), [](const DirEntry& a, const DirEntry& b) { return a.name < b.name; });
  return entries;
}

std::optional<std::string> DiskDirectoryReader::Identity(const fs::path& folder) const {
#if defined(__unix__) || defined(__APPLE__)
  struct stat st {};
  // Device and inode numbers, joined as "dev:ino", are the same for every path that reaches the
  // folder.
  if (::stat(folder.c_str(), &st) != 0) return std::nullopt;
  return std::to_string(static_cast<unsigned long long>(st.st_dev)) + ":" +
         std::to_string(static_cast<unsigned long long>(st.st_ino));
#else
  std::error_code ec;
  const fs::path canonical = fs::canonical(folder, ec);
  if (ec) return std::nullopt;
  return canonical.string();
#endif
}

SearchResult SearchFiles(const fs::path& start, std::string_view pattern, const SearchCallbacks& callbacks,
                         const DirectoryReader* reader, std::size_t maxFound) {
  const DiskDirectoryReader disk;
  if (!reader) reader = &disk;
  SearchResult result;
  SearchProgress progress;
  std::unordered_set<std::string> visited;
  std::vector<Frame> stack;

  auto cancelled = [&] { return callbacks.cancelled && callbacks.cancelled(); };
  // Reads a folder onto the stack; false when it is skipped.
  auto enter = [&](const fs::path& folder, std::size_t depth) {
    // A folder without an identity is always entered; one seen before is skipped without being
    // counted as skipped.
    if (const auto id = reader->Identity(folder)) {
      if (!visited.insert(*id).second) return false;  // met before under another path
    }
    progress.folder = folder.string();
    if (callbacks.progress) callbacks.progress(progress);
    const auto entries = reader->List(folder);
    if (!entries) {
      ++result.foldersSkipped;
      progress.foldersSkipped = result.foldersSkipped;
      return false;
    }
    ++result.foldersRead;
    progress.foldersRead = result.foldersRead;
    Frame frame{folder, {}, {}, depth};
    for (const DirEntry& e : *entries) {
      if (e.type == DirEntry::Type::Directory) frame.subfolders.push_back(e.name);
      else if (e.type == DirEntry::Type::File && MatchesPattern(e.name, pattern)) frame.files.push_back(e.name);
    }
    stack.push_back(std::move(frame));
    return true;
  };

  if (cancelled()) {
    result.cancelled = true;
    return result;
  }
  if (!enter(start, 0)) {
    // enter fails on the start only when it cannot be listed, since visited is still empty.
    result.startUnreadable = result.foldersSkipped > 0;
    return result;
  }
  while (!stack.empty()) {
    if (cancelled()) {
      result.cancelled = true;
      return result;
    }
    Frame& top = stack.back();
    if (!top.subfolders.empty()) {
      // The path and depth are taken and the name popped before enter, because enter's push_back
      // can reallocate the stack and leave top dangling.
      const fs::path next = top.folder / top.subfolders.back();
      const std::size_t depth = top.depth + 1;
      top.subfolders.pop_back();
      // Folders past kMaxSearchDepth count as skipped and are not read.
      if (depth > kMaxSearchDepth) {
        ++result.foldersSkipped;
        progress.foldersSkipped = result.foldersSkipped;
        continue;
      }
      enter(next, depth);  // top may be moved from here on
      continue;
    }
    // A folder's own files are reported only after all its subfolders have been finished and
    // popped.
    const std::string folderText = top.folder.string();
    for (const std::string& name : top.files) {
      // The limit is checked before each addition, so a maxFound of 0 ends the search as full at
      // the first match.
      if (result.found.size() >= maxFound) {
        result.full = true;
        return result;
      }
      result.found.push_back(FoundPathText(folderText, name));
      progress.filesFound = result.found.size();
      if (callbacks.found) callbacks.found(result.found.back());
    }
    stack.pop_back();
  }
  return result;
}

}  // namespace tb
