// Undo and redo of program edits: the editor goes back, the module is sent what it needs to
// follow (before anything is shown), and each step is named by the parameter it changed.
#include "core/edit_history.h"
#include "editors/program/program_undo_target.h"
#include "editors/program/program_window_commands.h"
#include "midi/dispatcher.h"
#include "program_test_support.h"

namespace tb {
namespace {

using testing::Change;

// A program whose parameter bytes are all 0.
Bytes ZeroProgram(const std::string& name = "ZERO PROG ") {
  // Clears bytes 10 to 141 of the init program and writes the name afterwards, so the name
  // survives the fill; the cases below rely on each edited offset starting at 0.
  Bytes r = MakeInitProgram();
  std::fill(r.begin() + 10, r.begin() + 142, Byte{0});
  SetRecordName(r, name);
  return r;
}

// Remembers, for every message sent, how many times the view had been told something by then.
struct OrderedOutput : MidiOutput {
  // ProgramUndo declares view before output, so this reference is to an already built member.
  explicit OrderedOutput(const testing::ViewRecorder& v) : view(v) {}
  void send(const Bytes& m) override {
    sent.push_back(m);
    // Clear resets view.calls to 0, so a 0 stored here means this message left before any view
    // update.
    viewCallsAtSend.push_back(view.calls);
  }
  const testing::ViewRecorder& view;
  std::vector<Bytes> sent;
  std::vector<int> viewCallsAtSend;
};

class ProgramUndo : public ::testing::Test {
 protected:
  // The zero program is loaded before the recorder is wired in, and the tests expect steps to hold
  // only their own edits.
  ProgramUndo() : output(view), model(session), target(session, model) {
    session.SetOutput(&output);
    session.DeviceMode = kModeProgram;
    model.SetView(&view);
    model.SetSummaryView(&view);
    session.store.SetCurrentProgram(ZeroProgram());
    model.DecodeProgram(session.store.CurrentProgram());
    session.edits = &recorder;
    recorder.StepReady = [this](EditStep s) { steps.push_back(std::move(s)); };
    recorder.Attach(target);
  }
  // session outlives recorder (declared first, destroyed last), so its pointer to recorder is
  // cleared here.
  ~ProgramUndo() override {
    recorder.Detach(target);
    session.edits = nullptr;
  }
  void Undo(std::size_t i) {
    Clear();
    // true applies the step's before bytes and false its after bytes; clearing first leaves only
    // what this apply produced.
    recorder.Apply(steps.at(i), true);
  }
  void Redo(std::size_t i) {
    Clear();
    recorder.Apply(steps.at(i), false);
  }
  void Clear() {
    output.sent.clear();
    output.viewCallsAtSend.clear();
    view.Clear();
  }
  std::vector<Change> Sent() const { return testing::Changes(output.sent); }

