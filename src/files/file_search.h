// Searching a folder tree for files whose names match a pattern ("*.3pl"). A plain function: it
// runs on any thread, reports progress, can be cancelled, never follows a symbolic link (so a link
// loop cannot keep it going), never walks a folder twice, and skips folders it cannot read.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tb {

// Wildcards '*' and '?', letters compared without regard to case (as the platform's file lists do).
bool MatchesPattern(std::string_view name, std::string_view pattern);
// A found file as the list shows it: the folder text, a separator unless the folder text already
// ends with one (a drive or file-system root), and the name.
std::string FoundPathText(std::string_view folder, std::string_view name);

struct DirEntry {
  enum class Type { File, Directory, Link, Other };
  std::string name;
  Type type = Type::Other;
};

// How the walker sees the disk. The disk reader below is the real one; tests put failures in.
class DirectoryReader {
 public:
  virtual ~DirectoryReader() = default;
  // The entries of a folder, or nothing when it cannot be read. A symbolic link to a folder is a
  // Link; a link to a regular file counts as that file.
  virtual std::optional<std::vector<DirEntry>> List(const std::filesystem::path& folder) const = 0;
  // What makes a folder the same folder under another path (nothing: cannot be told).
  virtual std::optional<std::string> Identity(const std::filesystem::path& folder) const = 0;
};

class DiskDirectoryReader : public DirectoryReader {
 public:
  std::optional<std::vector<DirEntry>> List(const std::filesystem::path& folder) const override;
  std::optional<std::string> Identity(const std::filesystem::path& folder) const override;
};

// The found list holds at most this many files; a search that fills it ends.
inline constexpr std::size_t kMaxFoundFiles = 100000;
// Folders deeper than this below the start are not entered.
inline constexpr std::size_t kMaxSearchDepth = 256;

struct SearchProgress {
  std::string folder;  // the folder being read
  std::size_t foldersRead = 0;
  std::size_t foldersSkipped = 0;
  std::size_t filesFound = 0;
};

struct SearchCallbacks {
  std::function<bool()> cancelled;                         // polled between folders and files
  std::function<void(const std::string& path)> found;      // each found file, as it is found
  std::function<void(const SearchProgress&)> progress;     // each folder, before it is read
};

struct SearchResult {
  std::vector<std::string> found;
  std::size_t foldersRead = 0;
  std::size_t foldersSkipped = 0;  // unreadable, or too deep
  bool cancelled = false;          // what was found until then is kept
  bool full = false;               // kMaxFoundFiles reached
  bool startUnreadable = false;    // the start folder itself could not be read
};

// Walks start and every folder below it. Below each folder its subfolders are walked from the last
// listed (by name) to the first, then its own matching files are listed.
SearchResult SearchFiles(const std::filesystem::path& start, std::string_view pattern,
                         const SearchCallbacks& callbacks = {}, const DirectoryReader* reader = nullptr,
                         std::size_t maxFound = kMaxFoundFiles);

}  // namespace tb
