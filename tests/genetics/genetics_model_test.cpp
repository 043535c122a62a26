// The breeding window's model: parent lists, breeding with messages and progress, auditioning,
// the kids' and Top Offspring's commands.
#include <filesystem>
#include <fstream>

#include "core/sysex_messages.h"
#include "genetics/genetics_model.h"
#include "genetics_fixtures.h"

namespace tb {
namespace {

// Keeps everything the model shows, so the tests can read back lists, messages, progress and
// focus.
class RecordingView : public GeneticsView {
 public:
  // List 0 is the mothers, list 1 the fathers.
  void ShowParentLines(int list, const std::vector<std::string>& l) override { parents[static_cast<std::size_t>(list)] = l; }
  void ShowKidLines(const std::vector<std::string>& l) override { kids = l; }
  void ShowTopLines(const std::vector<std::string>& l) override { top = l; }
  // Every value is kept in order. Only the latest maximum is kept.
  void ShowProgress(int maximum, int value) override {
    progressMax = maximum;
    progress.push_back(value);
  }
  void ShowMessage(const std::string& text) override { messages.push_back(text); }
  void HideInfo() override { infoHidden = true; }
  void FocusKids() override { kidsFocused = true; }

  std::array<std::vector<std::string>, 2> parents;
  std::vector<std::string> kids, top, messages;
  std::vector<int> progress;
  int progressMax = 0;
  bool infoHidden = false, kidsFocused = false;
};

// Keeps each MIDI message the model sends, in order.
class Recorder : public MidiOutput {
 public:
  void send(const Bytes& m) override { sent.push_back(m); }
  std::vector<Bytes> sent;
};

class GeneticsModelTest : public ::testing::Test {
 protected:
  // session is declared before model, so it is built before the model takes it. The fixture fills
  // bank A with 100 programs named "PROG 0" to "PROG 99".
  GeneticsModelTest() : model(session) {
    session.DeviceMode = kModeProgram;
    Bank bank;
    for (int i = 0; i < 100; ++i) bank.push_back(InRangeProgram(i, "PROG " + std::to_string(i)));
    session.store.ReplaceProgramBank(kBankA, bank);
    session.SetOutput(&output);
    // Counts changes to the current program, which is how an audition loading a program into the
    // editor shows up.
    session.store.program.Listen([this](const RecordChange&) { ++decoded; });
    model.SetView(&view);
  }
  void PickParents() {
    ASSERT_TRUE(model.InsertBank(kMotherList, kBankA));
    ASSERT_TRUE(model.InsertBank(kFatherList, kBankA));
    model.ParentClicked(kMotherList, 1);
    model.ParentClicked(kFatherList, 2);
  }

