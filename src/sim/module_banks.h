// The banks a program change on the module chooses from. The module keeps the last bank select it
// took on its global channel (controller 0 the high part, controller 32 the low part) and answers
// the bank numbers the editor uses: 0 its memory, 1 the General MIDI programs, 2 and 3 two further
// banks of programs and combinations. Bank 0 lives in the module's memory image, not here.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "core/records.h"

namespace tb::sim {

class ModuleBanks {
 public:
  static constexpr int kMemory = 0;
  static constexpr int kGeneralMidi = 1;
  static constexpr int kFirstExtra = 2;  // banks 2 and 3
  static constexpr int kBanks = 4;

  ModuleBanks() = default;

  // A control change on the global channel. Returns false for a controller other than 0 or 32.
  bool ControlChange(Byte controller, Byte value);
  // The bank the next program change takes from: high part × 128 + low part.
  int Selected() const { return m_high * 128 + m_low; }

  // The record a program change to slot picks from bank, or nothing when the module has no such
  // bank or slot (bank 0 is the memory's: nothing here).
  std::optional<Bytes> Program(int bank, std::size_t slot) const;
  std::optional<Bytes> Combi(int bank, std::size_t slot) const;
  // A write into bank 2 or 3; false (nothing written) for any other bank or a slot past 99.
  bool WriteProgram(int bank, std::size_t slot, const Bytes& record);
  bool WriteCombi(int bank, std::size_t slot, const Bytes& record);

 private:
  static bool Extra(int bank) { return bank >= kFirstExtra && bank < kBanks; }

  int m_high = 0;
  int m_low = 0;
  // Banks 2 and 3 hold initialised records until the first write into them: they are filled then.
  std::array<std::vector<Bytes>, 2> m_programs;
  std::array<std::vector<Bytes>, 2> m_combis;
};

}  // namespace tb::sim
