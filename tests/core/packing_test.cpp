/*
 * Tests the 7-into-8 packing of dump data. Each group of up to seven bytes is preceded by one byte
 * holding their top bits, so every packed byte stays below 0x80. The tests check exact packed
 * lengths for the dump sizes in use, round trips, the layout of a short last group, and how
 * unpacking pads missing bytes with spaces.
 */
#include <gtest/gtest.h>

#include <random>

#include "core/packing.h"

namespace tb {
namespace {

TEST(Packing, SevenBytesPackIntoOneGroupAndBack) {
  const Bytes data = {0x80, 0x01, 0x02, 0x03, 0x04, 0x05, 0xFF};
  const Bytes packed = PackDump(data);
  // Worked through: 0x80 and 0xFF have their top bits at positions 0 and 6, so the top-bits byte
  // is 1 + 64 = 0x41. The seven low 7-bit parts follow, with 0x80 becoming 0x00 and 0xFF becoming
  // 0x7F.
  EXPECT_EQ(packed, (Bytes{0x41, 0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x7F}));
  EXPECT_EQ(UnpackDump(packed, 0, packed.size()), data);
}

// lastGroup is the length of the final packed group, its top-bits byte included; 8 means the data
// ends on a whole group.
struct SizeCase {
  std::size_t data;
  std::size_t packed;
  std::size_t lastGroup;
};

class PackingSizes : public ::testing::TestWithParam<SizeCase> {};

TEST_P(PackingSizes, PackedLengthAndRoundTripAreExact) {
  const auto c = GetParam();
  std::mt19937 rng(static_cast<unsigned>(c.data));
  Bytes data(c.data);
  for (auto& b : data) b = static_cast<Byte>(rng());
  const Bytes packed = PackDump(data);
  ASSERT_EQ(packed.size(), c.packed);
  EXPECT_EQ(PackedLength(c.data), c.packed);
  EXPECT_EQ(UnpackedLength(c.packed) , c.data);
  for (Byte b : packed) EXPECT_LT(b, 0x80);
  // The last group holds the top-bits byte and the remaining bytes only: with every top bit set,
  // its first byte has one bit for each of its data bytes, and each whole group before it 0x7F.
  if (c.data > 0) {
    const Bytes ones = PackDump(Bytes(c.data, 0xFF));
    ASSERT_EQ(ones.size(), c.packed);
    // Worked through for 172 bytes: 24 whole groups hold 168, leaving 4, so the last group is 5
    // long and its top-bits byte is 0b1111 = 15; the packed size is 24 * 8 + 5 = 197.
    EXPECT_EQ(ones[c.packed - c.lastGroup], (1u << (c.lastGroup - 1)) - 1) << "top bits of the last group";
    if (c.packed > 8) EXPECT_EQ(ones[c.packed - c.lastGroup - 8], 0x7F) << "a whole group before it";
    for (std::size_t i = c.packed - c.lastGroup + 1; i < c.packed; ++i) EXPECT_EQ(ones[i], 0x7F);
  }
  Bytes back = UnpackDump(packed, 0, packed.size());
  ASSERT_GE(back.size(), c.data);
  // Unpacking can return more than the original length because it fills out the last group, so the
  // result is trimmed before the comparison.
  back.resize(c.data);
  EXPECT_EQ(back, data);
}

INSTANTIATE_TEST_SUITE_P(DumpSizes, PackingSizes,
                         ::testing::Values(SizeCase{172, 197, 5}, SizeCase{128, 147, 3}, SizeCase{17200, 19658, 2},
                                           SizeCase{12800, 14629, 5}, SizeCase{30890, 35303, 7},
                                           SizeCase{21, 24, 8}, SizeCase{840, 960, 8}, SizeCase{29, 34, 2},
                                           SizeCase{0, 0, 8}, SizeCase{1, 2, 2}));

// 29 = 4 * 7 + 1, so packing gives 4 * 8 + 2 = 34 bytes. Byte 32 is the top-bits byte for the
// single last data byte: it is 1 only while byte 28 has bit 7 set, and 0x10 does not.
TEST(Packing, MultiRecordLastGroupTopBitsIsZeroOrOne) {
  Bytes multi(29, 0xFF);
  const Bytes packed = PackDump(multi);
  ASSERT_EQ(packed.size(), 34u);
  EXPECT_EQ(packed[32], 0x01);
  multi[28] = 0x10;
  EXPECT_EQ(PackDump(multi)[32], 0x00);
}

// 17200 = 2457 * 7 + 1, so packing needs 2458 groups, the last one holding a single byte.
TEST(Packing, ProgramBankUnpacksIntoExactlyHundredRecordsPlusFiller) {
  Bytes bank(17200);
  for (std::size_t i = 0; i < bank.size(); ++i) bank[i] = static_cast<Byte>(i * 7);
  const Bytes packed = PackDump(bank);
  const Bytes unpacked = UnpackDump(packed, 0, packed.size());
  // 2458 groups of 7: 17206 bytes, the last 6 of which are filler spaces.
  ASSERT_EQ(unpacked.size(), 17206u);
  EXPECT_TRUE(std::equal(bank.begin(), bank.end(), unpacked.begin()));
  for (std::size_t i = 17200; i < unpacked.size(); ++i) EXPECT_EQ(unpacked[i], 0x20);
}

TEST(Packing, UnpackReadsMissingBytesAsSpacesWithoutReadingPastTheMessage) {
  const Bytes message = {0xF0, 0x42, 0x30, 0x30, 0x40, 0x01, 0x05};  // header 5, then 2 of 197 packed bytes
  // Asking for 197 packed bytes when only two are present still yields 25 full groups. The
  // top-bits byte 0x01 adds bit 7 to 0x05, giving 0x85, and every byte past the end of the message
  // reads as 0x20.
  const Bytes data = UnpackDump(message, 5, 197);
  ASSERT_EQ(data.size(), 25u * 7);
  EXPECT_EQ(data[0], 0x85);
  EXPECT_EQ(data[1], 0x20);
  EXPECT_EQ(data.back(), 0x20);
}

}  // namespace
}  // namespace tb
