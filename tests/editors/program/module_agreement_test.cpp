// The virtual module reads the parameter changes with its own table: after any edits its program
// edit buffer must equal the editor's encoded program.
#include <functional>

#include "editors/program/program_quick_menus.h"
#include "program_test_support.h"
#include "sim/module_program_params.h"
#include "sim/virtual_module.h"

namespace tb {
namespace {

// A program with packed bytes that carry other sub-fields, so that an edit of one sub-field that
// disturbs another shows.
Bytes Fixture() {
  Bytes r = MakeInitProgram();
  SetRecordName(r, "AGREEMENT ");
  r[10] = 1;      // DOUBLE
  r[11] = 3;      // MONO, hold on
  r[29] = 0xC3;   // cutoff MG: SQUARE, OSC 2, key sync
  r[41] = 0x82;   // oscillator 1 pitch MG: SAW DOWN, key sync
  r[78] = 0x19;   // oscillator 1 VDF time keyboard segments: A "-", R "+"
  r[89] = 0x21;   // oscillator 1 track modes: VDF LOW, VDA HIGH
  r[132] = 0x2A;  // oscillator 2 VDA time velocity segments: D "-", R "+"
  r[141] = 5;     // oscillator 2 pan
  return r;
}

class ModuleAgreement : public testing::ProgramModelTest {
 protected:
  void SetUp() override {
    model.SetProgramRanges();
    const Bytes record = Fixture();
    module.Receive(BuildProgramDump(0, record));
    module.Receive(Bytes{0xF0, 0x42, 0x30, 0x30, 0x4E, 3, 0, 0xF7});  // program edit mode
    Load(record);
    model.SetProgramRanges();
    ASSERT_EQ(module.ProgramEditBuffer(), model.EncodeProgram(session.store.program.Name()));
  }
  // Hands what the editor sent to the module.
  void Deliver() {
    for (const Bytes& m : output.sent) module.Receive(m);
    output.sent.clear();
  }
  Bytes Encoded() { return model.EncodeProgram(session.store.program.Name()); }

