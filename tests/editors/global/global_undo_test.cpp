// Undo and redo of the global settings window's edits: the step's name, the record, the global
// dump that puts the module back, and a record that changed underneath.
#include <gtest/gtest.h>

#include "../undo_rig.h"
#include "global_dump_fixture.h"
#include "editors/global/global_undo_target.h"
#include "midi/recording_output.h"

namespace tb {
namespace {

using global_fixture::Dump;
using global_fixture::Record;

// Keeps only the last settings shown, to check what the window would display after undo or redo.
struct ShownView : GlobalView {
  void ShowGlobal(const GlobalSettings& s) override { shown = s; }
  void SetRestoreEnabled(bool) override {}
  GlobalSettings shown;
};

class GlobalUndo : public ::testing::Test {
 protected:
  GlobalUndo() {
    session.SetOutput(&out);
    model.SetView(&view);
    // The record starts all zero so each case's expected record lists only the bytes its edit set.
    session.store.SetGlobalRecord(Record({}));
    rig.recorder.Attach(target);
  }
  // Detaching in the body runs before any member is destroyed, so the recorder never keeps a
  // target that is gone.
  ~GlobalUndo() override { rig.recorder.Detach(target); }
  Session session;
  RecordingOutput out;
  ShownView view;
  GlobalEditorModel model{session};
  GlobalUndoTarget target{session, model};
  UndoRig rig{session};
};

TEST_F(GlobalUndo, EachEditIsANamedStepAndUndoSendsNothingAsTheEditSentNothing) {
  struct Case {
    const char* name;
    void (*edit)(GlobalEditorModel&);
    Bytes after;
  };
  // Curves are stored one below the value set, so 3 writes 2 and 8 writes 7; the Default row
  // carries the name of offset 11, the first of the three bytes it changes.
  const std::vector<Case> cases = {
      {"MASTER TUNE", [](GlobalEditorModel& m) { m.SetMasterTune(5); }, Record({{0, 5}})},
      {"TRANSPOSE", [](GlobalEditorModel& m) { m.SetTranspose(12); }, Record({{1, 12}})},
      {"SCALE KEY", [](GlobalEditorModel& m) { m.SetScaleKey(3); }, Record({{6, 3}})},
      {"USER SCALE C#",
       [](GlobalEditorModel& m) {
         // Note 1 is C#, so the value goes to byte 7 + 1 = 8 and the step takes that note's name.
         m.SelectNote(1);
         m.SetUserScaleValue(30);
       },
       Record({{8, 30}})},
      {"VELOCITY CURVE", [](GlobalEditorModel& m) { m.SetVelocityCurve(3); }, Record({{19, 2}})},
      {"AFTER TOUCH CURVE", [](GlobalEditorModel& m) { m.SetAfterTouchCurve(8); }, Record({{20, 7}})},
      // "Default": InitGlobal (user scale E and B at -50, velocity curve 5).
      {"USER SCALE E", [](GlobalEditorModel& m) { m.Default(); }, Record({{11, 206}, {18, 206}, {19, 4}})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    session.store.SetGlobalRecord(Record({}));
    // Makes the zeroed record the baseline, so each step holds only its own case's change.
    rig.recorder.Rebase(target);
    c.edit(model);
    EXPECT_TRUE(out.sent.empty()) << "the edit itself sends nothing";
    const EditStep step = rig.Commit();
    EXPECT_EQ(step.name, c.name);
    rig.Undo(step);
    EXPECT_EQ(session.store.GlobalRecord(), Record({}));
    EXPECT_TRUE(out.sent.empty()) << "global settings go out only with Send";
    out.sent.clear();
    rig.Redo(step);
    EXPECT_EQ(session.store.GlobalRecord(), c.after);
    EXPECT_TRUE(out.sent.empty());
    out.sent.clear();
  }
  // The last case, Default, leaves byte 20 at 0, which shows as curve 1.
  EXPECT_EQ(view.shown.afterTouchCurve, 1) << "the window shows what redo restored";
}

TEST_F(GlobalUndo, UndoAfterTheRecordChangedUnderneathKeepsEveryValueInItsRange) {
  model.SetMasterTune(5);
  const EditStep step = rig.Commit();
  // A global dump arrives without a step: transpose 7.
  session.store.SetGlobalRecord(Record({{0, 5}, {1, 7}}));
  // Undo puts only offset 0 back to 0, so the transpose that arrived without a step stays 7.
  rig.Undo(step);
  EXPECT_EQ(session.store.GlobalRecord(), Record({{1, 7}}));

  // A step holding curve bytes past curve 8.
  EditChange wild;
  wild.target = &target;
  wild.offset = 0;
  wild.before = Record({{1, 7}, {19, 40}, {20, 200}});
  wild.after = session.store.GlobalRecord();
  EditStep odd;
  odd.changes = {wild};
  out.sent.clear();
  // Undo limits the curve bytes 40 and 200 to 7, curve 8, and still sends nothing.
  rig.Undo(odd);
  EXPECT_EQ(session.store.GlobalRecord(), Record({{1, 7}, {19, 7}, {20, 7}}));
  EXPECT_TRUE(out.sent.empty());
}

}  // namespace
}  // namespace tb
