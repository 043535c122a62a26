// Breeding: one litter of 100 kids (target at most 2 ms); the window filling `Kids` with them and
// painting it (target at most 20 ms).
#include <benchmark/benchmark.h>

#include "core/session.h"
#include "genetics/breeder.h"
#include "genetics/genetics_model.h"

#ifdef TB_BENCH_QT
#include <QApplication>
#include <QListWidget>

#include "genetics/qt/sndmut_window.h"
#endif

namespace {

std::vector<tb::Bytes> Parents() {
  std::vector<tb::Bytes> parents;
  for (int p = 0; p < 2; ++p) {
    tb::Bytes r = tb::MakeInitProgram();
    for (std::size_t k = 10; k < tb::kProgramRecordSize; ++k) r[k] = static_cast<tb::Byte>((k * 37 + p * 11) % 100);
    parents.push_back(r);
  }
  return parents;
}

void BM_BreedHundredKids(benchmark::State& state) {
  const std::vector<tb::Bytes> parents = Parents();
  tb::BreedRequest q;
  q.motherList = parents;
  q.fatherList = parents;
  q.mother = 0;
  q.father = 1;
  q.op = static_cast<tb::BreedOp>(state.range(0));
  q.genes[tb::kGeneChaos] = state.range(1) != 0;
  q.genes[tb::kGeneMadCow] = state.range(1) != 0;
  tb::RandomSource random;
  for (auto _ : state) benchmark::DoNotOptimize(tb::Breed(q, random));
}
// Mix, Morph, Mutate, Generate; without and with the genes that draw for every byte.
BENCHMARK(BM_BreedHundredKids)->ArgsProduct({{0, 1, 2, 3}, {0, 1}})->Unit(benchmark::kMicrosecond);

#ifdef TB_BENCH_QT
// A breeding's kids shown in Kids: the list refilled from empty and painted.
void BM_FillAndShowKids(benchmark::State& state) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "genetics_bench";
  static char* argv[] = {name, nullptr};
  static QApplication app(argc, argv);
  tb::Session session;
  tb::GeneticsModel model(session);
  tb::SndMut window(session, model);
  window.show();
  QApplication::processEvents();
  auto* kids = window.findChild<QListWidget*>("Kids");
  const std::vector<tb::Bytes> parents = Parents();
  tb::BreedRequest q;
  q.motherList = parents;
  q.fatherList = parents;
  q.mother = 0;
  q.father = 1;
  q.op = tb::BreedOp::Generate;
  const std::vector<tb::Bytes> litter = tb::Breed(q, session.Random).kids;
  for (auto _ : state) {
    model.SetMutants({});
    model.SetMutants(litter);
    kids->viewport()->repaint();
  }
  if (kids->count() != 100) state.SkipWithError("Kids does not hold the litter");
}
BENCHMARK(BM_FillAndShowKids)->Unit(benchmark::kMillisecond);
#endif

}  // namespace
