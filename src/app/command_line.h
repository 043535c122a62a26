// The tonebench command line: --data-dir DIR, --screenshot PNG, --exit-when-idle and an optional
// (quoted) all-data file path.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tb {

struct StartOptions {
  std::filesystem::path dataDir;     // empty: the per-user application data folder
  std::filesystem::path screenshot;  // empty: run normally
  bool exitWhenIdle = false;         // quit once start-up is done (start-up timing)
  std::string allDataArgument;       // as given, quotes included; empty when none
  std::vector<std::string> errors;   // options without their value, unknown options
};

// args: the arguments after the program name.
StartOptions ParseCommandLine(const std::vector<std::string>& args);

// Creates the data folder when missing and checks that a file can be written there. Returns the
// reason when it cannot be used.
std::optional<std::string> PrepareDataDir(const std::filesystem::path& dir);

}  // namespace tb
