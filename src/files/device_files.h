// Device data files: loading banks and all data into the store, saving every form.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/session.h"

namespace tb {

enum class LoadResult { ProgramBank, CombiBank, AllData, Ignored, Unreadable };

// Loads a program bank (19665), combination bank (14636), all-data dump (35310) or image (30890)
// file into the store with its status text; all data also selects bank A (hooks.BankclickNull).
// Files of any other length change nothing.
LoadResult LoadDeviceFile(Session& s, const std::filesystem::path& path);

// The length of a file, or nothing when it cannot be measured.
std::optional<std::uintmax_t> FileLength(const std::filesystem::path& path);

// Reads a whole file when its length is one of accepted (empty: any length).
std::optional<Bytes> ReadAcceptedFile(const std::filesystem::path& path, const std::vector<std::size_t>& accepted);

// Saves. Each returns an error text, or nothing when the file was written whole.
// All data: BuildAllDataImage; a name ending in "03w" (any case) gets the raw image and becomes
// LastAllDataPath, any other name the 35310-byte dump.
std::optional<std::string> SaveAllDataFile(Session& s, const std::filesystem::path& path);
// The bank shown in the current mode (bank G counts as bank A) as its bank dump.
std::optional<std::string> SaveBankFile(const Session& s, const std::filesystem::path& path);
// A ready single program (203, 0x40) or combination (153, 0x49) message.
std::optional<std::string> SaveSingleRecordFile(const std::filesystem::path& path, const Bytes& message);
// Drum kits: ".drk" the 60 entries of the kit from entry first (0 or 60), ".03d"/".syx" the 967-byte
// dump of all 120 entries; any other ending saves the kit as ".drk" with the ending added. Returns
// the path written through out.
std::optional<std::string> SaveDrumKitsFile(const Session& s, const std::filesystem::path& path, std::size_t first,
                                            std::filesystem::path* written = nullptr);
// Loads a 420-byte kit into entries first..first+59, or dispatches a 967-byte drum kits dump.
bool LoadDrumKitsFile(Session& s, const std::filesystem::path& path, std::size_t first);

// The raw loader: a buffer that starts F0 and ends F7 (at least 3 bytes) is sent in pieces of
// pieceSize bytes without regard to message borders; anything else is refused (empty result).
std::vector<Bytes> RawDumpPieces(const Bytes& buffer, std::size_t pieceSize = 5000);

// A file name proposed from a record's name that stays in folder.
std::filesystem::path ProposedFilePath(const std::filesystem::path& folder, const std::string& name,
                                       const std::string& extension);

}  // namespace tb
