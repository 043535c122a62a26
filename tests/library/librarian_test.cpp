/*
 * Tests Librarian, which keeps a library's entries, pastes from the session's clipboards, saves
 * and loads library files, shows a store bank as a source pane, and sends entries to the output. A
 * fixture gives each test its own data folder, a RecordingOutput that collects sent dumps, and
 * program mode. Fill adds entries and clears the changed flag, so each test starts from an
 * unchanged library. SaveLibraryAs, WriteList and WriteFileAtomic return false on success.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "../files/temp_dir.h"
#include "../midi/recording_output.h"
#include "core/sysex_messages.h"
#include "files/file_io.h"
#include "library/librarian.h"
#include "library/library_lists.h"

namespace tb {
namespace {

// Builds a record of kProgramRecordSize bytes, each set to body, and gives it a name.
Bytes Program(const std::string& name, Byte body = 1) {
  Bytes r(kProgramRecordSize, body);
  SetRecordName(r, name);
  return r;
}

// Cuts trailing blanks from the name. For an all-blank name find_last_not_of gives npos, and npos
// + 1 wraps to 0, so the result is empty.
std::string NameAt(const Library& lib, std::size_t i) {
  const auto n = lib.Name(i);
  std::string s(n.begin(), n.end());
  return s.substr(0, s.find_last_not_of(' ') + 1);
}

std::vector<std::string> Names(const Library& lib) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < lib.Count(); ++i) out.push_back(NameAt(lib, i));
  return out;
}

struct LibrarianTest : ::testing::Test {
  void SetUp() override {
    dir = MakeTestDir("tb-librarian-");
    session.SetDataDir(dir);
    session.SetOutput(&out);
    session.DeviceMode = kModeProgram;
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  // Clearing the changed flag after the appends lets tests detect edits made later.
  void Fill(Librarian& lib, const std::vector<std::string>& names) {
    for (const auto& n : names) lib.Entries().Append(Program(n));
    lib.Entries().SetChanged(false);
  }
  std::filesystem::path dir;
  Session session;
  RecordingOutput out;
};

TEST_F(LibrarianTest, PastingCopiedRowsInsertsThemInOrderBeforeTheCurrentRow) {
  Librarian lib(session, LibraryKind::Program);
  Fill(lib, {"one", "two", "three", "four", "five"});
  // The second argument picks the row that fills the single-entry clipboard: row 2, "three".
  lib.CopyRows(false, 2, {2, 3, 4});
  EXPECT_EQ(RecordName(session.ProgramClipboard), "three     ");
  // Row 2 (position 1) is current: the three go before "two", which stays current.
  const std::size_t current = lib.PasteAddClipboard(1);
  EXPECT_EQ(Names(lib.Entries()),
            (std::vector<std::string>{"one", "three", "four", "five", "two", "three", "four", "five"}));
  // The current row moves down by the three inserted rows: 1 + 3 = 4.
  EXPECT_EQ(current, 4u);
  EXPECT_TRUE(lib.Entries().Changed());

  // A single copy pastes the single-entry clipboard; pasted one after another they keep their order.
  lib.CopyRows(false, 0, {0});
  EXPECT_TRUE(lib.RangeClipboard().empty());
  // Pasting at the end with 8 entries gives 9 entries, and the returned index is 9, one past the
  // pasted row.
  std::size_t at = lib.PasteAddClipboard(lib.Entries().Count());
  EXPECT_EQ(NameAt(lib.Entries(), lib.Entries().Count() - 1), "one");
  EXPECT_EQ(at, lib.Entries().Count());

  lib.DeleteRows({0, 1, 2, 3});
  EXPECT_EQ(Names(lib.Entries()), (std::vector<std::string>{"two", "three", "four", "five", "one"}));
}

TEST_F(LibrarianTest, ClipboardsShorterThanAnEntryPasteNothing) {
  Librarian lib(session, LibraryKind::Combi);
  // 127 bytes is one short of the 128-byte combination record, so nothing is pasted.
  session.CombiClipboard = Bytes(127, 1);
  EXPECT_FALSE(lib.CanPaste());
  EXPECT_EQ(lib.PasteAddClipboard(0), 0u);
  EXPECT_TRUE(lib.Entries().Empty());
  session.CombiClipboard = MakeInitCombi();
  EXPECT_TRUE(lib.CanPaste());
  lib.PasteAddClipboard(0);
  EXPECT_EQ(lib.Entries().Count(), 1u);
}

TEST_F(LibrarianTest, SavingWritesTheEntriesAndReloadsThem) {
  Librarian lib(session, LibraryKind::Program);
  Fill(lib, {"alpha", "beta"});
  lib.Entries().SetChanged(true);
  EXPECT_TRUE(lib.NeedsSaveName());
  const std::string path = (dir / "mine.3PL").string();
  // The 344-byte file holds the two 172-byte records.
  ASSERT_FALSE(lib.SaveLibraryAs(path));
  EXPECT_FALSE(lib.Entries().Changed());
  EXPECT_EQ(lib.Caption(), "Program Library - " + path);
  EXPECT_EQ(lib.Remembered(), std::vector<std::string>{path});
  const ReadResult file = ReadFileBytes(path);
  ASSERT_TRUE(file.data);
  EXPECT_EQ(*file.data, lib.Entries().Data());
  EXPECT_EQ(file.data->size(), 344u);

  Librarian other(session, LibraryKind::Program);
  other.Entries().Append(Program("stale"));
  other.Entries().SetChanged(true);
  // Loading replaces the stale entry and clears the changed flag. Folder then holds the full file
  // path.
  const LoadOutcome loaded = other.LoadFromUser(path);
  EXPECT_TRUE(loaded.loaded);
  EXPECT_TRUE(loaded.message.empty());
  EXPECT_EQ(Names(other.Entries()), (std::vector<std::string>{"alpha", "beta"}));
  EXPECT_FALSE(other.Entries().Changed());
  EXPECT_EQ(other.Folder(), path);
}

TEST_F(LibrarianTest, FailedSaveOrRefusedLoadChangesNothing) {
  Librarian lib(session, LibraryKind::Program);
  Fill(lib, {"keep"});
  lib.Entries().SetChanged(true);
  // An empty name, a bare ".3p", a text file and the combination extension all still need a save
  // name.
  for (const char* name : {"", "a.3p", "lib.txt", "x.3cl"}) {
    lib.Entries().SetFile(name);
    EXPECT_TRUE(lib.NeedsSaveName()) << name;
  }
  lib.Entries().SetFile((dir / "old.3pl").string());
  // The folder is missing, so the save fails. The old file name and the changed flag stay.
  EXPECT_TRUE(lib.SaveLibraryAs((dir / "no-such-folder" / "x.3pl").string()));
  EXPECT_EQ(lib.Entries().File(), (dir / "old.3pl").string());
  EXPECT_TRUE(lib.Entries().Changed());

  const auto shortFile = dir / "short.3pl";
  ASSERT_FALSE(WriteFileAtomic(shortFile, Bytes(100, 1)));
  // 100 bytes makes no whole 172-byte record, so the load is refused and the entries are left
  // alone.
  const LoadOutcome refused = lib.LoadFromUser(shortFile);
  EXPECT_FALSE(refused.loaded);
  EXPECT_EQ(refused.message, "No Programs Loaded!");
  EXPECT_EQ(Names(lib.Entries()), std::vector<std::string>{"keep"});
  EXPECT_TRUE(lib.Entries().Changed());

  // A program bank dump dropped on the library grid is no library: nothing of it is taken.
  Bank bank(kBankSize, Program("dumped"));
  const auto dump = dir / "bank.03b";
  ASSERT_FALSE(WriteFileAtomic(dump, BuildProgramBankDump(0, bank)));
  const LoadOutcome dropped = lib.LoadLibFile(dump);
  EXPECT_FALSE(dropped.loaded);
  EXPECT_EQ(dropped.message, "No Programs Loaded!");
  EXPECT_EQ(Names(lib.Entries()), std::vector<std::string>{"keep"});

  const LoadOutcome missing = lib.LoadLibFile(dir / "gone.3pl");
  EXPECT_FALSE(missing.loaded);
  EXPECT_FALSE(missing.message.empty());
}

TEST_F(LibrarianTest, BanksFillTheSourcePaneAndTheLibrary) {
  Bank bank(100, MakeInitProgram());
  SetRecordName(bank[3], "THIRD");
  session.store.ReplaceProgramBank(kBankC, bank);
  Librarian lib(session, LibraryKind::Program);
  // Only bank C was put in the store, and loading bank G returns false here.
  EXPECT_FALSE(lib.LoadFromBank(kBankG));
  ASSERT_TRUE(lib.LoadFromBank(kBankC));
  EXPECT_EQ(lib.Entries().Count(), 100u);
  EXPECT_EQ(NameAt(lib.Entries(), 3), "THIRD");

  ASSERT_TRUE(lib.ShowSourceBank(kBankA));
  EXPECT_EQ(lib.SourceLabel(), "Programs Bank A:");
  EXPECT_EQ(lib.SourceKind(), kBankA);
  EXPECT_EQ(lib.Source().Count(), 100u);

  // Renaming in the source pane renames bank A in the store.
  EXPECT_TRUE(lib.RenameSourceEntry(5, "Renamed"));
  EXPECT_EQ(RecordName(session.store.ProgramAt(kBankA, 5)), "Renamed   ");
  EXPECT_EQ(NameAt(lib.Source(), 5), "Renamed");
  // With bank C shown, the rename is refused.
  lib.ShowSourceBank(kBankC);
  EXPECT_FALSE(lib.RenameSourceEntry(5, "nope"));

  Librarian fx(session, LibraryKind::Effect);
  // The flag picks combination records (FXC) or program records (FXP). Each entry's text shows the
  // number padded to two digits and the record name.
  ASSERT_TRUE(fx.ShowSourceBank(kBankA, true));
  EXPECT_EQ(fx.SourceLabel(), "Ai2 Effect Combi Bank A:");
  const auto first = fx.Source().Entry(0);
  EXPECT_EQ(std::string(first.begin(), first.begin() + 9), "FXC: 00  ");
  ASSERT_TRUE(fx.ShowSourceBank(kBankC, false));
  EXPECT_EQ(fx.SourceLabel(), "Ai2 Effect Prog Bank C:");
  const auto third = fx.Source().Entry(3);
  EXPECT_EQ(std::string(third.begin(), third.begin() + 19), "FXP: 03  THIRD     ");
}

TEST_F(LibrarianTest, SendingAnEntryMakesItCurrentAndSendsItsDump) {
  Librarian lib(session, LibraryKind::Program);
  const Bytes entry = Program("SENDME", 9);
  int decoded = 0;
  // Each decode must happen while LoadingRecord is set, and exactly one decode is expected.
  session.store.program.Listen([&](const RecordChange&) {
    EXPECT_TRUE(session.LoadingRecord);
    ++decoded;
  });
  lib.SendEntry(entry);
  ASSERT_EQ(out.sent.size(), 1u);
  EXPECT_EQ(out.sent[0], BuildProgramDump(0, entry));
  EXPECT_EQ(session.store.CurrentProgram(), entry);
  EXPECT_EQ(decoded, 1);
}

TEST_F(LibrarianTest, AnEffectEntryReplacesTheEffectsOfTheRecordOfTheMode) {
  Librarian fx(session, LibraryKind::Effect);
  Bytes entry(kEffectClipEntrySize, ' ');
  // The entry is 80 bytes of text followed by the effect block. Filling that block with 1, 2, 3…
  // lets its placement in the combination record be checked.
  for (std::size_t i = 0; i < kEffectBlockSize; ++i) entry[80 + i] = static_cast<Byte>(i + 1);
  entry[80 + 8] = 0x30;  // placement 3 shows as SERIAL
  const EffectEntryNames names = NamesOfEffectEntry(entry);
  EXPECT_EQ(names.placement, "SERIAL");

  session.DeviceMode = kModeCombi;
  Bytes combi = MakeInitCombi();
  SetRecordName(combi, "MYCOMBI");
  session.store.combination.Replace(combi);  // the combination edit buffer's record
  fx.SendEntry(entry);
  const Bytes& current = session.store.CurrentCombi();
  EXPECT_EQ(RecordName(current), "MYCOMBI   ");
  // In combination mode the block goes into bytes 11 to 40 of the current combination. The name
  // and every byte from 40 on stay as they were.
  EXPECT_TRUE(std::equal(current.begin() + 11, current.begin() + 40, entry.begin() + 80));
  EXPECT_TRUE(std::equal(current.begin() + 40, current.end(), combi.begin() + 40));
  ASSERT_EQ(out.sent.size(), 1u);
  EXPECT_EQ(out.sent[0], BuildCombiDump(0, current));

  session.DeviceMode = kModeMulti;
  fx.SendEntry(entry);
  // In multi mode the multi record becomes the entry's block itself.
  EXPECT_EQ(session.store.MultiRecord(), Bytes(entry.begin() + 80, entry.end()));
  EXPECT_EQ(out.sent.back(), BuildMultiDump(0, session.store.MultiRecord()));
}

TEST_F(LibrarianTest, ListFilesKeepTheFolderOrTheWholeList) {
  {
    std::ofstream f(dir / "pr_lib.ini", std::ios::binary);
    // The first line is the folder. The blank line, the 5000-character line and the line with a
    // control byte are all dropped.
    f << "/music/libs\r\n\r\n" << std::string(5000, 'x') << "\nbad\x01line\n/second\n";
  }
  Librarian lib(session, LibraryKind::Program);
  EXPECT_EQ(lib.ReadList(), "/music/libs");
  EXPECT_EQ(lib.Remembered(), (std::vector<std::string>{"/music/libs", "/second"}));
  ASSERT_FALSE(lib.WriteList("/now/here"));
  // A program list file holds just the one path, ended by CR LF.
  EXPECT_EQ(*ReadFileBytes(dir / "pr_lib.ini").data, Bytes({'/', 'n', 'o', 'w', '/', 'h', 'e', 'r', 'e', '\r', '\n'}));

  Librarian fx(session, LibraryKind::Effect);
  EXPECT_EQ(fx.ReadList(), "");  // no file: an empty list
  AddRemembered(fx.Remembered(), "/a.kfx");
  AddRemembered(fx.Remembered(), "/b.kfx");
  AddRemembered(fx.Remembered(), "/a.kfx");
  // The effect list file is written from the remembered list, not from the argument. After a, b, a
  // it holds each path once.
  ASSERT_FALSE(fx.WriteList("ignored"));
  const Bytes written = *ReadFileBytes(dir / "fx_lib.ini").data;
  EXPECT_EQ(std::string(written.begin(), written.end()), "/b.kfx\r\n/a.kfx\r\n");
}

TEST(LibraryLists, AbsurdFilesAreLimited) {
  std::string text;
  for (int i = 0; i < 1000; ++i) text += "/path/" + std::to_string(i) + "\n";
  const auto list = ParseListFile(text);
  // At most kMaxListEntries lines are kept, the first ones.
  EXPECT_EQ(list.size(), kMaxListEntries);
  EXPECT_EQ(list.front(), "/path/0");
  EXPECT_TRUE(ParseListFile(std::string("\0\0\0", 3)).empty());
  std::vector<std::string> full(kMaxListEntries, "x");
  // A full list stays at the limit, with the new path at the front.
  AddRemembered(full, "new");
  EXPECT_EQ(full.size(), kMaxListEntries);
  EXPECT_EQ(full.front(), "new");
}

}  // namespace
}  // namespace tb
