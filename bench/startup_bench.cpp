// Start-up and shutdown of the program.
//  - StartupVersusBareQt: wall time from launching `tonebench --exit-when-idle` (saved state
//    restored, window shown, bank A listed, event loop idle) against launching a bare Qt program
//    that shows one empty window, alternated in one run on the offscreen platform. Counter "ratio"
//    is tonebench / bare (target: at most 1.3).
//  - Shutdown: writing every saved-state file when the main window closes (target: 50 ms).
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>

#include "app/main_window.h"
#include "files/saved_state.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

double RunSeconds(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  std::vector<std::string> env = {"QT_QPA_PLATFORM=offscreen"};
  for (char** e = environ; *e; ++e)
    if (std::string(*e).rfind("QT_QPA_PLATFORM=", 0) != 0) env.emplace_back(*e);
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? took.count() : -1;
}

// A data folder with every saved-state file, written by the program itself.
fs::path PreparedDataDir() {
  const fs::path dir = fs::temp_directory_path() / "tonebench_startup_bench";
  if (!fs::exists(dir / "03w.dat")) {
    fs::create_directories(dir);
    tb::Session s(dir);
    s.store.SetDefaults();
    tb::WriteSavedState(s);
  }
  return dir;
}

void StartupVersusBareQt(benchmark::State& state) {
  const fs::path dir = PreparedDataDir();
  const std::vector<std::string> tonebench = {TONEBENCH_EXE, "--data-dir", dir.string(), "--exit-when-idle"};
  const std::vector<std::string> bare = {BARE_WINDOW_EXE};
  RunSeconds(bare);  // warm the file cache for both
  RunSeconds(tonebench);
  double ours = 0, theirs = 0;
  for (auto _ : state) {
    const double b = RunSeconds(bare);
    const double t = RunSeconds(tonebench);
    if (b < 0 || t < 0) {
      state.SkipWithError("a program did not run");
      return;
    }
    theirs += b;
    ours += t;
    state.SetIterationTime(t);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["tonebench_ms"] = ours / n * 1000;
  state.counters["bare_qt_ms"] = theirs / n * 1000;
  state.counters["ratio"] = ours / theirs;
}
BENCHMARK(StartupVersusBareQt)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);

void Shutdown(benchmark::State& state) {
  static int argc = 1;
  static char name[] = "startup_bench";
  static char* argv[] = {name, nullptr};
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static QApplication app(argc, argv);
  const fs::path dir = PreparedDataDir();
  for (auto _ : state) {
    state.PauseTiming();
    tb::Session session(dir);
    auto window = std::make_unique<tb::MainWindow>(session);
    window->SetReporter([](const QString&) {});
    window->RunStartup();
    state.ResumeTiming();
    const QStringList errors = window->Shutdown();
    state.PauseTiming();
    if (!errors.isEmpty()) state.SkipWithError("the saved state could not be written");
    window.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(Shutdown)->Unit(benchmark::kMillisecond);

}  // namespace
