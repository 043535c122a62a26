/*
 * Tests MidiStreamParser, which is fed byte pieces in order and calls back with each whole message
 * it finds. State carries across Feed calls, so a SysEx or a running-status note may span pieces.
 * In Receive mode a status byte ends a broken SysEx and starts the next message, while in Send
 * mode a stray high byte drops the SysEx up to its end. An oversized SysEx is dropped and counted
 * in Dropped, and ShortMessageLength gives the fixed length for a status byte.
 */
#include <gtest/gtest.h>

#include "midi/midi_stream.h"

namespace tb {
namespace {

// All feeds go to one parser in order, and every message it hands out is moved into the result.
std::vector<Bytes> Parse(MidiStreamParser& p, const std::vector<Bytes>& feeds) {
  std::vector<Bytes> out;
  for (const auto& f : feeds) p.Feed(f, [&](Bytes&& m) { out.push_back(std::move(m)); });
  return out;
}

struct StreamCase {
  const char* name;
  MidiStreamParser::Mode mode;
  std::vector<Bytes> feeds;
  std::vector<Bytes> expected;
};

class StreamCases : public ::testing::TestWithParam<StreamCase> {};

TEST_P(StreamCases, GiveWholeMessagesOnly) {
  MidiStreamParser p(GetParam().mode);
  EXPECT_EQ(Parse(p, GetParam().feeds), GetParam().expected);
}

const auto R = MidiStreamParser::Mode::Receive;
const auto S = MidiStreamParser::Mode::Send;

// In the running-status case, 41 00 reuses status 94, while C2 05 and D3 7F take only one data
// byte each. In the system common case, F3 01 clears running status, so the later 41 00 has no
// status and is dropped. The lambda names each instance after its case.
INSTANTIATE_TEST_SUITE_P(
    Midi, StreamCases,
    ::testing::Values(
        StreamCase{"SysExAcrossFeeds", R, {{0xF0, 0x42}, {0x30, 0x30}, {0x21, 0xF7}}, {{0xF0, 0x42, 0x30, 0x30, 0x21, 0xF7}}},
        StreamCase{"RealtimeInsideSysExStaysOut", R, {{0xF0, 0x01, 0xF8, 0x02, 0xFE, 0xF7}},
                   {{0xF8}, {0xFE}, {0xF0, 0x01, 0x02, 0xF7}}},
        // A lost F7: the broken SysEx goes, the note that follows and the next SysEx are whole.
        StreamCase{"StatusInsideSysExStartsNextMessage", R, {{0xF0, 0x01, 0x02, 0x90, 0x40, 0x64, 0xF0, 0x05, 0xF7}},
                   {{0x90, 0x40, 0x64}, {0xF0, 0x05, 0xF7}}},
        StreamCase{"NewF0DropsUnterminatedSysEx", R, {{0xF0, 0x01, 0x02}, {0xF0, 0x03, 0xF7}}, {{0xF0, 0x03, 0xF7}}},
        StreamCase{"RunningStatusAndShortKinds", R, {{0x94, 0x40, 0x64, 0x41, 0x00, 0xC2, 0x05, 0xD3, 0x7F, 0xF6}},
                   {{0x94, 0x40, 0x64}, {0x94, 0x41, 0x00}, {0xC2, 0x05}, {0xD3, 0x7F}, {0xF6}}},
        StreamCase{"BytesBetweenMessagesAndStrayEndAreDropped", R, {{0x01, 0x02, 0xF7, 0xF0, 0x10, 0xF7, 0x05}},
                   {{0xF0, 0x10, 0xF7}}},
        StreamCase{"SystemCommonCancelsRunningStatus", R, {{0x90, 0x40, 0x64, 0xF3, 0x01, 0x41, 0x00}},
                   {{0x90, 0x40, 0x64}, {0xF3, 0x01}}},
        // Sending: a stray high byte never turns into a channel message.
        StreamCase{"SendDropsBrokenSysExUpToItsEnd", S, {{0xF0, 0x01, 0x85, 0x10, 0x20, 0xF7, 0xB0, 0x7B, 0x00}},
                   {{0xB0, 0x7B, 0x00}}},
        StreamCase{"SendNewF0AfterBrokenSysEx", S, {{0xF0, 0x01, 0x85, 0x10, 0xF0, 0x02, 0xF7}}, {{0xF0, 0x02, 0xF7}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MidiStream, DropsOversizedSysExAndKeepsTheNext) {
  MidiStreamParser p;
  // One mebibyte of 0x11 framed by F0 and F7 is too long to keep. It is dropped and counted, and
  // the parser is ready for the next SysEx.
  Bytes huge(1 << 20, 0x11);
  huge.front() = 0xF0;
  huge.back() = 0xF7;
  const auto out = Parse(p, {huge, {0xF0, 0x42, 0xF7}});
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0], (Bytes{0xF0, 0x42, 0xF7}));
  EXPECT_EQ(p.Dropped(), 1u);
}

TEST(MidiStream, DeliversTheLongestDumpWhole) {
  MidiStreamParser p;
  Bytes dump(35310, 0x55);
  dump.front() = 0xF0;
  dump.back() = 0xF7;
  // In pieces as JACK carries them.
  std::vector<Bytes> pieces;
  // Pieces start at 0, 16379 and 32758, and min cuts the last one to the remaining 2552 bytes.
  for (std::size_t at = 0; at < dump.size(); at += 16379)
    pieces.emplace_back(dump.begin() + static_cast<std::ptrdiff_t>(at),
                        dump.begin() + static_cast<std::ptrdiff_t>(std::min(dump.size(), at + 16379)));
  const auto out = Parse(p, pieces);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0], dump);
}

TEST(MidiStream, ShortMessageLengths) {
  // Note and pitch-bend statuses take two data bytes, and program change and channel pressure take
  // one. F0 and the data byte 0x40 have no fixed length and give 0.
  EXPECT_EQ(ShortMessageLength(0x80), 3u);
  EXPECT_EQ(ShortMessageLength(0xC5), 2u);
  EXPECT_EQ(ShortMessageLength(0xDF), 2u);
  EXPECT_EQ(ShortMessageLength(0xE0), 3u);
  EXPECT_EQ(ShortMessageLength(0xF2), 3u);
  EXPECT_EQ(ShortMessageLength(0xF0), 0u);
  EXPECT_EQ(ShortMessageLength(0x40), 0u);
}

}  // namespace
}  // namespace tb