  VirtualModule module;
};

struct Step {
  const char* what;
  std::function<void(ProgramEditorModel&)> edit;
};

TEST_F(ModuleAgreement, EveryKindOfEditLeavesTheSameProgramInTheModule) {
  const auto menu = [this](QuickMenu m, int tag, int index) {
    return [this, m, tag, index](ProgramEditorModel& pm) { ChooseQuickMenuEntry(session, pm, m, tag, index); };
  };
  const std::vector<Step> steps = {
      {"interval -12", [](auto& m) { m.SetProgramParameter(kCommonOsc, 7, -12); }},
      {"detune -50", [](auto& m) { m.SetProgramParameter(kCommonOsc, 8, -50); }},
      {"pitch EG start level -99", [](auto& m) { m.SetProgramParameter(kCommonOsc, 10, -99); }},
      {"osc 2 pitch EG intensity 42", [](auto& m) { m.SetProgramParameter(1, 0, 42); }},
      {"osc 1 PMG frequency by keyboard -7", [](auto& m) { m.SetProgramParameter(0, 7, -7); }},
      {"osc 2 VDA release time 88", [](auto& m) { m.SetProgramParameter(1, 38, 88); }},
      {"osc 1 emphasis velocity -3", [](auto& m) { m.SetProgramParameter(0, 56, -3); }},
      {"osc 2 pan 14", [](auto& m) { m.SetProgramParameter(1, 59, 14); }},
      {"POLY keeps hold", menu(QuickMenu::Assign, 1, 0)},
      {"hold off", [](auto& m) { m.SetAssignHold(0); }},
      {"cutoff MG wave RANDOM", menu(QuickMenu::Pgm, 18, 4)},
      {"cutoff MG osc BOTH", menu(QuickMenu::OscDes, 19, 3)},
      {"osc 2 pitch MG SQUARE", menu(QuickMenu::Pgm, 101, 3)},
      {"osc 1 pitch MG key sync off", [](auto& m) { m.SetOscillatorByte(0, kOscPitchMgWave, 2); }},
      {"osc 2 octave 32'", menu(QuickMenu::Octave, 201, 0)},
      {"osc 1 octave 4'", menu(QuickMenu::Octave, 101, 3)},
      {"osc 2 VDA mode HIGH", menu(QuickMenu::Mode, 158, 2)},
      {"osc 1 VDF mode ALL", menu(QuickMenu::Mode, 57, 3)},
      {"osc 1 VDF time keyboard decay", [](auto& m) { m.AdvanceSegment(0, 40); }},
      {"osc 1 VDF time keyboard attack twice", [](auto& m) { m.AdvanceSegment(0, 39); m.AdvanceSegment(0, 39); }},
      {"osc 2 VDA velocity release", [](auto& m) { m.AdvanceSegment(1, 54); }},
      {"osc 1 ROM multisound 254", [](auto& m) { m.SetMultisound(0, 254); m.SetMultisoundBank(0, 0); }},
      {"osc 2 card multisound 3", [](auto& m) { m.SetMultisound(1, 3); m.SetMultisoundBank(1, 16); }},
      // The editor writes a drum kit byte above 1 as 1 when it encodes in DRUMS mode.
      {"osc 1 ROM multisound 1", [](auto& m) { m.SetMultisound(0, 1); m.SetMultisoundBank(0, 0); }},
      {"mode DRUMS", menu(QuickMenu::OscMode, 0, 2)},
      {"drum kit 2", menu(QuickMenu::Drum, 100, 1)},
      {"mode SINGLE", menu(QuickMenu::OscMode, 0, 0)},
  };
  for (const Step& step : steps) {
    step.edit(model);
    Deliver();
    ASSERT_EQ(module.ProgramEditBuffer(), Encoded()) << "after " << step.what;
  }
}

// Every numeric slot at both ends of its edit bounds.
TEST_F(ModuleAgreement, EveryNumericSlotAtItsBounds) {
  for (int osc = kCommonOsc; osc <= 1; ++osc) {
    for (int slot = 0; slot < (osc == kCommonOsc ? kCommonSlotCount : kOscSlotCount); ++slot) {
      if (NumericSlotOffset(osc, slot) < 0) continue;
      const SlotBounds b = model.Store().Bounds(osc, slot);
      for (const int value : {b.low, b.high, (b.low + b.high) / 2 + 1}) {
        model.SetProgramParameter(osc, slot, value);
        Deliver();
        ASSERT_EQ(module.ProgramEditBuffer(), Encoded()) << "osc " << osc << " slot " << slot << " = " << value;
      }
    }
  }
}

TEST(ModuleProgramParameters, EveryProgramNumberHasAPlaceAndNoOtherDoes) {
  Bytes program = MakeInitProgram();
  for (int p = 0; p <= sim::kLastProgramParameter; ++p) EXPECT_TRUE(sim::ApplyProgramParameter(program, p, 1)) << p;
  const Bytes before = program;
  EXPECT_FALSE(sim::ApplyProgramParameter(program, 151, 1));
  EXPECT_FALSE(sim::ApplyProgramParameter(program, -1, 1));
  Bytes shortProgram(100, 0);
  EXPECT_FALSE(sim::ApplyProgramParameter(shortProgram, 0, 1));
  EXPECT_EQ(program, before);
}

TEST(ModuleProgramParameters, AppliedInProgramModesOnlyAndReturnedByTheCurrentProgramRequest) {
  VirtualModule module;
  const Bytes interval = BuildParameterChange(0, 86, -12);
  module.Receive(Bytes{0xF0, 0x42, 0x30, 0x30, 0x4E, 1, 0, 0xF7});  // combination edit mode
  module.Receive(interval);
  EXPECT_EQ(module.ProgramEditBuffer()[18], 0);
  module.Receive(Bytes{0xF0, 0x42, 0x30, 0x30, 0x4E, 3, 0, 0xF7});
  module.Receive(interval);
  const auto answer = module.Receive(BuildRequest(Request::CurrentProgram, 0));
  ASSERT_EQ(answer.size(), 1u);
  const auto program = ProgramFromDump(answer[0]);
  ASSERT_TRUE(program);
  EXPECT_EQ((*program)[18], 244);
  EXPECT_EQ(module.ParameterLog().size(), 2u);
}

}  // namespace
}  // namespace tb
