/*
 * Packs 8-bit data into 7-bit system-exclusive bytes and back, and frames data into a complete
 * exclusive message.
 */
#include "sim/module_codec.h"

#include <algorithm>

namespace tb::sim {

Bytes Pack7(std::span<const Byte> data) {
  Bytes out;
  out.reserve(data.size() / 7 * 8 + 8);
  // Each group of up to 7 bytes becomes a leading byte holding their top bits, bit k for byte k,
  // then their low 7 bits; e.g. {0x80, 0x01} gives {0x01, 0x00, 0x01}, and 7 bytes grow to 8.
  for (std::size_t at = 0; at < data.size(); at += 7) {
    const std::size_t n = std::min<std::size_t>(7, data.size() - at);
    Byte top = 0;
    for (std::size_t k = 0; k < n; ++k) top |= static_cast<Byte>((data[at + k] >> 7) << k);
    out.push_back(top);
    for (std::size_t k = 0; k < n; ++k) out.push_back(data[at + k] & 0x7F);
  }
  return out;
}

Bytes Unpack7(std::span<const Byte> packed, std::size_t n) {
  Bytes out;
  out.reserve(n + 7);
  // Reads 8-byte groups until n bytes are gathered; resize then cuts the last group's surplus or
  // pads short input with zeros, e.g. {0x01, 0x00, 0x01} with n = 2 gives {0x80, 0x01}.
  for (std::size_t at = 0; at < packed.size() && out.size() < n; at += 8) {
    const Byte top = packed[at];
    const std::size_t end = std::min(packed.size(), at + 8);
    for (std::size_t k = at + 1; k < end; ++k)
      out.push_back(static_cast<Byte>((packed[k] & 0x7F) | (((top >> (k - at - 1)) & 1) << 7)));
  }
  out.resize(n, 0);
  return out;
}

Bytes Frame(int channel, Byte function, std::span<const Byte> fixed, std::span<const Byte> data) {
  const Bytes packed = Pack7(data);
  Bytes m;
  m.reserve(5 + fixed.size() + packed.size() + 1);
  // The header is F0, 0x42, 0x30 plus the channel's low 4 bits (channel 17 gives 0x31), 0x30 and
  // the function byte; fixed bytes follow unpacked, then the packed data and F7.
  for (const Byte b : {Byte{0xF0}, Byte{0x42}, static_cast<Byte>(0x30 + (channel & 0x0F)), Byte{0x30}, function})
    m.push_back(b);
  for (const Byte b : fixed) m.push_back(b);
  for (const Byte b : packed) m.push_back(b);
  m.push_back(0xF7);
  return m;
}

// A message with no data part: the fixed bytes come straight before F7.
Bytes Short(int channel, Byte function, std::span<const Byte> fixed) { return Frame(channel, function, fixed, {}); }

}  // namespace tb::sim
