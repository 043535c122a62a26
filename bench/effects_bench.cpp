// The effect blocks: decode and encode of every block of an all-data image, and (with the window)
// showing a block in FX_K, a type change included.
#include <benchmark/benchmark.h>

#include "core/device_store.h"
#include "core/session.h"
#include "editors/effects/effect_block.h"
#include "editors/effects/effect_editor_model.h"

#ifdef TB_BENCH_QT
#include <QApplication>

#include "editors/effects/qt/effects_window.h"
#endif

namespace {

// An all-data image whose 201 blocks run through many types.
tb::Bytes Image() {
  tb::DeviceStore store;
  tb::Bytes image = store.BuildAllDataImage();
  for (std::size_t i = 0; i < 100; ++i) {
    image[tb::kAllDataProgramOffset + i * 172 + 143] = static_cast<tb::Byte>(i % 48);
    image[tb::kAllDataProgramOffset + i * 172 + 144] = static_cast<tb::Byte>((i * 7) % 48);
    image[tb::kAllDataCombiOffset + i * 128 + 11] = static_cast<tb::Byte>((i * 5) % 48);
  }
  return image;
}

// Decode plus encode of the blocks of 100 programs, 100 combinations and the multi set-up (one
// iteration is the whole image).
void BM_DecodeEncodeAllDataBlocks(benchmark::State& state) {
  const tb::Bytes image = Image();
  std::vector<tb::Bytes> blocks;
  for (std::size_t i = 0; i < 100; ++i) {
    const auto p = image.begin() + static_cast<std::ptrdiff_t>(tb::kAllDataProgramOffset + i * 172 + 143);
    blocks.emplace_back(p, p + 29);
    const auto c = image.begin() + static_cast<std::ptrdiff_t>(tb::kAllDataCombiOffset + i * 128 + 11);
    blocks.emplace_back(c, c + 29);
  }
  blocks.emplace_back(image.begin() + tb::kAllDataMultiOffset, image.end());
  for (auto _ : state) {
    for (const tb::Bytes& block : blocks) {
      tb::EffectSettings s;
      tb::DecodeEffectBlock(block, s);
      tb::Bytes encoded = tb::EncodeEffectBlock(s);
      benchmark::DoNotOptimize(encoded.data());
    }
  }
  state.counters["blocks"] = static_cast<double>(blocks.size());
}
BENCHMARK(BM_DecodeEncodeAllDataBlocks)->Unit(benchmark::kMicrosecond);

#ifdef TB_BENCH_QT
class NullOutput : public tb::MidiOutput {
 public:
  void send(const tb::Bytes&) override {}
};

// FX_K takes a block on activation, then a type is chosen on each unit (the new rows shown).
void BM_ShowBlockInWindow(benchmark::State& state) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "effects_bench";
  static char* argv[] = {name, nullptr};
  static QApplication app(argc, argv);
  NullOutput out;
  tb::Session session;
  session.SetOutput(&out);
  session.DeviceMode = tb::kModeProgram;
  tb::EffectEditorModel model(session);
  tb::EffectsWindow window(session, model);
  window.show();
  QApplication::processEvents();
  int n = 0;
  for (auto _ : state) {
    tb::Bytes block = tb::MakeInitEffects();
    block[0] = static_cast<tb::Byte>(n % 48);
    block[1] = static_cast<tb::Byte>((n * 7) % 48);
    session.store.EffectOwnerOfMode(session.DeviceMode).ReplaceEffectBlock(block);
    window.Activate();
    model.ChooseType(0, (n * 13) % 48);
    model.ChooseType(1, (n * 11) % 48);
    window.Deactivate();
    QApplication::processEvents();
    ++n;
  }
}
BENCHMARK(BM_ShowBlockInWindow)->Unit(benchmark::kMillisecond);
#endif

}  // namespace
