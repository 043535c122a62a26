// How the module applies a combination parameter change (numbers 0..111) to its combination edit
// buffer: the module's own table of where each instrument parameter lives in the 128-byte
// combination. The effect numbers that follow go through the effect table.
#pragma once

#include "core/records.h"

namespace tb::sim {

// The last instrument parameter number; the effect parameters follow it (112..140).
inline constexpr int kLastCombiParameter = 111;

// Writes value into the combination (128 bytes) as parameter number sets it. Returns false and
// leaves the combination untouched for a number outside 0..111 or a record of another length.
bool ApplyCombiParameter(Bytes& combination, int parameter, int value);

}  // namespace tb::sim
