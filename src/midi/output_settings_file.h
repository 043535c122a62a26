// The output's settings between runs: "output.ini" beside the MIDI settings file, one
// "Key=Value" a line. Kept apart so the MIDI settings file keeps its fifteen lines.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "midi/paced_sender.h"

namespace tb {

inline constexpr const char* kOutputSettingsFileName = "output.ini";
inline constexpr const char* kOutputSettingsSection = "[Output]";

// The ranges a value must lie in; a value outside, or a line that is not a number, reads as the
// default.
struct OutputSettingLimits {
  static constexpr int kMinPieceSize = 16;
  static constexpr int kMaxPieceSize = 35310;  // one all-data dump in one piece
  static constexpr int kMaxPauseMs = 1000;
  static constexpr int kMinLineRate = 1200;    // 0 is allowed too: no time on the cable
  static constexpr int kMaxLineRate = 1'000'000;
  static constexpr int kMinTimeoutMs = 50;
  static constexpr int kMaxTimeoutMs = 60000;
  static constexpr int kMaxRetries = 10;
};

// Brings typed settings into their ranges: each value to its nearest limit, and a line rate below
// the lowest to the lowest (0, no cable time, stays 0).
OutputSettings LimitOutputSettings(OutputSettings settings);

// A known setting whose value is no number in its range keeps its default; its key goes to `unread`.
// `recognised` tells whether the text holds the section line or any known setting at all.
OutputSettings ParseOutputSettings(std::string_view text, std::vector<std::string>* unread = nullptr,
                                   bool* recognised = nullptr);
std::string FormatOutputSettings(const OutputSettings& settings);

// Reads the file; nullopt when there is none, so the output keeps the settings it has. A file
// that is there but of no use is kept as NAME.bad and gives the defaults. `notice` (when given)
// gets what the user is told: the settings that could not be read, or the file kept aside.
std::optional<OutputSettings> ReadOutputSettingsFile(const std::filesystem::path& path, std::string* notice = nullptr);
// Writes the file atomically; returns the reason when it could not be written.
std::optional<std::string> WriteOutputSettingsFile(const std::filesystem::path& path, const OutputSettings& settings);

}  // namespace tb
