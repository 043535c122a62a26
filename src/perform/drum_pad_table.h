// The sixteen pads of the drum key set-up: name, note and channel of each. The computer keyboard
// plays pads 1 to 10 from its digit keys. Every pad holds note 0 and channel 0 until the set-up
// fills the table.
#pragma once

#include <array>
#include <string>

namespace tb {

struct DrumPad {
  std::string name;
  int note = 0;     // 0..127
  int channel = 0;  // 0..15
};

class DrumPadTable {
 public:
  static constexpr int kPadCount = 16;

  // Pad index 0..15; an index outside gives an empty pad.
  const DrumPad& Pad(int index) const;
  // Stores the pad with its note limited to 0..127 and its channel to 0..15; ignores a bad index.
  void SetPad(int index, DrumPad pad);

 private:
  std::array<DrumPad, kPadCount> m_pads{};
};

}  // namespace tb
