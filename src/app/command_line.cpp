/*
 * Turns start-up arguments into StartOptions and checks that a data folder can be used. An option
 * takes its value from the next argument or after "="; an unknown "--" word becomes an error; the
 * other words are joined into the all-data argument.
 */
#include "app/command_line.h"

#include "core/plain_file.h"

namespace tb {

namespace fs = std::filesystem;

StartOptions ParseCommandLine(const std::vector<std::string>& args) {
  StartOptions o;
  std::vector<std::string> rest;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // "--data-dir D" takes the next argument, and "--data-dir=D" takes the rest of the word. A
    // trailing option with no value records an error but still returns true, so it is not also
    // reported as unknown.
    auto value = [&](const std::string& option, fs::path& target) {
      if (a == option) {
        if (i + 1 < args.size())
          target = args[++i];
        else
          o.errors.push_back(option + " needs a value");
        return true;
      }
      if (a.rfind(option + "=", 0) == 0) {
        target = a.substr(option.size() + 1);
        return true;
      }
      return false;
    };
    if (value("--data-dir", o.dataDir) || value("--screenshot", o.screenshot)) continue;
    if (a == "--exit-when-idle") {
      o.exitWhenIdle = true;
    } else if (a.size() > 2 && a.rfind("--", 0) == 0) {
      o.errors.push_back("unknown option " + a);
    } else {
      rest.push_back(a);
    }
  }
  // A path with blanks may arrive cut into several arguments.
  for (std::size_t i = 0; i < rest.size(); ++i) o.allDataArgument += (i ? " " : "") + rest[i];
  return o;
}

std::optional<std::string> PrepareDataDir(const fs::path& dir) {
  if (dir.empty()) return std::string("no data folder");
  std::error_code ec;
  fs::create_directories(dir, ec);
  // Any error from create_directories is not checked: is_directory alone decides.
  if (!fs::is_directory(dir, ec)) return "the folder " + dir.string() + " cannot be created";
  // A file is made and removed again; it need not reach the disk, so it is not synced.
  const fs::path probe = dir / ".tonebench-write-test";
  bool written = false;
  {
    PlainFile out(probe, PlainFile::Mode::WriteTruncate);
    written = out.WriteAll("ok", 2);
  }
  // The probe is removed whether or not the write succeeded.
  fs::remove(probe, ec);
  if (!written) return "files cannot be written in " + dir.string();
  return std::nullopt;
}

}  // namespace tb
