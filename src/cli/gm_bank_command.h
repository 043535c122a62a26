// `tonebench-cli gm-bank OUT`: the 129 programs of bank G written as a program library (".3pl").
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace tb {

// Throws std::runtime_error with a one-line reason on bad arguments or a failed write.
int GmBankCommand(const std::vector<std::string>& args, std::ostream& out);

}  // namespace tb
