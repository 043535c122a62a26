// Start-up and shutdown of the program.
//  - StartupVersusBareQt: wall time from launching `tonebench --exit-when-idle` (saved state
//    restored, window shown, bank A listed, event loop idle) against launching a bare Qt program
//    that shows one empty window, alternated in one run on the offscreen platform. Counter "ratio"
//    is the median tonebench run over the median bare run (target: at most 1.3); the medians keep
//    a run disturbed by another process from deciding the figure. "*_cpu_ms" are the medians of
//    the processor time (user and system, every thread) of each.
//    A third program, a plain main window of stock widgets with about as much on screen
//    (bench/plain_window.cpp), runs in the same rounds: "plain_over_bare" tells what a window of
//    that size costs over the empty one, and "ratio_to_plain" what tonebench costs over it.
//  - Shutdown: writing every saved-state file when the main window closes (target: 50 ms).
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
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

struct Run {
  double wall = -1;  // seconds
  double cpu = 0;    // seconds
};

Run RunProgram(const std::vector<std::string>& args) {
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
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0) return {};
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
  const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
  return {took.count(), seconds(usage.ru_utime) + seconds(usage.ru_stime)};
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n == 0 ? 0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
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
  const std::vector<std::string> plainWindow = {PLAIN_WINDOW_EXE};
  RunProgram(bare);  // warm the file cache for all three
  RunProgram(plainWindow);
  RunProgram(tonebench);
  std::vector<double> ours, theirs, plain, oursCpu, theirsCpu;
  for (auto _ : state) {
    const Run b = RunProgram(bare);
    const Run p = RunProgram(plainWindow);
    const Run t = RunProgram(tonebench);
    if (b.wall < 0 || p.wall < 0 || t.wall < 0) {
      state.SkipWithError("a program did not run");
      return;
    }
    theirs.push_back(b.wall);
    plain.push_back(p.wall);
    ours.push_back(t.wall);
    theirsCpu.push_back(b.cpu);
    oursCpu.push_back(t.cpu);
    state.SetIterationTime(t.wall);
  }
  state.counters["tonebench_ms"] = Median(ours) * 1000;
  state.counters["bare_qt_ms"] = Median(theirs) * 1000;
  state.counters["plain_window_ms"] = Median(plain) * 1000;
  state.counters["ratio"] = Median(ours) / Median(theirs);
  state.counters["plain_over_bare"] = Median(plain) / Median(theirs);
  state.counters["ratio_to_plain"] = Median(ours) / Median(plain);
  state.counters["tonebench_cpu_ms"] = Median(oursCpu) * 1000;
  state.counters["bare_qt_cpu_ms"] = Median(theirsCpu) * 1000;
}
BENCHMARK(StartupVersusBareQt)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(31);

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
