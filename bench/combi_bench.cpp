// The combination editor window `Combi` on the offscreen platform:
//  - DecodeIntoCombi: DecodeCombination of a combination with every instrument ON into the model
//    with the real window as its view, and the window repainted with all eight rows drawn
//    (target: at most 5 ms).
// With --screenshot DIR (and no benchmark) it saves combi.png and zones.png of the windows as
// shown instead: for looking at the layout on a real display (run under xvfb-run).
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include <QApplication>
#include <QDir>
#include <QTimer>

#include "editors/combination/qt/combi_window.h"
#include "editors/combination/qt/zones_window.h"

namespace {

struct NullOutput : tb::MidiOutput {
  std::size_t bytes = 0;
  void send(const tb::Bytes& m) override { bytes += m.size(); }
};

// Every instrument ON with values that differ from row to row.
tb::Bytes Layered(int variant) {
  tb::Bytes r = tb::MakeInitCombi();
  tb::SetRecordName(r, variant % 2 ? "LAYER ODD " : "LAYER EVEN");
  for (int i = 0; i < 8; ++i) {
    tb::Byte* e = r.data() + 40 + 11 * i;
    e[0] = static_cast<tb::Byte>((i * 31 + variant) % 229);
    e[1] = static_cast<tb::Byte>(60 + 8 * i + variant % 3);
    e[2] = static_cast<tb::Byte>(i % 2 ? 256 - 12 : 12);
    e[3] = static_cast<tb::Byte>(i * 5 + variant % 2);
    e[4] = static_cast<tb::Byte>((i + variant) % 16);
    e[5] = static_cast<tb::Byte>(127 - 6 * i);
    e[6] = static_cast<tb::Byte>(10 * i);
    e[7] = static_cast<tb::Byte>(127 - 5 * i);
    e[8] = static_cast<tb::Byte>(1 + 9 * i);
    e[9] = static_cast<tb::Byte>((i + variant) % 16);
    e[10] = static_cast<tb::Byte>(i);
  }
  r[11] = static_cast<tb::Byte>(1 + variant % 40);
  r[19] = 0x21;
  return r;
}

struct Editor {
  Editor() : model(session) {
    session.SetOutput(&out);
    session.DeviceMode = tb::kModeCombi;
    session.store.SetCurrentCombi(Layered(0));
    model.DecodeCombination(session.store.CurrentCombi());
    window = std::make_unique<tb::Combi>(session, model);
    window->show();
    QApplication::processEvents();
  }
  tb::Session session;
  NullOutput out;
  tb::CombiEditorModel model;
  std::unique_ptr<tb::Combi> window;
};

void DecodeIntoCombi(benchmark::State& state) {
  Editor e;
  const tb::Bytes records[2] = {Layered(1), Layered(2)};
  int n = 0;
  for (auto _ : state) {
    e.model.DecodeCombination(records[n++ % 2]);
    e.window->repaint();
  }
}
BENCHMARK(DecodeIntoCombi)->Unit(benchmark::kMicrosecond);

int Screenshots(const QString& dir) {
  Editor e;
  e.window->Combi_Activate();
  e.model.Touch(2);
  e.window->OpenZones(tb::ZoneKind::Key);
  int failed = 0;
  QTimer::singleShot(400, [&] {
    failed += !e.window->grab().save(QDir(dir).filePath("combi.png"), "PNG");
    failed += !e.window->Zones()->grab().save(QDir(dir).filePath("zones.png"), "PNG");
    QApplication::quit();
  });
  QApplication::exec();
  return failed;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--screenshot") == 0) {
    QApplication app(argc, argv);
    return Screenshots(QString::fromLocal8Bit(argv[2]));
  }
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
