// The multi set-up file (".03m"): the set-up's 29-byte effect block, then seven bytes for each of
// the sixteen channels (program, volume, pan, transpose, detune, pitch-bend range, P switch),
// negative values stored as value + 256. Exactly 141 bytes.
#pragma once

#include <array>
#include <optional>
#include <span>

#include "editors/multi/multi_channel.h"
#include "files/device_file.h"

namespace tb {

inline constexpr std::size_t kMultiSetupChannelOffset = 29;

struct MultiSetup {
  Bytes block;  // 29 bytes
  std::array<MultiChannel, kMultiChannelCount> channels;
};

Bytes EncodeMultiSetup(const Bytes& block, const std::array<MultiChannel, kMultiChannelCount>& channels);
// Nothing unless the data is exactly 141 bytes; every value, the effect block's included, is
// limited to its range.
std::optional<MultiSetup> DecodeMultiSetup(std::span<const Byte> data);

}  // namespace tb
