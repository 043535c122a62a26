/*
 * Converts record data to and from the module's SysEx packing, where each group of up to 7 data
 * bytes travels as 8 bytes: first a byte that collects their bit 7s, then the bytes with bit 7
 * cleared. PackDumpInto does the packing, and PackDump wraps it for a new buffer. UnpackDump
 * reverses it from a position inside a received message.
 */
#include "core/packing.h"

#include <algorithm>

namespace tb {

// Grows out once to its final length, then writes in place. Ten bytes pack as a group of 7 (8
// bytes) plus a group of 3 (4 bytes), so PackedLength(10) = 12.
void PackDumpInto(std::span<const Byte> data, Bytes& out) {
  const std::size_t start = out.size();
  out.resize(start + PackedLength(data.size()));
  // Taken after the resize, because resizing may move the buffer.
  Byte* w = out.data() + start;
  const Byte* r = data.data();
  std::size_t left = data.size();
  while (left > 0) {
    const std::size_t n = left < 7 ? left : 7;
    Byte top = 0;
    for (std::size_t k = 0; k < n; ++k) {
      // Bit 7 of the k-th byte lands in bit k of the top byte: r[2] = 0x85 sets bit 2 of top and
      // writes 0x05.
      top |= static_cast<Byte>((r[k] >> 7) << k);
      w[k + 1] = static_cast<Byte>(r[k] & 0x7F);
    }
    w[0] = top;
    w += n + 1;
    r += n;
    left -= n;
  }
}

Bytes PackDump(std::span<const Byte> data) {
  Bytes out;
  PackDumpInto(data, out);
  return out;
}

Bytes UnpackDump(std::span<const Byte> message, std::size_t headerLength, std::size_t packedLength) {
  // Rounds up to started groups: a packedLength of 12 gives 2 groups and 14 output bytes, of which
  // UnpackedLength(12) = 10 are meaningful.
  const std::size_t groups = (packedLength + 7) / 8;
  Bytes out(groups * 7);
  Byte* w = out.data();
  // Full groups that lie wholly inside the message take the fast path.
  std::size_t fast = 0;
  if (headerLength < message.size()) {
    const std::size_t avail = std::min(packedLength, message.size() - headerLength);
    fast = avail / 8;
  }
  const Byte* r = fast > 0 ? message.data() + headerLength : nullptr;  // never points past the message
  for (std::size_t g = 0; g < fast; ++g, r += 8, w += 7) {
    const unsigned top = r[0];
    for (std::size_t k = 0; k < 7; ++k) w[k] = static_cast<Byte>(r[k + 1] | (((top >> k) & 1u) << 7));
  }
  // Handles the short last group and any group that runs past the message end, byte by byte.
  for (std::size_t g = fast; g < groups; ++g) {
    Byte group[8];
    for (std::size_t i = 0; i < 8; ++i) {
      const std::size_t inPacked = g * 8 + i;
      const std::size_t pos = headerLength + inPacked;
      group[i] = (inPacked < packedLength && pos < message.size()) ? message[pos] : Byte{0x20};
    }
    const Byte top = group[0];
    for (std::size_t k = 0; k < 7; ++k) {
      w[k] = static_cast<Byte>(group[k + 1] | (((top >> k) & 1) << 7));
    }
    w += 7;
  }
  return out;
}

}  // namespace tb
