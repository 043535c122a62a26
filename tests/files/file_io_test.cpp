#include <gtest/gtest.h>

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
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
  fs::remove_all(dir);
}

TEST(FileIo, FailedWriteKeepsTheOldFileAndSaysWhy) {
  const fs::path dir = MakeTestDir("tb-io-");
  const fs::path file = dir / "keep.dat";
  ASSERT_FALSE(WriteFileAtomic(file, Bytes(10, 7)));
  // The target is a folder: the rename fails after the data was written to the temporary file.
  const fs::path folder = dir / "folder";
  fs::create_directories(folder / "inside");
  EXPECT_TRUE(WriteFileAtomic(folder, Bytes(3, 1)));
  EXPECT_TRUE(WriteFileAtomic(dir / "missing" / "x.dat", Bytes(3, 1)));
  EXPECT_EQ(*ReadFileBytes(file).data, Bytes(10, 7));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 2);
  fs::remove_all(dir);
}

TEST(FileIo, ReadReportsMissingFoldersAndLimits) {
  const fs::path dir = MakeTestDir("tb-io-");
  EXPECT_EQ(ReadFileBytes(dir / "none").error, ReadError::NotFound);
  EXPECT_EQ(ReadFileBytes(dir).error, ReadError::NotAFile);
  ASSERT_FALSE(WriteFileAtomic(dir / "big", Bytes(100, 0)));
  EXPECT_EQ(ReadFileBytes(dir / "big", 99).error, ReadError::TooLarge);
  fs::remove_all(dir);
}

TEST(FileIo, NamesFromOutsideCannotChooseTheFolder) {
  struct Case {
    const char* in;
    const char* out;
  };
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
