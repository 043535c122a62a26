// The bred bytes' ranges, how parent bytes are read, the byte forms and the parameter texts.
#include "core/value_tables.h"
#include "genetics/gene_table.h"
#include "genetics/parameter_text.h"
#include "gtest/gtest.h"

namespace tb {
namespace {

// Each case names a bred byte and its expected range.
TEST(GeneTableTest, RangesOfBothOscillatorsAndTheCommonBlock) {
  struct Case {
    int k, min, max;
  } cases[] = {
      {0, 32, 127},  {9, 32, 127},   {11, 0, 2},     {12, 0, 254},  {14, -2, 1},   {19, -50, 50},
      {29, 0, 228},  {37, -12, 12},  {40, 0, 99},    {41, 0, 132},  {46, -99, 99}, {49, 0, 9},
      {66, 0, 127},  {81, 0, 255},   {82, 0, 187},   {89, 0, 3},    {90, 0, 10},
      // Oscillator 2 takes the range of byte k - 51.
      {91, 0, 99},   {92, 0, 132},   {97, -99, 99},  {102, 0, 127}, {133, 0, 187}, {141, 0, 10},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BredRange(c.k).min, c.min) << "byte " << c.k;
    EXPECT_EQ(BredRange(c.k).max, c.max) << "byte " << c.k;
  }
  // The scroll range of the waveshape bytes runs from -1 to 59, where the breeding range of the
  // same bytes is 0 to 187. Byte 29 keeps 228 as its top.
  EXPECT_EQ(ScrollRange(82).min, -1);
  EXPECT_EQ(ScrollRange(133).max, 59);
  EXPECT_EQ(ScrollRange(29).max, 228);
}

TEST(GeneTableTest, ParentBytesFromOneTwentyEightAreNegativeExceptTheUnsignedOnes) {
  // 246 reads as 246 - 256 = -10, and 200 as -56.
  EXPECT_EQ(ValueOfByte(40, 246), -10);
  EXPECT_EQ(ValueOfByte(0, 200), -56);
  EXPECT_EQ(ValueOfByte(79, 200), -56);  // not among the bytes that read as 0..255
  // These bytes read 128..255 unsigned.
  for (int j : {12, 15, 29, 41, 78, 80, 81, 82, 92, 129, 130, 131, 132, 133}) EXPECT_EQ(ValueOfByte(j, 200), 200) << j;
  // Byte 150 lies past the bred bytes and still reads signed: 255 gives -1. ByteOfValue turns -1
  // back into 255.
  EXPECT_EQ(ValueOfByte(150, 255), -1);
  EXPECT_EQ(ByteOfValue(-1), 255);
}

TEST(GeneTableTest, ByteFormsOfTheWaveAndWaveshapeBytes) {
  EXPECT_EQ(ParameterForm(29, 255), 228);  // wave 7 -> 4, select 3, key sync
  EXPECT_EQ(ParameterForm(29, 6 + 64), 4 + 64);
  EXPECT_EQ(ParameterForm(41, 135), 132);
  EXPECT_EQ(ParameterForm(92, 0x7F), 4);  // bits 3-6 dropped
  // -1 in a waveshape byte is stored as 255. Values in range, and bytes without a special form
  // such as 21, pass through unchanged.
  EXPECT_EQ(ParameterForm(82, -1), 255);
  EXPECT_EQ(ParameterForm(133, -1), 255);
  EXPECT_EQ(ParameterForm(82, 59), 59);
  EXPECT_EQ(ParameterForm(21, -5), -5);
}

TEST(GeneTableTest, ParameterLinesAreNumberBlankName) {
  // Each line is the byte number, two blanks, then the parameter name.
  EXPECT_EQ(ParameterLine(0), "0  PROGRAM Name 0");
  EXPECT_EQ(ParameterLine(11), "11  ASSIGN/HOLD");
  EXPECT_EQ(ParameterLine(141), "141  OSC-2 PANPOT");
}

TEST(GeneTableTest, ValuesShownAsTheModuleShowsThem) {
  const ValueTables tables;
  struct Case {
    int k, v;
    const char* text;
  } cases[] = {
      {0, 65, "A"},
      {10, 2, "DRUMS"},
      {12, 0, " 000  A.Piano"},
      {15, 254, " 254  Sine"},
      {14, -2, "32 \u00B9"},
      {51, 60, "C3"},
      {117, 0, "C-2"},
      {29, 1 + 32 + 128, "[SAW UP] [OSC1] [ON]"},
      {29, 7, "[RANDOM] [OFF] [OFF]"},
      {41, 3, "[SQUARE] [OFF]"},
      {92, 128, "[TRIANGLE] [ON]"},
      {78, 0x13, "A[-] D[+] S[ ] R[ ]"},
      {132, 0x88, "A[ ] D[ ] S[ ] R[-]"},
      {90, 5, "CNT"},
      {141, 10, "B"},
      {20, 42, "42"},
      {21, -99, "-99"},
      {82, -1, "-1"},
  };
  // The texts come from ValueTables and the parameter tables, one case per kind of display:
  // characters, mode names, sound names, notes, bit fields and plain numbers.
  for (const Case& c : cases) EXPECT_EQ(ParameterValueText(c.k, c.v, tables), c.text) << "byte " << c.k;
}

}  // namespace
}  // namespace tb
