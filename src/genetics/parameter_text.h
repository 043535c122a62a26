// The value of one bred byte as the module shows it (`valab` of "Change Kids Parameter").
#pragma once

#include <string>

#include "core/value_tables.h"

namespace tb {

// Byte k (0..141) holding the value v: a character for the name bytes, the oscillator mode,
// multisound, octave, key and pan names, the wave bytes in brackets ("[SAW UP] [OSC1] [ON]"),
// the switch-and-polarity bytes segment by segment ("A[+] D[-] S[ ] R[ ]"), otherwise the number.
std::string ParameterValueText(int k, int v, const ValueTables& tables);

}  // namespace tb
