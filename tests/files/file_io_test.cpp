/*
 * Covers the file helpers: atomic writes that go through a temporary file and a rename, removal of
 * stale temporary files, reads with typed errors and a size limit, and turning outside names into
 * safe file names. WriteFileAtomic returns a failure value that is false on success. Each test
 * works in its own temporary folder and removes it at the end.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "files/file_io.h"
#include "temp_dir.h"

namespace tb {
namespace {

namespace fs = std::filesystem;

TEST(FileIo, AtomicWriteReplacesWholeAndLeavesNoTemporaryFile) {
  const fs::path dir = MakeTestDir("tb-io-");
  const fs::path file = dir / "a.dat";
  ASSERT_FALSE(WriteFileAtomic(file, Bytes(100, 1)));
  ASSERT_FALSE(WriteFileAtomic(file, Bytes(5, 2)));
  EXPECT_EQ(*ReadFileBytes(file).data, Bytes(5, 2));
  // Only the target is left, so the temporary file used for the write is gone.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
  fs::remove_all(dir);
}

TEST(FileIo, StaleTemporaryFilesOfOurNamingGoAndNothingElse) {
  const fs::path dir = MakeTestDir("tb-io-");
  const auto old = fs::file_time_type::clock::now() - std::chrono::hours(1);
  struct Case {
    const char* name;
    bool old;
    bool removed;
  };
  const Case cases[] = {
      {".03w.dat.tmp123456", true, true},   // left by a killed save
      {".lib.3pl.tmp7", true, true},
      {".lib.3pl.tmp8", false, false},      // a save in progress
      {".lib.3pl.tmp1234567", true, false},  // seven digits: not ours
      {"lib.3pl.tmp5", true, false},         // no leading dot
      {".tmp5", true, false},
      {".notes.tmpX", true, false},
      {"other.3pl", true, false},
  };
  for (const Case& c : cases) {
    ASSERT_FALSE(WriteFileAtomic(dir / c.name, Bytes(3, 1)));
    // An old modification time is what marks a temporary file as stale; the new ones stand for
    // saves still in progress.
    if (c.old) fs::last_write_time(dir / c.name, old);
  }
  fs::create_directory(dir / ".sub.tmp9");  // a folder is never removed
  fs::last_write_time(dir / ".sub.tmp9", old);
  // Only names of the form dot, name, ".tmp" and one to six digits, and only old ones, are
  // removed: two here.
  EXPECT_EQ(RemoveStaleTempFiles(dir), 2u);
  for (const Case& c : cases) EXPECT_EQ(fs::exists(dir / c.name), !c.removed) << c.name;
  EXPECT_TRUE(fs::exists(dir / ".sub.tmp9"));

  // A save removes the stale temporary files of its own file only.
  ASSERT_FALSE(WriteFileAtomic(dir / ".a.dat.tmp1", Bytes(1, 1)));
  ASSERT_FALSE(WriteFileAtomic(dir / ".b.dat.tmp1", Bytes(1, 1)));
  for (const char* n : {".a.dat.tmp1", ".b.dat.tmp1"}) fs::last_write_time(dir / n, old);
  // Saving a.dat clears the stale temporaries of a.dat only, leaving those of b.dat.
  ASSERT_FALSE(WriteFileAtomic(dir / "a.dat", Bytes(2, 2)));
  EXPECT_FALSE(fs::exists(dir / ".a.dat.tmp1"));
  EXPECT_TRUE(fs::exists(dir / ".b.dat.tmp1"));
  fs::remove_all(dir);
}

TEST(FileIo, FailedWriteKeepsTheOldFileAndSaysWhy) {
  const fs::path dir = MakeTestDir("tb-io-");
  const fs::path file = dir / "keep.dat";
  ASSERT_FALSE(WriteFileAtomic(file, Bytes(10, 7)));
  // The target is a folder: the rename fails after the data was written to the temporary file.
  const fs::path folder = dir / "folder";
  fs::create_directories(folder / "inside");
  // Writing onto a folder and into a missing folder both fail, and the earlier file keeps its
  // contents.
  EXPECT_TRUE(WriteFileAtomic(folder, Bytes(3, 1)));
  EXPECT_TRUE(WriteFileAtomic(dir / "missing" / "x.dat", Bytes(3, 1)));
  EXPECT_EQ(*ReadFileBytes(file).data, Bytes(10, 7));
  // keep.dat and the folder remain; no temporary file and no missing folder were left behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 2);
  fs::remove_all(dir);
}

TEST(FileIo, ReadReportsMissingFoldersAndLimits) {
  const fs::path dir = MakeTestDir("tb-io-");
  EXPECT_EQ(ReadFileBytes(dir / "none").error, ReadError::NotFound);
  EXPECT_EQ(ReadFileBytes(dir).error, ReadError::NotAFile);
  ASSERT_FALSE(WriteFileAtomic(dir / "big", Bytes(100, 0)));
  // A limit of 99 bytes is below the file's 100, so the read stops with TooLarge.
  EXPECT_EQ(ReadFileBytes(dir / "big", 99).error, ReadError::TooLarge);
  fs::remove_all(dir);
}

TEST(FileIo, NamesFromOutsideCannotChooseTheFolder) {
  struct Case {
    const char* in;
    const char* out;
  };
  // Separators and control characters become underscores. Names made only of dots or spaces become
  // "unnamed", and reserved device names get a leading underscore.
  for (const auto& c : {Case{"Piano 1   ", "Piano 1"}, Case{"../../etc", ".._.._etc"}, Case{"a/b\\c", "a_b_c"},
                        Case{"..", "unnamed"}, Case{"   ", "unnamed"}, Case{"CON", "_CON"}, Case{"lpt1.x", "_lpt1.x"},
                        Case{"Bell\x01\x7F", "Bell__"}, Case{"C:D*?", "C_D__"}}) {
    EXPECT_EQ(SafeFileName(c.in), c.out) << c.in;
  }
  EXPECT_TRUE(EndsWithNoCase("SOUNDS.03W", "03w"));
  EXPECT_FALSE(EndsWithNoCase("w", "03w"));
  EXPECT_EQ(LowerExtension("a/b.SyX"), "syx");
}

}  // namespace
}  // namespace tb
