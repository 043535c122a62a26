// The names of the program record's bytes 0..141, each with one leading space, in record order.
#pragma once

#include <string>
#include <vector>

namespace tb {

// 142 names: index = record offset (the genetics window walks the record with them).
const std::vector<std::string>& ProgramParameterNames();

// The name of record byte `offset` as the undo menu gives it: without the leading space, and a
// " Value" at the end left off ("VDF1 CUTOFF Value" is the VDF1 CUTOFF); "" outside 0..141.
std::string ProgramParameterTitle(int offset);
// The name of parameter-change number 0..150: its byte's title ("VDA1 OSCILLATOR Level"; the
// multisound's by its multisound byte), and where one byte holds several parameters the part too
// ("CUT MG WAVE Form KEY SYNC", "VDA2 EG TIME VEL. SW&POL RELEASE"); "" for other numbers.
std::string ProgramParameterChangeName(int parameter);

}  // namespace tb
