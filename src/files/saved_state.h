// The saved state kept in the data folder between runs: "03w.dat", the bank C and D files and
// "all_lib.ini".
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/session.h"

namespace tb {

inline constexpr const char* kAllDataStateFile = "03w.dat";
inline constexpr const char* kAllFileListFile = "all_lib.ini";
// "03wprg2.dat", "03wprg3.dat", "03wcmb2.dat", "03wcmb3.dat"
std::string ProgramBankStateFile(int bank);
std::string CombiBankStateFile(int bank);

// Reads an all-data image file and distributes it (nothing happens unless it is 30890 bytes):
// " Loaded - " + path + " - All Data" in stat(0), lists refreshed, LastAllDataPath when the path
// ends in "03w". Returns whether it was taken.
bool LoadAllDataImageFile(Session& s, const std::filesystem::path& path);

// Restores banks C and D (or init records), then the all-data file named on the command line
// (quotes around it removed when present) or "03w.dat" when either is exactly 30890 bytes, else
// the defaults. Returns the path of the all-data file loaded, if any.
std::optional<std::filesystem::path> RestoreSavedState(Session& s, const std::string& commandLine);

// Writes "03w.dat" (always a whole 30890-byte image), the four bank files and, when the list holds
// a path, "all_lib.ini". Each write is atomic; a failure keeps the old file. Returns the errors.
std::vector<std::string> WriteSavedState(const Session& s);
// The same files written into another folder (the user's choice when the data folder is full).
std::vector<std::string> WriteSavedState(const Session& s, const std::filesystem::path& dir);

// "all_lib.ini": one path per line, most recent first (a missing file gives an empty list).
std::vector<std::string> ReadFileList(const std::filesystem::path& path);
std::optional<std::string> WriteFileList(const std::filesystem::path& path, const std::vector<std::string>& list);

}  // namespace tb
