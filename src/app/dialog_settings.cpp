/*
 * Maps each DialogId to a fixed entry of dialog settings and splits the "description|pattern|"
 * filter strings into pairs.
 */
#include "app/dialog_settings.h"

#include <array>

namespace tb {

const DialogSettings& SettingsOf(DialogId id) {
  // The table is indexed by the enum's value, so its order must match the enum's. LoadCombi is the
  // ninth enumerator (index 8) and gets "Load 03w Combination". Save entries and the raw loader
  // have empty accept lists, so any length passes.
  static const std::array<DialogSettings, 17> specs = {{
      {"Load 03W ALL Data", false, "03w", {35310, 30890},
       "03W All Data File  (*.03w)|*.03w|Sysex Raw Data (*.syx)|*.syx|All files (*.*)|*.*|"},
      {"Save 03W ALL Data", true, "03w", {},
       "03W All Data File (*.03w)|*.03w|Sysex Raw Data (*.syx)|*.syx|All files (*.*)|*.*|"},
      {"Load Program Sysex Bank", false, "03b", {19665},
       "Program Bank (*.03b)|*.03b|Sysex Prg Bank (*.syx)|*.syx|All files (*.*)|*.*|"},
      {"Save Program Bank", true, "03b", {}, "Program Bank (*.03b)|*.03b|Sysex (*.syx)|*.syx|All files (*.*)|*.*|"},
      {"Load Combination Sysex Bank", false, "03a", {14636},
       "Combi Bank (*.03a)|*.03a|Sysex Prg Bank (*.syx)|*.syx|All files (*.*)|*.*|"},
      {"Save Combination Bank", true, "03a", {}, "Combi Bank (*.03a)|*.03a|Sysex (*.syx)|*.syx|All files (*.*)|*.*|"},
      {"Load 03w Program", false, "03p", {203}, "03w Program (*.03p)|*.03p|Sysex (*.syx)|*.syx|All files (*.*)|*.*|"},
      {"Save Single Program", true, "03p", {}, "03w Program (*.03p)|*.03p|Sysex (*.syx)|*.syx|All files (*.*)|*.*|"},
      {"Load 03w Combination", false, "03c", {153},
       "03w Combination (*.03c)|*.03c|Sysex (*.syx)|*.syx|All files (*.*)|*.*|"},
      {"Save Single Combination", true, "03c", {},
       "03w Combination (*.03c)|*.03c|Sysex (*.syx)|*.syx|All files (*.*)|*.*|"},
      {"Load Drum Kits", false, "drk", {420, 967},
       "Single Drum Kit (*.drk)|*.drk|All Drum Kits (*.03d)|*.03d|Sysex (*.syx)|*.syx|"},
      {"Save Drum Kits", true, "drk", {},
       "Cuttent Drum Kit (*.drk)|*.drk|All Drum Kits (*.03d)|*.03d|Sysex (*.syx)|*.syx|"},
      {"Load Multi Setup", false, "03m", {141}, "03w Multi Setup (*.03m)|*.03m|"},
      {"Load RAW Sysex Data", false, "syx", {}, "Sysex Raw Data (*.syx)|*.syx|All files (*.*)|*.*|"},
      {"Load 03R Global Setting ", false, "03g", {31},
       "Global Setting (*.03g)|*.03g|Sysex (*.syx)|*.syx|All files (*.*)|*.*|"},
      {"Save Global Settings", true, "03g", {}, "Global (*.03g)|*.03g|Sysex (*.syx)|*.syx|All files (*.*)|*.*|"},
      {"Save Multi Setup", true, "03m", {}, "03W Multi Setup (*.03m)|*.03m|"},
  }};
  // at() throws std::out_of_range for an id past the 17 entries.
  return specs.at(static_cast<std::size_t>(id));
}

// Splits at every '|'. A trailing '|' adds no empty part, because an empty remainder is not
// pushed.
std::vector<std::pair<std::string, std::string>> FilterPairs(const std::string& filter) {
  std::vector<std::string> parts;
  std::string current;
  for (char c : filter) {
    if (c == '|') {
      parts.push_back(current);
      current.clear();
    } else {
      current += c;
    }
  }
  if (!current.empty()) parts.push_back(current);
  std::vector<std::pair<std::string, std::string>> pairs;
  // Parts are paired in order, and an odd last part is dropped. "A|*.a|B|*.b|" gives (A, *.a) and
  // (B, *.b); "A|*.a|B" gives only (A, *.a).
  for (std::size_t i = 0; i + 1 < parts.size(); i += 2) pairs.emplace_back(parts[i], parts[i + 1]);
  return pairs;
}

}  // namespace tb
