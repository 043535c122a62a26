/*
 * Tests ReadLibraryData and ReadSourceData. Each returns flat entry bytes, a count of leftover
 * bytes, and a message for the user. A library file must be whole records or an all-data image. A
 * source file with its own extension may end in a partial record, which is left out and reported.
 * Other source files must be whole records, an all-data image or a bank dump. The tests also cover
 * AcceptsRecords for drops and TakesWindowDrop for combination file endings.
 */
#include <gtest/gtest.h>

#include "core/sysex_messages.h"
#include "library/library_reading.h"

namespace tb {
namespace {

// Picks which reader a case goes through, and with what own-extension flag.
enum class From { LibraryFile, SourceOwnExtension, SourceOtherFile };

struct Case {
  LibraryKind kind;
  From from;
  std::size_t length;
  int entries;  // -1: refused
  std::size_t leftover;
};

// Sends library-file cases to ReadLibraryData and the rest to ReadSourceData.
LibraryRead Read(const Case& c, const Bytes& data) {
  if (c.from == From::LibraryFile) return ReadLibraryData(c.kind, data);
  return ReadSourceData(c.kind, data, c.from == From::SourceOwnExtension);
}

TEST(LibraryReading, LengthsDecideWhatIsTaken) {
  using K = LibraryKind;
  // The extra byte of a 173-byte program file is kept out only when the file has its own
  // extension. Effects read from an image give 200 entries, one per program and combination. 327 =
  // 3 × 109.
  const Case cases[] = {
      {K::Program, From::LibraryFile, 172, 1, 0},
      {K::Program, From::LibraryFile, 344, 2, 0},
      {K::Program, From::LibraryFile, 173, -1, 0},
      {K::Program, From::LibraryFile, 171, -1, 0},
      {K::Program, From::LibraryFile, 0, -1, 0},
      {K::Program, From::LibraryFile, 30890, 100, 0},
      {K::Combi, From::LibraryFile, 128, 1, 0},
      {K::Combi, From::LibraryFile, 300, -1, 0},
      {K::Combi, From::LibraryFile, 30890, 100, 0},
      {K::Combi, From::LibraryFile, 0, -1, 0},
      {K::Effect, From::LibraryFile, 0, 0, 0},
      {K::Effect, From::LibraryFile, 218, 2, 0},
      {K::Effect, From::LibraryFile, 250, -1, 0},
      {K::Effect, From::LibraryFile, 50, -1, 0},
      // A dump file, a .syx or a single-program file dropped on the library grid is no library.
      {K::Program, From::LibraryFile, kProgramBankDumpLength, -1, 0},
      {K::Combi, From::LibraryFile, kCombiBankDumpLength, -1, 0},
      {K::Program, From::SourceOwnExtension, 173, 1, 1},
      {K::Program, From::SourceOtherFile, 173, -1, 0},
      {K::Program, From::SourceOtherFile, 344, 2, 0},
      {K::Program, From::SourceOtherFile, 30890, 100, 0},
      {K::Program, From::SourceOtherFile, 19665, -1, 0},  // not a dump: wrong function byte
      {K::Combi, From::SourceOtherFile, 14636, -1, 0},
      {K::Combi, From::SourceOtherFile, 0, -1, 0},
      {K::Effect, From::SourceOtherFile, 30890, 200, 0},
      {K::Effect, From::SourceOtherFile, 0, -1, 0},
      {K::Effect, From::SourceOwnExtension, 327, 3, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.kind)) + "/" + std::to_string(static_cast<int>(c.from)) + "/" +
                 std::to_string(c.length));
    // Bytes of 0x41 never form a valid dump, so only the length-based rules can take them.
    const LibraryRead r = Read(c, Bytes(c.length, 0x41));
    if (c.entries < 0) {
      EXPECT_FALSE(r.loaded);
      EXPECT_FALSE(r.message.empty());
      continue;
    }
    ASSERT_TRUE(r.loaded);
    EXPECT_EQ(r.entries.size(), static_cast<std::size_t>(c.entries) * EntrySize(c.kind));
    EXPECT_EQ(r.leftover, c.leftover);
    // A message comes only with leftovers, and loads without leftovers are silent.
    EXPECT_EQ(r.message.empty(), c.leftover == 0);
  }
}

TEST(LibraryReading, RefusalsAndLeftoversTellTheUser) {
  EXPECT_EQ(ReadLibraryData(LibraryKind::Program, Bytes(100)).message, "No Programs Loaded!");
  EXPECT_EQ(ReadLibraryData(LibraryKind::Combi, Bytes(100)).message, "No Combinations Loaded!");
  EXPECT_EQ(ReadSourceData(LibraryKind::Effect, Bytes(100), false).message, "No Effects Loaded!");
  EXPECT_EQ(ReadSourceData(LibraryKind::Program, Bytes(173), true).message,
            "1 program loaded. The last byte of the file makes no whole program and was left out.");
  // Two whole 128-byte combinations take 256 bytes, leaving 300 - 256 = 44.
  EXPECT_EQ(ReadSourceData(LibraryKind::Combi, Bytes(300), true).message,
            "2 combinations loaded. The last 44 bytes of the file make no whole combination and were left out.");
}

