/*
 * Saves and loads the device's files through a Session in a fresh temporary folder: all-data
 * images in raw and dump form, program banks, drum kits, single records and raw dump streams. The
 * fixture points the session's data folder at that folder and catches the status text and
 * bank-select hooks, so tests can check what a load reported. Files of the wrong length or
 * function must leave the stores unchanged. Saves return an error value that is empty on success,
 * which is why success is checked with ASSERT_FALSE.
 */
#include <gtest/gtest.h>

#include "core/sysex_messages.h"
#include "files/device_files.h"
#include "files/file_io.h"
#include "temp_dir.h"

namespace tb {
namespace {

namespace fs = std::filesystem;

Bytes Pattern(std::size_t n, unsigned seed) {
  Bytes b(n);
  // Byte i is (i·29 + seed) mod 256; with seed 1, bytes 0, 1 and 2 are 1, 30 and 59. Each seed
  // gives a different record, so mixed-up records would be noticed.
  for (std::size_t i = 0; i < n; ++i) b[i] = static_cast<Byte>((i * 29 + seed) & 0xFF);
  return b;
}

class DeviceFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    m_dir = MakeTestDir("tb-devfiles-");
    s.SetDataDir(m_dir);
    s.DeviceMode = kModeProgram;
    s.hooks.SetStatus = [this](int, const std::string& t) { m_status = t; };
    s.hooks.BankclickNull = [this](int bank) { m_bankclick = bank; };
  }
  void TearDown() override { fs::remove_all(m_dir); }
  fs::path Write(const std::string& name, const Bytes& b) {
    // WriteFileAtomic returns a failure value, so false means the file was written.
    EXPECT_FALSE(WriteFileAtomic(m_dir / name, b));
    return m_dir / name;
  }

  fs::path m_dir;
  Session s;
  std::string m_status;
  int m_bankclick = -1;
};

TEST_F(DeviceFiles, AllDataSavedEitherWayLoadsBackToTheSameStores) {
  s.store.SplitAllDataImage(Pattern(30890, 1));
  const Bytes image = s.store.BuildAllDataImage();
  // The dump header carries the global channel: 0x30 + 6 gives the 0x36 checked below.
  s.GlobalChannel = 6;
  ASSERT_FALSE(SaveAllDataFile(s, m_dir / "x.03W"));
  ASSERT_FALSE(SaveAllDataFile(s, m_dir / "x.syx"));
  // The .syx save comes after the .03W save, yet the remembered path stays the .03W one.
  EXPECT_EQ(s.LastAllDataPath, (m_dir / "x.03W").string());
  EXPECT_EQ(fs::file_size(m_dir / "x.03W"), 30890u);
  const Bytes dump = *ReadFileBytes(m_dir / "x.syx").data;
  ASSERT_EQ(dump.size(), 35310u);
  EXPECT_EQ(Bytes(dump.begin(), dump.begin() + 6), (Bytes{0xF0, 0x42, 0x36, 0x30, 0x50, 0x00}));
  for (const char* name : {"x.03W", "x.syx"}) {
    // A fresh session per format proves the file alone restores the stores, and that each load
    // selects bank A.
    Session t;
    t.hooks.BankclickNull = [this](int bank) { m_bankclick = bank; };
    m_bankclick = -1;
    EXPECT_EQ(LoadDeviceFile(t, m_dir / name), LoadResult::AllData);
    EXPECT_EQ(t.store.BuildAllDataImage(), image) << name;
    EXPECT_EQ(m_bankclick, kBankA);
  }
}

TEST_F(DeviceFiles, ProgramBankSavedFromBankCLoadsIntoBankA) {
  Bank bank;
  for (unsigned i = 0; i < 100; ++i) bank.push_back(Pattern(172, i));
  s.store.ReplaceProgramBank(kBankC, bank);
  s.CurrentProgramBank = kBankC;
  // The bank is saved from bank C, but the load fills bank A. The status text gives the path and
  // the kind of file loaded.
  ASSERT_FALSE(SaveBankFile(s, m_dir / "b.03b"));
  EXPECT_EQ(LoadDeviceFile(s, m_dir / "b.03b"), LoadResult::ProgramBank);
  EXPECT_EQ(s.store.ProgramBank(kBankA), bank);
  EXPECT_EQ(m_status, " Loaded - " + (m_dir / "b.03b").string() + " - Program Bank");
}

