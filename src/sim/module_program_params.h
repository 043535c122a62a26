// How the module applies a program parameter change (numbers 0..150) to its program edit buffer:
// the module's own table of where each parameter lives in the 172-byte program.
#pragma once

#include "core/records.h"

namespace tb::sim {

// The last program parameter number; the effect parameters follow it.
inline constexpr int kLastProgramParameter = 150;

// Writes value into the program (172 bytes) as parameter number sets it. Returns false and leaves
// the program untouched for a number outside 0..150 or a program of another length.
bool ApplyProgramParameter(Bytes& program, int parameter, int value);

}  // namespace tb::sim
