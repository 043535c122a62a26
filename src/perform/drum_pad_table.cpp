/*
 * Keeps the sixteen drum pads. Reading outside the range gives an empty pad, and only in-range
 * pads are stored, with limited values.
 */
#include "perform/drum_pad_table.h"

#include "perform/channel_messages.h"

namespace tb {

const DrumPad& DrumPadTable::Pad(int index) const {
  // One shared default pad (empty name, note 0, channel 0) is returned by reference for any bad
  // index.
  static const DrumPad kNone{};
  if (index < 0 || index >= kPadCount) return kNone;
  return m_pads[static_cast<std::size_t>(index)];
}

void DrumPadTable::SetPad(int index, DrumPad pad) {
  if (index < 0 || index >= kPadCount) return;
  pad.note = Limit(pad.note, 0, 127);
  pad.channel = Limit(pad.channel, 0, 15);
  m_pads[static_cast<std::size_t>(index)] = std::move(pad);
}

}  // namespace tb
