// Undo and redo of the drum kit window's edits: the step's name, the drum parameter changes that
// put the module back, edits that send nothing, and kits that changed underneath.
#include <gtest/gtest.h>

#include "../undo_rig.h"
#include "editors/drums/drum_undo_target.h"
#include "midi/recording_output.h"

namespace tb {
namespace {

struct KeysShown : DrumKitView {
  void ShowKit() override {}
  void ShowKey(int key) override { keys.push_back(key); }
  std::vector<int> keys;
};

// F0 42 30 30 53 00, the entry, the parameter, the value's low and high seven bits, F7.
Bytes DrumChange(Byte entry, Byte parameter, Byte vl, Byte vh) {
  return {0xF0, 0x42, 0x30, 0x30, 0x53, 0x00, entry, parameter, vl, vh, 0xF7};
}

// Key 5 of kit 1: sound 10, note 40 (E1), group 2, pan 3, tune 3, level -6, decay 7, sends C 5 / D 4.
const Bytes kKey5 = {10, 40, 0x23, 3, 250, 7, 0x45};

class DrumUndo : public ::testing::Test {
 protected:
  DrumUndo() {
    session.SetOutput(&out);
    model.SetView(&view);
    Reset();
    rig.recorder.Attach(target);
  }
  ~DrumUndo() override { rig.recorder.Detach(target); }
  void Reset() {
    for (int key = 0; key < 60; ++key) {
      session.store.SetDrumKitEntry(static_cast<std::size_t>(key), InitDrumKey(key));
      session.store.SetDrumKitEntry(static_cast<std::size_t>(60 + key), InitDrumKey(key));
    }
    session.store.SetDrumKitEntry(5, kKey5);
  }
  Session session;
  RecordingOutput out;
  PlayState play;
  KeysShown view;
  DrumKitModel model{session, play};
  DrumUndoTarget target{session, model};
  UndoRig rig{session};
};

TEST_F(DrumUndo, EachEditIsANamedStepThatSendsTheOldValueBackAndThenTheNewOne) {
  struct Case {
    const char* name;
    void (*edit)(DrumKitModel&);
    std::vector<Bytes> undo;
    std::vector<Bytes> redo;
  };
  const std::vector<Case> cases = {
      {"KEY E1 LEVEL", [](DrumKitModel& m) { m.SetLevel(5, 20); }, {DrumChange(5, 4, 0x7A, 0x7F)},
       {DrumChange(5, 4, 20, 0)}},
      {"KEY E1 SOUND", [](DrumKitModel& m) { m.SetSound(5, 20); }, {DrumChange(5, 1, 10, 0)}, {DrumChange(5, 1, 20, 0)}},
      {"KEY E1 PAN", [](DrumKitModel& m) { m.SetPan(5, 9); }, {DrumChange(5, 6, 3, 0)}, {DrumChange(5, 6, 9, 0)}},
      {"KEY E1 GROUP", [](DrumKitModel& m) { m.SetGroup(5, 0); }, {DrumChange(5, 7, 2, 0)}, {DrumChange(5, 7, 0, 0)}},
      // The send levels have no parameter change: the step restores the kit and sends nothing.
      {"KEY E1 SEND C", [](DrumKitModel& m) { m.SetSendC(5, 9); }, {}, {}},
      {"KEY E1 SEND D", [](DrumKitModel& m) { m.SetSendD(5, 0); }, {}, {}},
      // "Initialize Kit" changes the computer's kits only: the module never heard it, so its undo
      // and redo send nothing either.
      {"KEY E1 SOUND", [](DrumKitModel& m) { m.InitializeKit(); }, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    rig.recorder.Rebase(target);
    const Bytes before = session.store.DrumKitRecord();
    c.edit(model);
    const Bytes after = session.store.DrumKitRecord();
    const EditStep step = rig.Commit();
    EXPECT_EQ(step.name, c.name);
    out.sent.clear();
    view.keys.clear();
    rig.Undo(step);
    EXPECT_EQ(out.sent, c.undo);
    EXPECT_EQ(session.store.DrumKitRecord(), before);
    EXPECT_EQ(view.keys, std::vector<int>{5});
    out.sent.clear();
    rig.Redo(step);
    EXPECT_EQ(out.sent, c.redo);
    EXPECT_EQ(session.store.DrumKitRecord(), after);
  }
}

TEST_F(DrumUndo, KeysOfTheOtherKitAreSentByTheirEntryAndNotShown) {
  model.Activate_Form(60);
  model.SetTune(2, -4);  // entry 62
  const EditStep step = rig.Commit();
  model.Activate_Form(0);
  out.sent.clear();
  view.keys.clear();
  rig.Undo(step);
  EXPECT_EQ(out.sent, std::vector<Bytes>{DrumChange(62, 3, 0, 0)});
  EXPECT_TRUE(view.keys.empty());
}

TEST_F(DrumUndo, UndoAfterTheKitsChangedUnderneathSendsOnlyWhatTheStepHoldsInRange) {
  model.SetLevel(5, 20);
  const EditStep step = rig.Commit();
  // Drum kits received without a step: every byte 0.
  session.store.SetDrumKitRecord(Bytes(840, 0));
  out.sent.clear();
  rig.Undo(step);
  EXPECT_EQ(session.store.DrumKitEntry(5), (Bytes{0, 0, 0, 0, 250, 0, 0}));
  EXPECT_EQ(out.sent, std::vector<Bytes>{DrumChange(5, 4, 0x7A, 0x7F)});

  // A step holding a level byte of 128 (-128): the module is sent -99.
  EditChange wild;
  wild.target = &target;
  wild.offset = 5 * 7 + 4;
  wild.before = {128};
  wild.after = {250};
  wild.tail = 840 - wild.offset - 1;
  EditStep odd;
  odd.changes = {wild};
  odd.heard = true;  // an edit the module heard
  out.sent.clear();
  rig.Undo(odd);
  EXPECT_EQ(out.sent, std::vector<Bytes>{DrumChange(5, 4, 0x1D, 0x7F)});
}

}  // namespace
}  // namespace tb
