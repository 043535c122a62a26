// A whole all-data dump (35310 bytes on the cable, the 30890-byte memory image packed) sent through
// the MIDI output paced for a 31250-baud cable: the time until the output has written the last
// byte and waited out its gap, and the rate that makes against the output's line rate.
// Counters: wire_ms, output_ms and rate_pct (wire ÷ output × 100; the target is 99 or more).
#include <benchmark/benchmark.h>

#include <chrono>

#include "cable_backend.h"
#include "core/sysex_messages.h"
#include "midi/midi_devices.h"
#include "midi/midi_ports.h"

namespace {

void SendAllData(benchmark::State& state, tb::OutputSettings settings) {
  tb::bench::CableBackend backend;
  tb::MidiDevices devices({&backend});
  tb::MidiOutPort port(devices, "MIDI OUT");
  port.SetDeviceID(-1);
  port.SetSettings(settings);
  if (!port.Open()) {
    state.SkipWithError("the output did not open");
    return;
  }
  port.Start();
  tb::Bytes dump(tb::kAllDataDumpLength, 0x55);
  const tb::Byte header[] = {0xF0, 0x42, 0x30, 0x30, 0x50, 0x00};
  std::copy(std::begin(header), std::end(header), dump.begin());
  dump.back() = 0xF7;
  double outputMs = 0;
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::size_t before = backend.Bytes();
    const auto start = std::chrono::steady_clock::now();
    port.send(dump);
    if (!port.Flush(std::chrono::seconds(60))) {
      state.SkipWithError("the output did not finish");
      break;
    }
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    state.SetIterationTime(took.count() / 1000.0);
    outputMs = took.count();
    bytes = backend.Bytes() - before;
  }
  const double wireMs = settings.lineRate > 0 ? bytes * 10.0 * 1000.0 / settings.lineRate : 0;
  state.counters["bytes"] = static_cast<double>(bytes);
  state.counters["wire_ms"] = wireMs;
  state.counters["output_ms"] = outputMs;
  state.counters["rate_pct"] = outputMs > 0 ? 100.0 * wireMs / outputMs : 0;
  port.Close();
}

// The output's own defaults.
void BM_SendAllDataDefaultOutput(benchmark::State& state) { SendAllData(state, tb::OutputSettings{}); }
BENCHMARK(BM_SendAllDataDefaultOutput)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);

// Pauses of 5 ms after every 256-byte piece: what the pause costs.
void BM_SendAllDataPause5ms(benchmark::State& state) { SendAllData(state, tb::OutputSettings{256, 5, 31250}); }
BENCHMARK(BM_SendAllDataPause5ms)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
