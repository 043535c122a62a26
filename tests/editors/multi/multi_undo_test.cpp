// Undo and redo of the multi set-up's channel edits: the step's name, the channel messages that
// put the module back, the "Init" button, and channels that changed underneath.
#include "../undo_rig.h"
#include "editors/multi/multi_undo_target.h"
#include "multi_fixture.h"

namespace tb {
namespace {

class MultiUndo : public MultiTest {
 protected:
  // The destructor detaches the recorder before the members it refers to are destroyed.
  MultiUndo() { rig.recorder.Attach(target); }
  ~MultiUndo() override { rig.recorder.Detach(target); }

  MultiUndoTarget target{model};
  UndoRig rig{session};
};

TEST_F(MultiUndo, EachEditIsANamedStepThatSendsTheOldValueBackAndThenTheNewOne) {
  struct Case {
    const char* name;
    void (*edit)(MultiModel&);
    std::vector<Bytes> undo;
    std::vector<Bytes> redo;
  };
  // Each case gives a step name, the edit, and the messages undo and redo must send. Transpose −12
  // splits into 116 and 127; the bend case is named after channel 1, the first channel it changes.
  const std::vector<Case> cases = {
      {"CH 5 VOLUME", [](MultiModel& m) { m.SetMultiChannel(MultiField::Vol, 4, 64); }, {Change(20, 0, 100, 0)},
       {Change(20, 0, 64, 0)}},
      {"CH 1 TRANSPOSE", [](MultiModel& m) { m.SetMultiChannel("Trn", 0, -12); }, {Change(48, 0, 0, 0)},
       {Change(48, 0, 116, 127)}},
      {"CH 16 P", [](MultiModel& m) { m.TogglePSwitch(15); }, {Change(111, 0, 1, 0)}, {Change(111, 0, 0, 0)}},
      {"CH 3 PROGRAM", [](MultiModel& m) { m.SetMultiChannel(MultiField::Prg, 2, 0); }, {Change(2, 0, 101, 0)},
       {Change(2, 0, 0, 0)}},
      // The sixteen-channel window's reset: every channel of the parameter, one step.
      {"CH 1 BEND",
       [](MultiModel& m) {
         m.ChooseChn16Parameter(4);
         m.MoveChn16Slider(0, -5);
         m.MoveChn16Slider(9, 7);
       },
       {Change(80, 0, 2, 0), Change(89, 0, 2, 0)},
       {Change(80, 0, 123, 127), Change(89, 0, 7, 0)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from the initial channels, with the recorder rebased there, so a step holds
    // only that case's edit.
    model.ResetChannels();
    rig.recorder.Rebase(target);
    const auto before = model.Channels();
    c.edit(model);
    const auto after = model.Channels();
    const EditStep step = rig.Commit();
    EXPECT_EQ(step.name, c.name);
    out.sent.clear();
    rig.Undo(step);
    EXPECT_EQ(out.sent, c.undo);
    EXPECT_EQ(model.Channels(), before);
    out.sent.clear();
    rig.Redo(step);
    EXPECT_EQ(out.sent, c.redo);
    EXPECT_EQ(model.Channels(), after);
  }
  // After the loop, the last redo has left channel 10's bend at 7.
  EXPECT_EQ(view.rows[9].values[4], "7") << "the window shows what redo restored";
}

TEST_F(MultiUndo, InitIsAStepThatSendsEveryChangedChannelBack) {
  model.SetMultiChannel(MultiField::Vol, 1, 30);
  model.SetMultiChannel(MultiField::Pan, 6, 3);
  rig.Commit();
  // Init resets every channel as one step, named after the first channel it changes.
  model.InitChannels();
  const EditStep step = rig.Commit();
  EXPECT_EQ(step.name, "CH 2 VOLUME");
  out.sent.clear();
  rig.Undo(step);
  // Undo sends only the two changed channels: channel 2's volume (16 + 1) and channel 7's pan (32
  // + 6).
  EXPECT_EQ(out.sent, (std::vector<Bytes>{Change(17, 0, 30, 0), Change(38, 0, 3, 0)}));
  EXPECT_EQ(view.rows[6].values[1], FieldText(MultiField::Pan, 3));
}

TEST_F(MultiUndo, UndoAfterTheChannelsChangedUnderneathKeepsEveryValueInItsRange) {
  model.SetMultiChannel(MultiField::Det, 3, 20);
  const EditStep step = rig.Commit();
  // A set-up loaded without a step.
  auto other = InitMultiChannels();
  other[3].detune = -40;
  other[3].volume = 5;
  // Changes the channels without committing a step.
  model.RestoreChannels(other);
  out.sent.clear();
  rig.Undo(step);
  // Undo writes back only the detune the step holds, 0, and sends it on parameter 64 + 3 = 67.
  EXPECT_EQ(model.Channel(3).detune, 0);
  EXPECT_EQ(model.Channel(3).volume, 5) << "what the step does not hold stays";
  EXPECT_EQ(out.sent, (std::vector<Bytes>{Change(67, 0, 0, 0)}));

  // A step holding a byte past the range: the volume is limited to 127.
  EditChange wild;
  wild.target = &target;
  // Channel 4's volume byte: each channel holds kMultiFieldCount bytes, and volume is the second.
  wild.offset = 3 * kMultiFieldCount + 1;
  wild.before = {250};
  wild.after = {5};
  // tail counts the snapshot bytes after the changed one.
  wild.tail = MultiUndoTarget::kSnapshotSize - wild.offset - 1;
  EditStep odd;
  odd.changes = {wild};
  out.sent.clear();
  rig.Undo(odd);
  // A stored 250 is limited to 127 before it is applied and sent.
  EXPECT_EQ(model.Channel(3).volume, 127);
  EXPECT_EQ(out.sent, (std::vector<Bytes>{Change(19, 0, 127, 0)}));
}

}  // namespace
}  // namespace tb
