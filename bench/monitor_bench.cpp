// What the MIDI monitor costs the transfer it watches: a whole-memory dump (35310 bytes) received
// through the module's input, with the monitor's log attached and without. Measured up to the
// message taken from the input's queue, and up to the dump dispatched into the store.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>

#include "core/session.h"
#include "core/sysex_messages.h"
#include "fake_backend.h"
#include "midi/dispatcher.h"
#include "midi/midi_devices.h"
#include "midi/midi_ports.h"
#include "midi/monitor_log.h"

namespace {

namespace fs = std::filesystem;

void Receive(benchmark::State& state, bool dispatch) {
  const bool monitored = state.range(0) != 0;
  const fs::path dir = fs::temp_directory_path() / ("tb_bench_monitor_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  tb::testing::FakeBackend backend({"In"}, {});
  tb::MidiDevices devices({&backend});
  tb::MidiInPort in(devices, "in");
  in.SetDeviceID(0);
  if (!in.Open()) {
    state.SkipWithError("the input does not open");
    return;
  }
  in.Start();
  tb::MonitorLog log;
  if (monitored) in.SetMonitor(&log, tb::MonitorDirection::In);
  tb::Session session(dir);
  tb::DeviceStore image;
  image.SetDefaults();
  const tb::Bytes dump = tb::BuildAllDataDump(0, image.BuildAllDataImage());
  // The log runs full first, so that every measured message also drops the oldest.
  if (monitored)
    while (log.Size() < tb::MonitorLog::kMaxBytes / dump.size()) log.Append(tb::MonitorDirection::In, dump);
  for (auto _ : state) {
    backend.Inject("In", dump);
    auto message = in.Take();
    if (!message || message->size() != tb::kAllDataDumpLength) {
      state.SkipWithError("the dump did not arrive whole");
      break;
    }
    if (dispatch && tb::ReceiveMessage(session, *message) != tb::DispatchResult::AllData) {
      state.SkipWithError("the dump was not taken");
      break;
    }
    benchmark::DoNotOptimize(message);
  }
  in.SetMonitor(nullptr, tb::MonitorDirection::In);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * dump.size()));
  std::error_code ec;
  fs::remove_all(dir, ec);
}

void BM_AllDataThroughInput(benchmark::State& state) { Receive(state, false); }
void BM_AllDataThroughInputToStore(benchmark::State& state) { Receive(state, true); }

// Argument 0: no monitor; 1: the monitor's log attached.
BENCHMARK(BM_AllDataThroughInput)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_AllDataThroughInputToStore)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
