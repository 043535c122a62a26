/*
 * Tests the main window's commands on a Session with a recording output and no window: selecting,
 * editing, copying, pasting, renaming, renewing banks and loading single-record files. Each test
 * starts from InitStartupRecords and the store's defaults. Results are checked by the session's
 * fields, the store's records and the messages sent. The helpers split the sent messages into
 * SysEx function bytes and plain channel messages.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/main_commands.h"
#include "core/sysex_messages.h"
#include "midi/recording_output.h"

namespace tb {
namespace {

namespace fs = std::filesystem;

class MainCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    s.SetOutput(&out);
    InitStartupRecords(s);
    s.store.SetDefaults();
  }
  // The function bytes of the SysEx messages sent, and the channel messages as they are.
  std::vector<int> Functions() const {
    // Byte 4 of each SysEx message is taken as its function; messages of four bytes or fewer are
    // skipped.
    std::vector<int> f;
    for (const Bytes& m : out.sent)
      if (m.size() > 4 && m[0] == 0xF0) f.push_back(m[4]);
    return f;
  }
  std::vector<Bytes> ChannelMessages() const {
    // Every message that does not start with F0, in the order sent; empty messages are left out.
    std::vector<Bytes> c;
    for (const Bytes& m : out.sent)
      if (!m.empty() && m[0] != 0xF0) c.push_back(m);
    return c;
  }

  Session s;
  RecordingOutput out;
};

TEST_F(MainCommands, SelectingAProgramSendsModeBankProgramAndRequest) {
  s.GlobalChannel = 2;
  s.CurrentProgramBank = kBankG;
  const auto label = SelectProgram(s, 128, "129 GM Kit");
  ASSERT_TRUE(label);
  EXPECT_EQ(*label, "G: 129");
  EXPECT_EQ(s.CurrentProgramNumber, 128);
  EXPECT_TRUE(s.EditorStale[0]);
  EXPECT_EQ(Functions(), (std::vector<int>{fn::kModeChange, fn::kRequestProgram}));
  // Four messages in all: the mode change, the bank select, the program change and the program
  // request.
  ASSERT_EQ(out.sent.size(), 4u);
  EXPECT_EQ(out.sent[0][5], 2);  // program mode
  // Line 128 of bank G is program change 127.
  EXPECT_EQ(ChannelMessages(), (std::vector<Bytes>{{0xB2, 32, 1}, {0xC2, 127}}));
}

TEST_F(MainCommands, SelectionDoesNothingWhileLoadingOrWithoutALine) {
  {
    LoadingGuard loading(s);
    // While a LoadingGuard lives, both selections return no label; row -1 outside it does the
    // same, and nothing is sent in either case.
    EXPECT_FALSE(SelectProgram(s, 3, "03  X"));
    EXPECT_FALSE(SelectCombi(s, 3, "03  X"));
  }
  EXPECT_FALSE(SelectProgram(s, -1, ""));
  EXPECT_TRUE(out.sent.empty());
  EXPECT_EQ(s.CurrentProgramNumber, 0);
}

TEST_F(MainCommands, OfflineSelectionLoadsTheBankRecordAndSendsOnlyTheChannelMessages) {
  // Off-line, the combination is read from bank C slot 5 instead of being requested, so the mode
  // change is the only SysEx message sent.
  s.EditOffline = true;
  s.DeviceMode = kModeCombi;
  Bytes combi = MakeInitCombi();
  SetRecordName(combi, "Strings 5");
  s.store.ReplaceCombiAt(kBankC, 5, combi);
  s.CurrentCombiBank = kBankC;
  const auto label = SelectCombi(s, 5, "05  Strings 5 ");
  ASSERT_TRUE(label);
  EXPECT_EQ(*label, "C: 05");
  EXPECT_EQ(s.store.CurrentCombi(), combi);
  EXPECT_EQ(s.store.combination.Name(), "Strings 5 ");
  EXPECT_EQ(Functions(), (std::vector<int>{fn::kModeChange}));  // no request
}

TEST_F(MainCommands, CopyThenPasteSendsTheClipboardAndMakesItCurrent) {
  EXPECT_FALSE(PasteClipboard(s));  // empty clipboard: nothing
  EXPECT_TRUE(out.sent.empty());

  Bytes program = MakeInitProgram();
  // One byte is changed so that the clipboard later holds a record that differs from the init
  // program.
  program[50] = 77;
  s.store.SetCurrentProgram(program);
  s.store.program.EditName(FitName("Copied"), nullptr);
  CopyCurrent(s);
  // The clipboard is a whole program record, and it carries the name typed through EditName.
  ASSERT_EQ(s.ProgramClipboard.size(), kProgramRecordSize);
  EXPECT_EQ(RecordName(s.ProgramClipboard), "Copied    ");

  s.store.SetCurrentProgram(MakeInitProgram());
  // Paste makes the clipboard current, sends it as one program dump on channel 0, and marks the
  // program editor stale.
  EXPECT_TRUE(PasteClipboard(s));
  EXPECT_EQ(s.store.CurrentProgram(), s.ProgramClipboard);
  ASSERT_EQ(out.sent.size(), 1u);
  EXPECT_EQ(out.sent[0], BuildProgramDump(0, s.ProgramClipboard));
  EXPECT_TRUE(s.EditorStale[0]);
}

TEST_F(MainCommands, NewCombinationIsSentWithItsOwnName) {
  s.DeviceMode = kModeCombi;
  NameBoxTyped(s, "");  // a mode switch leaves a blank name
  // The dump sent is the plain init combination with its own name, not the blank name left in the
  // box.
  EXPECT_TRUE(NewRecord(s));
  EXPECT_EQ(s.store.CurrentCombi(), MakeInitCombi());
  ASSERT_EQ(out.sent.size(), 1u);
  EXPECT_EQ(out.sent[0], BuildCombiDump(0, MakeInitCombi()));
}

TEST_F(MainCommands, EditTakesTheSelectedBankRecordIntoTheEditBuffer) {
  Bytes program = MakeInitProgram();
  SetRecordName(program, "Slot 42");
  s.store.ReplaceProgramAt(kBankD, 42, program);
  s.CurrentProgramBank = kBankD;
  s.CurrentProgramNumber = 42;
  EXPECT_TRUE(EditFromBank(s));
  EXPECT_EQ(s.store.CurrentProgram(), program);
  ASSERT_EQ(out.sent.size(), 1u);
  EXPECT_EQ(out.sent[0], BuildProgramDump(0, program));

  s.CurrentProgramNumber = 100;  // past the end of a 100-record bank
  EXPECT_FALSE(EditFromBank(s));
  // Drum kit mode has no bank to take a record from. EditFromBank fails, and the count of messages
  // stays at the one earlier dump.
  s.DeviceMode = kModeDrumKit;
  EXPECT_FALSE(EditFromBank(s));
  EXPECT_EQ(out.sent.size(), 1u);
}

TEST_F(MainCommands, NameBoxFitsTheNameIntoTheCurrentRecord) {
  NameBoxTyped(s, "AB");
  EXPECT_EQ(s.store.program.Name(), "AB        ");
  EXPECT_EQ(RecordName(s.store.CurrentProgram()), "AB        ");
  s.DeviceMode = kModeCombi;
  // A 17-character name is cut to the 10 characters a record name holds. The combination keeps its
  // record size, and the program's name typed earlier stays.
  NameBoxTyped(s, "A name of sixteen");
  EXPECT_EQ(s.store.combination.Name(), "A name of ");
  EXPECT_EQ(s.store.CurrentCombi().size(), kCombiRecordSize);
  EXPECT_EQ(RecordName(s.store.CurrentProgram()), "AB        ");
}

TEST_F(MainCommands, NewBankRenewsOnlyTheShownBankOfTheMode) {
  Bytes p = MakeInitProgram();
  SetRecordName(p, "Keep me");
  s.store.ReplaceProgramAt(kBankA, 0, p);
  s.CurrentProgramBank = kBankD;
  s.store.ReplaceProgramAt(kBankD, 0, p);
  // NewBank returns the mode whose shown bank it renewed. Bank A keeps its named program while
  // bank D slot 0 returns to the init program.
  EXPECT_EQ(NewBank(s), kModeProgram);
  EXPECT_EQ(s.store.ProgramAt(kBankD, 0), MakeInitProgram());
  EXPECT_EQ(s.store.ProgramAt(kBankA, 0), p);
  s.DeviceMode = kModeCombi;
  s.CurrentCombiBank = kBankC;
  Bytes c = MakeInitCombi();
  SetRecordName(c, "Changed");
  s.store.ReplaceCombiAt(kBankC, 0, c);
  EXPECT_EQ(NewBank(s), kModeCombi);
  EXPECT_EQ(s.store.CombiAt(kBankC, 0), MakeInitCombi());
  s.DeviceMode = kModeMulti;
  // Multi mode shows no bank, so NewBank returns -1.
  EXPECT_EQ(NewBank(s), -1);
}

TEST_F(MainCommands, SingleRecordFilesLoadOnlyWhenTheyAreWholeModuleDumps) {
  const fs::path dir = fs::temp_directory_path() / "tb_app_single_test";
  fs::create_directories(dir);
  auto write = [&](const char* name, const Bytes& bytes) {
    std::ofstream(dir / name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                      static_cast<std::streamsize>(bytes.size()));
    return dir / name;
  };
  Bytes program = MakeInitProgram();
  SetRecordName(program, "From File");
  Bytes dump = BuildProgramDump(5, program);  // written on another channel
  Bytes longer = dump;
  longer.push_back(0xF7);
  Bytes foreign = dump;
  foreign[1] = 0x41;  // another maker

  // A dump with one extra F7, a dump with another maker byte, and a missing file are each refused.
  // None of them sends anything or changes the current program.
  EXPECT_FALSE(LoadSingleRecordFile(s, write("long.03p", longer)));
  EXPECT_FALSE(LoadSingleRecordFile(s, write("foreign.03p", foreign)));
  EXPECT_FALSE(LoadSingleRecordFile(s, dir / "missing.03p"));
  EXPECT_TRUE(out.sent.empty());
  EXPECT_EQ(s.store.CurrentProgram(), MakeInitProgram());

  // The whole dump written on channel 5 loads and is sent again on channel 0.
  EXPECT_TRUE(LoadSingleRecordFile(s, write("good.03p", dump)));
  EXPECT_EQ(RecordName(s.store.CurrentProgram()), "From File ");
  ASSERT_EQ(out.sent.size(), 1u);
  EXPECT_EQ(out.sent[0], BuildProgramDump(0, program));  // sent on our channel
  fs::remove_all(dir);
}

}  // namespace
}  // namespace tb
