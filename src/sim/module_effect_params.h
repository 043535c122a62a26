// The module's own reading of effect parameter changes: where each parameter of each effect type
// lives in the 29-byte effect block, and the parameter bytes a newly chosen type starts with.
#pragma once

#include <span>

#include "core/records.h"

namespace tb::sim {

// Applies the change of effect parameter `number` (counted from `base`: 151 for a program, 112
// for a combination or the multi set-up) to the block. Returns false when the number is none of
// the block's (the block is then unchanged).
bool ApplyEffectParameter(std::span<Byte> block, int base, int number, int value);

}  // namespace tb::sim