TEST(LibraryReading, AllDataImageAndBankDumpsGiveTheirRecordsInOrder) {
  Bytes image(kAllDataImageSize, 0);
  // Each record's first byte is set to its index so the order can be checked, and every program
  // gets placement 3.
  for (std::size_t i = 0; i < 100; ++i) {
    image[13661 + i * 172] = static_cast<Byte>(i);         // program i
    image[861 + i * 128] = static_cast<Byte>(200 - i);     // combination i
    image[13661 + i * 172 + 143 + 8] = 0x30;               // program effect placement 3
  }
  const LibraryRead programs = ReadLibraryData(LibraryKind::Program, image);
  const LibraryRead combis = ReadLibraryData(LibraryKind::Combi, image);
  ASSERT_EQ(programs.entries.size(), 17200u);
  ASSERT_EQ(combis.entries.size(), 12800u);
  for (std::size_t i = 0; i < 100; ++i) {
    EXPECT_EQ(programs.entries[i * 172], i);
    EXPECT_EQ(combis.entries[i * 128], 200 - i);
  }

  const LibraryRead fx = ReadSourceData(LibraryKind::Effect, image, false);
  // The first 100 effect entries come from the programs (FXP) and the next 100 from the
  // combinations (FXC).
  ASSERT_EQ(fx.entries.size(), 200u * 109);
  const std::string first(fx.entries.begin(), fx.entries.begin() + 7);
  const std::string hundredFirst(fx.entries.begin() + 100 * 109, fx.entries.begin() + 100 * 109 + 7);
  const std::string ninetyNinth(fx.entries.begin() + 99 * 109, fx.entries.begin() + 99 * 109 + 7);
  EXPECT_EQ(first, "FXP: 00");
  EXPECT_EQ(ninetyNinth, "FXP: 99");
  EXPECT_EQ(hundredFirst, "FXC: 00");
  const std::string placement(fx.entries.begin() + 20, fx.entries.begin() + 27);
  EXPECT_EQ(placement, "SERIAL ");

  std::vector<Bytes> bank(100, MakeInitProgram());
  SetRecordName(bank[42], "FORTYTWO");
  const LibraryRead dump = ReadSourceData(LibraryKind::Program, BuildProgramBankDump(0, bank), false);
  ASSERT_TRUE(dump.loaded);
  ASSERT_EQ(dump.entries.size(), 17200u);
  EXPECT_EQ(std::string(dump.entries.begin() + 42 * 172, dump.entries.begin() + 42 * 172 + 10), "FORTYTWO  ");

  std::vector<Bytes> combiBank(100, MakeInitCombi());
  SetRecordName(combiBank[7], "SEVEN");
  // A combination bank dump built with number 3 still gives its records in bank order.
  const LibraryRead cdump = ReadSourceData(LibraryKind::Combi, BuildCombiBankDump(3, combiBank), false);
  ASSERT_EQ(cdump.entries.size(), 12800u);
  EXPECT_EQ(std::string(cdump.entries.begin() + 7 * 128, cdump.entries.begin() + 7 * 128 + 10), "SEVEN     ");
}

TEST(LibraryReading, DropsTakeWholeRecordsOnly) {
  // Only a non-zero whole multiple of the record size is accepted.
  EXPECT_TRUE(AcceptsRecords(LibraryKind::Program, 344));
  EXPECT_FALSE(AcceptsRecords(LibraryKind::Program, 0));
  EXPECT_FALSE(AcceptsRecords(LibraryKind::Program, 173));
  EXPECT_FALSE(AcceptsRecords(LibraryKind::Combi, 172));
  EXPECT_TRUE(AcceptsRecords(LibraryKind::Effect, 109));
}

TEST(LibraryReading, OnlyTheCombinationWindowTakesDropsOfItsFourEndings) {
  const struct {
    LibraryKind kind;
    const char* name;
    bool taken;
  } cases[] = {
      {LibraryKind::Combi, "/tmp/a.5cl", true},   {LibraryKind::Combi, "C:\\x\\B.05A", true},
      {LibraryKind::Combi, "b.05R", true},        {LibraryKind::Combi, "b.05w", true},
      {LibraryKind::Combi, "b.3cl", false},       {LibraryKind::Combi, "b.05w.txt", false},
      {LibraryKind::Combi, "05w", false},         {LibraryKind::Combi, "", false},
      {LibraryKind::Program, "b.05w", false},     {LibraryKind::Effect, "b.5cl", false},
  };
  // Only the combination kind takes these four endings, in any letter case and with either kind of
  // slash. A name without a dot, or with another suffix after the ending, is refused.
  for (const auto& c : cases) EXPECT_EQ(TakesWindowDrop(c.kind, c.name), c.taken) << c.name;
}

}  // namespace
}  // namespace tb
