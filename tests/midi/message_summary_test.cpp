#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/sysex_messages.h"
#include "midi/message_summary.h"

namespace tb {
namespace {

Bytes ProgramNamed(const std::string& name) {
  Bytes record(kProgramRecordSize, 0);
  for (std::size_t i = 0; i < kNameLength; ++i) record[i] = i < name.size() ? static_cast<Byte>(name[i]) : ' ';
  return BuildProgramDump(0, record);
}

Bytes CombiNamed(const std::string& name) {
  Bytes record(kCombiRecordSize, 0);
  for (std::size_t i = 0; i < kNameLength; ++i) record[i] = i < name.size() ? static_cast<Byte>(name[i]) : ' ';
  return BuildCombiDump(0, record);
}

struct Case {
  const char* what;
  Bytes message;
  std::string summary;
};

std::vector<Case> Cases() {
  Bytes longProgram = ProgramNamed("ORGAN 2");
  longProgram.insert(longProgram.end() - 1, 0x00);  // 204 bytes
  // A card-names message whose count says 5 but that carries one name.
  Bytes shortCard = BuildCardNamesMessage(0, 0x45, {"PadCard"});
  shortCard[6] = 5;
  return {
      {"parameter change", {0xF0, 0x42, 0x30, 0x30, 0x41, 0x18, 0x00, 0x23, 0x00, 0xF7}, "Parameter change 24 = 35"},
      {"negative value, channel 3", {0xF0, 0x42, 0x33, 0x30, 0x41, 0x02, 0x01, 0x7F, 0x7F, 0xF7},
       "Parameter change 130 = -1"},
      {"program dump", ProgramNamed("ORGAN 2"), "Program dump ORGAN 2"},
      {"combination dump", CombiNamed("Strings"), "Combination dump Strings"},
      {"name with line breaks stays one line", ProgramNamed("A\nB\tC\x90"), "Program dump A?B?C?"},
      {"program bank dump", BuildProgramBankDump(0, std::vector<Bytes>(100, Bytes(kProgramRecordSize, 0))),
       "Program bank dump"},
      {"all data dump", BuildAllDataDump(0, Bytes(kAllDataImageSize, 0)), "All data dump"},
      {"write completed", {0xF0, 0x42, 0x30, 0x30, 0x21, 0xF7}, "Write completed"},
      {"write error", {0xF0, 0x42, 0x30, 0x30, 0x22, 0xF7}, "Write error"},
      {"mode change", {0xF0, 0x42, 0x30, 0x30, 0x4E, 0x03, 0x00, 0xF7}, "Mode request 3 (program edit)"},
      {"program write", {0xF0, 0x42, 0x30, 0x30, 0x11, 0x02, 0x63, 0xF7}, "Program write bank C slot 99"},
      {"bank request", {0xF0, 0x42, 0x30, 0x30, 0x1C, 0x00, 0xF7}, "Program bank request"},
      {"current program request", {0xF0, 0x42, 0x30, 0x30, 0x10, 0xF7}, "Current program request"},
      {"drum parameter change", {0xF0, 0x42, 0x30, 0x30, 0x53, 0x00, 0x05, 0x03, 0x7E, 0x7F, 0xF7},
       "Drum kit parameter change entry 5 parameter 3 = -2"},
      {"card drum names", BuildCardNamesMessage(0, 0x47, {"Kick", "Snare", "Hat"}), "Card drum names, 3 names"},
      {"card names count beyond the message", shortCard, "Card multisound names, 1 name"},
      {"device inquiry", {0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7}, "Device inquiry"},
      {"identity reply",
       {0xF0, 0x7E, 0x05, 0x06, 0x02, 0x42, 0x2B, 0x00, 0x02, 0x00, 0x01, 0x00, 0x01, 0x03, 0xF7},
       "Identity reply Korg 03WR/W ROM 1.0 Soft Ver.1.3"},
      {"note on", {0x90, 0x3C, 0x64}, "Note on ch 1 C3 vel 100"},
      {"note off", {0x8F, 0x00, 0x40}, "Note off ch 16 C-2 vel 64"},
      {"control change", {0xB0, 0x07, 0x64}, "Control change ch 1 7 = 100"},
      {"program change", {0xC0, 0x05}, "Program change ch 1 5"},
      {"channel pressure", {0xD2, 0x40}, "Channel pressure ch 3 64"},
      {"pitch bend centre", {0xE0, 0x00, 0x40}, "Pitch bend ch 1 0"},
      {"pitch bend lowest", {0xE1, 0x00, 0x00}, "Pitch bend ch 2 -8192"},
      {"timing clock", {0xF8}, "Timing clock"},
      // Malformed, short and foreign.
      {"dump of the wrong length", longProgram, "Program dump, 204 bytes (203 expected)"},
      {"foreign sysex", {0xF0, 0x43, 0x10, 0x4C, 0x00, 0x00, 0x7E, 0x00, 0x01, 0x02, 0x03, 0xF7},
       "SysEx, 12 bytes, not for the 03R/W"},
      {"unknown function", {0xF0, 0x42, 0x30, 0x30, 0x7A, 0xF7}, "03R/W function 7A, 6 bytes"},
      {"no end", {0xF0, 0x42, 0x30, 0x30, 0x41, 0x18}, "SysEx, 6 bytes, incomplete"},
      {"status byte inside", {0xF0, 0x42, 0x30, 0x30, 0x90, 0xF7}, "SysEx, 6 bytes, malformed"},
      {"lone F0", {0xF0}, "SysEx, 1 byte, incomplete"},
      {"short identity reply", {0xF0, 0x7E, 0x05, 0x06, 0x02, 0x42, 0xF7}, "Identity reply, 7 bytes (15 expected)"},
      {"short note", {0x90, 0x3C}, "Note on ch 1, 2 bytes, malformed"},
      {"data byte of 0x80 or more", {0xB0, 0x80, 0x00}, "Control change ch 1, 3 bytes, malformed"},
      {"data without status", {0x3C, 0x64}, "Data without status, 2 bytes"},
      {"empty", {}, "Empty message"},
  };
}

TEST(MessageSummary, TableOfMessages) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(MessageSummary(c.message), c.summary);
  }
}

