// Test support for window tests over JACK: their own JACK server (dummy backend), tonebench-module on
// channel 1 and the editor's MIDI link on its ports, with waiting that also runs the window system.
#pragma once

#include <QCoreApplication>
#include <QtTest>

#include <unistd.h>

#include <optional>

#include "module_over_jack.h"

namespace tb::testing {

class WindowModuleOverJack {
 public:
  struct Problem {
    bool skip = false;  // no JACK on a machine that says it has none (TONEBENCH_ALLOW_NO_JACK=1)
    std::string text;
  };

  // Starts the server and the module, and links to it with a session in a fresh folder named
  // dirPrefix and the process id. Nothing when all is ready.
  std::optional<Problem> Start(const std::string& dirPrefix) {
    std::string why;
    if (!jack.Start(why)) {
      if (NoJackAllowed()) return Problem{true, "JACK end-to-end test skipped: " + why};
      return Problem{false, "no JACK server could be started: " + why + " (TONEBENCH_ALLOW_NO_JACK=1 skips)"};
    }
    dir = std::filesystem::temp_directory_path() / (dirPrefix + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    if (std::string failed = rig.Start(dir, {"--jack", "--channel", "1"}); !failed.empty())
      return Problem{false, failed};
    return std::nullopt;
  }

  void Stop() {
    rig.Stop();
    jack.Stop();
    std::error_code ec;
    if (!dir.empty()) std::filesystem::remove_all(dir, ec);
  }

  // Delivers the ports' events and the window's until done or the time is up.
  bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
    return rig.WaitFor(done, timeout, [] { QCoreApplication::processEvents(); });
  }

  JackServer jack;
  ModuleOverJack rig;
  std::filesystem::path dir;
};

}  // namespace tb::testing

// In a test's init(): starts the module over JACK or skips or fails the test.
#define TB_START_MODULE_OVER_JACK(setup, dirPrefix)                    \
  do {                                                                 \
    if (auto tbProblem = (setup).Start(dirPrefix)) {                   \
      if (tbProblem->skip) QSKIP(tbProblem->text.c_str());             \
      QFAIL(tbProblem->text.c_str());                                  \
    }                                                                  \
  } while (0)
