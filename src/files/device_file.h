// Telling what a device data or library file holds: by length first, then by the function byte.
#pragma once

#include <string>
#include <string_view>

#include "core/records.h"

namespace tb {

enum class FileKind {
  AllDataImage,     // .03w, 30890 raw bytes
  AllDataDump,      // 35310, function 0x50
  ProgramBankDump,  // 19665, 0x4C
  CombiBankDump,    // 14636, 0x4D
  ProgramDump,      // 203, 0x40
  CombiDump,        // 153, 0x49
  GlobalDump,       // 31, 0x51
  DrumKitsDump,     // 967, 0x52
  DrumKit,          // .drk, 420 raw bytes (60 entries)
  MultiSetup,       // .03m, 141 bytes
  ProgramLibrary,   // .3pl, n x 172
  CombiLibrary,     // .3cl, n x 128
  EffectLibrary,    // .kfx, n x 109
  Unknown
};

inline constexpr std::size_t kDrumKitFileSize = 420;
inline constexpr std::size_t kMultiSetupFileSize = 141;

// extension: without the dot, any case ("3PL" is "3pl").
FileKind ClassifyFile(const Bytes& data, std::string_view extension);
// "all-data image", "program bank dump", ...
std::string FileKindText(FileKind kind);
// The entry size of a library kind (0 for other kinds).
std::size_t LibraryEntrySize(FileKind kind);

}  // namespace tb
