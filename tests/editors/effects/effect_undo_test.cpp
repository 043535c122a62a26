// Undo and redo of effect edits: an edit is a step of the owner's record (the program or
// combination edit buffer, or the multi set-up), named after what changed; going back sends the
// owner's record whole to the module's buffer that holds it, and nothing while the module is in
// another mode, until that mode is made current again.
#include <gtest/gtest.h>

#include "../undo_rig.h"
#include "core/session.h"
#include "core/sysex_messages.h"
#include "editors/combination/combi_editor_model.h"
#include "editors/combination/combi_undo_target.h"
#include "editors/effects/effect_editor_model.h"
#include "editors/effects/effect_undo_target.h"
#include "editors/program/program_editor_model.h"
#include "editors/program/program_undo_target.h"
#include "midi/message_set.h"

namespace tb {
namespace {

// Collects every message sent to the session's output, in order, so a test can compare the exact
// sequence.
struct Recorder : MidiOutput {
  void send(const Bytes& message) override { sent.push_back(message); }
  std::vector<Bytes> sent;
};

class EffectUndo : public ::testing::Test {
 protected:
  // All three undo targets are attached to the rig's recorder, so an edit in any mode is recorded
  // against the target of its owner.
  EffectUndo() {
    session.SetOutput(&out);
    rig.recorder.Attach(programTarget);
    rig.recorder.Attach(combiTarget);
    rig.recorder.Attach(multiTarget);
  }
  // Detaching in the destructor body runs before any member is destroyed; members go in reverse
  // order of declaration, so the targets are destroyed before rig and must leave the recorder
  // first.
  ~EffectUndo() override {
    rig.recorder.Detach(programTarget);
    rig.recorder.Detach(combiTarget);
    rig.recorder.Detach(multiTarget);
  }
  // Commits whatever activation recorded and drops what it sent, so the next Commit and the next
  // look at out.sent hold only what the test itself did.
  void Open(int mode) {
    session.DeviceMode = mode;
    model.Activate();
    rig.Commit();
    out.sent.clear();
  }
  Session session;
  Recorder out;
  UndoRig rig{session};
  ProgramEditorModel program{session};
  CombiEditorModel combi{session};
  EffectEditorModel model{session};
  ProgramUndoTarget programTarget{session, program};
  CombiUndoTarget combiTarget{session, combi};
  EffectUndoTarget multiTarget{session};
};

TEST_F(EffectUndo, AnEditIsAStepOfItsOwnerAndUndoSendsTheOwnersRecordWhole) {
  // One row per mode: the record buffer that owns the effects in that mode and the builder of that
  // record's dump.
  struct Case {
    int mode;
    RecordBuffer& (*owner)(Session&);
    Bytes (*dump)(const Bytes&);
  };
  const Case cases[] = {
      {kModeProgram, [](Session& s) -> RecordBuffer& { return s.store.program; },
       [](const Bytes& r) { return BuildProgramDump(0, r); }},
      {kModeCombi, [](Session& s) -> RecordBuffer& { return s.store.combination; },
       [](const Bytes& r) { return BuildCombiDump(0, r); }},
      {kModeMulti, [](Session& s) -> RecordBuffer& { return s.store.multi; },
       [](const Bytes& r) { return BuildMultiDump(0, r); }},
  };
  for (const Case& c : cases) {
    Open(c.mode);
    RecordBuffer& owner = c.owner(session);
    const Bytes before = owner.Record();
    // Sets unit 0's type to 33; step names count units from 1, so the step is "EFFECT 1 TYPE".
    model.ChooseType(0, 33);
    const Bytes after = owner.Record();
    ASSERT_NE(before, after) << c.mode;
    const EditStep step = rig.Commit();
    EXPECT_EQ(step.name, "EFFECT 1 TYPE") << c.mode;
    ASSERT_EQ(step.changes.size(), 1u) << "only the owner's record changed";
    out.sent.clear();
    // Clearing first leaves out.sent with only what undo sent: one whole dump of the owner's
    // record as it was before the edit.
    rig.Undo(step);
    EXPECT_EQ(owner.Record(), before);
    // The byte at the owner's effect offset is unit 0's type, so the window must show the type
    // undo put back.
    EXPECT_EQ(model.Settings().units[0].type, before[owner.EffectOffset()]) << "the window follows its owner";
    EXPECT_EQ(out.sent, (std::vector<Bytes>{c.dump(before)})) << c.mode;
    out.sent.clear();
    rig.Redo(step);
    EXPECT_EQ(owner.Record(), after);
    EXPECT_EQ(out.sent, (std::vector<Bytes>{c.dump(after)})) << c.mode;
  }
}

TEST_F(EffectUndo, AwayFromTheOwnersModeNothingIsSentUntilThatModeIsMadeCurrent) {
  Open(kModeCombi);
  const Bytes before = session.store.combination.Record();
  model.SetIntensity(0, 9);
  const EditStep step = rig.Commit();
  // The window is closed and the module put in program mode before undo, so the combination record
  // being restored belongs to a mode that is not current.
  model.Deactivate();
  session.DeviceMode = kModeProgram;
  const Bytes program = session.store.program.Record();
  out.sent.clear();
  rig.Undo(step);
  EXPECT_TRUE(out.sent.empty());
  EXPECT_EQ(session.store.combination.Record(), before);
  EXPECT_EQ(session.store.program.Record(), program) << "the program keeps its own block";
  // Undo only marks the combination record as behind the module; nothing goes out until catch-up
  // runs in combination mode.
  EXPECT_TRUE(session.store.combination.ModuleBehind());
  CatchUpModule(session);  // still program mode: nothing
  EXPECT_TRUE(out.sent.empty());
  session.DeviceMode = kModeCombi;
  // With combination mode current, catch-up sends the restored record as one combination dump and
  // clears the mark.
  CatchUpModule(session);
  EXPECT_EQ(out.sent, (std::vector<Bytes>{BuildCombiDump(0, before)}));
  EXPECT_FALSE(session.store.combination.ModuleBehind());
}

TEST_F(EffectUndo, APasteIsOneStepAndActivationIsNone) {
  Bytes block = MakeInitEffects();
  block[1] = 30;
  session.store.program.ReplaceEffectBlock(block);
  // Makes the loaded block, with unit 1's type 30, the baseline, so neither loading nor activation
  // becomes a step.
  rig.recorder.RebaseAll();  // the program as it was loaded
  Open(kModeProgram);
  EXPECT_TRUE(rig.steps.empty()) << "taking the owner's block is no step";
  Bytes other = MakeInitEffects();
  other[1] = 5;
  EffectSettings settings;
  DecodeEffectBlock(other, settings);
  session.EffectClipboard = MakeEffectClipEntry(settings);
  // The clipboard's unit 1 type is 5, so the paste changes unit 1 and the step takes unit 1's
  // name, "EFFECT 2 TYPE".
  model.Paste();
  const EditStep step = rig.Commit();
  EXPECT_EQ(step.name, "EFFECT 2 TYPE");
  rig.Undo(step);
  EXPECT_EQ(model.Settings().units[1].type, 30);
  // Block byte 1 sits at 143 + 1 in the program record, where undo must have put 30 back.
  EXPECT_EQ(session.store.program.Record()[143 + 1], 30);
}

}  // namespace
}  // namespace tb
