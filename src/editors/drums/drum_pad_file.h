// "DrumKit.ini": the sixteen drum pads' names, notes and channels, one value per line.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "perform/drum_pad_table.h"

namespace tb {

inline constexpr const char* kDrumPadFileName = "DrumKit.ini";
inline constexpr const char* kDrumPadSection = "[Drum Calibration]";
inline constexpr std::size_t kMaxPadNameLength = 32;

using DrumPads = std::array<DrumPad, DrumPadTable::kPadCount>;

// Line 1 is the section (ignored), lines 2..17 the names, 18..33 the notes, 34..49 the channels
// (index 0..15). Lines missing at the end read as empty names and 0; numbers are read with their
// surrounding blanks ignored and limited to their ranges; text that is no number reads as 0; lines
// after the 49th are ignored. Names are cut to kMaxPadNameLength bytes with control characters
// made blanks.
DrumPads ParseDrumPadFile(std::string_view text);
// The 49 lines with CR LF line ends.
std::string FormatDrumPadFile(const DrumPads& pads);

// Nothing when the file is missing or cannot be read.
std::optional<DrumPads> ReadDrumPadFile(const std::filesystem::path& path);
// Written atomically: on failure the old file is kept and the reason is returned.
std::optional<std::string> WriteDrumPadFile(const std::filesystem::path& path, const DrumPads& pads);

// A decimal number with blanks around it, as read from a line; 0 when it holds none. Saturates
// far outside any range the callers limit it to.
int ReadDecimal(std::string_view text);

}  // namespace tb
