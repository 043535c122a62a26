// The texts of the program select window: its two program lists, its channel list and caption.
#pragma once

#include <string>
#include <vector>

#include "core/device_store.h"
#include "core/value_tables.h"
#include "editors/program_select/program_select_owner.h"

namespace tb {

// Bank A: "00" .. "99", two spaces and the program's name.
inline std::vector<std::string> ProgramSelectBankARows(const DeviceStore& store) {
  std::vector<std::string> rows;
  for (std::size_t i = 0; i < kBankSize; ++i) {
    const std::string name = i < store.ProgramCount(kBankA) ? RecordName(store.ProgramAt(kBankA, i)) : std::string();
    rows.push_back((i < 10 ? "0" : "") + std::to_string(i) + "  " + name);
  }
  return rows;
}

// The GM bank: "01  Piano" .. "129 GM Kit".
inline std::vector<std::string> ProgramSelectGmRows() { return GmProgramNames(); }

// "Chn 3 - " and the channel's name panel text (channels counted from 1).
inline std::string ProgramSelectChannelEntry(const ProgramSelectOwner& owner, int channel) {
  return "Chn " + std::to_string(channel + 1) + " - " + owner.ChannelName(channel);
}

inline std::string ProgramSelectCaption(int channel) { return "Program Select Chn: " + std::to_string(channel + 1); }

}  // namespace tb