// Every cut-off start of every message (what a lost F7 leaves) still gives one printable line, and
// nothing is read past the end (the sanitizer build checks the reads).
TEST(MessageSummary, EveryTruncationGivesOnePrintableLine) {
  for (const Case& c : Cases()) {
    const std::size_t limit = std::min<std::size_t>(c.message.size(), 220);
    for (std::size_t n = 0; n <= limit; ++n) {
      const std::string s = MessageSummary(std::span<const Byte>(c.message.data(), n));
      ASSERT_FALSE(s.empty()) << c.what << " cut to " << n;
      for (const char ch : s) ASSERT_TRUE(ch >= 0x20 && ch < 0x7F) << c.what << " cut to " << n << ": " << s;
    }
  }
}

TEST(MessageSummary, TheModulesModeAnswerIsTheModeReply) {
  const Bytes mode = {0xF0, 0x42, 0x30, 0x30, 0x4E, 0x02, 0x00, 0xF7};
  EXPECT_EQ(MessageSummary(mode), "Mode request 2 (program)");
  EXPECT_EQ(MessageSummary(mode, true), "Mode reply 2 (program)");
  const Bytes dump = {0xF0, 0x42, 0x30, 0x30, 0x4E, 0x02, 0x00};  // cut short: named as before
  EXPECT_EQ(MessageSummary(dump, true), "SysEx, 7 bytes, incomplete");
}

TEST(MessageSummary, KindsAndHex) {
  EXPECT_EQ(KindOf(Bytes{0xF0, 0xF7}), MessageKind::SysEx);
  EXPECT_EQ(KindOf(Bytes{0x9F, 0x3C, 0x00}), MessageKind::Channel);
  EXPECT_EQ(KindOf(Bytes{0xF8}), MessageKind::Other);
  EXPECT_EQ(KindOf(Bytes{}), MessageKind::Other);
  const Bytes pc = {0xF0, 0x42, 0x30, 0x30, 0x41, 0x18, 0x00, 0x23, 0x00, 0xF7};
  EXPECT_EQ(HexText(pc), "F0 42 30 30 41 18 00 23 00 F7");
  EXPECT_EQ(HexText(pc, 4), "F0 42 30 30 ...");
  EXPECT_EQ(HexText(pc, 10), "F0 42 30 30 41 18 00 23 00 F7");
  EXPECT_EQ(HexText(Bytes{}), "");
}

}  // namespace
}  // namespace tb
