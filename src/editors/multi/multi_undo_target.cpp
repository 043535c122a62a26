/*
 * Keeps the sixteen channels as a flat byte state, restores them through the model and names the
 * first field that changed.
 */
#include "editors/multi/multi_undo_target.h"

#include <algorithm>
#include <array>

namespace tb {

Bytes MultiUndoTarget::Snapshot() const {
  Bytes s;
  s.reserve(kSnapshotSize);
  for (const MultiChannel& ch : m_model.Channels())
    for (int f = 0; f < kMultiFieldCount; ++f) {
      const auto field = static_cast<MultiField>(f);
      // Subtracting the bottom of the range keeps every value non-negative; for example transpose
      // -24 to 24 is stored as 0 to 48.
      s.push_back(static_cast<Byte>(FieldValue(ch, field) - RangeOf(field).min));
    }
  return s;
}

void MultiUndoTarget::Restore(const Bytes&, const Bytes& to) {
  // Starting from the current channels means a short state changes only the fields it holds; from
  // is never read.
  std::array<MultiChannel, kMultiChannelCount> want = m_model.Channels();
  for (std::size_t c = 0; c < want.size(); ++c)
    for (int f = 0; f < kMultiFieldCount; ++f) {
      const std::size_t at = c * kMultiFieldCount + static_cast<std::size_t>(f);
      if (at >= to.size()) break;  // a state cut short keeps what it no longer holds
      const auto field = static_cast<MultiField>(f);
      SetFieldValue(want[c], field, to[at] + RangeOf(field).min);  // limited to the range
    }
  m_model.RestoreChannels(want);
}

std::string MultiUndoTarget::Describe(const Bytes& before, const Bytes& after) const {
  const std::size_t n = std::min(before.size(), after.size());
  std::size_t at = 0;
  while (at < n && before[at] == after[at]) ++at;
  // Byte 15 is channel 3's field 1, since 15 / 7 = 2 and 15 % 7 = 1. Identical states point past
  // the end, so the channel is clamped to 16.
  const std::size_t channel = std::min<std::size_t>(at / kMultiFieldCount, kMultiChannelCount - 1);
  const auto field = static_cast<MultiField>(at % kMultiFieldCount);
  return "CH " + std::to_string(channel + 1) + " " + std::string(FieldWords(field));
}

}  // namespace tb
