// Undo and redo of the combination editor's edits: the name of the step, the parameter changes
// that put the module back in the editor's order, and a record that changed underneath.
#include "../undo_rig.h"
#include "combi_test_support.h"
#include "editors/combination/combi_undo_target.h"
#include "editors/combination/combi_window_commands.h"

namespace tb::testing {
namespace {

class CombiUndo : public CombiModelTest {
 protected:
  CombiUndo() {
    session.store.combination.EditName("LAYERS  01", nullptr);
    Load(Record());
    rig.recorder.Attach(target);
  }
  ~CombiUndo() override { rig.recorder.Detach(target); }
  Bytes Encoded() const { return model.EncodeCombination(session.store.combination.Name()); }

  CombiUndoTarget target{session, model};
  UndoRig rig{session};
};

TEST_F(CombiUndo, EachEditIsANamedStepThatSendsTheOldValuesBackAndThenTheNewOnes) {
  struct Case {
    const char* name;
    void (*edit)(CombiEditorModel&);
    std::vector<Change> undo;  // what undo sends
    std::vector<Change> redo;  // what redo sends
  };
  const std::vector<Case> cases = {
      {"INST 3 VOLUME", [](CombiEditorModel& m) { m.SetVolume(2, 64); }, {{10, 92, 0}}, {{10, 64, 0}}},
      {"INST 2 TRANSPOSE", [](CombiEditorModel& m) { m.SetTranspose(1, -12); }, {{57, 127, 127}}, {{57, 116, 127}}},
      {"INST 6 PAN", [](CombiEditorModel& m) { m.SetPan(5, 12); }, {{109, 5, 0}}, {{109, 12, 0}}},
      // The ON/OFF button: the OFF bit is sent as program 0; back ON the program goes out again.
      {"INST 4 ON/OFF", [](CombiEditorModel& m) { m.ToggleOnOff(3); }, {{3, 4, 0}}, {{3, 0, 0}}},
      {"INST 8 CHANNEL", [](CombiEditorModel& m) { m.SetChannel(7, 12); }, {{23, 7, 0}}, {{23, 12, 0}}},
      // Switches go back in the order P, C, D, A: only those that differ.
      {"INST 1 SWITCH P",
       [](CombiEditorModel& m) {
         m.SetSwitches(0, 0x0F);
       },
       {{72, 0, 0}, {96, 0, 0}, {80, 0, 0}, {88, 0, 0}},
       {{72, 1, 0}, {96, 1, 0}, {80, 1, 0}, {88, 1, 0}}},
      {"INST 5 KEY BOTTOM", [](CombiEditorModel& m) { m.SetKeyBottom(4, 40); }, {{36, 14, 0}}, {{36, 40, 0}}},
      {"INST 2 VELOCITY TOP", [](CombiEditorModel& m) { m.SetVelocityTop(1, 64); }, {{41, 119, 0}}, {{41, 64, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Load(Record());
    rig.recorder.Rebase(target);
    const Bytes before = Encoded();
    c.edit(model);
    const Bytes after = Encoded();
    const EditStep step = rig.Commit();
    ASSERT_EQ(step.changes.size(), 1u);
    output.sent.clear();
    rig.Undo(step);
    EXPECT_EQ(step.name, c.name);
    EXPECT_EQ(Sent(), c.undo);
    EXPECT_EQ(Encoded(), before);
    output.sent.clear();
    rig.Redo(step);
    EXPECT_EQ(Sent(), c.redo);
    EXPECT_EQ(Encoded(), after);
  }
  EXPECT_FALSE(rig.recorder.Pending()) << "what undo and redo send is no edit";
}

TEST_F(CombiUndo, TheSendsComeBeforeTheWindowIsRefreshed) {
  struct Order : CombiViewRecorder {
    void ShowField(int i, CombiField f, int value, std::string_view text) override {
      CombiViewRecorder::ShowField(i, f, value, text);
      if (sentWhenShown < 0) sentWhenShown = static_cast<int>(out->sent.size());
    }
    CombiRecordingOutput* out = nullptr;
    int sentWhenShown = -1;
  } order;
  order.out = &output;
  model.SetVolume(2, 64);
  const EditStep step = rig.Commit();
  model.SetView(&order);
  output.sent.clear();
  rig.Undo(step);
  EXPECT_EQ(order.sentWhenShown, 1);
  EXPECT_EQ(order.Text(2, CombiField::Volume), "92");
  EXPECT_EQ(model.View(), &order);
}

TEST_F(CombiUndo, TheTypedNameIsAStepAndSendsNothing) {
  CombiNameTyped(session, "Pads");
  const EditStep step = rig.Commit();
  EXPECT_EQ(step.name, "NAME");
  output.sent.clear();
  rig.Undo(step);
  EXPECT_EQ(session.store.combination.Name(), "LAYERS  01");
  EXPECT_EQ(RecordName(session.store.CurrentCombi()), "LAYERS  01");
  EXPECT_EQ(summary.name, "LAYERS  01");
  EXPECT_TRUE(output.sent.empty());
}

TEST_F(CombiUndo, NewAndPasteAreStepsOfTheirOwnThatUndoSendsBack) {
  session.CombiClipboard = MakeInitCombi();
  for (const auto& [name, act] : {std::pair<std::string, bool (*)(Session&, CombiEditorModel&)>{
                                      "New Combination", [](Session& s, CombiEditorModel& m) {
                                        NewCombi(s, m);
                                        return true;
                                      }},
                                  {"Paste", PasteCombi}}) {
    SCOPED_TRACE(name);
    Load(Record());
    session.store.combination.EditName("LAYERS  01", nullptr);
    rig.recorder.Rebase(target);
    const Bytes before = Encoded();
    act(session, model);
    ASSERT_FALSE(rig.steps.empty());
    const EditStep step = rig.steps.back();
    EXPECT_EQ(step.name, name);
    output.sent.clear();
    rig.Undo(step);
    EXPECT_EQ(Encoded(), before);
    // Instrument 1 back ON: its program as the ON/OFF button sends it, then its volume.
    ASSERT_GE(Sent().size(), 2u);
    EXPECT_EQ(Sent()[0], (Change{0, 1, 0}));
    EXPECT_EQ(Sent()[1], (Change{8, 90, 0}));
  }
}

TEST_F(CombiUndo, UndoAfterTheRecordChangedUnderneathRestoresOnlyWhatTheStepHolds) {
  model.SetVolume(2, 64);
  const EditStep step = rig.Commit();
  // Another combination comes in without a step (volume 100, pan CNT everywhere).
  Load(MakeInitCombi());
  rig.Undo(step);
  EXPECT_EQ(model.Instrument(2).volume, 92);
  EXPECT_EQ(model.Instrument(3).volume, MakeInitCombi()[40 + 11 * 3 + 1]);
  EXPECT_EQ(Sent(), (std::vector<Change>{{10, 92, 0}}));

  // A step whose bytes no setter would hold: the values are kept inside their ranges.
  EditChange wild;
  wild.target = &target;
  wild.offset = 40 + 11 * 6 + 4;  // instrument 7's pan
  wild.before = {200};
  wild.after = {Byte(model.Instrument(6).pan)};
  wild.tail = CombiUndoTarget::kSnapshotSize - wild.offset - 1;
  EditStep odd;
  odd.name = "INST 7 PAN";
  odd.changes = {wild};
  output.sent.clear();
  rig.Undo(odd);
  EXPECT_EQ(model.Instrument(6).pan, 15);
  EXPECT_EQ(Sent(), (std::vector<Change>{{110, 15, 0}}));
}

}  // namespace
}  // namespace tb::testing
