// The open and save dialogs of the device data files: title, filter, default ending and the file
// lengths an open dialog accepts.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace tb {

enum class DialogId {
  LoadAllData, SaveAllData, LoadProgramBank, SaveProgramBank, LoadCombiBank, SaveCombiBank, LoadProgram,
  SaveProgram, LoadCombi, SaveCombi, LoadDrumKits, SaveDrumKits, LoadMulti, LoadRaw, LoadGlobal, SaveGlobal,
  SaveMulti
};

struct DialogSettings {
  std::string title;
  bool save = false;
  std::string defaultExtension;        // without the dot
  std::vector<std::size_t> accepts;    // empty: any length
  std::string filter;                  // "description|pattern|..." as the dialogs take it
};

const DialogSettings& SettingsOf(DialogId id);

// The filter as pairs of description and pattern.
std::vector<std::pair<std::string, std::string>> FilterPairs(const std::string& filter);

}  // namespace tb