  Session session;
  Recorder output;
  RecordingView view;
  GeneticsModel model;
  int decoded = 0;
};

TEST_F(GeneticsModelTest, ParentListsShowTheBankAndAnEmptyBankChangesNothing) {
  ASSERT_TRUE(model.InsertBank(kMotherList, kBankA));
  ASSERT_EQ(view.parents[0].size(), 100u);
  // Position padded to two digits, two blanks, then the 10-character name.
  EXPECT_EQ(view.parents[0][7], "07  PROG 7    ");
  session.store.ReplaceProgramBank(kBankC, {});
  // An empty bank is refused and leaves the mother list as it was.
  EXPECT_FALSE(model.InsertBank(kMotherList, kBankC));
  EXPECT_EQ(model.Parents(kMotherList).size(), 100u);
  // The mother list is copied into the kids unchanged.
  model.TransferToKids(kMotherList);
  EXPECT_EQ(model.Mutants(), session.store.ProgramBank(kBankA));
  EXPECT_EQ(view.kids[99], "99  PROG 99   ");
}

TEST_F(GeneticsModelTest, BreedingWithoutParentsShowsWhyAndBreedsNothing) {
  // With both lists empty the first message appears. After the lists are filled but no line is
  // picked, the second appears. Neither call breeds or shows progress.
  EXPECT_FALSE(model.Breed(BreedOp::Mix));
  ASSERT_TRUE(model.InsertBank(kMotherList, kBankA));
  ASSERT_TRUE(model.InsertBank(kFatherList, kBankA));
  EXPECT_FALSE(model.Breed(BreedOp::Mix));
  EXPECT_EQ(view.messages, (std::vector<std::string>{"No Data, Click Right mouse on mommy and daddy to insert",
                                                     "Please select Parent 1 and 2!"}));
  EXPECT_TRUE(model.Mutants().empty());
  EXPECT_TRUE(view.progress.empty());
}

TEST_F(GeneticsModelTest, BreedingFillsKidsWithProgressAndFocus) {
  PickParents();
  ASSERT_TRUE(model.Breed(BreedOp::Morph));
  ASSERT_EQ(model.Mutants().size(), 100u);
  ASSERT_EQ(view.kids.size(), 100u);
  EXPECT_EQ(view.kids[0], "00  PROG 1    ");  // kid 0 of a morph is the mother
  EXPECT_EQ(view.progressMax, 100);
  EXPECT_EQ(view.progress.front(), 0);
  // Progress runs 0, …, 99 and is then reset to 0 once the litter is done.
  EXPECT_EQ(view.progress[view.progress.size() - 2], 99);
  EXPECT_EQ(view.progress.back(), 0);
  EXPECT_TRUE(view.kidsFocused);
  EXPECT_TRUE(view.infoHidden);  // a parent was clicked
}

TEST_F(GeneticsModelTest, AuditionSendsWithAutoDumpAndLoadsWithAutoEdit) {
  int activated = 0;
  model.SetEditorActivation([&] { ++activated; });
  PickParents();  // Auto Edit is on, Auto Dump off
  EXPECT_TRUE(output.sent.empty());
  EXPECT_EQ(decoded, 2);
  EXPECT_EQ(activated, 2);
  EXPECT_EQ(session.store.CurrentProgram(), session.store.ProgramAt(kBankA, 2));

  model.SetAutoEdit(false);
  model.SetAutoDump(true);
  session.GlobalChannel = 3;
  model.Breed(BreedOp::Copies);
  model.KidClicked(4);
  ASSERT_EQ(output.sent.size(), 1u);
  // With Auto Dump on, a kid click sends the kid as a program dump on the global channel, 3 here.
  // The test also pins byte 2 of that message at 0x33.
  EXPECT_EQ(output.sent[0], BuildProgramDump(3, model.Mutants()[4]));
  EXPECT_EQ(output.sent[0][2], 0x33);
  // With Auto Edit off, the click loads nothing into the store.
  EXPECT_EQ(decoded, 2);
  model.KidClicked(100);  // no such kid
  EXPECT_EQ(output.sent.size(), 1u);
}

TEST_F(GeneticsModelTest, MovingKidsToBankANeedsExactlyAHundred) {
  int refreshed = 0;
  session.hooks.RefreshProgramList = [&] { ++refreshed; };
  model.SetMutants(std::vector<Bytes>(99, InRangeProgram(1, "KID")));
  const Bank before = session.store.ProgramBank(kBankA);
  // 99 kids are refused and bank A is left untouched.
  EXPECT_FALSE(model.MoveAllKidsToBankA());
  EXPECT_EQ(session.store.ProgramBank(kBankA), before);
  PickParents();
  model.Breed(BreedOp::Generate);
  ASSERT_TRUE(model.MoveAllKidsToBankA());
  EXPECT_EQ(session.store.ProgramBank(kBankA), model.Mutants());
  // The move calls the program-list refresh hook once and sends nothing over MIDI.
  EXPECT_EQ(refreshed, 1);
  EXPECT_TRUE(output.sent.empty());
}

TEST_F(GeneticsModelTest, TopOffspringCollectsRenamesCopiesAndSaves) {
  PickParents();
  model.Breed(BreedOp::Mix);
  model.AddKidToTop(7);
  model.AddKidToTop(3);
  // A kid index past the litter adds nothing.
  model.AddKidToTop(500);  // ignored
  ASSERT_EQ(session.TopOffspringList.size(), 2u);
  // Entries are appended in the order added, so kid 3 is entry 1.
  EXPECT_EQ(session.TopOffspringList[1], model.Mutants()[3]);
  EXPECT_EQ(view.top[1].substr(0, 4), "01  ");

  // Renaming a Top Offspring entry changes only that copy, never the kid it came from.
  model.RenameTyped(RenameMode::Best, 1, "Keeper");
  EXPECT_EQ(view.top[1], "01  Keeper    ");
  EXPECT_EQ(model.RenameStart(RenameMode::Best, 1), "Keeper");
  EXPECT_NE(RecordName(model.Mutants()[3]), "Keeper    ");  // the kid keeps its name
  model.RenameTyped(RenameMode::Kid, 0, "First");
  EXPECT_EQ(view.kids[0], "00  First     ");
  model.RenameAllKids("PAD");
  // Rename All puts the kid's two-digit position at the end of each 10-character name.
  EXPECT_EQ(view.kids[0], "00  PAD     00");
  EXPECT_EQ(view.kids[99], "99  PAD     99");

  model.CopyTop(1);
  EXPECT_EQ(RecordName(session.ProgramClipboard), "Keeper    ");
  model.CopyKid(2);
  EXPECT_EQ(session.ProgramClipboard, model.Mutants()[2]);

  const auto path = std::filesystem::temp_directory_path() / "genetics_model_test.3pl";
  // An empty result means the save worked. The file holds the entries back to back, 172 bytes
  // each, so entry 1 starts at byte 172.
  ASSERT_FALSE(model.SaveTopOffspring(path).has_value());
  std::ifstream in(path, std::ios::binary);
  const Bytes saved((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::filesystem::remove(path);
  ASSERT_EQ(saved.size(), 2 * kProgramRecordSize);
  EXPECT_TRUE(std::equal(saved.begin() + 172, saved.end(), session.TopOffspringList[1].begin()));

  model.ClearTop();
  EXPECT_TRUE(session.TopOffspringList.empty());
  EXPECT_TRUE(view.top.empty());
}

TEST_F(GeneticsModelTest, ByteElevenStaysExcludedWhateverItsMarkSays) {
  EXPECT_TRUE(model.ExclusionMark(11));
  model.SetExclusionMark(11, false);
  EXPECT_FALSE(model.ExclusionMark(11));
  PickParents();
  model.Breed(BreedOp::Generate);
  for (const Bytes& kid : model.Mutants()) ASSERT_EQ(kid[11], model.Parents(kMotherList)[1][11]);
}

}  // namespace
}  // namespace tb
