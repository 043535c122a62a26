// Reading whole files and writing them atomically (temporary file in the same folder, then rename).
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/records.h"

namespace tb {

// Files larger than this are not device data, library or settings files anyone keeps.
inline constexpr std::uintmax_t kMaxReadSize = 64ull * 1024 * 1024;

enum class ReadError { NotFound, NotAFile, TooLarge, Unreadable };
struct ReadResult {
  std::optional<Bytes> data;
  ReadError error = ReadError::Unreadable;
};
ReadResult ReadFileBytes(const std::filesystem::path& path, std::uintmax_t maxSize = kMaxReadSize);
std::string ReadErrorText(ReadError error);

// Writes bytes to a temporary file beside path and renames it over path. On failure the old file
// is left whole, the temporary file is removed and the reason is returned.
std::optional<std::string> WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes);
std::optional<std::string> WriteFileAtomic(const std::filesystem::path& path, const Bytes& bytes);

// A file that is there but of no use, moved aside so that what replaces it never destroys it.
struct SetAsideFile {
  std::filesystem::path original;
  std::filesystem::path keptAs;  // empty when it could not be moved (the reason is in problem)
  std::string problem;
};
// Moves the file (or folder) to "<name>.bad", "<name>.1.bad", ... the first free name; never
// replaces what is already there.
SetAsideFile KeepAsBad(const std::filesystem::path& path);

// What the user is told once about a settings or list file that was read in part: "NAME: lines 3,
// 7 could not be read; INSTEAD." The items are line numbers or setting names; past twenty, "and
// N more" stands for the rest.
std::string UnreadLinesNotice(const std::string& fileName, const std::vector<std::string>& items,
                              const std::string& instead);
std::string UnreadLinesNotice(const std::string& fileName, const std::vector<int>& lines, const std::string& instead);
// ... and about one of no use, set aside by KeepAsBad: "NAME could not be read; it is kept as
// NAME.bad and INSTEAD."
std::string KeptAsideNotice(const SetAsideFile& aside, const std::string& instead);

// A run killed during a save leaves its temporary file behind (".NAME.tmpNNNNNN", a whole copy).
// Removes from folder the regular files of that naming not written for a minute (a save in
// progress is left alone); with target set, only those of that file. Returns how many went.
std::size_t RemoveStaleTempFiles(const std::filesystem::path& folder, const std::filesystem::path& target = {});

// A file name taken from outside (a record name, typed text) that cannot choose the folder:
// separators, "..", control characters and names reserved by the platform are replaced.
std::string SafeFileName(std::string_view name);

// Case-insensitive test of a file name's ending (".03W" is ".03w").
bool EndsWithNoCase(std::string_view text, std::string_view ending);
// The extension without the dot, in lower case ("" when there is none).
std::string LowerExtension(const std::filesystem::path& path);

}  // namespace tb
