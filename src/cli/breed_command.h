// `tonebench-cli breed OP FILE --mother N --father M OUT [--genes LIST] [--exclude LIST] [--seed S]`:
// 100 kids of programs N and M of a program bank, program library or all-data file, bred as the
// breeding window breeds them, written as a program library (.3pl) or a program bank (.03b).
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace tb {

// Throws std::runtime_error with a one-line reason on bad arguments or input.
int BreedCommand(const std::vector<std::string>& args, std::ostream& out);

}  // namespace tb
