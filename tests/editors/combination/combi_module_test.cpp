// The virtual module reads combination parameter changes with its own table: after any edits its
// combination edit buffer must equal the editor's encoded combination.
#include <functional>

#include "combi_test_support.h"
#include "core/sysex_messages.h"
#include "editors/effects/effect_editor_model.h"
#include "sim/module_combi_params.h"
#include "sim/virtual_module.h"

namespace tb {
namespace {

// Fixture that starts the virtual module and the editor model from the same record, so any later
// difference between the module's combination edit buffer and the model's encoding comes from the
// edits alone.
class CombiModuleAgreement : public testing::CombiModelTest {
 protected:
  // Order matters: the store gets the record, the module gets it as a dump and then the mode
  // change, and only then the model decodes it. The closing assertion proves both sides agree
  // before any edit.
  void SetUp() override {
    const Bytes record = Record();
    session.store.SetCurrentCombi(record);
    module.Receive(BuildCombiDump(0, record));
    module.Receive(Bytes{0xF0, 0x42, 0x30, 0x30, 0x4E, 1, 0, 0xF7});  // combination edit mode
    // Load clears what the decode sent, so none of it is ever delivered to the module.
    Load(record);
    ASSERT_EQ(module.CombiEditBuffer(), Encoded());
  }
  // Replays every message the model sent, in order, into the module, then clears the list so the
  // next step delivers only its own messages.
  void Deliver() {
    for (const Bytes& m : output.sent) module.Receive(m);
    output.sent.clear();
  }
  // The reference each check compares against: the model's encoding, using the name held by the
  // session's store.
  Bytes Encoded() const { return model.EncodeCombination(session.store.combination.Name()); }