  Session session;
  testing::ViewRecorder view;
  OrderedOutput output;
  ProgramEditorModel model;
  ProgramUndoTarget target;
  EditRecorder recorder;
  std::vector<EditStep> steps;
};

struct EditCase {
  const char* what;
  void (*edit)(ProgramEditorModel&);
  const char* name;            // the step's name
  int offset;                  // the record byte the edit changes
  Byte edited;                 // its value after the edit
  std::vector<Change> undone;  // sent by undo
  std::vector<Change> redone;  // sent by redo
};

class ProgramUndoEdits : public ProgramUndo, public ::testing::WithParamInterface<EditCase> {};

// Undo must bring the edited offset back to 0; the interval case stores -12 as byte 244 (256 - 12)
// while its message carries -12.
TEST_P(ProgramUndoEdits, UndoSendsTheOldValueAndRedoTheNewOne) {
  const EditCase& c = GetParam();
  c.edit(model);
  recorder.Commit();
  ASSERT_EQ(steps.size(), 1u);
  EXPECT_EQ(steps[0].name, c.name);
  EXPECT_EQ(model.Store().At(c.offset), c.edited);

  Undo(0);
  EXPECT_EQ(model.Store().At(c.offset), 0);
  EXPECT_EQ(Sent(), c.undone);
  ASSERT_FALSE(output.viewCallsAtSend.empty());
  // A 0 means the last message went out before the first view update; the next check requires an
  // update afterwards.
  EXPECT_EQ(output.viewCallsAtSend.back(), 0) << "a control showed the value before the module had it";
  EXPECT_GT(view.calls, 0);

  Redo(0);
  EXPECT_EQ(model.Store().At(c.offset), c.edited);
  EXPECT_EQ(Sent(), c.redone);
  // Applying a step must not itself be recorded as an edit.
  recorder.Commit();
  EXPECT_EQ(steps.size(), 1u) << "undo and redo are no edits";
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ProgramUndoEdits,
    ::testing::Values(
        EditCase{"cutoff", [](ProgramEditorModel& m) { m.SetProgramParameter(0, 11, 60); }, "VDF1 CUTOFF", 50, 60,
                 {{29, 0}}, {{29, 60}}},
        EditCase{"interval", [](ProgramEditorModel& m) { m.SetProgramParameter(kCommonOsc, 7, -12); }, "INTERVAL",
                 18, 244, {{86, 0}}, {{86, -12}}},
        EditCase{"segment button", [](ProgramEditorModel& m) { m.AdvanceSegment(1, 54); },
                 "VDA2 EG TIME VEL. SW&POL", 132, 0x08, {{132, 0}}, {{132, 1}}},
        EditCase{"hold LED", [](ProgramEditorModel& m) { m.SetAssignHold(2); }, "ASSIGN/HOLD", 11, 2, {{2, 0}},
                 {{2, 1}}},
        EditCase{"oscillator mode", [](ProgramEditorModel& m) { m.SetOscMode(2); }, "OSCILLATOR MODE", 10, 2,
                 {{0, 0}}, {{0, 2}}},
        EditCase{"multisound", [](ProgramEditorModel& m) {
                   // Both calls precede one Commit, so they must form the single step.
                   m.SetMultisound(0, 5);
                   m.SetMultisoundBank(0, 0);
                 },
                 "OSC-1 MULTISOUND", 12, 5, {{24, 0}}, {{24, 5}}}),
    [](const ::testing::TestParamInfo<EditCase>& i) {
      // Parameter names may hold only letters, digits and underscores, so "segment button" becomes
      // "segment_button".
      std::string n = i.param.what;
      std::replace(n.begin(), n.end(), ' ', '_');
      return n;
    });

TEST_F(ProgramUndo, TypedNameIsAStepOfItsOwnThatSendsNothing) {
  // Undo restores the name in store and view without sending anything; redo reads ORGAN back
  // padded to ten characters.
  ProgramNameTyped(session, "ORGAN");
  recorder.Commit();
  ASSERT_EQ(steps.size(), 1u);
  EXPECT_EQ(steps[0].name, "NAME");
  Undo(0);
  EXPECT_EQ(session.store.program.Name(), "ZERO PROG ");
  EXPECT_EQ(view.name, "ZERO PROG ");
  EXPECT_TRUE(output.sent.empty());
  Redo(0);
  EXPECT_EQ(session.store.program.Name(), "ORGAN     ");
}

TEST_F(ProgramUndo, UndoingAPasteSendsOneDumpOfTheOldProgram) {
  Bytes pasted = ZeroProgram("PASTED    ");
  for (int k = 0; k < 51; ++k) pasted[static_cast<std::size_t>(40 + k)] = 7;  // every oscillator-1 byte
  session.ProgramClipboard = pasted;
  // No Commit is made: the paste's step must already exist when PasteProgram returns.
  ASSERT_TRUE(PasteProgram(session, model));
  ASSERT_EQ(steps.size(), 1u);
  EXPECT_EQ(steps[0].name, "Paste");

  Undo(0);
  // Undoing a paste sends one 203-byte dump rather than per-byte changes; only its first five
  // bytes are compared.
  ASSERT_EQ(output.sent.size(), 1u);
  const Bytes& dump = output.sent[0];
  EXPECT_EQ(dump.size(), 203u);
  EXPECT_EQ(Bytes(dump.begin(), dump.begin() + 5), (Bytes{0xF0, 0x42, 0x30, 0x30, 0x40}));
  EXPECT_EQ(session.store.program.Name(), "ZERO PROG ");
  EXPECT_EQ(model.Store().At(50), 0);
  EXPECT_EQ(RecordName(session.store.CurrentProgram()), "ZERO PROG ");

  Redo(0);
  EXPECT_EQ(session.store.program.Name(), "PASTED    ");
  EXPECT_EQ(model.Store().At(50), 7);
}

TEST_F(ProgramUndo, AReceivedProgramIsAStepThatUndoGoesBackOver) {
  model.SetProgramParameter(0, 11, 60);  // VDF1 cutoff 60
  recorder.Commit();
  Bytes received = ZeroProgram("ORGAN 2   ");
  received[50] = 30;
  received[18] = 5;
  // The dump becomes step 1, named without the name's padding; undoing it returns to the state
  // after step 0, with byte 50 still 60.
  ReceiveMessage(session, BuildProgramDump(0, received));
  ASSERT_EQ(steps.size(), 2u);
  EXPECT_EQ(steps[1].name, "Receive ORGAN 2");

  Undo(1);
  EXPECT_EQ(model.Store().At(50), 60);
  EXPECT_EQ(model.Store().At(18), 0);
  EXPECT_EQ(session.store.program.Name(), "ZERO PROG ");
  Undo(0);
  EXPECT_EQ(model.Store().At(50), 0);
  // Undo clears output first, so only step 0's undo is seen: the cutoff going back to 0.
  EXPECT_EQ(Sent(), (std::vector<Change>{{29, 0}}));
}

TEST_F(ProgramUndo, UndoAfterASilentChangeUnderneathRestoresWhatTheStepHolds) {
  model.SetProgramParameter(0, 11, 60);
  recorder.Commit();
  {
    // Changed without the recorder knowing: another cutoff and another interval.
    Bytes changed = session.store.program.Record();
    changed[50] = 99;
    changed[18] = 3;
    session.store.program.Replace(changed);
  }
  // The step holds only byte 50, so undo writes its before value 0 over 99 and leaves byte 18 at
  // 3.
  Undo(0);
  EXPECT_EQ(model.Store().At(50), 0);
  EXPECT_EQ(model.Store().At(18), 3);  // not the step's: left alone
  EXPECT_EQ(Sent(), (std::vector<Change>{{29, 0}}));
}

TEST_F(ProgramUndo, ADamagedStepCannotTakeTheEditorOutOfShape) {
  // A change whose bytes reach past the end of the state: the record keeps its 172 bytes.
  EditStep step;
  EditChange change;
  change.target = &target;
  change.offset = 140;
  change.before = Bytes(10, 0x55);
  change.after = Bytes(2, 0);
  step.changes.push_back(change);
  // Before and after differ in length (10 and 2); undo writes the before bytes from offset 140,
  // and the record must stay 172 bytes.
  recorder.Apply(step, true);
  EXPECT_EQ(target.Snapshot().size(), 172u);
  EXPECT_EQ(model.Store().At(140), 0x55);
}

}  // namespace
}  // namespace tb
