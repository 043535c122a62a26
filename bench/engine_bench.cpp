// Pack and unpack of the all-data image, and an all-data dump dispatched into the store.
#include <benchmark/benchmark.h>

#include "core/packing.h"
#include "core/session.h"
#include "core/sysex_messages.h"
#include "midi/dispatcher.h"

namespace {

// Byte i is i*131+7 cut to a Byte, so neighbouring bytes differ (byte 0 is 7, byte 1 is 138)
// without any randomness.
tb::Bytes Image() {
  tb::Bytes image(tb::kAllDataImageSize);
  for (std::size_t i = 0; i < image.size(); ++i) image[i] = static_cast<tb::Byte>(i * 131 + 7);
  return image;
}

void BM_PackAllData(benchmark::State& state) {
  const tb::Bytes image = Image();
  for (auto _ : state) {
    tb::Bytes packed = tb::PackDump(image);
    benchmark::DoNotOptimize(packed.data());
  }
  // The bytes processed are counted as the unpacked image size, so the reported rate is over image
  // data.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(image.size()));
}
BENCHMARK(BM_PackAllData);

void BM_UnpackAllData(benchmark::State& state) {
  const tb::Bytes packed = tb::PackDump(Image());
  for (auto _ : state) {
    tb::Bytes data = tb::UnpackDump(packed, 0, packed.size());
    benchmark::DoNotOptimize(data.data());
  }
  // Counted as the image size as well, so pack and unpack report rates over the same amount of
  // data.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(tb::kAllDataImageSize));
}
BENCHMARK(BM_UnpackAllData);

void BM_DispatchAllDataDump(benchmark::State& state) {
  const tb::Bytes dump = tb::BuildAllDataDump(0, Image());
  tb::Session session;
  session.DeviceMode = tb::kModeProgram;
  // One session and its store serve every iteration; only the dispatch itself is timed.
  for (auto _ : state) {
    const auto result = tb::DispatchMessage(session, dump);
    benchmark::DoNotOptimize(result);
  }
}
BENCHMARK(BM_DispatchAllDataDump)->Unit(benchmark::kMicrosecond);

void BM_DispatchProgramBankDump(benchmark::State& state) {
  // A bank of 100 records of 172 bytes, every byte 0x9A, turned into one dump once, outside the
  // timed loop.
  std::vector<tb::Bytes> bank(100, tb::Bytes(172, 0x9A));
  const tb::Bytes dump = tb::BuildProgramBankDump(0, bank);
  tb::Session session;
  for (auto _ : state) benchmark::DoNotOptimize(tb::DispatchMessage(session, dump));
}
BENCHMARK(BM_DispatchProgramBankDump)->Unit(benchmark::kMicrosecond);

}  // namespace
