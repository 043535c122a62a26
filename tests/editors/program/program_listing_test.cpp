// The decode listing: the name line, then every parameter-change number with its value and text.
#include <sstream>

#include "program_test_support.h"

namespace tb {
namespace {

using Listing = testing::ProgramModelTest;

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST_F(Listing, OneLinePerParameterInAscendingOrder) {
  const std::string text = DecodeListing(session, Record("Lister    "));
  ASSERT_FALSE(text.empty());
  EXPECT_EQ(text.back(), '\n');
  const auto lines = Lines(text);
  ASSERT_EQ(lines.size(), 152u);
  EXPECT_EQ(lines[0], "name: Lister    ");
  for (int p = 0; p < 151; ++p) {
    const std::string& line = lines[static_cast<std::size_t>(p + 1)];
    EXPECT_EQ(line.substr(0, line.find('\t')), std::to_string(p));
    EXPECT_EQ(std::count(line.begin(), line.end(), '\t'), 2) << line;
  }
  EXPECT_TRUE(output.sent.empty());
}

TEST_F(Listing, ValuesAreWhatTheEditorSendsAndTextsWhatItShows) {
  Bytes r = Record("Listed    ");
  r[10] = 1;            // DOUBLE
  r[11] = 3;            // MONO, hold on
  r[12] = 7;
  r[15] = 2;
  r[16] = 16;           // oscillator 2 plays card multisound 2
  r[17] = 254;          // 32'
  r[18] = 244;          // interval -12
  r[19] = 206;          // detune -50
  r[29] = 0x83;         // SQUARE, key sync
  r[91 + 0] = 157;      // OSC-2 PITCH EG INTENSITY -99
  r[91 + 1] = 0x01;     // SAW UP, key sync off
  r[91 + 41] = 0x88;    // VDA2 velocity: release "-"
  r[40 + 11] = 60;      // C5
  r[40 + 49] = 0x30;    // VDF OFF, VDA ALL
  r[90] = 200;          // pan arrives above 15
  const auto lines = Lines(DecodeListing(session, r));
  ASSERT_EQ(lines.size(), 152u);
  const auto line = [&lines](int p) { return lines[static_cast<std::size_t>(p + 1)]; };
  EXPECT_EQ(lines[0], "name: Listed    ");
  EXPECT_EQ(line(0), "0\t1\tDOUBLE");
  EXPECT_EQ(line(1), "1\t1\tMONO");
  EXPECT_EQ(line(2), "2\t1\tON");
  EXPECT_EQ(line(11), "11\t3\tSQUARE");
  EXPECT_EQ(line(15), "15\t0\tOFF");
  EXPECT_EQ(line(16), "16\t1\tON");
  EXPECT_EQ(line(24), "24\t7\t 007  Soft EP");
  EXPECT_EQ(line(26), "26\t0\t8 \u00B9");
  EXPECT_EQ(line(28), "28\t15\tPRG");
  EXPECT_EQ(line(47), "47\t60\tC5");
  EXPECT_EQ(line(48), "48\t0\tOFF");
  EXPECT_EQ(line(69), "69\t3\tALL");
  EXPECT_EQ(line(86), "86\t-12\t-12");
  EXPECT_EQ(line(87), "87\t-50\t-50");
  EXPECT_EQ(line(89), "89\t257\t C2");
  EXPECT_EQ(line(91), "91\t-2\t32 \u00B9");
  EXPECT_EQ(line(92), "92\t-99\t-99");
  EXPECT_EQ(line(141), "141\t1\tSAW UP");
  EXPECT_EQ(line(146), "146\t0\tOFF");
  EXPECT_EQ(line(131), "131\t0\t ");
  EXPECT_EQ(line(132), "132\t-1\t-");
}

TEST_F(Listing, ControlCharactersInTheNameDoNotBreakTheLines) {
  Bytes r = Record("A\nB\tC\rD");
  r[9] = 0;
  r[8] = 0xB9;  // other bytes stand as they are
  const auto lines = Lines(DecodeListing(session, r));
  ASSERT_EQ(lines.size(), 152u);
  EXPECT_EQ(lines[0], "name: A B C D \xB9 ");
  EXPECT_EQ(session.store.program.Name(), std::string("A\nB\tC\rD \xB9\0", 10));
}

TEST_F(Listing, DrumModeListsTheDrumKitCaptions) {
  Bytes r = Record("Drums     ");
  r[10] = 2;
  r[12] = 1;
  r[15] = 6;
  const auto lines = Lines(DecodeListing(session, r));
  EXPECT_EQ(lines[25], "24\t1\tDrum Kit 2");
  EXPECT_EQ(lines[90], "89\t1\tDrum Kit 2");  // oscillator 2's byte is cut to 1 by the refresh
}

}  // namespace
}  // namespace tb
