// The program editor window `Prg` on the offscreen platform:
//  - OpenPrg: building the window on a loaded program and showing it until it has been painted
//    once, every control filled (target: at most 30 ms).
//  - RefreshIntoWindow: RefreshProgramEditor with the real window listening (target: 2 ms).
//  - SliderStep: one step of the pop-up slider to the parameter-change bytes at the output
//    (target: 20 us).
//  - ResidentMemory: the peak resident memory of `tonebench --exit-when-idle`, and of the same
//    start-up with the program editor opened (prg_memory --prg), over a bare Qt program showing an
//    empty window (counters "startup_ratio", "with_prg_ratio"; targets 1.3 and 1.6).
#include <benchmark/benchmark.h>

#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <QApplication>
#include <QSlider>

#include "editors/program/program_view_fanout.h"
#include "editors/program/qt/prg_window.h"
#include "editors/program/qt/slider_window.h"

extern char** environ;

namespace {

struct NullOutput : tb::MidiOutput {
  std::size_t bytes = 0;
  void send(const tb::Bytes& m) override { bytes += m.size(); }
};

// A program with every kind of value set.
tb::Bytes LoadedProgram() {
  tb::Bytes r = tb::MakeInitProgram();
  tb::SetRecordName(r, "BENCH PROG");
  for (std::size_t i = 10; i < 142; ++i) r[i] = static_cast<tb::Byte>((i * 37) % 100);
  r[10] = 1;
  return r;
}

struct Editor {
  Editor() : model(session) {
    session.SetOutput(&out);
    session.DeviceMode = tb::kModeProgram;
    model.SetView(&views);
    session.store.SetCurrentProgram(LoadedProgram());
    model.DecodeProgram(session.store.CurrentProgram());
  }
  tb::Session session;
  NullOutput out;
  tb::ProgramEditorModel model;
  tb::ProgramViewFanout views;
};

void OpenPrg(benchmark::State& state) {
  Editor e;
  for (auto _ : state) {
    auto* prg = new tb::Prg(e.session, e.model, e.views, nullptr);
    prg->show();
    prg->grab();  // painted once, every control laid out and drawn
    state.PauseTiming();
    delete prg;
    QCoreApplication::processEvents();
    state.ResumeTiming();
  }
}
BENCHMARK(OpenPrg)->Unit(benchmark::kMillisecond)->Iterations(20);

void RefreshIntoWindow(benchmark::State& state) {
  Editor e;
  tb::Prg prg(e.session, e.model, e.views, nullptr);
  prg.show();
  QCoreApplication::processEvents();
  for (auto _ : state) e.model.RefreshProgramEditor();
}
BENCHMARK(RefreshIntoWindow)->Unit(benchmark::kMicrosecond);

void SliderStep(benchmark::State& state) {
  Editor e;
  tb::Prg prg(e.session, e.model, e.views, nullptr);
  prg.show();
  tb::SliderWindow* slider = prg.Slider();
  slider->Open(prg.Label(-1, 10), -1, 10, -99, 99, 0);
  int v = 0;
  for (auto _ : state) {
    v = v == 50 ? -50 : v + 1;
    slider->VS()->setValue(v);
  }
  benchmark::DoNotOptimize(e.out.bytes);
}
BENCHMARK(SliderStep)->Unit(benchmark::kMicrosecond);

// Peak resident memory (kB) of programs run to their end on the offscreen platform. Linux carries
// the spawning process's own peak into a child's ru_maxrss when the child execs, so a program
// spawned from this process (Qt loaded, windows built) would report this process's peak. The
// programs are therefore spawned by a small launcher forked at the start of main, before Qt.
struct Launcher {
  int toLauncher = -1;
  int fromLauncher = -1;
};

Launcher& TheLauncher() {
  static Launcher launcher;
  return launcher;
}

bool ReadAll(int fd, void* data, std::size_t size) {
  auto* p = static_cast<char*>(data);
  while (size > 0) {
    const ssize_t n = ::read(fd, p, size);
    if (n <= 0) return false;
    p += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

bool WriteAll(int fd, const void* data, std::size_t size) {
  const auto* p = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t n = ::write(fd, p, size);
    if (n <= 0) return false;
    p += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

// The resident memory (kB) a running process has now, or -1.
long ResidentKb(pid_t pid) {
  char path[64];
  std::snprintf(path, sizeof path, "/proc/%d/status", static_cast<int>(pid));
  std::FILE* file = std::fopen(path, "r");
  if (!file) return -1;
  long kb = -1;
  char line[256];
  while (std::fgets(line, sizeof line, file))
    if (std::sscanf(line, "VmRSS: %ld", &kb) == 1) break;
  std::fclose(file);
  return kb;
}

// The launcher: reads NUL-separated command lines, runs each to its end and answers its peak.
// Leading "--env=NAME=VALUE" words set the program's environment (the platform, the display);
// a leading "--settle=MS" answers instead the resident memory the program has that long after it
// started (once start-up is over), and then stops it.
[[noreturn]] void RunLauncher(int in, int out) {
  for (;;) {
    std::uint32_t size = 0;
    if (!ReadAll(in, &size, sizeof size) || size == 0) ::_exit(0);
    std::string line(size, '\0');
    if (!ReadAll(in, line.data(), size)) ::_exit(0);
    std::vector<std::string> args;
    for (std::size_t from = 0; from < line.size();) {
      const std::size_t to = line.find('\0', from);
      args.push_back(line.substr(from, to - from));
      from = to == std::string::npos ? line.size() : to + 1;
    }
    std::vector<std::string> env;
    int settleMs = 0;
    while (!args.empty() && args.front().rfind("--", 0) == 0) {
      if (args.front().rfind("--env=", 0) == 0) env.push_back(args.front().substr(6));
      else if (args.front().rfind("--settle=", 0) == 0) settleMs = std::atoi(args.front().c_str() + 9);
      else break;
      args.erase(args.begin());
    }
    for (char** p = environ; *p; ++p) {
      const std::string entry(*p);
      const std::string name = entry.substr(0, entry.find('=') + 1);
      if (name != "QT_QPA_PLATFORM=" && name != "DISPLAY=" && name != "XDG_RUNTIME_DIR=") env.push_back(entry);
    }
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    long peak = -1;
    pid_t pid = 0;
    if (!args.empty() && posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) == 0) {
      int status = 0;
      rusage usage{};
      if (settleMs > 0) {
        ::usleep(static_cast<useconds_t>(settleMs) * 1000);
        peak = ResidentKb(pid);
        ::kill(pid, SIGTERM);
        ::waitpid(pid, &status, 0);
      } else if (wait4(pid, &status, 0, &usage) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0) {
        peak = usage.ru_maxrss;
      }
    }
    if (!WriteAll(out, &peak, sizeof peak)) ::_exit(0);
  }
}

void StartLauncher() {
  int down[2];
  int up[2];
  if (::pipe(down) != 0) return;
  if (::pipe(up) != 0) return;
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(down[1]);
    ::close(up[0]);
    RunLauncher(down[0], up[1]);
  }
  ::close(down[0]);
  ::close(up[1]);
  if (pid < 0) return;
  TheLauncher() = {down[1], up[0]};
}

long PeakKb(const std::vector<std::string>& args) {
  const Launcher& l = TheLauncher();
  if (l.toLauncher < 0) return -1;
  std::string line;
  for (const std::string& a : args) line += a + '\0';
  const auto size = static_cast<std::uint32_t>(line.size());
  long peak = -1;
  if (!WriteAll(l.toLauncher, &size, sizeof size) || !WriteAll(l.toLauncher, line.data(), line.size()) ||
      !ReadAll(l.fromLauncher, &peak, sizeof peak))
    return -1;
  return peak;
}

// Of the runs that ended well (a failed run answers -1).
double Median(std::vector<long> v) {
  std::erase_if(v, [](long kb) { return kb < 0; });
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : static_cast<double>(v[v.size() / 2]);
}

// An Xvfb server of the benchmark's own, stopped by its process id at the end.
struct Display {
  pid_t pid = -1;
  std::string number;
};

Display& TheDisplay() {
  static Display display;
  return display;
}

void StartDisplay() {
  int fds[2];
  if (::pipe(fds) != 0) return;
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(fds[0]);
    const std::string fd = std::to_string(fds[1]);
    ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-nolisten", "tcp", "-screen", "0", "1280x1024x24",
             static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(fds[1]);
  if (pid < 0) return ::close(fds[0]), void();
  std::string number;
  char c = 0;
  while (::read(fds[0], &c, 1) == 1 && c != '\n') number.push_back(c);
  ::close(fds[0]);
  if (number.empty()) {
    ::kill(pid, SIGTERM);
    ::waitpid(pid, nullptr, 0);
    return;
  }
  TheDisplay() = {pid, number};
}

void StopDisplay() {
  Display& d = TheDisplay();
  if (d.pid <= 0) return;
  ::kill(d.pid, SIGTERM);
  ::waitpid(d.pid, nullptr, 0);
  d.pid = -1;
}

// Peak resident memory on the offscreen platform (arg 0) and on an X display (arg 1), where the
// program runs for a user: Qt's X platform loads more of its own, for both programs.
void ResidentMemory(benchmark::State& state) {
  const std::string data = "/tmp/tb_prg_bench_" + std::to_string(::getpid());
  // Qt's own folder for the session, as a desktop provides it (else each program warns).
  const std::string runtime = data + "_runtime";
  ::mkdir(runtime.c_str(), 0700);
  std::vector<std::string> env = {"--env=QT_QPA_PLATFORM=offscreen", "--env=XDG_RUNTIME_DIR=" + runtime};
  if (state.range(0) == 1) {
    if (TheDisplay().pid <= 0) return state.SkipWithError("Xvfb could not be started");
    env = {"--env=QT_QPA_PLATFORM=xcb", "--env=DISPLAY=:" + TheDisplay().number, env.back()};
  }
  const auto run = [&](std::vector<std::string> args) {
    args.insert(args.begin(), env.begin(), env.end());
    return PeakKb(args);
  };
  std::vector<long> bare, startup, withPrg, bareSettled, startupSettled;
  for (auto _ : state) {
    bare.push_back(run({BARE_WINDOW_EXE}));
    startup.push_back(run({TONEBENCH_EXE, "--exit-when-idle", "--data-dir", data}));
    withPrg.push_back(run({PRG_MEMORY_EXE, data, "--prg"}));
    // Resident after start-up, with neither program ended: what a user's system holds for it.
    bareSettled.push_back(run({"--settle=3000", BARE_WINDOW_EXE, "--stay"}));
    startupSettled.push_back(run({"--settle=3000", TONEBENCH_EXE, "--data-dir", data}));
  }
  state.counters["settled_ratio"] = Median(startupSettled) / Median(bareSettled);
  state.counters["bare_kb"] = Median(bare);
  state.counters["startup_kb"] = Median(startup);
  state.counters["with_prg_kb"] = Median(withPrg);
  state.counters["startup_ratio"] = Median(startup) / Median(bare);
  state.counters["with_prg_ratio"] = Median(withPrg) / Median(bare);
}
BENCHMARK(ResidentMemory)->Arg(0)->Arg(1)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  StartDisplay();
  StartLauncher();  // before Qt is loaded, so the launcher's own peak stays small
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  StopDisplay();
  return 0;
}
