/*
 * Tests the fixed text tables that turn parameter values into display text, and the ValueTables
 * object that appends card multisound and drum sound names, read from files in a data folder,
 * after the ROM lists. The table functions are checked for entry counts, exact entries wherever
 * the format changes, relations between tables, and TableText's fallback to the plain number. The
 * card-name tests write files into a fresh temporary folder. They follow how one ValueTables
 * instance rebuilds its card part, leaves out files of no use, and reports each problem once
 * through TakeProblems.
 */
#include "core/value_tables.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <string>

namespace tb {
namespace {

// Each case pairs a table accessor with its expected entry count; the name is printed only when a
// count is wrong.
struct TableSize {
  const char* name;
  const TextTable& (*table)();
  std::size_t size;
};

TEST(ValueTablesTest, EveryTableHasItsEntryCount) {
  // The key tables span 11 octaves of 12 keys, and ModWaveNames holds two waves of 21 values each,
  // from +10 down to -10.
  const TableSize cases[] = {
      {"OscModeNames", &OscModeNames, 3},
      {"AssignNames", &AssignNames, 2},
      {"OctaveNames", &OctaveNames, 4},
      {"SwPolNames", &SwPolNames, 3},
      {"KbdTrackModeNames", &KbdTrackModeNames, 4},
      {"WaveNames", &WaveNames, 5},
      {"OffOnNames", &OffOnNames, 2},
      {"MgOscNames", &MgOscNames, 4},
      {"KeyNames", &KeyNames, 132},
      {"KeyNamesFromMinus1", &KeyNamesFromMinus1, 132},
      {"KeyNamesFromMinus2", &KeyNamesFromMinus2, 132},
      {"PanNames", &PanNames, 16},
      {"EffectPlacementNames", &EffectPlacementNames, 6},
      {"EffectTypeNames", &EffectTypeNames, 48},
      {"ModFrequencyNames", &ModFrequencyNames, 217},
      {"ModWaveNames", &ModWaveNames, 42},
      {"GmProgramNames", &GmProgramNames, 129},
      {"GmProgramPlainNames", &GmProgramPlainNames, 129},
      {"RomMultisoundNames", &RomMultisoundNames, kRomMultisoundCount},
      {"RomDrumSoundNames", &RomDrumSoundNames, kRomDrumSoundCount},
  };
  for (const auto& c : cases) EXPECT_EQ(c.table().size(), c.size) << c.name;
}

// One expected string at one index of one table.
struct Entry {
  const char* name;
  const TextTable& (*table)();
  std::size_t index;
  const char* text;
};

TEST(ValueTablesTest, EntriesReadExactly) {
  // The cases sit at each table's ends and at every point where the format changes, such as the Hz
  // and hz units or the digit width of the GM numbers.
  const Entry cases[] = {
      {"OscModeNames", &OscModeNames, 2, "DRUMS"},
      {"OctaveNames", &OctaveNames, 0, "32 \xC2\xB9"},
      {"OctaveNames", &OctaveNames, 3, "4 \xC2\xB9"},
      {"SwPolNames", &SwPolNames, 0, " "},
      {"SwPolNames", &SwPolNames, 2, "-"},
      {"WaveNames", &WaveNames, 4, "RANDOM"},
      {"MgOscNames", &MgOscNames, 3, "BOTH"},
      {"PanNames", &PanNames, 5, "CNT"},
      {"PanNames", &PanNames, 12, "C D"},
      {"PanNames", &PanNames, 15, "PRG"},
      {"EffectPlacementNames", &EffectPlacementNames, 5, "PARALLEL5"},
      // Keys: the three tables start at octaves 0, -1 and -2.
      {"KeyNames", &KeyNames, 0, "C0"},
      {"KeyNames", &KeyNames, 1, "C#0"},
      {"KeyNames", &KeyNames, 60, "C5"},
      {"KeyNames", &KeyNames, 127, "G10"},
      {"KeyNames", &KeyNames, 131, "B10"},
      {"KeyNamesFromMinus1", &KeyNamesFromMinus1, 0, "C-1"},
      {"KeyNamesFromMinus1", &KeyNamesFromMinus1, 11, "B-1"},
      {"KeyNamesFromMinus1", &KeyNamesFromMinus1, 60, "C4"},
      {"KeyNamesFromMinus1", &KeyNamesFromMinus1, 131, "B9"},
      {"KeyNamesFromMinus2", &KeyNamesFromMinus2, 0, "C-2"},
      {"KeyNamesFromMinus2", &KeyNamesFromMinus2, 24, "C0"},
      {"KeyNamesFromMinus2", &KeyNamesFromMinus2, 60, "C3"},
      {"KeyNamesFromMinus2", &KeyNamesFromMinus2, 131, "B8"},
      // Effect types: five blanks before OFF, then " nn  name".
      {"EffectTypeNames", &EffectTypeNames, 0, "     OFF"},
      {"EffectTypeNames", &EffectTypeNames, 1, " 01  Hall"},
      {"EffectTypeNames", &EffectTypeNames, 10, " 10  Early Reflect 1"},
      {"EffectTypeNames", &EffectTypeNames, 47, " 47  Delay/RotSpk"},
      // Modulation frequencies around every change of rule.
      {"ModFrequencyNames", &ModFrequencyNames, 0, "0.03hz"},
      {"ModFrequencyNames", &ModFrequencyNames, 31, "0.96hz"},
      {"ModFrequencyNames", &ModFrequencyNames, 32, "0.99Hz"},
      {"ModFrequencyNames", &ModFrequencyNames, 33, "1.02Hz"},
      {"ModFrequencyNames", &ModFrequencyNames, 56, "1.71Hz"},
      {"ModFrequencyNames", &ModFrequencyNames, 99, "3.00Hz"},
      {"ModFrequencyNames", &ModFrequencyNames, 100, "3.1 Hz"},
      {"ModFrequencyNames", &ModFrequencyNames, 101, "3.2 hz"},
      {"ModFrequencyNames", &ModFrequencyNames, 168, "9.9 hz"},
      {"ModFrequencyNames", &ModFrequencyNames, 169, "10.0hz"},
      {"ModFrequencyNames", &ModFrequencyNames, 199, "13.0hz"},
      {"ModFrequencyNames", &ModFrequencyNames, 200, "14.0hz"},
      {"ModFrequencyNames", &ModFrequencyNames, 216, "30.0hz"},
      // Modulation waves: a blank takes the sign's place at 0.
      {"ModWaveNames", &ModWaveNames, 0, "TRI+10"},
      {"ModWaveNames", &ModWaveNames, 9, "TRI+1"},
      {"ModWaveNames", &ModWaveNames, 10, "TRI 0"},
      {"ModWaveNames", &ModWaveNames, 20, "TRI-10"},
      {"ModWaveNames", &ModWaveNames, 21, "SIN-10"},
      {"ModWaveNames", &ModWaveNames, 31, "SIN 0"},
      {"ModWaveNames", &ModWaveNames, 41, "SIN+10"},
      // GM programs: two digits and two blanks up to 99, then three digits and one blank.
      {"GmProgramNames", &GmProgramNames, 0, "01  Piano"},
      {"GmProgramNames", &GmProgramNames, 8, "09  Celesta"},
      {"GmProgramNames", &GmProgramNames, 98, "99  Crystal"},
      {"GmProgramNames", &GmProgramNames, 99, "100 Atmosphere"},
      {"GmProgramNames", &GmProgramNames, 128, "129 GM Kit"},
      {"GmProgramPlainNames", &GmProgramPlainNames, 0, "Piano"},
      {"GmProgramPlainNames", &GmProgramPlainNames, 126, "Stadium!!"},
      {"GmProgramPlainNames", &GmProgramPlainNames, 128, "GM Kit"},
      // Multisounds, including the names with doubled blanks.
      {"RomMultisoundNames", &RomMultisoundNames, 0, " 000  A.Piano"},
      {"RomMultisoundNames", &RomMultisoundNames, 2, " 002  E. Piano1LP"},
      {"RomMultisoundNames", &RomMultisoundNames, 98, " 098  ClarinetLP"},
      {"RomMultisoundNames", &RomMultisoundNames, 99, " 099  Bari.Sax"},
      {"RomMultisoundNames", &RomMultisoundNames, 250, " 250  Pulse  8%"},
      {"RomMultisoundNames", &RomMultisoundNames, 251, " 251  Pulse  4%"},
      {"RomMultisoundNames", &RomMultisoundNames, 254, " 254  Sine"},
      // Drum sounds: entry n names ROM drum sound n - 1.
      {"RomDrumSoundNames", &RomDrumSoundNames, 0, " ---  No Assign"},
      {"RomDrumSoundNames", &RomDrumSoundNames, 1, " 000  Fat Kick"},
      {"RomDrumSoundNames", &RomDrumSoundNames, 101, " 100  Tri Roll"},
      {"RomDrumSoundNames", &RomDrumSoundNames, 114, " 113  Orch Hit"},
  };
  // The index is checked against the size first, so a short table fails the assertion instead of
  // being read out of range.
  for (const auto& c : cases) {
    const TextTable& table = c.table();
    ASSERT_LT(c.index, table.size()) << c.name << " " << c.index;
    EXPECT_EQ(table[c.index], c.text) << c.name << " " << c.index;
  }
}

// Every entry is exactly six characters, and its last two hold the unit: "Hz" for indexes 32 to
// 100 inclusive, "hz" elsewhere; entry 100, "3.1 Hz", uses a blank to reach six.
TEST(ValueTablesTest, ModFrequencyNamesAreSixCharactersWithTheirUnit) {
  const TextTable& t = ModFrequencyNames();
  ASSERT_EQ(t.size(), 217u);
  for (std::size_t i = 0; i < t.size(); ++i) {
    ASSERT_EQ(t[i].size(), 6u) << i << " '" << t[i] << "'";
    const std::string unit = t[i].substr(4);
    EXPECT_EQ(unit, (i >= 32 && i <= 100) ? "Hz" : "hz") << i;
  }
}

// The same key number reads one octave lower in each following table, so entry i + 12 of one table
// equals entry i of the table before it; KeyNames[0] "C0" equals KeyNamesFromMinus1[12].
TEST(ValueTablesTest, KeyTablesAreTheSameNamesAnOctaveApart) {
  for (std::size_t i = 0; i + 12 < 132; ++i) {
    EXPECT_EQ(KeyNamesFromMinus1()[i + 12], KeyNames()[i]) << i;
    EXPECT_EQ(KeyNamesFromMinus2()[i + 12], KeyNamesFromMinus1()[i]) << i;
  }
}

// Each numbered name is the plain name behind a four-character prefix, such as "01  " or "100 ".
TEST(ValueTablesTest, GmProgramNamesCarryThePlainNames) {
  for (std::size_t i = 0; i < GmProgramNames().size(); ++i) {
    const std::string& numbered = GmProgramNames()[i];
    const std::string& plain = GmProgramPlainNames()[i];
    ASSERT_EQ(numbered.size(), plain.size() + 4) << i;
    EXPECT_EQ(numbered.substr(4), plain) << i;
  }
}

// An index past the end, a negative index and any index into an empty table all give the number in
// decimal. 1 << 40 must print in full, so the index is not narrowed on the way.
TEST(ValueTablesTest, TableTextFallsBackToTheNumber) {
  const TextTable& pan = PanNames();
  EXPECT_EQ(TableText(pan, 0), "A");
  EXPECT_EQ(TableText(pan, 15), "PRG");
  EXPECT_EQ(TableText(pan, 16), "16");
  EXPECT_EQ(TableText(pan, -5), "-5");
  EXPECT_EQ(TableText(RomMultisoundNames(), 300), "300");
  EXPECT_EQ(TableText(TextTable{}, 0), "0");
  EXPECT_EQ(TableText(pan, 1LL << 40), "1099511627776");
}

// A private data folder for the card-name files, removed after each test.
class CardNameFileTest : public ::testing::Test {
 protected:
  // A per-run counter joins the clock stamp, so folders stay apart even if two tests read the same
  // clock value.
  void SetUp() override {
    static std::atomic<int> counter{0};
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    m_dir = std::filesystem::temp_directory_path() /
            ("tb_card_names_" + std::to_string(stamp) + "_" + std::to_string(counter++));
    std::filesystem::create_directories(m_dir);
  }
  // Removal errors are ignored, so a leftover file cannot make a test fail during teardown.
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove_all(m_dir, ignored);
  }
  // Binary mode writes CR, NUL and every other byte to the file exactly as given.
  void Write(const char* name, const std::string& bytes) const {
    std::ofstream out(m_dir / name, std::ios::binary);
    out << bytes;
  }
  std::filesystem::path m_dir;
};

TEST_F(CardNameFileTest, MultisoundCardNamesFollowTheRomPart) {
  // The 255 ROM names come first, and card names follow from index 255, numbered C00 onward in
  // file order.
  Write(kMultisoundCardFile, "Alpha\nBeta\nGamma\n");
  ValueTables tables;
  tables.BuildMultisoundNames(m_dir);
  const TextTable& t = tables.MultisoundNames();
  ASSERT_EQ(t.size(), 258u);
  EXPECT_EQ(t[254], " 254  Sine");
  EXPECT_EQ(t[255], " C00  Alpha");
  EXPECT_EQ(t[256], " C01  Beta");
  EXPECT_EQ(t[257], " C02  Gamma");
}

TEST_F(CardNameFileTest, LineEndsMayBeCrLfAndTheLastLineNeedsNone) {
  // CR LF endings are stripped, an empty line still takes a card number (C02 with no name), and a
  // last line without a newline is kept.
  Write(kMultisoundCardFile, "Alpha\r\nBeta\r\n\r\nGamma");
  ValueTables tables;
  tables.BuildMultisoundNames(m_dir);
  const TextTable& t = tables.MultisoundNames();
  ASSERT_EQ(t.size(), 259u);
  EXPECT_EQ(t[255], " C00  Alpha");
  EXPECT_EQ(t[256], " C01  Beta");
  EXPECT_EQ(t[257], " C02  ");
  EXPECT_EQ(t[258], " C03  Gamma");
}

// The card number has at least two digits: 9 prints as "C09", while 100 prints as "C100".
TEST_F(CardNameFileTest, MultisoundCardNumbersGrowPastTwoDigits) {
  std::string lines;
  for (int i = 0; i < 101; ++i) lines += "Card " + std::to_string(i) + "\n";
  Write(kMultisoundCardFile, lines);
  ValueTables tables;
  tables.BuildMultisoundNames(m_dir);
  const TextTable& t = tables.MultisoundNames();
  ASSERT_EQ(t.size(), 255u + 101u);
  EXPECT_EQ(t[255 + 9], " C09  Card 9");
  EXPECT_EQ(t[255 + 10], " C10  Card 10");
  EXPECT_EQ(t[255 + 100], " C100  Card 100");
}

// Drum card names are numbered by their table index rather than from zero. The ROM part has 115
// entries ("No Assign" plus sounds 000 to 113), so the first card name is C115.
TEST_F(CardNameFileTest, DrumCardNamesAreNumberedByTheirIndex) {
  Write(kDrumSoundCardFile, "Kick A\nSnare B\n");
  ValueTables tables;
  tables.BuildDrumSoundNames(m_dir);
  const TextTable& t = tables.DrumSoundNames();
  ASSERT_EQ(t.size(), 117u);
  EXPECT_EQ(t[114], " 113  Orch Hit");
  EXPECT_EQ(t[115], " C115  Kick A");
  EXPECT_EQ(t[116], " C116  Snare B");
}

// Before any build, both tables equal the ROM lists.
TEST_F(CardNameFileTest, ShortMissingOrAbsentFilesGiveTheRomPartOnly) {
  ValueTables tables;
  EXPECT_EQ(tables.MultisoundNames(), RomMultisoundNames());
  EXPECT_EQ(tables.DrumSoundNames(), RomDrumSoundNames());

  tables.BuildValueTables(m_dir);  // no files yet
  EXPECT_EQ(tables.MultisoundNames().size(), 255u);
  EXPECT_EQ(tables.DrumSoundNames().size(), 115u);

  // A file under ten bytes is ignored, so these 9-byte files leave only the ROM part, while the
  // 10-byte file further down is read.
  Write(kMultisoundCardFile, "Alpha\nBe\n");  // 9 bytes
  Write(kDrumSoundCardFile, "Kick\nSnr\n");   // 9 bytes
  tables.BuildValueTables(m_dir);
  EXPECT_EQ(tables.MultisoundNames().size(), 255u);
  EXPECT_EQ(tables.DrumSoundNames().size(), 115u);

  Write(kMultisoundCardFile, "Alpha\nBet\n");  // 10 bytes: read
  // Both an empty path and a folder that does not exist leave only the ROM part.
  tables.BuildValueTables(std::filesystem::path{});
  EXPECT_EQ(tables.MultisoundNames().size(), 255u) << "an empty folder path reads no files";
  tables.BuildValueTables(m_dir / "no such folder");
  EXPECT_EQ(tables.MultisoundNames().size(), 255u);
  tables.BuildValueTables(m_dir);
  ASSERT_EQ(tables.MultisoundNames().size(), 257u);
  // Index 256 holds the second card name, so the file's second line, "Bet", is read in full.
  EXPECT_EQ(tables.MultisoundNames()[256], " C01  Bet");
}

TEST_F(CardNameFileTest, RebuildingReplacesTheCardPart) {
  Write(kMultisoundCardFile, "Alpha\nBeta\nGamma\n");
  Write(kDrumSoundCardFile, "Kick A\nSnare B\n");
  ValueTables tables;
  tables.BuildValueTables(m_dir);
  ASSERT_EQ(tables.MultisoundNames().size(), 258u);
  ASSERT_EQ(tables.DrumSoundNames().size(), 117u);

  // Building again from the same files replaces the card part instead of appending to it, so both
  // sizes stay the same.
  tables.BuildMultisoundNames(m_dir);
  tables.BuildDrumSoundNames(m_dir);
  EXPECT_EQ(tables.MultisoundNames().size(), 258u);
  EXPECT_EQ(tables.DrumSoundNames().size(), 117u);

  // With its file gone, the multisound table returns to exactly the ROM list, and the drum table
  // holds only the new file's single name.
  std::filesystem::remove(m_dir / kMultisoundCardFile);
  Write(kDrumSoundCardFile, "Only once!\n");
  tables.BuildMultisoundNames(m_dir);
  tables.BuildDrumSoundNames(m_dir);
  EXPECT_EQ(tables.MultisoundNames(), RomMultisoundNames());
  ASSERT_EQ(tables.DrumSoundNames().size(), 116u);
  EXPECT_EQ(tables.DrumSoundNames()[115], " C115  Only once!");
}

// Files of no use are left out whole and marked; lines that are no name keep their card number.
TEST_F(CardNameFileTest, UnreadableLinesAndFilesOfNoUseAreReported) {
  // 3000 lines of "x", a file of 6000 bytes.
  std::string huge;
  for (int i = 0; i < 3000; ++i) huge += "x\n";
  struct Case {
    const char* what;
    std::string bytes;
    std::size_t cardEntries;
    std::vector<int> unreadLines;
    bool unusable;
  };
  // unreadLines are 1-based line numbers. A line with a control character, DEL or NUL keeps its
  // card slot with an empty name. A file with no readable line, or with too many lines, is left
  // out whole and flagged as unusable.
  const Case cases[] = {
      {"one line with a control character", "Alpha\nBe\x01ta\r\nGamma\n", 3, {2}, false},
      {"a DEL and a NUL", std::string("\x7F\nOK name\n\0\n", 12), 3, {1, 3}, false},
      {"random bytes without a readable line", std::string(200000, '\0'), 0, {}, true},
      {"more lines than any card has", huge, 0, {}, true},
      {"a good file", "Alpha\nBeta\n", 2, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Write(kMultisoundCardFile, c.bytes);
    ValueTables tables;
    tables.BuildMultisoundNames(m_dir);
    EXPECT_EQ(tables.MultisoundNames().size(), 255u + c.cardEntries);
    const auto problems = tables.TakeProblems();
    if (c.unreadLines.empty() && !c.unusable) {
      EXPECT_TRUE(problems.empty());
      continue;
    }
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].file, kMultisoundCardFile);
    EXPECT_EQ(problems[0].unreadLines, c.unreadLines);
    EXPECT_EQ(problems[0].unusable, c.unusable);
    // TakeProblems hands over the list and empties it, so a second call returns nothing.
    EXPECT_TRUE(tables.TakeProblems().empty()) << "told once";
    for (const int line : c.unreadLines)
      EXPECT_EQ(tables.MultisoundNames()[254u + static_cast<std::size_t>(line)],
                (line - 1 < 10 ? " C0" : " C") + std::to_string(line - 1) + "  ");
  }
  // Built inside a lambda so that the table can be const and still come from a freshly written
  // file.
  const ValueTables cut = [&] {
    Write(kMultisoundCardFile, std::string(1500, 'n') + "\n");
    ValueTables t;
    t.BuildMultisoundNames(m_dir);
    return t;
  }();
  // A 1500-character line is kept but cut to 1000 characters, placed after the six-character " C00
  // " prefix.
  EXPECT_EQ(cut.MultisoundNames()[255].size(), 6u + 1000u) << "a long line is cut, not refused";
}

// A folder with the card file's name cannot be read as a file, so it is reported as unusable and
// only the ROM part remains.
TEST_F(CardNameFileTest, AFolderInPlaceOfTheFileIsOfNoUse) {
  std::filesystem::create_directories(m_dir / kMultisoundCardFile / "deep enough to be long");
  ValueTables tables;
  tables.BuildMultisoundNames(m_dir);
  EXPECT_EQ(tables.MultisoundNames().size(), 255u);
  const auto problems = tables.TakeProblems();
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_TRUE(problems[0].unusable);
}

}  // namespace
}  // namespace tb
