/*
 * Names the per-kind list files and tags, and reads and writes those files through the
 * remembered-list reader and atomic writer. Acceptable is the one line rule shared by writing and
 * by AddRemembered: not empty, at most kMaxListLine bytes, and no control characters.
 */
#include "library/library_lists.h"

#include <algorithm>

#include "files/file_io.h"

namespace tb {

namespace {
// A byte is tested as unsigned, so Latin-1 and UTF-8 bytes of 0x80 and above pass; only those
// below 0x20 and 0x7F fail.
bool Acceptable(std::string_view line) {
  if (line.empty() || line.size() > kMaxListLine) return false;
  return std::none_of(line.begin(), line.end(), [](char c) {
    const auto b = static_cast<unsigned char>(c);
    return b < 0x20 || b == 0x7F;
  });
}
}  // namespace

const char* ListFileName(LibraryKind kind) {
  switch (kind) {
    case LibraryKind::Program: return "pr_lib.ini";
    case LibraryKind::Combi: return "cb_lib.ini";
    case LibraryKind::Effect: return "fx_lib.ini";
  }
  return "";
}

const char* ListTag(LibraryKind kind) {
  switch (kind) {
    case LibraryKind::Program: return "PRG";
    case LibraryKind::Combi: return "CMB";
    case LibraryKind::Effect: return "FX";
  }
  return "";
}

// Keeps only the parsed entries; the notice the remembered-list parser produces is dropped here.
std::vector<std::string> ParseListFile(std::string_view text) {
  return ParseRememberedList(Bytes(text.begin(), text.end()), kMaxListEntries).entries;
}

ListReadResult ReadListFile(const std::filesystem::path& path) { return ReadRememberedList(path, kMaxListEntries); }

std::optional<std::string> WriteListFile(const std::filesystem::path& path, const std::vector<std::string>& list) {
  std::string text;
  for (const std::string& line : list) {
    // Unacceptable lines are skipped silently rather than failing the write. The list passed in is
    // not changed, so it can differ from what the file holds.
    if (!Acceptable(line)) continue;
    text += line;
    text += "\r\n";
  }
  return WriteFileAtomic(path, std::string_view(text));
}

void AddRemembered(std::vector<std::string>& list, const std::string& path) {
  if (!Acceptable(path) || std::find(list.begin(), list.end(), path) != list.end()) return;
  // New paths go to the front, so the list runs newest first. With kMaxListEntries entries
  // already, adding one drops the last, oldest entry.
  list.insert(list.begin(), path);
  if (list.size() > kMaxListEntries) list.resize(kMaxListEntries);
}

}  // namespace tb
