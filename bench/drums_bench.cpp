// The drum kit window: showing a kit (the 60-row key list and the six panels) and one drum edit
// from the slider to the bytes handed to the output, with the window attached.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QSlider>

#include "core/session.h"
#include "editors/drums/qt/drum_kit_window.h"

namespace {

class CountingOutput : public tb::MidiOutput {
 public:
  void send(const tb::Bytes& message) override { bytes += message.size(); }
  std::size_t bytes = 0;
};

struct Fixture {
  Fixture() {
    session.SetOutput(&output);
    for (std::size_t e = 0; e < tb::kDrumKitEntryCount; ++e)
      session.store.SetDrumKitEntry(e, tb::Bytes{static_cast<tb::Byte>(e % 115), static_cast<tb::Byte>(e), 0x35,
                                                 static_cast<tb::Byte>(e), 250, 3, 0x21});
    window.show();
    QApplication::processEvents();
  }
  tb::Session session;
  CountingOutput output;
  tb::PlayState play;
  tb::DrumKitModel model{session, play};
  tb::DrumKitWindow window{model, {}};
};

// Activate_Form of alternate kits: the kit buttons, the whole key list and the six key panels.
void BM_ShowKit(benchmark::State& state) {
  Fixture f;
  int kit = 0;
  for (auto _ : state) {
    kit = kit == 0 ? 60 : 0;
    f.model.Activate_Form(kit);
  }
}
BENCHMARK(BM_ShowKit)->Unit(benchmark::kMillisecond);

// A level slider moved: stored, sent as a drum parameter change, its panel redrawn.
void BM_DrumEditToOutput(benchmark::State& state) {
  Fixture f;
  auto* slider = f.window.findChild<QSlider*>("Level_2");
  int value = 0;
  for (auto _ : state) {
    slider->setValue(value - 99);
    value = (value + 1) % 199;
  }
  benchmark::DoNotOptimize(f.output.bytes);
}
BENCHMARK(BM_DrumEditToOutput)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
