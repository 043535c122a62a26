// From a key event to the note message handed to the MIDI output.
#include <benchmark/benchmark.h>

#include "core/session.h"
#include "perform/key_codes.h"
#include "perform/performance.h"

#ifdef TB_BENCH_QT
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include "perform/qt/keyboard_filter.h"
#endif

namespace {

struct CountingOutput : tb::MidiOutput {
  void send(const tb::Bytes& message) override { last = message.size() > 1 ? message[1] : 0; ++count; }
  int count = 0;
  tb::Byte last = 0;
};

// Key X down and up: one note-on and one note-off per iteration.
void BM_KeyDownUp(benchmark::State& state) {
  CountingOutput out;
  tb::Session session;
  session.SetOutput(&out);
  session.hooks.SetStatus = [](int, const std::string& text) { benchmark::DoNotOptimize(text.data()); };
  tb::Performance perf(session);
  for (auto _ : state) {
    perf.keyboard.KeyDown(tb::kKeyX);
    perf.keyboard.KeyUp(tb::kKeyX);
  }
  benchmark::DoNotOptimize(out.last);
  state.counters["messages"] = out.count;
}
BENCHMARK(BM_KeyDownUp);

#ifdef TB_BENCH_QT
// The same through a Qt key event delivered to a widget of an attached window.
void BM_QtKeyEventDownUp(benchmark::State& state) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "perform_bench";
  static char* argv[] = {name, nullptr};
  static QApplication app(argc, argv);
  CountingOutput out;
  tb::Session session;
  session.SetOutput(&out);
  tb::Performance perf(session);
  tb::KeyboardFilter filter(perf.keyboard);
  QWidget window;
  filter.attach(&window);
  for (auto _ : state) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, "x");
    QApplication::sendEvent(&window, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_X, Qt::NoModifier, "x");
    QApplication::sendEvent(&window, &release);
  }
  if (out.count != 2 * static_cast<int>(state.iterations())) state.SkipWithError("notes were not sent");
  state.counters["messages"] = out.count;
}
BENCHMARK(BM_QtKeyEventDownUp);
#endif

}  // namespace
