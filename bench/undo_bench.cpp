// Undo and redo of one program edit, up to the bytes at the output (no window attached), and what
// one edit costs to record with the banks watched as well.
#include <benchmark/benchmark.h>

#include "core/banks_undo_target.h"
#include "core/edit_history.h"
#include "core/session.h"
#include "editors/program/program_editor_model.h"
#include "editors/program/program_undo_target.h"

namespace {

class CountingOutput : public tb::MidiOutput {
 public:
  void send(const tb::Bytes& message) override { bytes += message.size(); }
  std::size_t bytes = 0;
};

struct Editor {
  Editor() : model(session), program(session, model), banks(session) {
    session.SetOutput(&out);
    session.DeviceMode = tb::kModeProgram;
    session.store.SetDefaults();
    session.store.EnsureGmBank();
    model.DecodeProgram(tb::MakeInitProgram());
    session.edits = &recorder;
    recorder.StepReady = [this](tb::EditStep s) { step = std::move(s); };
    recorder.Attach(program);
    recorder.Attach(banks);
  }
  ~Editor() { session.edits = nullptr; }
  tb::Session session;
  CountingOutput out;
  tb::ProgramEditorModel model;
  tb::ProgramUndoTarget program;
  tb::BanksUndoTarget banks;
  tb::EditRecorder recorder;
  tb::EditStep step;
};

// One iteration: undo of the VDF1 cutoff edit, then its redo (each sends one parameter change).
void BM_UndoRedoProgramEdit(benchmark::State& state) {
  Editor e;
  e.model.SetProgramParameter(0, 11, 60);
  e.recorder.Commit();
  for (auto _ : state) {
    e.recorder.Apply(e.step, true);
    e.recorder.Apply(e.step, false);
  }
  benchmark::DoNotOptimize(e.out.bytes);
  state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_UndoRedoProgramEdit)->Unit(benchmark::kMicrosecond);

// One iteration: an edit and its step (every attached target, the banks too, is compared).
void BM_RecordProgramEdit(benchmark::State& state) {
  Editor e;
  int value = 0;
  for (auto _ : state) {
    e.model.SetProgramParameter(0, 11, value);
    value = (value + 1) % 100;
    e.recorder.Commit();
  }
  benchmark::DoNotOptimize(e.out.bytes);
}
BENCHMARK(BM_RecordProgramEdit)->Unit(benchmark::kMicrosecond);

}  // namespace
