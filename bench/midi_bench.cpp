// MIDI link timings: an all-data request answered by the virtual module in process, and the same
// over JACK with tonebench-module as a separate client (skipped where JACK cannot run).
#include <benchmark/benchmark.h>

#include <condition_variable>
#include <filesystem>
#include <map>

#include "jack_server.h"
#include "midi/message_set.h"
#include "midi/midi_link.h"
#include "midi/rtmidi_backend.h"
#include "midi/virtual_backend.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The process id in the name keeps runs from sharing a directory; each benchmark removes its
// directory when it is done.
fs::path BenchDir(const char* name) {
  const fs::path dir = fs::temp_directory_path() / (std::string("tb_bench_") + name + "_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  return dir;
}

// Request all data from the virtual module and dispatch the 35310-byte answer into the store.
void BM_VirtualModuleAllDataRequestToStore(benchmark::State& state) {
  const fs::path dir = BenchDir("virtual");
  tb::VirtualModule module;
  tb::VirtualModuleBackend backend(module);
  tb::MidiDevices devices({&backend});
  tb::Session session(dir);
  session.DeviceMode = tb::kModeProgram;
  std::string status;
  // Keeps the latest status text; a finished dump is recognised by comparing it with the text the
  // link sets on receipt.
  session.hooks.SetStatus = [&](int, const std::string& t) { status = t; };
  tb::MidiLink link(session, devices);
  tb::InterfaceSettings settings;
  settings.outPort = 1;  // the module itself (0 is the default output, which is the same device)
  // A true result from WriteSettingsFile is taken as failure here.
  if (tb::WriteSettingsFile(link.SettingsPath(), settings)) {
    state.SkipWithError("cannot write the settings file");
    return;
  }
  link.Load();
  // Events already waiting are delivered before the timing starts, so they are not counted in the
  // first iteration.
  link.MidiInX().DeliverEvents();
  for (auto _ : state) {
    tb::RequestAllData(session);
    // The virtual module answers within the process, so one delivery has to bring the whole dump.
    link.MidiInX().DeliverEvents();
    if (status != " 03W ALL Data received!") {
      state.SkipWithError("the dump did not arrive");
      break;
    }
    // Cleared so that the next iteration has to set it again.
    status.clear();
  }
  std::error_code ec;
  fs::remove_all(dir, ec);
}
BENCHMARK(BM_VirtualModuleAllDataRequestToStore)->Unit(benchmark::kMicrosecond);

// The same request over JACK: tonebench-module answers with its 35310-byte dump.
void BM_JackAllDataDump(benchmark::State& state) {
  tb::testing::JackServer jack;
  std::string why;
  if (!jack.Start(why)) {
    state.SkipWithError(("JACK not available: " + why).c_str());
    return;
  }
  tb::testing::ChildProcess module;
  // The module must start and print a line within 15 s before its ports are looked for.
  if (!module.Start({TB_MODULE_EXE, "--jack"}, true) || !module.ReadLine(15s)) {
    state.SkipWithError("tonebench-module did not start");
    return;
  }
  const fs::path dir = BenchDir("jack");
  {
    auto backend = tb::RtMidiBackend::Create("Tonebench", {tb::MidiApi::Jack});
    tb::MidiDevices devices({backend.get()});
    int in = -1, out = -1;
    // Polls up to 50 times, 100 ms apart, for an input named with ":out" and an output named with
    // ":in"; if several match, the last index wins.
    for (int tries = 0; tries < 50 && (in < 0 || out < 0); ++tries) {
      devices.Refresh();
      for (std::size_t i = 0; i < devices.InputNames().size(); ++i)
        if (devices.InputNames()[i].ends_with(":out")) in = static_cast<int>(i);
      for (std::size_t i = 0; i < devices.OutputNames().size(); ++i)
        if (devices.OutputNames()[i].ends_with(":in")) out = static_cast<int>(i);
      if (in < 0 || out < 0) std::this_thread::sleep_for(100ms);
    }
    tb::Session session(dir);
    session.DeviceMode = tb::kModeProgram;
    std::string status;
    // Only the main panel's status is kept.
    session.hooks.SetStatus = [&](int panel, const std::string& t) {
      if (panel == tb::kStatMain) status = t;
    };
    tb::MidiLink link(session, devices);
    std::condition_variable wake;
    // Wakes the wait below as soon as input arrives, rather than after the full millisecond.
    link.MidiInX().SetWake([&] { wake.notify_all(); });
    tb::InterfaceSettings settings;
    settings.inPort = in;
    // Output settings count from 1, because 0 is the default output, as in the virtual benchmark.
    settings.outPort = out + 1;
    tb::WriteSettingsFile(link.SettingsPath(), settings);
    link.Load();
    std::mutex m;
    for (auto _ : state) {
      status.clear();
      tb::RequestAllData(session);
      const auto until = std::chrono::steady_clock::now() + 10s;
      // Waits at most 10 s in all, delivering events at least once a millisecond.
      while (status != " 03W ALL Data received!" && std::chrono::steady_clock::now() < until) {
        std::unique_lock lock(m);
        wake.wait_for(lock, 1ms);
        lock.unlock();
        link.MidiInX().DeliverEvents();
      }
      if (status != " 03W ALL Data received!") {
        state.SkipWithError("the dump did not arrive within 10 s");
        break;
      }
    }
    // Cleared before wake, which is declared after link, is destroyed at the closing brace.
    link.MidiInX().SetWake(nullptr);
  }
  module.Stop();
  jack.Stop();
  std::error_code ec;
  fs::remove_all(dir, ec);
}
// Real time, since most of each iteration is spent waiting on another process.
BENCHMARK(BM_JackAllDataDump)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

}  // namespace
