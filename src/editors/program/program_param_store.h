// The decoded copy of the program being edited: its stored bytes, shown values and edit bounds.
#pragma once

#include <array>

#include "core/records.h"
#include "editors/program/program_layout.h"

namespace tb {

struct SlotBounds {
  int low = 0;
  int high = 0;
};

struct ProgramParamStore {
  // Record offsets 10..39, kept exactly as the record holds them (sub-fields included).
  std::array<Byte, kCommonSize> common{};
  // Oscillator block offsets 0..50 (42..46 are never read and stay 0).
  std::array<std::array<Byte, kOscBlockSize>, 2> osc{};

  std::array<int, kCommonSlotCount> commonShown{};
  std::array<std::array<int, kOscSlotCount>, 2> oscShown{};
  std::array<SlotBounds, kCommonSlotCount> commonBounds{};
  std::array<std::array<SlotBounds, kOscSlotCount>, 2> oscBounds{};

  // The stored byte at a decoded record offset (10..39, 40..90, 91..141).
  Byte& At(int offset);
  Byte At(int offset) const;
  // The shown value of a slot (osc -1 common); 0 for slots that do not exist.
  int Shown(int osc, int slot) const;
  void SetShown(int osc, int slot, int value);
  SlotBounds Bounds(int osc, int slot) const;

  int OscMode() const { return common[kOffsetOscMode - kCommonOffset]; }
  Byte MultisoundByte(int osc) const { return common[kOffsetMultisound[osc] - kCommonOffset]; }
  Byte BankByte(int osc) const { return common[kOffsetBank[osc] - kCommonOffset]; }
};

// The edit bounds of every slot; bounds not listed are 0..0.
void SetProgramRanges(ProgramParamStore& store);

}  // namespace tb
