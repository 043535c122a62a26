// The program editor model: a whole bank through decode and encode, and one edit up to the output.
#include <benchmark/benchmark.h>

#include "core/session.h"
#include "editors/program/program_editor_model.h"

namespace {

class CountingOutput : public tb::MidiOutput {
 public:
  void send(const tb::Bytes& message) override { bytes += message.size(); }
  std::size_t bytes = 0;
};

std::vector<tb::Bytes> Bank() {
  std::vector<tb::Bytes> bank;
  for (int n = 0; n < 100; ++n) {
    tb::Bytes r(tb::kProgramRecordSize);
    for (std::size_t i = 0; i < r.size(); ++i) r[i] = static_cast<tb::Byte>((i * 37 + n * 11) % 100);
    r[10] = static_cast<tb::Byte>(n % 3);
    bank.push_back(r);
  }
  return bank;
}

// A window that takes every update and does nothing with it.
class NullView : public tb::ProgramEditorView, public tb::ProgramSummaryView {
 public:
  void ShowName(std::string_view) override {}
  void ShowSlot(int, int, int value, std::string_view text) override { sink += value + text.size(); }
  void ShowLed(int, int, bool on) override { sink += on; }
  void EnableOsc2Multisound(bool) override {}
  void ShowEffects(const tb::EffectSummary&) override {}
  void DrawEnvelope(tb::EnvelopeId, const tb::EnvelopePicture& p) override { sink += p.lineCount; }
  void ShowProgramSummary(const tb::ProgramSummary&) override {}
  std::size_t sink = 0;
};

// Decode and encode of all 100 programs of a bank (one iteration is the whole bank); argument 1
// with the editor and summary views attached.
void BM_DecodeEncodeBank(benchmark::State& state) {
  const std::vector<tb::Bytes> bank = Bank();
  tb::Session session;
  tb::ProgramEditorModel model(session);
  NullView view;
  if (state.range(0) == 1) {
    model.SetView(&view);
    model.SetSummaryView(&view);
  }
  for (auto _ : state) {
    for (const tb::Bytes& record : bank) {
      model.DecodeProgram(record);
      tb::Bytes encoded = model.EncodeProgram(session.store.program.Name());
      benchmark::DoNotOptimize(encoded.data());
    }
  }
}
BENCHMARK(BM_DecodeEncodeBank)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// One SetProgramParameter call, through the setter, up to the parameter change handed to the output.
void BM_SetProgramParameter(benchmark::State& state) {
  tb::Session session;
  CountingOutput output;
  session.SetOutput(&output);
  tb::ProgramEditorModel model(session);
  NullView view;
  model.SetView(&view);
  model.DecodeProgram(Bank()[1]);
  int value = 0;
  for (auto _ : state) {
    model.SetProgramParameter(1, 19, value - 99);  // VDF2 attack level, signed
    value = (value + 1) % 199;
  }
  benchmark::DoNotOptimize(output.bytes);
}
BENCHMARK(BM_SetProgramParameter)->Unit(benchmark::kNanosecond);

}  // namespace
