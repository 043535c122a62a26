// tonebench-cli: info, list and convert for device data and library files.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace tb {

// Runs one command line (args without the program name). Output goes to out, the one-line
// reason for a failure to err; returns the exit status.
int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace tb
