// The parameter map: numbering, slots, names.
#include <set>

#include "editors/program/program_layout.h"
#include "editors/program/program_parameter_names.h"
#include "program_test_support.h"

namespace tb {
namespace {

// Counting the fields per number and bounding the keys proves that each number from 0 to
// kProgramParameterCount - 1 has exactly one field, and that FieldOfParameter finds it; numbers
// outside that range give null.
TEST(ProgramLayoutTest, EveryParameterNumberHasExactlyOneField) {
  std::map<int, int> count;
  for (const ParamField& f : ProgramFields()) ++count[f.parameter];
  ASSERT_EQ(count.size(), static_cast<std::size_t>(kProgramParameterCount));
  for (const auto& [parameter, n] : count) {
    EXPECT_GE(parameter, 0);
    EXPECT_LT(parameter, kProgramParameterCount);
    EXPECT_EQ(n, 1) << "parameter " << parameter;
    ASSERT_NE(FieldOfParameter(parameter), nullptr);
    EXPECT_EQ(FieldOfParameter(parameter)->parameter, parameter);
  }
  EXPECT_EQ(FieldOfParameter(151), nullptr);
  EXPECT_EQ(FieldOfParameter(-1), nullptr);
}

TEST(ProgramLayoutTest, OscillatorTwoIsOscillatorOnePlus65AtTheSameSlot) {
  std::map<std::pair<int, int>, const ParamField*> osc1;  // (block offset, slot)
  for (const ParamField& f : ProgramFields())
    if (f.osc == 0 && f.offset >= kOscOffset[0]) osc1[{f.offset - kOscOffset[0], f.slot}] = &f;
  int pairs = 0;
  for (const ParamField& f : ProgramFields()) {
    if (f.osc != 1 || f.offset < kOscOffset[1]) continue;
    const auto it = osc1.find({f.offset - kOscOffset[1], f.slot});
    ASSERT_NE(it, osc1.end()) << "offset " << f.offset;
    EXPECT_EQ(f.parameter, it->second->parameter + 65);
    EXPECT_EQ(f.field, it->second->field);
    ++pairs;
  }
  // Sixty block fields pair up; each oscillator's multisound and octave sit in the common block
  // and are checked below.
  EXPECT_EQ(pairs, 60);
  // The oscillator bytes of the common block: multisound 24 / 89, octave 26 / 91.
  EXPECT_EQ(FieldOfParameter(89)->offset, 16);
  EXPECT_EQ(FieldOfParameter(91)->offset, 17);
  // Oscillator 2's block starts at offset 91, so its first byte carries parameter 92.
  EXPECT_EQ(FieldOfParameter(92)->offset, 91);  // OSC-2 PITCH EG INTENSITY
}

TEST(ProgramLayoutTest, DecodeOrderSetsEveryDecodedByteOnce) {
  std::multiset<int> order(DecodeOrder().begin(), DecodeOrder().end());
  std::set<int> decoded;
  for (int offset = 0; offset < static_cast<int>(kProgramRecordSize); ++offset)
    if (ProgramByteInfo(offset).kind != ByteKind::NotDecoded) decoded.insert(offset);
  // Equal sets together with equal sizes show that each decoded byte appears in the order exactly
  // once.
  EXPECT_EQ(std::set<int>(order.begin(), order.end()), decoded);
  EXPECT_EQ(order.size(), decoded.size());
  // 30 decoded bytes in the common part and 46 in each oscillator block.
  EXPECT_EQ(decoded.size(), 30u + 2 * 46u);
  // The undecoded bytes checked include name bytes, two pairs lying 51 bytes apart in the two
  // oscillator blocks, and bytes after oscillator 2's pan.
  for (int offset : {0, 9, 82, 86, 133, 137, 142, 143, 171})
    EXPECT_EQ(ProgramByteInfo(offset).kind, ByteKind::NotDecoded) << offset;
}

TEST(ProgramLayoutTest, NumericSlotsAreTheOnesSetProgramParameterEdits) {
  std::set<int> common, osc;
  for (int s = 0; s < kCommonSlotCount; ++s)
    if (NumericSlotOffset(kCommonOsc, s) >= 0) common.insert(s);
  for (int s = 0; s < kOscSlotCount; ++s)
    if (NumericSlotOffset(0, s) >= 0) osc.insert(s);
  // Only these slots take a numeric edit; -1 marks every other slot, an oscillator past 1, and a
  // slot past the table.
  std::set<int> wantCommon, wantOsc = {0, 55, 56, 59};
  for (int s = 7; s <= 17; ++s) wantCommon.insert(s);
  for (int s = 21; s <= 30; ++s) wantCommon.insert(s);
  for (int s = 3; s <= 38; ++s) wantOsc.insert(s);
  EXPECT_EQ(common, wantCommon);
  EXPECT_EQ(osc, wantOsc);
  // Oscillator 2's slot 59 is its pan at 141; common slot 8 is the detune byte, 19.
  EXPECT_EQ(NumericSlotOffset(1, 59), 141);
  EXPECT_EQ(NumericSlotOffset(kCommonOsc, 8), 19);
  EXPECT_EQ(NumericSlotOffset(2, 3), -1);
  EXPECT_EQ(NumericSlotOffset(0, 103), -1);
}

TEST(ProgramLayoutTest, ParameterNamesFollowTheRecord) {
  const auto& names = ProgramParameterNames();
  // There are 142 names, one for each record byte from 0 to 141.
  ASSERT_EQ(names.size(), 142u);
  for (const std::string& n : names) {
    ASSERT_FALSE(n.empty());
    // Each name has exactly one leading space before its text.
    EXPECT_EQ(n[0], ' ');
    EXPECT_NE(n[1], ' ') << n;
  }
  const std::pair<int, const char*> cases[] = {
      {0, " PROGRAM Name 0"},          {9, " PROGRAM Name 9"},
      {10, " OSCILLATOR MODE"},        {19, " DETUNE"},
      {39, " JSK VDF MG INT."},        {40, " OSC-1 PITCH EG INTENSITY"},
      {69, " VDA1 EG TIME KBD TRACK "}, {82, " WSH1 TABLE NO."},
      {90, " OSC-1 PANPOT"},           {91, " OSC-2 PITCH EG INTENSITY"},
      {133, " Reserved"},              {141, " OSC-2 PANPOT"},
  };
  for (const auto& [offset, name] : cases) EXPECT_EQ(names[static_cast<std::size_t>(offset)], name);
}

}  // namespace
}  // namespace tb