  VirtualModule module;
};

// The label is only printed when a check fails, to name the step that broke agreement.
struct Step {
  const char* what;
  std::function<void(CombiEditorModel&)> edit;
};

// The steps run one after another on the same model, so each builds on the state the previous
// steps left. For example, instrument 3 is turned OFF and then back ON, and instrument 7 is turned
// OFF before its channel is stepped.
TEST_F(CombiModuleAgreement, EveryKindOfEditLeavesTheSameCombinationInTheModule) {
  const std::vector<Step> steps = {
      {"GM 128 on 1", [](auto& m) { m.SetProgram(1, 227); }},
      {"A99 on 0", [](auto& m) { m.SetProgram(0, 99); }},
      {"instrument 3 OFF", [](auto& m) { m.ToggleOnOff(3); }},
      {"instrument 3 ON", [](auto& m) { m.ToggleOnOff(3); }},
      {"instrument 5 OFF", [](auto& m) { m.ToggleOnOff(5); }},
      {"GM 1 from the list on 5", [](auto& m) { m.SetCurrentChannel(5); m.ChooseProgram(ProgramList::Gm, 0); }},
      {"volume 0", [](auto& m) { m.SetVolume(2, 0); }},
      {"volume cycled", [](auto& m) { m.CycleVolume(2); }},
      {"channel 16", [](auto& m) { m.SetChannel(4, 15); }},
      {"channel stepped", [](auto& m) { m.StepChannel(6); }},
      {"channel stepped on an OFF instrument", [](auto& m) { m.ToggleOnOff(7); m.StepChannel(7); }},
      {"key zones", [](auto& m) { m.SetKeyTop(0, 60); m.SetKeyBottom(0, 0); }},
      {"velocity zones", [](auto& m) { m.SetVelocityTop(1, 100); m.SetVelocityBottom(1, 1); }},
      {"key drag", [](auto& m) { m.ZonePress(2); m.ZoneDrag(ZoneKind::Key, 40, true); m.ZoneDrag(ZoneKind::Key, 90, false); }},
      {"velocity drag", [](auto& m) { m.ZonePress(3); m.ZoneDrag(ZoneKind::Velocity, 64, true); }},
      {"transpose -24", [](auto& m) { m.SetTranspose(7, -24); }},
      {"transpose stepped", [](auto& m) { m.ResetTranspose(6); m.StepTranspose(6); m.StepTranspose(6); }},
      {"detune -50 and +50", [](auto& m) { m.SetDetune(0, -50); m.SetDetune(1, 50); }},
      {"every switch", [](auto& m) { m.SetSwitches(0, 0x0F); }},
      {"switches flipped", [](auto& m) { m.FlipSwitch(0, CombiSwitch::D); m.FlipSwitch(4, CombiSwitch::C); }},
      {"pan PRG", [](auto& m) { m.SetPan(3, 15); }},
      {"pan centred", [](auto& m) { m.CentrePan(3); }},
  };
  // Checked after every step rather than once at the end, so the first divergence is reported with
  // its label.
  for (const Step& step : steps) {
    step.edit(model);
    Deliver();
    ASSERT_EQ(module.CombiEditBuffer(), Encoded()) << "after " << step.what;
  }
}

TEST_F(CombiModuleAgreement, EffectEditsReachTheModulesCombination) {
  EffectEditorModel effects(session);
  effects.Activate();
  effects.ChooseType(0, 17);
  effects.SetRow(0, 1, 3);
  effects.ToggleOn(1);
  effects.StepPlacement();
  effects.SetMix(0, 40);
  // Only after Deactivate are the effect edits expected in the combination, so Deliver must come
  // after it.
  effects.Deactivate();  // the block goes back into the combination
  Deliver();
  EXPECT_EQ(module.CombiEditBuffer(), Encoded());
  // Spot check that the type chosen for effect 0 (17) sits at byte 11 of the module's buffer.
  EXPECT_EQ(module.CombiEditBuffer()[11], 17);
}

// ApplyCombiParameter returns true for each parameter from 0 through sim::kLastCombiParameter and
// false for out-of-range numbers or a record too short; a rejected call must leave the record
// untouched.
TEST(ModuleCombiParameters, EveryInstrumentNumberHasAPlaceAndNoOtherDoes) {
  Bytes combi = MakeInitCombi();
  for (int p = 0; p <= sim::kLastCombiParameter; ++p) EXPECT_TRUE(sim::ApplyCombiParameter(combi, p, 1)) << p;
  // Snapshot taken after the accepted calls, so the final comparison covers only the rejected
  // ones.
  const Bytes before = combi;
  EXPECT_FALSE(sim::ApplyCombiParameter(combi, 112, 1));
  EXPECT_FALSE(sim::ApplyCombiParameter(combi, -1, 1));
  // A 100-byte record is refused even for parameter 0.
  Bytes shortCombi(100, 0);
  EXPECT_FALSE(sim::ApplyCombiParameter(shortCombi, 0, 1));
  EXPECT_EQ(combi, before);
}

TEST(ModuleCombiParameters, AppliedInCombinationModesOnly) {
  VirtualModule module;
  const Bytes transpose = BuildParameterChange(0, 63, -12);  // instrument 7
  module.Receive(transpose);  // program mode at power-on
  // At power-on the module is in program mode, so the transpose change is ignored and the buffer
  // still equals the init combination.
  EXPECT_EQ(module.CombiEditBuffer(), MakeInitCombi());
  // Same mode change as in SetUp but with 0 instead of 1; the check below shows parameter changes
  // are applied in this mode too.
  module.Receive(Bytes{0xF0, 0x42, 0x30, 0x30, 0x4E, 0, 0, 0xF7});
  module.Receive(transpose);
  const auto answer = module.Receive(BuildRequest(Request::CurrentCombi, 0));
  ASSERT_EQ(answer.size(), 1u);
  const auto combi = CombiFromDump(answer[0]);
  ASSERT_TRUE(combi);
  // Instrument 7's bytes start at 40 + 11 * 7 = 117, and its transpose is the third byte (117 +
  // 2). The value -12 is stored as one byte, 256 - 12 = 244.
  EXPECT_EQ((*combi)[40 + 77 + 2], 244);
}

}  // namespace
}  // namespace tb
