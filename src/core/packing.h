// The 7-into-8 packing of data inside the module's SysEx dumps.
#pragma once

#include <cstddef>
#include <span>

#include "core/records.h"

namespace tb {

// Packed length of n data bytes: 8 per full group of 7, plus 1 + rest for a short last group.
constexpr std::size_t PackedLength(std::size_t n) {
  return 8 * (n / 7) + (n % 7 ? 1 + n % 7 : 0);
}
// The number of data bytes that packed bytes of this length carry.
constexpr std::size_t UnpackedLength(std::size_t packed) {
  return 7 * (packed / 8) + (packed % 8 ? packed % 8 - 1 : 0);
}

// Packs data into groups of a top-bits byte followed by up to 7 bytes with bit 7 cleared.
Bytes PackDump(std::span<const Byte> data);
// Appends the packed form of data to out (no intermediate buffers).
void PackDumpInto(std::span<const Byte> data, Bytes& out);

// Unpacks packedLength bytes of message starting at offset headerLength (0-based, i.e. after
// headerLength header bytes). Bytes missing from the message, and the filler of a short last group,
// read as spaces (0x20). Returns 7 bytes for every started group of 8; callers keep the first N.
Bytes UnpackDump(std::span<const Byte> message, std::size_t headerLength, std::size_t packedLength);

}  // namespace tb
