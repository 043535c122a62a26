// The built-in General MIDI program bank (bank G).
#pragma once

#include <vector>

#include "core/records.h"

namespace tb {

// The 129 built-in GM programs in bank order. Empty until the GM program table is part of the build.
std::vector<Bytes> BuildGmBank();

}  // namespace tb
