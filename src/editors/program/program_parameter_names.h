// The names of the program record's bytes 0..141, each with one leading space, in record order.
#pragma once

#include <string>
#include <vector>

namespace tb {

// 142 names: index = record offset (the genetics window walks the record with them).
const std::vector<std::string>& ProgramParameterNames();

}  // namespace tb
