// The main window's operations that replace banks are steps of their own: undo puts the banks and
// the lists back, redo does the operation's work again.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "app/main_commands.h"
#include "core/banks_undo_target.h"
#include "core/sysex_messages.h"
#include "editors/program/program_editor_model.h"
#include "editors/program/program_undo_target.h"
#include "files/device_files.h"
#include "files/file_io.h"
#include "midi/recording_output.h"
#include "temp_dir.h"

namespace tb {
namespace {

namespace fs = std::filesystem;

// Sets the name on a copy of the record and returns it, so a named record can be built inside an
// argument list.
Bytes Named(Bytes record, const std::string& name) {
  SetRecordName(record, name);
  return record;
}

// One case of the suite: the work to undo, the name its undo step must carry, and what undoing it
// must send to the module.
struct Operation {
  const char* what;
  // Does the operation on the session (a file it needs goes in `dir`); returns whether it worked.
  std::function<bool(Session&, const fs::path&)> run;
  const char* step;
  const char* undoSends;  // "" nothing; "program dump": one, of the program as it was
};

// Each case runs its operation once. The edit recorder is attached to both the bank target and the
// program target, so the operation must produce exactly one step, and undoing that step may touch
// the banks, the current program, or both.
class BanksUndo : public ::testing::TestWithParam<Operation> {
 protected:
  // `s` is declared before the targets and the model, so it is already constructed when they take
  // it here. Moving the member declarations would hand them an unconstructed session.
  BanksUndo() : target(s), model(s), program(s, model) {
    s.SetOutput(&out);
    InitStartupRecords(s);
    s.store.SetDefaults();
    Bytes current = Named(MakeInitProgram(), "CURRENT   ");
    std::fill(current.begin() + 40, current.begin() + 82, Byte{5});  // oscillator 1 far from the others
    s.store.SetCurrentProgram(current);
    // The model starts from the current program, so the program target can put it back on undo.
    model.DecodeProgram(s.store.CurrentProgram());
    // Records to lose and find again in every bank an operation can replace.
    s.store.ReplaceProgramAt(kBankA, 0, Named(MakeInitProgram(), "PROG A 0  "));
    s.store.ReplaceProgramAt(kBankC, 5, Named(MakeInitProgram(), "PROG C 5  "));
    s.store.ReplaceCombiAt(kBankA, 3, Named(MakeInitCombi(), "COMBI A 3 "));
    s.store.ReplaceCombiAt(kBankD, 9, Named(MakeInitCombi(), "COMBI D 9 "));
    // These counters show that undo refreshed a list when it sent nothing to the module.
    s.hooks.RefreshProgramList = [this] { ++programLists; };
    s.hooks.RefreshCombiList = [this] { ++combiLists; };
    s.edits = &recorder;
    // Every finished step is collected. A case that yields more than one step fails below.
    recorder.StepReady = [this](EditStep step) { steps.push_back(std::move(step)); };
    recorder.Attach(target);
    recorder.Attach(program);
  }
  // Members are destroyed in reverse order, so the recorder goes before the session. Clearing the
  // pointer keeps the session from holding it while it is destroyed.
  ~BanksUndo() override { s.edits = nullptr; }

  // The current program's name, then every bank's record names, in order.
  std::vector<std::string> Names() const {
    // The current program's name comes first, so operations that change only the current program
    // still change this list.
    std::vector<std::string> names = {s.store.program.Name()};
    for (int b = 0; b < kBankCount; ++b) {
      for (const Bytes& r : s.store.ProgramBank(b)) names.push_back(RecordName(r));
      // Bank G has no combination bank, so only its program bank is read.
      if (b != kBankG)
        for (const Bytes& r : s.store.CombiBank(b)) names.push_back(RecordName(r));
    }
    return names;
  }

