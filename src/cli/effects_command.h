// `tonebench-cli effects FILE [--index N] [--combination | --multi]`: the effect block of a
// program (default), a combination or the multi set-up, listed as the effect editor shows it.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace tb {

// Throws std::runtime_error with a one-line reason on bad arguments or input.
int EffectsCommand(const std::vector<std::string>& args, std::ostream& out);

}  // namespace tb
