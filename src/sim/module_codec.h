// The virtual module's own framing and 7-in-8 packing of its dumps (kept apart from the editor's
// code on purpose: each side checks the other).
#pragma once

#include <span>

#include "core/records.h"

namespace tb::sim {

// Each run of 7 bytes travels as a byte of their top bits (bit k for byte k + 1) and the 7 bytes
// with bit 7 cleared; a short last run is sent short.
Bytes Pack7(std::span<const Byte> data);
// The first n data bytes of packed bytes (missing bytes read as 0).
Bytes Unpack7(std::span<const Byte> packed, std::size_t n);

// F0 42 3n 30 function [fixed...] packed(data) F7.
Bytes Frame(int channel, Byte function, std::span<const Byte> fixed, std::span<const Byte> data);
// A message without data: F0 42 3n 30 function [fixed...] F7.
Bytes Short(int channel, Byte function, std::span<const Byte> fixed = {});

}  // namespace tb::sim
