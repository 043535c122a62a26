// How the module applies a drum parameter change (0x53) to one key of its drum kits, from its own
// table of where each parameter lives in a 7-byte key.
#pragma once

#include <span>

#include "core/records.h"

namespace tb {

// entry 0..119, parameter number, the 14-bit signed value. The kits are the 840 bytes of both kits.
// Returns false (and changes nothing) for an entry or parameter the module does not have.
bool ApplyDrumParameter(std::span<Byte> kits, int entry, int parameter, int value);

}  // namespace tb
