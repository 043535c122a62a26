// Names of the controllers the joystick window can move: position n names controller n.
#pragma once

#include "core/value_tables.h"

namespace tb {

inline constexpr int kControllerListSize = 100;

// 100 entries: " None", "1:Pitch Modulation", "2:VDF Modulation", "3:CC", ..., "99:CC".
const TextTable& ControllerNames();

}  // namespace tb
