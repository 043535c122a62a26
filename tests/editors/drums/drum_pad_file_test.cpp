/*
 * Checks the drum pad file, which holds a section line followed by sixteen name lines, sixteen
 * note lines and sixteen channel lines with CRLF endings. Tests write it, read it back, parse
 * damaged text with a limit for each field, and report failed writes. One helper builds text from
 * raw lines with a chosen line ending. Another builds a whole file with fixed names and notes and
 * the given channels.
 */
#include <gtest/gtest.h>

#include "editors/drums/drum_pad_file.h"
#include "files/file_io.h"
#include "files/temp_dir.h"

namespace tb {
namespace {

namespace fs = std::filesystem;

std::string Lines(std::initializer_list<std::string> lines, const char* end = "\r\n") {
  std::string text;
  for (const auto& l : lines) text += l + end;
  return text;
}

// A whole file: section, names "P1".."P16", notes 36.., channels given.
std::string WholeFile(const std::vector<std::string>& channels) {
  std::string text = "[Drum Calibration]\r\n";
  for (int i = 1; i <= 16; ++i) text += "P" + std::to_string(i) + "\r\n";
  for (int i = 0; i < 16; ++i) text += std::to_string(36 + i) + "\r\n";
  for (const auto& c : channels) text += c + "\r\n";
  return text;
}

TEST(DrumPadFile, WritesFortyNineLinesAndReadsThemBack) {
  const fs::path dir = MakeTestDir("tb-drumini-");
  DrumPads pads{};
  // Pad i gets note 20 + i and channel 15 - i, so the file ends with channels 1 and 0.
  for (int i = 0; i < 16; ++i) pads[static_cast<std::size_t>(i)] = {"Pad " + std::to_string(i), 20 + i, 15 - i};
  // A two-byte UTF-8 character in a name has to survive the round trip.
  pads[3].name = "Kick é";
  ASSERT_FALSE(WriteDrumPadFile(dir / "DrumKit.ini", pads));
  const Bytes raw = *ReadFileBytes(dir / "DrumKit.ini").data;
  const std::string text(raw.begin(), raw.end());
  EXPECT_EQ(text.rfind("[Drum Calibration]\r\nPad 0\r\nPad 1\r\n", 0), 0u);
  EXPECT_NE(text.find("\r\nPad 15\r\n20\r\n21\r\n"), std::string::npos);
  EXPECT_EQ(text.substr(text.size() - 6), "1\r\n0\r\n");
  // One section line plus 16 lines each of names, notes and channels makes 49.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 49);

  const auto back = ReadDrumPadFile(dir / "DrumKit.ini");
  ASSERT_TRUE(back);
  for (std::size_t i = 0; i < 16; ++i) {
    EXPECT_EQ((*back)[i].name, pads[i].name);
    EXPECT_EQ((*back)[i].note, pads[i].note);
    EXPECT_EQ((*back)[i].channel, pads[i].channel);
  }
  // A missing file gives an empty result, not default pads.
  EXPECT_FALSE(ReadDrumPadFile(dir / "none.ini"));
  fs::remove_all(dir);
}

TEST(DrumPadFile, BadLinesAreLimitedAndGoodLinesKept) {
  std::vector<std::string> channels(16, "0");
  channels[0] = " 9";      // blanks around the number
  channels[1] = "40";      // beyond the last channel
  channels[2] = "-3";
  channels[3] = "abc";     // no number
  channels[4] = "7 x";
  channels[5] = "99999999999999999999";
  // Lines after the 49th are ignored.
  const DrumPads pads = ParseDrumPadFile(WholeFile(channels) + "extra\r\nlines\r\n");
  // Channels are limited to 0 to 15. Surrounding blanks are skipped and a leading number is kept
  // before junk. Text with no number gives 0, and an overflowing number gives 15.
  const int expected[] = {9, 15, 0, 0, 7, 15};
  for (std::size_t i = 0; i < std::size(expected); ++i) EXPECT_EQ(pads[i].channel, expected[i]) << i;
  EXPECT_EQ(pads[15].name, "P16");
  EXPECT_EQ(pads[15].note, 51);

  // Notes beyond 127, line feeds without carriage returns, a short file.
  const DrumPads shortFile = ParseDrumPadFile(Lines({"[Drum Calibration]", "Kick", "Snare", "", "", "", "", "", "", "",
                                                     "", "", "", "", "", "", "", "300", "  -5 "},
                                                    "\n"));
  EXPECT_EQ(shortFile[0].name, "Kick");
  EXPECT_EQ(shortFile[1].name, "Snare");
  // 300 is limited to 127 and "  -5 " to 0. Pads with no lines left keep empty names and channel
  // 0.
  EXPECT_EQ(shortFile[0].note, 127);
  EXPECT_EQ(shortFile[1].note, 0);
  EXPECT_EQ(shortFile[2].name, "");
  EXPECT_EQ(shortFile[15].channel, 0);

  // A name with control characters or of any length stays one line of at most 32 bytes.
  const DrumPads odd = ParseDrumPadFile("x\r\nA\tB\x01" + std::string(5000, 'n') + "\r\n");
  // The tab and control byte become spaces and the name is cut at 32 bytes: 4 plus 28.
  EXPECT_EQ(odd[0].name, "A B " + std::string(28, 'n'));
  // 31 bytes plus a two-byte character would make 33, so the whole character is dropped rather
  // than split. With 30 bytes it fits exactly and only "xyz" is cut.
  EXPECT_EQ(ParseDrumPadFile("x\n" + std::string(31, 'a') + "\xC3\xA9\n")[0].name, std::string(31, 'a'));
  EXPECT_EQ(ParseDrumPadFile("x\n" + std::string(30, 'a') + "\xC3\xA9xyz\n")[0].name, std::string(30, 'a') + "\xC3\xA9");
  EXPECT_EQ(ParseDrumPadFile("")[0].name, "");
}

TEST(DrumPadFile, FailedWriteKeepsTheOldFileAndSaysWhy) {
  const fs::path dir = MakeTestDir("tb-drumini-");
  DrumPads pads{};
  pads[0].note = 40;
  ASSERT_FALSE(WriteDrumPadFile(dir / "DrumKit.ini", pads));
  fs::create_directories(dir / "blocked" / "DrumKit.ini" / "inside");
  // A directory standing where the file should go and a missing parent directory both report
  // failure. The file written first still reads note 40.
  EXPECT_TRUE(WriteDrumPadFile(dir / "blocked" / "DrumKit.ini", pads));
  EXPECT_TRUE(WriteDrumPadFile(dir / "missing" / "DrumKit.ini", pads));
  EXPECT_EQ((*ReadDrumPadFile(dir / "DrumKit.ini"))[0].note, 40);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace tb
