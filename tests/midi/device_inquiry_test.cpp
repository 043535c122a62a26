/*
 * Tests ParseIdentityReply, which reads a universal identity reply into a maker flag, a
 * descriptive text and an optional global channel, and CaptionsForDevice, which builds four port
 * captions from that text. Reply builds a 15-byte reply from a channel, maker, family and member
 * byte plus four version bytes.
 */
#include <gtest/gtest.h>

#include "midi/device_inquiry.h"

namespace tb {
namespace {

// The default version bytes {1, 0, 1, 3} show up in the text as "ROM 1.0 Soft Ver.1.3".
Bytes Reply(Byte channel, Byte maker, Byte family, Byte member, std::array<Byte, 4> v = {1, 0, 1, 3}) {
  return {0xF0, 0x7E, channel, 0x06, 0x02, maker, family, 0x00, member, 0x00, v[0], v[1], v[2], v[3], 0xF7};
}

TEST(DeviceInquiry, KorgReplyGivesCaptionAndChannel) {
  const auto info = ParseIdentityReply(Reply(0x05, 0x42, 0x2B, 2));
  ASSERT_TRUE(info);
  EXPECT_TRUE(info->korg);
  EXPECT_EQ(info->text, "Korg 03WR/W ROM 1.0 Soft Ver.1.3");
  EXPECT_EQ(info->globalChannel, 5);
  // Each caption keeps only the first ten characters of the text: "Korg 03WR/W ROM…" becomes "Korg
  // 03WR/".
  const auto c = CaptionsForDevice(info->text);
  EXPECT_EQ(c.Labelin, "Midi IN - Korg 03WR/");
  EXPECT_EQ(c.Labelout, "Midi out - Korg 03WR/");
  EXPECT_EQ(c.inTag, "MIDI IN - Sysex  - Korg 03WR/");
  EXPECT_EQ(c.outTag, "MIDI OUT - Sysex  - Korg 03WR/");
}

TEST(DeviceInquiry, MemberAndFamilyTexts) {
  const std::pair<Byte, const char*> members[] = {{0, "Korg 03W 0 ROM"}, {1, "Korg 03W 1 ROM"}, {3, "Korg 03W 3 ROM"},
                                                  {4, "Korg 03W 4 ROM"}, {9, "Korg 03W ROM"}};
  for (const auto& [member, start] : members)
    EXPECT_EQ(ParseIdentityReply(Reply(0, 0x42, 0x2B, member))->text.rfind(start, 0), 0u) << int(member);
  // An unknown family leaves the name empty, which gives the double space. The version bytes are
  // printed as decimals: 12, 34 gives "12.34".
  EXPECT_EQ(ParseIdentityReply(Reply(0, 0x42, 0x10, 2, {12, 34, 5, 6}))->text, "Korg  ROM 12.34 Soft Ver.5.6");
}

TEST(DeviceInquiry, OtherMakerIsUnknownAndKeepsTheChannel) {
  const auto info = ParseIdentityReply(Reply(0x03, 0x41, 0x2B, 2));
  ASSERT_TRUE(info);
  EXPECT_FALSE(info->korg);
  EXPECT_EQ(info->text, "Device Unkown");
  // The channel byte 0x03 is present, yet no global channel is reported for a maker other than
  // 0x42.
  EXPECT_FALSE(info->globalChannel);
}

TEST(DeviceInquiry, OnlyWellFormedRepliesAreRead) {
  Bytes good = Reply(0, 0x42, 0x2B, 2);
  // A 0x7F channel still parses, but it yields no global channel.
  EXPECT_FALSE(ParseIdentityReply(Reply(0x7F, 0x42, 0x2B, 2))->globalChannel) << "channel 7F is no global channel";
  Bytes longer = good;
  longer.insert(longer.end() - 1, 0x00);
  Bytes request = {0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7};
  Bytes highByte = good;
  // Byte 10 is the first version byte. 0x81 has the top bit set, which a system-exclusive data
  // byte cannot carry.
  highByte[10] = 0x81;
  Bytes noEnd = good;
  noEnd.back() = 0x00;
  // The rejected cases are one byte too long, an identity request instead of a reply, a data byte
  // with the top bit set, a missing final 0xF7, and an empty message.
  for (const Bytes& bad : {longer, request, highByte, noEnd, Bytes{}}) EXPECT_FALSE(ParseIdentityReply(bad));
}

}  // namespace
}  // namespace tb
