// The MIDI settings file: "[Korg editor]" and fourteen values, one a line, lines ending CR LF.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>
#include <string_view>

namespace tb {

inline constexpr const char* kProgramTitle = "Tonebench";
inline constexpr const char* kSettingsSection = "[Korg editor]";
inline constexpr int kSettingsLineCount = 15;
// Lines 1 and 2 are carried through; longer texts are cut to this many bytes.
inline constexpr std::size_t kCarriedLineLimit = 1024;
// At most this many bytes of a settings file are looked at (lines are cut as they are read).
inline constexpr std::size_t kSettingsReadLimit = 16u * 1024 * 1024;

struct InterfaceSettings {
  std::string line1;  // carried through unchanged
  std::string line2;
  int inPort = 0;       // position in cbi
  int outPort = 0;      // position in cbo (0 is the default output)
  int keyboardPort = 0; // position in cbk
  int ChKbd = 0;        // keyboard controller pass-through
  int CheckThru = 0;    // "Midi Channel Thru"
  int CheKK = 1;        // open the module ports
  int ChekStart = 1;    // "Start Midi on Start-Up"
  int GlobalChannel = 0;
  int RmController = 0;
  int LmController = 0;
  int keyboardLayout = 0;  // 0 "QWERTY", 1 "QWERTZ"
  int graphicsOption = 0;  // 0 editor pictures shown, 1 not

  bool operator==(const InterfaceSettings&) const = default;
};

// "Toneben.ini": the first seven characters of the title and ".ini".
std::string SettingsFileName(std::string_view title = kProgramTitle);

// The leading decimal value of a text: blanks before it are skipped, a sign is allowed, anything
// that is not a number reads as 0; values beyond the int range are limited to it.
int LeadingNumber(std::string_view text);

// Reads the values from the file's text; every value is limited to its range (flags 0..1,
// channel 0..15, controllers 0..127, layout and option 0..1). A value line that is missing or
// holds no number takes its value from `defaults`, and its line number (from 1) goes to `unread`.
InterfaceSettings ParseSettings(std::string_view text, const InterfaceSettings& defaults = InterfaceSettings{},
                               std::vector<int>* unread = nullptr);
// The 15 lines, each ending CR LF.
std::string FormatSettings(const InterfaceSettings& settings);

enum class SettingsSource { File, WrittenDefaults, DefaultsNotWritten };
struct SettingsReadResult {
  InterfaceSettings settings;
  SettingsSource source = SettingsSource::File;
  std::optional<std::string> writeError;  // when the defaults could not be written
  std::string notice;  // what the user is told once: lines taken from the defaults, a file kept aside
};

// Reads the settings file. A missing file is written from `defaults`. A file that is there but
// cannot be used (unreadable, empty, a folder, no "[Korg editor]" first line) is kept as NAME.bad
// and written from `defaults`, and the notice says so; a value line that cannot be read takes its
// default, and the notice names the lines. When writing fails too, the defaults are used.
SettingsReadResult ReadSettingsFile(const std::filesystem::path& path, const InterfaceSettings& defaults);
// Writes the file atomically; returns the reason when it could not be written.
std::optional<std::string> WriteSettingsFile(const std::filesystem::path& path, const InterfaceSettings& settings);

}  // namespace tb