  Session s;
  RecordingOutput out;
  EditRecorder recorder;
  BanksUndoTarget target;
  ProgramEditorModel model;
  ProgramUndoTarget program;
  std::vector<EditStep> steps;
  int programLists = 0;
  int combiLists = 0;
};

TEST_P(BanksUndo, UndoPutsTheBanksBackAndRedoDoesTheOperationAgain) {
  const Operation& op = GetParam();
  const fs::path dir = MakeTestDir("tb-banks-undo-");
  const auto before = Names();
  ASSERT_TRUE(op.run(s, dir));
  const auto after = Names();
  // An operation that changed no name would make the undo and redo checks pass without testing
  // anything.
  ASSERT_NE(before, after);
  ASSERT_EQ(steps.size(), 1u);
  EXPECT_EQ(steps[0].name, op.step);

  // The counters and sent messages are reset so that only the undo's effects are counted.
  programLists = combiLists = 0;
  out.sent.clear();
  recorder.Apply(steps[0], true);
  EXPECT_EQ(Names(), before);
  // Operations that only replace banks must send nothing, but they must refresh at least one list.
  if (std::string(op.undoSends).empty()) {
    EXPECT_TRUE(out.sent.empty());
    EXPECT_GT(programLists + combiLists, 0);
  } else {
    // Operations on the current program must send exactly one program dump, and that dump must
    // carry the program as it stood before the operation.
    ASSERT_EQ(out.sent.size(), 1u);
    const auto record = ProgramFromDump(out.sent[0]);
    ASSERT_TRUE(record);
    EXPECT_EQ(RecordName(*record), "CURRENT   ");
  }
  recorder.Apply(steps[0], false);
  EXPECT_EQ(Names(), after);
  fs::remove_all(dir);
}

// Each case is named by its `what` field.
INSTANTIATE_TEST_SUITE_P(
    Operations, BanksUndo,
    ::testing::Values(
        Operation{"NewProgramBank",
                  [](Session& s, const fs::path&) {
                    s.DeviceMode = kModeProgram;
                    s.CurrentProgramBank = kBankC;
                    // NewBank returns the mode it worked in, so a wrong mode counts as failure.
                    return NewBank(s) == kModeProgram;
                  },
                  "New Bank", ""},
        Operation{"NewCombinationBank",
                  [](Session& s, const fs::path&) {
                    s.DeviceMode = kModeCombi;
                    s.CurrentCombiBank = kBankD;
                    return NewBank(s) == kModeCombi;
                  },
                  "New Bank", ""},
        Operation{"ProgramBankFile",  // also empties the GM bank
                  [](Session& s, const fs::path& dir) {
                    const Bank bank(100, Named(MakeInitProgram(), "FROM FILE "));
                    const fs::path file = dir / "ORGANS.syx";
                    // A true result from WriteFileAtomic counts as failure and ends the operation
                    // before the load.
                    if (WriteFileAtomic(file, BuildProgramBankDump(0, bank))) return false;
                    return LoadDeviceFile(s, file) == LoadResult::ProgramBank;
                  },
                  "Load ORGANS.syx", ""},
        Operation{"AllDataImage",
                  [](Session& s, const fs::path& dir) {
                    DeviceStore other;
                    other.SetDefaults();
                    // The image differs from the session in combination A 3, so loading it changes
                    // the names.
                    other.ReplaceCombiAt(kBankA, 3, Named(MakeInitCombi(), "OTHER     "));
                    const fs::path file = dir / "STUDIO.03w";
                    if (WriteFileAtomic(file, other.BuildAllDataImage())) return false;
                    return LoadDeviceFile(s, file) == LoadResult::AllData;
                  },
                  "Load STUDIO.03w", ""},
        Operation{"PasteProgram",
                  [](Session& s, const fs::path&) {
                    s.DeviceMode = kModeProgram;
                    Bytes clip = Named(MakeInitProgram(), "CLIPBOARD ");
                    // The clipboard's bytes differ from the current program's, so the paste
                    // visibly replaces it.
                    std::fill(clip.begin() + 40, clip.begin() + 91, Byte{9});
                    s.ProgramClipboard = clip;
                    return PasteClipboard(s);
                  },
                  "Paste", "program dump"},
        Operation{"NewProgram",
                  [](Session& s, const fs::path&) {
                    s.DeviceMode = kModeProgram;
                    return NewRecord(s);
                  },
                  "New", "program dump"},
        Operation{"ProgramFile",
                  [](Session& s, const fs::path& dir) {
                    s.DeviceMode = kModeProgram;
                    const fs::path file = dir / "ORGAN.03p";
                    if (WriteFileAtomic(file, BuildProgramDump(0, Named(MakeInitProgram(), "ORGAN     ")))) return false;
                    return LoadSingleRecordFile(s, file);
                  },
                  "Load ORGAN.03p", "program dump"}),
    [](const ::testing::TestParamInfo<Operation>& i) { return std::string(i.param.what); });

TEST(BanksUndoTarget, NamesTheBankThatChangedAndSurvivesADamagedSnapshot) {
  Session s;
  s.store.SetDefaults();
  s.store.EnsureGmBank();
  BanksUndoTarget target(s);
  const Bytes before = target.Snapshot();
  s.store.ReplaceCombiAt(kBankC, 1, Named(MakeInitCombi(), "CHANGED   "));
  // With both a combination bank and a program bank now changed since `before`, the description
  // names program bank G.
  EXPECT_EQ(target.Describe(before, target.Snapshot()), "Combination Bank C");
  s.store.ReplaceProgramAt(kBankG, 1, Named(MakeInitProgram(), "CHANGED   "));
  EXPECT_EQ(target.Describe(before, target.Snapshot()), "Program Bank G");
  s.store.ReplaceProgramAt(kBankA, 0, Named(MakeInitProgram(), "CHANGED   "));

  // Cut inside the second bank: the first is restored, the rest stays as it is.
  const Bytes cut(before.begin(), before.begin() + 2 + 100 * 172 + 500);
  // Restoring from the cut snapshot puts back only what it still holds completely. Bank A's
  // program returns, and the later changes stay.
  target.Restore(target.Snapshot(), cut);
  EXPECT_NE(RecordName(s.store.ProgramAt(kBankA, 0)), "CHANGED   ");
  EXPECT_EQ(RecordName(s.store.ProgramAt(kBankG, 1)), "CHANGED   ");
  EXPECT_EQ(RecordName(s.store.CombiAt(kBankC, 1)), "CHANGED   ");
}

}  // namespace
}  // namespace tb
