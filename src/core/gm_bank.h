// The built-in General MIDI program bank (bank G): 128 GM programs and a GM drum kit.
#pragma once

#include <optional>
#include <vector>

#include "core/records.h"

namespace tb {

// Record i (0..128) of bank G: GM program i + 1, record 128 the drum kit. Nothing for another i.
std::optional<Bytes> GmRecord(int i);

// The 129 records of bank G in order.
std::vector<Bytes> BuildGmBank();

}  // namespace tb