TEST_F(DeviceFiles, FilesOfOtherLengthsOrFunctionsChangeNothing) {
  const Bytes before = s.store.BuildAllDataImage();
  Bytes wrongFunction = BuildCombiBankDump(0, s.store.CombiBank(kBankA));
  wrongFunction[4] = fn::kProgramBankDump;
  // Empty, one byte short, an all-data dump length without a dump header, another odd length, and
  // a combination dump relabelled as a program bank dump are all ignored.
  for (const Bytes& b : {Bytes{}, Pattern(30889, 1), Pattern(35310, 1), Pattern(19665, 2), wrongFunction}) {
    const auto path = Write("f.bin", b);
    EXPECT_EQ(LoadDeviceFile(s, path), LoadResult::Ignored);
  }
  EXPECT_EQ(LoadDeviceFile(s, m_dir / "missing"), LoadResult::Unreadable);
  // A missing path and a folder both count as unreadable rather than ignored.
  EXPECT_EQ(LoadDeviceFile(s, m_dir), LoadResult::Unreadable);
  EXPECT_EQ(s.store.BuildAllDataImage(), before);
}

TEST_F(DeviceFiles, DrumKitFilesReplaceOneKitOrBoth) {
  Bytes kit(420);
  for (std::size_t i = 0; i < kit.size(); ++i) kit[i] = static_cast<Byte>(i % 200 + 1);
  // 420 bytes make 60 seven-byte entries. Loaded at entry 60 they fill entries 60 to 119, and
  // entry 0 stays zero.
  ASSERT_TRUE(LoadDrumKitsFile(s, Write("k.drk", kit), 60));
  EXPECT_EQ(s.store.DrumKitEntry(0), Bytes(7, 0));
  EXPECT_EQ(s.store.DrumKitEntry(60), Bytes(kit.begin(), kit.begin() + 7));
  EXPECT_EQ(s.store.DrumKitEntry(119), Bytes(kit.end() - 7, kit.end()));

  fs::path written;
  // The extension is added to a name given without one.
  ASSERT_FALSE(SaveDrumKitsFile(s, m_dir / "saved", 60, &written));
  EXPECT_EQ(written, m_dir / "saved.drk");
  EXPECT_EQ(*ReadFileBytes(written).data, kit);
  ASSERT_FALSE(SaveDrumKitsFile(s, m_dir / "all.03D", 0));
  Session t;
  ASSERT_TRUE(LoadDrumKitsFile(t, m_dir / "all.03D", 0));
  EXPECT_EQ(t.store.DrumKitRecord(), s.store.DrumKitRecord());
  // 421 bytes is not a whole number of entries, so the load is refused.
  EXPECT_FALSE(LoadDrumKitsFile(t, Write("bad.drk", Bytes(421, 0)), 0));
}

TEST_F(DeviceFiles, SingleRecordSaveNeedsTheMessageOfItsKind) {
  Bytes program = BuildProgramDump(0, MakeInitProgram());
  EXPECT_FALSE(SaveSingleRecordFile(m_dir / "p.03p", program));
  // Once the function byte at index 4 no longer names a program dump, the save is refused with the
  // message shown, and no file is created.
  program[4] = 0x49;
  EXPECT_EQ(SaveSingleRecordFile(m_dir / "q.03p", program), "Program not loaded!");
  Bytes combi = BuildCombiDump(0, MakeInitCombi());
  combi[4] = 0x40;
  EXPECT_EQ(SaveSingleRecordFile(m_dir / "q.03c", combi), "Combination not loaded!");
  EXPECT_FALSE(fs::exists(m_dir / "q.03p"));
  // Slashes in a proposed name become underscores, so the file stays in the given folder.
  EXPECT_EQ(ProposedFilePath(m_dir, "../Evil/Name", "03p"), m_dir / ".._Evil_Name.03p");
}

TEST_F(DeviceFiles, RawLoaderCutsIntoPiecesAndRefusesOtherStreams) {
  Bytes stream(12000, 0x10);
  stream.front() = 0xF0;
  stream.back() = 0xF7;
  // A 12000-byte stream splits into 5000, 5000 and 2000 bytes.
  const auto pieces = RawDumpPieces(stream);
  ASSERT_EQ(pieces.size(), 3u);
  EXPECT_EQ(pieces[0].size(), 5000u);
  EXPECT_EQ(pieces[2].size(), 2000u);
  // A byte after the closing F7 makes the whole stream refused.
  stream.push_back(0x00);
  EXPECT_TRUE(RawDumpPieces(stream).empty());
  EXPECT_TRUE(RawDumpPieces(Bytes{0xF0, 0xF7}).empty());
  EXPECT_EQ(RawDumpPieces(Bytes{0xF0, 0x01, 0xF7}).size(), 1u);
}

TEST_F(DeviceFiles, AcceptedLengthsDecideWhatIsRead) {
  const auto path = Write("p.03p", Bytes(203, 1));
  EXPECT_TRUE(ReadAcceptedFile(path, {203, 153}));
  EXPECT_FALSE(ReadAcceptedFile(path, {153}));
  // An empty length list accepts a file of any length. A missing file is refused in every case.
  EXPECT_TRUE(ReadAcceptedFile(path, {}));
  EXPECT_FALSE(ReadAcceptedFile(m_dir / "none", {}));
}

}  // namespace
}  // namespace tb
