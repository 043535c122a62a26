// Sending the whole multi set-up (112 parameter changes and the 41-byte multi dump) through the
// MIDI output as the program does, paced for a 31250-baud cable: the time until the output has
// written the last byte and waited out its gap, against the wire time of the bytes at the
// output's line rate. Counters: wire_ms, output_ms and over_wire (output ÷ wire).
#include <benchmark/benchmark.h>

#include <chrono>

#include "cable_backend.h"
#include "editors/multi/multi_model.h"
#include "midi/midi_devices.h"
#include "midi/midi_ports.h"

namespace {

void SendAll(benchmark::State& state, tb::OutputSettings settings) {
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
  tb::Session session;
  session.SetOutput(&port);
  session.DeviceMode = tb::kModeMulti;
  tb::MultiModel model(session);
  model.Load();
  double outputMs = 0;
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::size_t before = backend.Bytes();
    const auto start = std::chrono::steady_clock::now();
    model.SendAllMulti();
    if (!port.Flush(std::chrono::seconds(30))) {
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
  state.counters["over_wire"] = wireMs > 0 ? outputMs / wireMs : 0;
  session.SetOutput(nullptr);
  port.Close();
}

// The output's own defaults: pieces of 256 bytes, 31250 baud, the pause only after a full piece
// (none of these messages fills one).
void BM_SendAllMultiDefaultOutput(benchmark::State& state) { SendAll(state, tb::OutputSettings{}); }
BENCHMARK(BM_SendAllMultiDefaultOutput)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// A 31250-baud cable with no pause beyond each message's own time on the cable.
void BM_SendAllMultiCableRateOnly(benchmark::State& state) { SendAll(state, tb::OutputSettings{256, 0, 31250}); }
BENCHMARK(BM_SendAllMultiCableRateOnly)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
