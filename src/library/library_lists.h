// The librarians' list files ("pr_lib.ini", "cb_lib.ini", "fx_lib.ini"): one path per line, and the
// rule by which a path joins a remembered file list.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "files/remembered_lists.h"
#include "library/library_file.h"

namespace tb {

// Lines longer than this, lines holding control characters and empty lines are ignored; at most
// kMaxListEntries lines are kept.
inline constexpr std::size_t kMaxListLine = 4096;
inline constexpr std::size_t kMaxListEntries = 256;

// "pr_lib.ini", "cb_lib.ini", "fx_lib.ini".
const char* ListFileName(LibraryKind kind);
// "PRG", "CMB", "FX".
const char* ListTag(LibraryKind kind);

// The lines of a list file's text (line feed or carriage return and line feed).
std::vector<std::string> ParseListFile(std::string_view text);
// Reads a list file as the remembered lists are read (files/remembered_lists.h): a missing file
// gives an empty list; lines that are no path and a file of no use are told in the notice.
ListReadResult ReadListFile(const std::filesystem::path& path);
// Writes the list, one line ending in carriage return and line feed each, atomically. Returns why it
// could not be written.
std::optional<std::string> WriteListFile(const std::filesystem::path& path, const std::vector<std::string>& list);

// A path already in the list (same text) changes nothing; a new one goes first. The oldest entries
// beyond kMaxListEntries drop off.
void AddRemembered(std::vector<std::string>& list, const std::string& path);

}  // namespace tb
