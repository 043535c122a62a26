/*
 * Checks how the device state is saved to and restored from five files in the session folder: the
 * 30890-byte All Data image, two program banks of 17200 bytes and two combination banks of 12800
 * bytes. Restore accepts a file only at its exact length; any other file leaves the defaults in
 * place. SetAsideUnreadableState has to run before a restore, so that the defaults WriteSavedState
 * writes at exit cannot destroy a file of the wrong length. A file named on the command line takes
 * the place of the saved image, and the remembered All Data list is written only when it holds a
 * path.
 */
#include <gtest/gtest.h>

#include "core/sysex_messages.h"
#include "files/file_io.h"
#include "files/saved_state.h"
#include "files/unreadable_state.h"
#include "temp_dir.h"

namespace tb {
namespace {

namespace fs = std::filesystem;

// Fills n bytes from (i * 13 + seed) & 0xFF; each seed gives different bytes, so each file's
// content can be told apart after a round trip.
Bytes Pattern(std::size_t n, unsigned seed) {
  Bytes b(n);
  for (std::size_t i = 0; i < n; ++i) b[i] = static_cast<Byte>((i * 13 + seed) & 0xFF);
  return b;
}

class SavedState : public ::testing::Test {
 protected:
  void SetUp() override { m_dir = MakeTestDir("tb-state-"); }
  void TearDown() override { fs::remove_all(m_dir); }
  fs::path m_dir;
};

TEST_F(SavedState, NoFilesGiveDefaultsAndShutdownWritesEveryFile) {
  Session s(m_dir);
  // An empty argument means no file was named on the command line; with no saved files, nothing is
  // restored and every bank holds init records.
  EXPECT_FALSE(RestoreSavedState(s, ""));
  EXPECT_EQ(s.store.ProgramBank(kBankA), Bank(100, MakeInitProgram()));
  EXPECT_EQ(s.store.CombiBank(kBankD), Bank(100, MakeInitCombi()));
  // An empty result means every file was written; the lengths below are the exact ones that
  // restore accepts.
  EXPECT_TRUE(WriteSavedState(s).empty());
  EXPECT_EQ(fs::file_size(m_dir / "03w.dat"), 30890u);
  for (const char* f : {"03wprg2.dat", "03wprg3.dat"}) EXPECT_EQ(fs::file_size(m_dir / f), 17200u);
  for (const char* f : {"03wcmb2.dat", "03wcmb3.dat"}) EXPECT_EQ(fs::file_size(m_dir / f), 12800u);
  // AllFileList is empty, so no list file is written.
  EXPECT_FALSE(fs::exists(m_dir / "all_lib.ini"));
}

TEST_F(SavedState, ARunWithoutChangesWritesTheSameBytes) {
  const Bytes image = Pattern(30890, 1), programs = Pattern(17200, 2), combis = Pattern(12800, 3);
  ASSERT_FALSE(WriteFileAtomic(m_dir / "03w.dat", image));
  ASSERT_FALSE(WriteFileAtomic(m_dir / "03wprg3.dat", programs));
  ASSERT_FALSE(WriteFileAtomic(m_dir / "03wcmb2.dat", combis));
  Session s(m_dir);
  s.DeviceMode = kModeProgram;
  ASSERT_TRUE(RestoreSavedState(s, ""));
  // The files are written anew from the store, not left as they were.
  for (const char* f : {"03w.dat", "03wprg3.dat", "03wcmb2.dat"}) ASSERT_TRUE(fs::remove(m_dir / f));
  EXPECT_TRUE(WriteSavedState(s).empty());
  // Restore followed by write reproduces the bytes exactly, with the file's content kept as it
  // was.
  EXPECT_EQ(*ReadFileBytes(m_dir / "03w.dat").data, image);
  EXPECT_EQ(*ReadFileBytes(m_dir / "03wprg3.dat").data, programs);
  EXPECT_EQ(*ReadFileBytes(m_dir / "03wcmb2.dat").data, combis);
}

TEST_F(SavedState, FilesOfOtherLengthsAreIgnored) {
  // Lengths one byte short or one byte long count as no file, so the defaults stay.
  ASSERT_FALSE(WriteFileAtomic(m_dir / "03w.dat", Pattern(30889, 1)));
  ASSERT_FALSE(WriteFileAtomic(m_dir / "03wprg2.dat", Pattern(17201, 1)));
  Session s(m_dir);
  EXPECT_FALSE(RestoreSavedState(s, ""));
  EXPECT_EQ(s.store.ProgramBank(kBankC), Bank(100, MakeInitProgram()));
  EXPECT_EQ(s.store.GlobalRecord(), MakeInitGlobal());
  ASSERT_FALSE(WriteFileAtomic(m_dir / "03w.dat", Pattern(30891, 1)));
  EXPECT_FALSE(RestoreSavedState(s, ""));
}

// Saved-state files that cannot be used are kept aside under a free ".bad" name before the restore,
// so that the defaults written at exit do not destroy them.
TEST_F(SavedState, UnreadableFilesAreKeptAsideUnderAFreeBadName) {
  const Bytes shortImage = Pattern(30889, 1), longBank = Pattern(17201, 2), goodCombis = Pattern(12800, 3);
  const Bytes earlierBad = Pattern(5, 4);
  ASSERT_FALSE(WriteFileAtomic(m_dir / "03w.dat", shortImage));
  ASSERT_FALSE(WriteFileAtomic(m_dir / "03wprg3.dat", longBank));
  ASSERT_FALSE(WriteFileAtomic(m_dir / "03wcmb2.dat", goodCombis));
  ASSERT_FALSE(WriteFileAtomic(m_dir / "03wcmb3.dat", Bytes{}));  // empty: unusable too
  ASSERT_FALSE(WriteFileAtomic(m_dir / "03w.dat.bad", earlierBad));
  ASSERT_FALSE(WriteFileAtomic(m_dir / "03w.dat.1.bad", earlierBad));
  fs::create_directories(m_dir / "03wprg2.dat" / "x");  // a folder is left where it is

  // Traced: 03w.dat is short, and its .bad and .1.bad names are taken, so it goes to .2.bad;
  // 03wprg3.dat is long and 03wcmb3.dat is empty, so both go to .bad; 03wcmb2.dat has the right
  // length and stays; the 03wprg2.dat folder is not touched; the results come in that order.
  const auto kept = SetAsideUnreadableState(m_dir);
  ASSERT_EQ(kept.size(), 3u);
  EXPECT_EQ(kept[0].original, m_dir / "03w.dat");
  EXPECT_EQ(kept[0].keptAs, m_dir / "03w.dat.2.bad");
  EXPECT_EQ(kept[1].keptAs, m_dir / "03wprg3.dat.bad");
  EXPECT_EQ(kept[2].keptAs, m_dir / "03wcmb3.dat.bad");
  EXPECT_EQ(*ReadFileBytes(m_dir / "03w.dat.2.bad").data, shortImage);
  EXPECT_EQ(*ReadFileBytes(m_dir / "03wprg3.dat.bad").data, longBank);
  EXPECT_EQ(*ReadFileBytes(m_dir / "03w.dat.bad").data, earlierBad) << "an earlier .bad is never replaced";
  EXPECT_EQ(*ReadFileBytes(m_dir / "03w.dat.1.bad").data, earlierBad);
  EXPECT_FALSE(fs::exists(m_dir / "03w.dat"));
  EXPECT_EQ(*ReadFileBytes(m_dir / "03wcmb2.dat").data, goodCombis) << "a usable file stays";
  EXPECT_TRUE(fs::is_directory(m_dir / "03wprg2.dat"));

  const std::string notice = SetAsideNotice(kept);
  EXPECT_NE(notice.find("03w.dat is kept as 03w.dat.2.bad"), std::string::npos) << notice;
  EXPECT_NE(notice.find("03wprg3.dat is kept as 03wprg3.dat.bad"), std::string::npos) << notice;

  // The restore then goes on with the defaults, and the next start finds nothing to keep.
  Session s(m_dir);
  EXPECT_FALSE(RestoreSavedState(s, ""));
  EXPECT_EQ(s.store.GlobalRecord(), MakeInitGlobal());
  EXPECT_EQ(s.store.ProgramBank(kBankD), Bank(100, MakeInitProgram()));
  // The folder is removed so that WriteSavedState can write 03wprg2.dat there.
  fs::remove_all(m_dir / "03wprg2.dat");
  EXPECT_TRUE(WriteSavedState(s).empty());
  // After the defaults are written, every file has its right length, so nothing needs setting
  // aside.
  EXPECT_TRUE(SetAsideUnreadableState(m_dir).empty());
  EXPECT_TRUE(SetAsideNotice({}).empty());
  EXPECT_EQ(*ReadFileBytes(m_dir / "03w.dat.2.bad").data, shortImage);
}

TEST_F(SavedState, CommandLineFileWinsAndNamesTheLastPathOnlyFor03w) {
  const Bytes state = Pattern(30890, 4), other = Pattern(30890, 5);
  ASSERT_FALSE(WriteFileAtomic(m_dir / "03w.dat", state));
  ASSERT_FALSE(WriteFileAtomic(m_dir / "mine.03W", other));
  ASSERT_FALSE(WriteFileAtomic(m_dir / "mine.bin", other));
  std::vector<std::string> statuses;
  Session s(m_dir);
  s.hooks.SetStatus = [&](int, const std::string& t) { statuses.push_back(t); };
  const std::string quoted = "\"" + (m_dir / "mine.03W").string() + "\"";
  // A quoted path is accepted, and the path actually loaded is returned; its image replaces the
  // saved one, and an extension matching ".03w" in any case makes it the last All Data path.
  ASSERT_EQ(RestoreSavedState(s, quoted), m_dir / "mine.03W");
  EXPECT_EQ(s.store.BuildAllDataImage(), other);
  EXPECT_EQ(s.LastAllDataPath, (m_dir / "mine.03W").string());
  EXPECT_EQ(statuses.back(), " Loaded - " + (m_dir / "mine.03W").string() + " - All Data");

  Session t(m_dir);
  // A file with another extension still loads, but it is not remembered as the last All Data path.
  RestoreSavedState(t, (m_dir / "mine.bin").string());  // unquoted works too
  EXPECT_EQ(t.store.BuildAllDataImage(), other);
  EXPECT_TRUE(t.LastAllDataPath.empty());

  Session u(m_dir);
  // A named file that does not exist leaves the saved 03w.dat state in use.
  RestoreSavedState(u, "\"" + (m_dir / "nothing.03w").string() + "\"");
  EXPECT_EQ(u.store.BuildAllDataImage(), state);
}

TEST_F(SavedState, FileListIsWrittenOnlyWhenItHoldsAPath) {
  Session s(m_dir);
  s.AllFileList = {"/a/one.03w", "/b/two.syx"};
  EXPECT_TRUE(WriteSavedState(s).empty());
  EXPECT_EQ(ReadFileList(m_dir / "all_lib.ini"), s.AllFileList);
  const auto raw = ReadFileBytes(m_dir / "all_lib.ini");
  // Every line, the last one included, ends in "\r\n".
  EXPECT_EQ(std::string(raw.data->begin(), raw.data->end()), "/a/one.03w\r\n/b/two.syx\r\n");
  EXPECT_TRUE(ReadFileList(m_dir / "none.ini").empty());
}

TEST_F(SavedState, UnwritableFolderReportsEveryFile) {
  // The session folder does not exist, so each of the five state files fails to write; the list
  // file is not attempted, because AllFileList is empty.
  Session s(m_dir / "gone");
  const auto errors = WriteSavedState(s);
  EXPECT_EQ(errors.size(), 5u);
}

}  // namespace
}  // namespace tb
