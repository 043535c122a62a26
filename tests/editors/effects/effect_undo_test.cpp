// Undo and redo of the effect editor's edits: the step's name, the parameter changes (in the
// numbers of the block's owner) that put the module back, activation as no edit, and a block that
// changed underneath.
#include <gtest/gtest.h>

#include "../undo_rig.h"
#include "core/session.h"
#include "editors/effects/effect_undo_target.h"

namespace tb {
namespace {

struct Recorder : MidiOutput {
  void send(const Bytes& message) override { sent.push_back(message); }
  std::vector<Bytes> sent;
};

Bytes Change(Byte pl, Byte ph, Byte vl, Byte vh) { return {0xF0, 0x42, 0x30, 0x30, 0x41, pl, ph, vl, vh, 0xF7}; }

Bytes DelayBlock() {
  Bytes block = MakeInitEffects();
  block[0] = 13;  // FX1 a delay: row 0 " Time Left (ms)" holds 18
  return block;
}

class EffectUndo : public ::testing::Test {
 protected:
  EffectUndo() {
    session.SetOutput(&out);
    model.Replaced = [this] { rig.recorder.Rebase(target); };
    rig.recorder.Attach(target);
  }
  ~EffectUndo() override { rig.recorder.Detach(target); }
  void Open(int mode, const Bytes& block = MakeInitEffects()) {
    session.DeviceMode = mode;
    session.store.SetCurrentEffects(block);
    model.Activate();
    rig.Commit();
    out.sent.clear();
  }
  Session session;
  Recorder out;
  EffectEditorModel model{session};
  EffectUndoTarget target{model};
  UndoRig rig{session};
};

TEST_F(EffectUndo, EachEditIsANamedStepThatSendsTheOldValueBackAndThenTheNewOne) {
  struct Case {
    const char* name;
    int mode;
    Bytes block;
    void (*edit)(EffectEditorModel&);
    std::vector<Bytes> undo;
    std::vector<Bytes> redo;
  };
  const Bytes type1 = Change(112, 0, 1, 0);
  const Bytes type0 = Change(112, 0, 0, 0);
  const Bytes delay18 = Change(32, 1, 18, 0);
  const Bytes delay500 = Change(32, 1, 116, 3);
  const std::vector<Case> cases = {
      {"EFFECT 2 ON/OFF", kModeCombi, MakeInitEffects(), [](EffectEditorModel& m) { m.ToggleOn(1); },
       {Change(115, 0, 0, 0)}, {Change(115, 0, 1, 0)}},
      {"EFFECT 1 SOURCE", kModeMulti, MakeInitEffects(), [](EffectEditorModel& m) { m.SetSource(0, 3); },
       {Change(119, 0, 0, 0)}, {Change(119, 0, 3, 0)}},
      {"EFFECT 2 INTENSITY", kModeCombi, MakeInitEffects(), [](EffectEditorModel& m) { m.SetIntensity(1, -15); },
       {Change(3, 1, 0, 0)}, {Change(3, 1, 113, 127)}},
      {"PLACEMENT", kModeProgram, MakeInitEffects(), [](EffectEditorModel& m) { m.StepPlacement(); },
       {Change(29, 1, 0, 0)}, {Change(29, 1, 1, 0)}},
      {"EFFECT 1 TIME LEFT (MS)", kModeProgram, DelayBlock(), [](EffectEditorModel& m) { m.SetRow(0, 0, 500); },
       {delay18, delay18}, {delay500, delay500}},
      // A type brings its defaults: undo sends the old type twice and then the rows it held.
      {"EFFECT 1 TYPE", kModeCombi, MakeInitEffects(), [](EffectEditorModel& m) { m.ChooseType(0, 0); },
       {type1, type1}, {type0, type0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open(c.mode, c.block);
    const Bytes before = model.Encode();
    c.edit(model);
    const Bytes after = model.Encode();
    const EditStep step = rig.Commit();
    EXPECT_EQ(step.name, c.name);
    out.sent.clear();
    rig.Undo(step);
    ASSERT_GE(out.sent.size(), c.undo.size());
    EXPECT_EQ(std::vector<Bytes>(out.sent.begin(), out.sent.begin() + static_cast<std::ptrdiff_t>(c.undo.size())), c.undo);
    EXPECT_EQ(model.Encode(), before);
    out.sent.clear();
    rig.Redo(step);
    EXPECT_EQ(out.sent, c.redo);
    EXPECT_EQ(model.Encode(), after);
  }
}

TEST_F(EffectUndo, ActivationIsNoEditAndAPasteIsOne) {
  Bytes block = MakeInitEffects();
  block[1] = 30;
  Open(kModeProgram, block);
  EXPECT_TRUE(rig.steps.empty()) << "taking the owner's block is no step";
  Bytes other = MakeInitEffects();
  other[1] = 5;
  EffectSettings settings;
  DecodeEffectBlock(other, settings);
  session.EffectClipboard = MakeEffectClipEntry(settings);
  model.Paste();
  const EditStep step = rig.Commit();
  EXPECT_EQ(step.name, "EFFECT 2 TYPE");
  out.sent.clear();
  rig.Undo(step);
  EXPECT_EQ(model.Settings().units[1].type, 30);
  ASSERT_GE(out.sent.size(), 2u);
  EXPECT_EQ(out.sent[0], Change(152 - 128, 1, 30, 0));
}

TEST_F(EffectUndo, UndoAfterTheBlockChangedUnderneathOrAwayFromTheWindow) {
  Open(kModeCombi);
  model.SetIntensity(0, 9);
  const EditStep step = rig.Commit();
  // The window left and the mode changed: the block is only held, nothing goes to the module.
  model.Deactivate();
  session.DeviceMode = kModeMulti;
  out.sent.clear();
  rig.Undo(step);
  EXPECT_TRUE(out.sent.empty());
  EXPECT_EQ(model.Settings().units[0].intensity, 0);
  // Back in the owner's mode the module follows and the owner gets the block back.
  session.DeviceMode = kModeCombi;
  rig.Redo(step);
  EXPECT_EQ(out.sent, (std::vector<Bytes>{Change(120, 0, 9, 0)}));
  EXPECT_EQ(session.store.CurrentEffects(), model.Encode());
  // A step whose bytes are no block any more (cut short): nothing changes.
  const Bytes held = model.Encode();
  EditChange cut;
  cut.target = &target;
  cut.after = Bytes(held.begin(), held.begin() + 10);
  EditStep odd;
  odd.changes = {cut};
  rig.Undo(odd);
  EXPECT_EQ(model.Encode(), held);
}

}  // namespace
}  // namespace tb
