/*
 * Writes and reads the set-up file: the effect block first, then each channel's fields in field
 * order, one byte each.
 */
#include "editors/multi/multi_setup_file.h"

#include "editors/effects/effect_block.h"

namespace tb {

namespace {
// Transpose, detune and bend are signed; the others are read as they stand.
bool IsSigned(MultiField f) { return f == MultiField::Trn || f == MultiField::Det || f == MultiField::Bn; }
}  // namespace

Bytes EncodeMultiSetup(const Bytes& block, const std::array<MultiChannel, kMultiChannelCount>& channels) {
  Bytes out = FitRecord(block, kMultiRecordSize);
  out.reserve(kMultiSetupFileSize);
  for (const MultiChannel& ch : channels)
    for (int f = 0; f < kMultiFieldCount; ++f)
      out.push_back(static_cast<Byte>(FieldValue(ch, static_cast<MultiField>(f)) & 0xFF));
  return out;
}

std::optional<MultiSetup> DecodeMultiSetup(std::span<const Byte> data) {
  if (data.size() != kMultiSetupFileSize) return std::nullopt;
  MultiSetup setup;
  setup.block = LimitEffectBlock(Bytes(data.begin(), data.begin() + kMultiSetupChannelOffset));
  std::size_t at = kMultiSetupChannelOffset;
  for (MultiChannel& ch : setup.channels) {
    for (int f = 0; f < kMultiFieldCount; ++f) {
      const auto field = static_cast<MultiField>(f);
      const int byte = data[at++];
      // Only transpose, detune and bend read 128 and above as negative, so 253 becomes -3 there
      // but stays 253 for a volume.
      SetFieldValue(ch, field, IsSigned(field) && byte >= 128 ? byte - 256 : byte);
    }
  }
  return setup;
}

}  // namespace tb
