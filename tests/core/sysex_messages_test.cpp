/*
 * Checks the SysEx builders and readers byte for byte: requests, parameter changes with signed
 * 14-bit values, mode and write commands, the device inquiry, and dumps of each kind, whose
 * lengths follow from packing their data. Readers must accept only a frame with the expected maker
 * byte, closing byte and length. The card-name reader must trust no count beyond the names
 * actually carried.
 */
#include <gtest/gtest.h>

#include "core/packing.h"
#include "core/sysex_messages.h"

namespace tb {
namespace {

TEST(Requests, HaveTheModuleBytes) {
  struct Case {
    Request request;
    Bytes tail;
  };
  const Case cases[] = {
      {Request::CurrentProgram, {0x10, 0xF7}},     {Request::CurrentCombi, {0x19, 0xF7}},
      {Request::Multi, {0x06, 0x00, 0xF7}},        {Request::DrumKits, {0x0D, 0x00, 0xF7}},
      {Request::Global, {0x0E, 0x00, 0xF7}},       {Request::AllData, {0x0F, 0x00, 0xF7}},
      {Request::ProgramBank, {0x1C, 0x00, 0xF7}},  {Request::CombiBank, {0x1D, 0x00, 0xF7}},
      {Request::CardDrumNames, {0x1F, 0x00, 0xF7}}, {Request::CardMultisoundNames, {0x16, 0x00, 0xF7}},
  };
  for (const auto& c : cases) {
    // Every request starts with F0, then the maker byte, then 0x30 plus the channel (10 gives
    // 0x3A), then 0x30; only the tail differs between requests.
    Bytes expected = {0xF0, 0x42, 0x3A, 0x30};
    expected.insert(expected.end(), c.tail.begin(), c.tail.end());
    EXPECT_EQ(BuildRequest(c.request, 10), expected);
  }
}

TEST(ParameterChange, EncodesNumberAndSignedValue) {
  // Channel 3 gives 0x33; parameter 130 splits into 7-bit parts 0x02 and 0x01 (130 = 1 * 128 + 2),
  // and the value -1 becomes 0x7F 0x7F.
  EXPECT_EQ(BuildParameterChange(3, 130, -1), (Bytes{0xF0, 0x42, 0x33, 0x30, 0x41, 0x02, 0x01, 0x7F, 0x7F, 0xF7}));
  struct Case {
    int value;
    Byte vl, vh;
  };
  // Values are 14-bit two's complement, sent low 7 bits first: -50 is 16384 - 50 = 16334 = 127 *
  // 128 + 78, giving 0x4E then 0x7F, and 511 = 3 * 128 + 127.
  for (const auto& c : {Case{0, 0, 0}, Case{130, 0x02, 0x01}, Case{511, 0x7F, 0x03}, Case{-128, 0x00, 0x7F},
                        Case{-1, 0x7F, 0x7F}, Case{-50, 0x4E, 0x7F}}) {
    EXPECT_EQ(EncodeValue14(c.value), std::make_pair(c.vl, c.vh)) << c.value;
    EXPECT_EQ(DecodeValue14(c.vl, c.vh), c.value);
  }
}

TEST(OtherMessages, HaveTheModuleBytes) {
  EXPECT_EQ(BuildModeChange(0, 3), (Bytes{0xF0, 0x42, 0x30, 0x30, 0x4E, 0x03, 0x00, 0xF7}));
  EXPECT_EQ(BuildProgramWrite(1, 2, 99), (Bytes{0xF0, 0x42, 0x31, 0x30, 0x11, 0x02, 0x63, 0xF7}));
  EXPECT_EQ(BuildCombiWrite(0, 3, 5), (Bytes{0xF0, 0x42, 0x30, 0x30, 0x1A, 0x03, 0x05, 0xF7}));
  // The drum change carries its two index bytes unchanged, then -3 encoded as 0x7D 0x7F.
  EXPECT_EQ(BuildDrumParameterChange(0, 61, 2, -3),
            (Bytes{0xF0, 0x42, 0x30, 0x30, 0x53, 0x00, 61, 2, 0x7D, 0x7F, 0xF7}));
  EXPECT_EQ(BuildDeviceInquiry(), (Bytes{0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7}));
}

TEST(Dumps, HaveTheirLengthsAndReadBack) {
  Bytes program(172);
  for (std::size_t i = 0; i < program.size(); ++i) program[i] = static_cast<Byte>(i * 3 + 128);
  const Bytes dump = BuildProgramDump(5, program);
  // 172 data bytes pack into 197; a five-byte header plus the closing F7 brings the total to 203.
  ASSERT_EQ(dump.size(), 203u);
  EXPECT_EQ(dump[2], 0x35);
  EXPECT_EQ(dump[4], 0x40);
  EXPECT_EQ(dump.back(), 0xF7);
  EXPECT_EQ(ProgramFromDump(dump), program);

  EXPECT_EQ(BuildCombiDump(0, Bytes(128, 1)).size(), 153u);
  // 21 bytes pack into 24. The frame here is seven bytes, one more than a single program dump, and
  // byte 5 holds 0.
  const Bytes global = BuildGlobalDump(0, Bytes(21, 200));
  ASSERT_EQ(global.size(), 31u);
  EXPECT_EQ(global[5], 0x00);
  EXPECT_EQ(GlobalFromDump(global), Bytes(21, 200));
  EXPECT_EQ(BuildDrumKitsDump(0, Bytes(840, 7)).size(), 967u);
  EXPECT_EQ(MultiFromDump(BuildMultiDump(0, Bytes(29, 255))), Bytes(29, 255));
  const Bytes all = BuildAllDataDump(0, Bytes(30890, 0x81));
  ASSERT_EQ(all.size(), 35310u);
  EXPECT_EQ(AllDataFromDump(all), Bytes(30890, 0x81));
  // 100 programs of 172 bytes make the 17200-byte bank; the reader returns exactly 100 records and
  // drops the filler that unpacking adds.
  const auto bank = ProgramBankFromDump(BuildProgramBankDump(0, std::vector<Bytes>(100, program)));
  ASSERT_TRUE(bank);
  ASSERT_EQ(bank->size(), 100u);
  EXPECT_EQ((*bank)[99], program);
  EXPECT_EQ(BuildCombiBankDump(0, std::vector<Bytes>(100, Bytes(128, 2))).size(), 14636u);
}

TEST(Dumps, OnlyTheModuleFrameOfTheRightLengthIsRead) {
  Bytes dump = BuildProgramDump(0, Bytes(172, 1));
  Bytes other = dump;
  // Byte 2 carries the channel, which the readers ignore; byte 1 is the maker, which must match.
  other[2] = 0x3F;  // another channel is fine
  EXPECT_TRUE(ProgramFromDump(other));
  other[1] = 0x41;  // another maker is not
  EXPECT_FALSE(ProgramFromDump(other));
  other = dump;
  // A wrong closing byte, or one extra byte before it, makes the frame invalid; a program dump is
  // also never read as a combi dump.
  other.back() = 0x00;
  EXPECT_FALSE(ProgramFromDump(other));
  other = dump;
  other.insert(other.end() - 1, 0x00);
  EXPECT_FALSE(ProgramFromDump(other));
  EXPECT_FALSE(CombiFromDump(dump));
}

TEST(CardNames, CountIsLimitedToTheNamesCarried) {
  // Names come back padded to ten characters, and the control byte in the second name comes back
  // as a blank.
  const Bytes m = BuildCardNamesMessage(0, 0x45, {"Alpha", "Beta\x01", "Gamma"});
  EXPECT_EQ(CardNamesFromMessage(m), (std::vector<std::string>{"Alpha     ", "Beta      ", "Gamma     "}));
  Bytes lying = m;
  // Byte 6 is the name count. A count above the names carried is cut to 3, and a smaller count is
  // honoured; an empty list or a cut-off message gives no names.
  lying[6] = 100;
  EXPECT_EQ(CardNamesFromMessage(lying).size(), 3u);
  lying[6] = 1;
  EXPECT_EQ(CardNamesFromMessage(lying).size(), 1u);
  EXPECT_TRUE(CardNamesFromMessage(BuildCardNamesMessage(0, 0x45, {})).empty());
  EXPECT_TRUE(CardNamesFromMessage(Bytes{0xF0, 0x42}).empty());
}

}  // namespace
}  // namespace tb
