/*
 * Checks MessageSummary, which turns a MIDI message into one line of text, against tables that
 * pair byte messages with expected texts. Cases() covers plain summaries, including malformed,
 * short and foreign messages. NamedCases() goes through the NamedParameters fixture. That fixture
 * passes an EditorParameterNamer over a Session, which holds a named program in bank A slot 4,
 * together with a ParameterContext. Parameter changes then show editor names and value texts. The
 * truncation tests cut every case at each length and require a non-empty line without control
 * characters. KindOf and HexText are checked last.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "core/session.h"
#include "core/sysex_messages.h"
#include "editors/parameter_names/editor_parameter_namer.h"
#include "midi/message_summary.h"

namespace tb {
namespace {

// The name fills the first kNameLength bytes, padded with spaces and cut if longer. The rest of
// the record stays zero, and the record is wrapped as a program dump on channel 0.
Bytes ProgramNamed(const std::string& name) {
  Bytes record(kProgramRecordSize, 0);
  for (std::size_t i = 0; i < kNameLength; ++i) record[i] = i < name.size() ? static_cast<Byte>(name[i]) : ' ';
  return BuildProgramDump(0, record);
}

// The same as ProgramNamed, with a combination record and dump.
Bytes CombiNamed(const std::string& name) {
  Bytes record(kCombiRecordSize, 0);
  for (std::size_t i = 0; i < kNameLength; ++i) record[i] = i < name.size() ? static_cast<Byte>(name[i]) : ' ';
  return BuildCombiDump(0, record);
}

// One table row: a label for SCOPED_TRACE, the message bytes and the exact summary expected.
struct Case {
  const char* what;
  Bytes message;
  std::string summary;
};

std::vector<Case> Cases() {
  Bytes longProgram = ProgramNamed("ORGAN 2");
  // One extra zero before the final F7 makes a program dump one byte too long, which the summary
  // reports with both the actual and the expected length.
  longProgram.insert(longProgram.end() - 1, 0x00);  // 204 bytes
  // A card-names message whose count says 5 but that carries one name.
  Bytes shortCard = BuildCardNamesMessage(0, 0x45, {"PadCard"});
  // Byte 6 is overwritten with the count. The summary counts only the one name that is really
  // present, so it reports "1 name" rather than 5.
  shortCard[6] = 5;
  // The rows show how values are read. Parameter numbers and values are 14-bit, low seven bits
  // first, so 0x23 0x00 is 35 and 0x7F 0x7F is -1. Note 0x3C is named C3, so 0x00 is C-2, and
  // status 0x8F is channel 16. Pitch bend subtracts the centre, so 0x00 0x40 gives 0 and 0x00 0x00
  // gives -8192. In a record name, newline, tab and 0x90 each become '?'.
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
  // SCOPED_TRACE puts the row's label on any failure, so one loop reports each failing case by
  // name.
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(MessageSummary(c.message), c.summary);
  }
}

// Every cut-off start of every message (what a lost F7 leaves) still gives one printable line, and
// nothing is read past the end (the sanitizer build checks the reads).
TEST(MessageSummary, EveryTruncationGivesOnePrintableLine) {
  for (const Case& c : Cases()) {
    // Each message is cut at every length from 0 up to its full size, capped at 220 bytes for the
    // bank and all-data dumps.
    const std::size_t limit = std::min<std::size_t>(c.message.size(), 220);
    for (std::size_t n = 0; n <= limit; ++n) {
      const std::string s = MessageSummary(std::span<const Byte>(c.message.data(), n));
      ASSERT_FALSE(s.empty()) << c.what << " cut to " << n;
      // Plain summaries must be printable ASCII only, 0x20 through 0x7E. The named-parameter check
      // below allows bytes above 0x7F for UTF-8.
      for (const char ch : s) ASSERT_TRUE(ch >= 0x20 && ch < 0x7F) << c.what << " cut to " << n << ": " << s;
    }
  }
}

// ---- parameter changes named as the editors show them ------------------------------------------

ParameterContext In(int mode, int oscMode = 0, std::array<int, 2> effectTypes = {1, 19}) {
  // The effect types decide which effect rows get names. With {0, 0} or {200, 200}, parameter 160
  // stays a bare number, while the default {1, 19} names it REVERB TIME.
  ParameterContext c;
  c.mode = mode;
  c.oscMode = oscMode;
  c.effectTypes = effectTypes;
  return c;
}

// A parameter change on channel 0, which the namer reads in the context given with it.
Bytes Change(int parameter, int value) { return BuildParameterChange(0, parameter, value); }

// Like Case, plus the context the namer reads the message in.
struct NamedCase {
  const char* what;
  ParameterContext context;
  Bytes message;
  std::string summary;
};

class NamedParameters : public ::testing::Test {
 protected:
  // A ten-character name is copied into bank A slot 4, so program references show it, as in "A:04
  // ORGAN 2".
  NamedParameters() {
    Bytes organ = MakeInitProgram();
    const std::string name = "ORGAN 2   ";
    std::copy(name.begin(), name.end(), organ.begin());
    session.store.ReplaceProgramAt(kBankA, 4, organ);
  }

  // The false flag gives the request reading of a mode message, as
  // TheModulesModeAnswerIsTheModeReply shows. The namer and the row's context turn parameter
  // numbers into editor names.
  std::string Summary(const NamedCase& c) const { return MessageSummary(c.message, false, &namer, c.context); }

  Session session;
  // namer takes session by reference, so it must be declared after session to be built after it.
  EditorParameterNamer namer{session};
};

const ParameterContext kProgram = In(kModeProgram);
// In combination numbering, effect type 13 gives the first unit the delay rows that the "effect
// row of a delay" case expects.
const ParameterContext kCombi = In(kModeCombi, 0, {13, 19});
const ParameterContext kMulti = In(kModeMulti);

std::vector<NamedCase> NamedCases() {
  // Program values count from 1, with 0 meaning OFF. Value 5 shows slot 04 and value 8 shows slot
  // 07. Values past 100 address the GM bank: 101 shows G:01 and 229 shows G:129. Drum entries run
  // in kits of sixty keys: entry 3 is D-KIT 1 KEY 03, 0x41 (65) is D-KIT 2 KEY 05, 119 is D-KIT 2
  // KEY 59, and 120 is past the kits. A segment value of -1 shows "-", while 0 and 5 stay numbers.
  // A combination channel shows one higher, so 5 reads 6.
  return {
      // Program mode: the program map's names and value texts.
      {"level", kProgram, Change(25, 77), "Parameter change 25 VDA1 OSCILLATOR Level = 77"},
      {"oscillator 2 is 65 on", kProgram, Change(90, 3), "Parameter change 90 VDA2 OSCILLATOR Level = 3"},
      {"cutoff without Value", kProgram, Change(29, 50), "Parameter change 29 VDF1 CUTOFF = 50"},
      {"pan", kProgram, Change(28, 5), "Parameter change 28 OSC-1 PANPOT = CNT"},
      {"octave, UTF-8 of its table", kProgram, Change(26, -1), "Parameter change 26 OSC-1 OCTAVE = 16 \xC2\xB9"},
      {"interval, negative", kProgram, Change(86, -12), "Parameter change 86 INTERVAL = -12"},
      {"oscillator mode", kProgram, Change(0, 2), "Parameter change 0 OSCILLATOR MODE = DRUMS"},
      {"a part of a packed byte", kProgram, Change(16, 1), "Parameter change 16 CUT MG WAVE Form KEY SYNC = ON"},
      {"segment \"-\" sent as -1", kProgram, Change(132, -1),
       "Parameter change 132 VDA2 EG TIME VEL. SW&POL RELEASE = -"},
      {"segment off shows its number, not a blank", kProgram, Change(51, 0),
       "Parameter change 51 VDF1 EG TIME K.T SW&POL ATTACK = 0"},
      {"ROM multisound", kProgram, Change(24, 1), "Parameter change 24 OSC-1 MULTISOUND = 001  E.Piano 1"},
      {"card multisound without names", kProgram, Change(89, 258), "Parameter change 89 OSC-2 MULTISOUND = C3"},
      {"drum kit in oscillator mode 2", In(kModeProgram, 2), Change(24, 1),
       "Parameter change 24 OSC-1 MULTISOUND = Drum Kit 2"},
      {"effect type, program numbering", kProgram, Change(151, 19), "Parameter change 151 EFFECT 1 TYPE = 19 Chorus 1"},
      {"effect row by the unit's type", kProgram, Change(160, 40),
       "Parameter change 160 EFFECT 1 REVERB TIME (S) = 4.2"},
      {"mix", kProgram, Change(155, 1), "Parameter change 155 MIX 3 = LEFT"},
      {"placement", kProgram, Change(157, 1), "Parameter change 157 PLACEMENT = PARALLEL"},
      // Combination mode: the instruments' rows as the combination editor shows them.
      {"instrument program from bank A", kCombi, Change(2, 5), "Parameter change 2 INST 3 PROGRAM = A:04  ORGAN 2"},
      {"instrument OFF", kCombi, Change(0, 0), "Parameter change 0 INST 1 PROGRAM = OFF"},
      {"GM program", kCombi, Change(7, 101), "Parameter change 7 INST 8 PROGRAM = G:01  Piano"},
      {"channel + 1", kCombi, Change(19, 5), "Parameter change 19 INST 4 CHANNEL = 6"},
      {"key zone", kCombi, Change(24, 60), "Parameter change 24 INST 1 KEY TOP = C4"},
      {"transpose", kCombi, Change(63, -12), "Parameter change 63 INST 8 TRANSPOSE = -12"},
      {"switch", kCombi, Change(98, 1), "Parameter change 98 INST 3 SWITCH C = ON"},
      {"instrument pan", kCombi, Change(106, 15), "Parameter change 106 INST 3 PAN = PRG"},
      {"effect, combination numbering", kCombi, Change(112, 0), "Parameter change 112 EFFECT 1 TYPE = 0 No Effect"},
      {"effect row of a delay", kCombi, Change(121, 500), "Parameter change 121 EFFECT 1 TIME LEFT (MS) = 500 ms"},
      {"source", kCombi, Change(130, 3), "Parameter change 130 EFFECT 2 SOURCE = AFTH"},
      // Multi mode: the sixteen channels.
      {"channel program", kMulti, Change(9, 229), "Parameter change 9 CH 10 PROGRAM = G:129 GM Kit"},
      {"channel program in bank A", kMulti, Change(0, 5), "Parameter change 0 CH 1 PROGRAM = A:04  ORGAN 2"},
      {"channel pan", kMulti, Change(35, 15), "Parameter change 35 CH 4 PAN = PRG"},
      {"channel transpose", kMulti, Change(51, -5), "Parameter change 51 CH 4 TRANSPOSE = -5"},
      {"P switch", kMulti, Change(96, 1), "Parameter change 96 CH 1 P = ON"},
      {"multi effect", kMulti, Change(118, 2), "Parameter change 118 PLACEMENT = PARALLEL2"},
      {"multi intensity", kMulti, Change(120, -15), "Parameter change 120 EFFECT 1 INTENSITY = -15"},
      // Drum kit parameter changes mean the same in every mode.
      {"drum level of D-KIT 2", kProgram, {0xF0, 0x42, 0x30, 0x30, 0x53, 0x00, 0x41, 0x04, 0x7D, 0x7F, 0xF7},
       "Drum kit parameter change 4 D-KIT 2 KEY 05 LEVEL = -3"},
      {"drum sound", In(kModeDrumKit), BuildDrumParameterChange(0, 3, 1, 0),
       "Drum kit parameter change 1 D-KIT 1 KEY 03 SOUND = ---  No Assign"},
      {"drum pan", In(kModeDrumKit), BuildDrumParameterChange(0, 119, 6, 5),
       "Drum kit parameter change 6 D-KIT 2 KEY 59 PAN = CNT"},
      {"exclusive group", In(kModeDrumKit), BuildDrumParameterChange(0, 0, 7, 3),
       "Drum kit parameter change 7 D-KIT 1 KEY 00 GROUP = EX 3"},
      // What the tables do not know stays a number.
      {"no program parameter", kProgram, Change(200, 5), "Parameter change 200 = 5"},
      {"past the effect block", kCombi, Change(141, 3), "Parameter change 141 = 3"},
      {"no names in drum kit mode", In(kModeDrumKit), Change(25, 77), "Parameter change 25 = 77"},
      {"no names before start-up", In(-1), Change(25, 77), "Parameter change 25 = 77"},
      {"a row the type does not show", In(kModeProgram, 0, {0, 0}), Change(160, 4), "Parameter change 160 = 4"},
      {"a type past the table", In(kModeProgram, 0, {200, 200}), Change(160, 4), "Parameter change 160 = 4"},
      {"a value its row cannot carry", kCombi, Change(0, 300), "Parameter change 0 INST 1 PROGRAM = 300"},
      {"a segment value of 5", kProgram, Change(132, 5), "Parameter change 132 VDA2 EG TIME VEL. SW&POL RELEASE = 5"},
      {"drum entry past the kits", kProgram, BuildDrumParameterChange(0, 120, 4, 1),
       "Drum kit parameter change entry 120 parameter 4 = 1"},
      {"drum send, never sent", kProgram, BuildDrumParameterChange(0, 5, 2, 1),
       "Drum kit parameter change entry 5 parameter 2 = 1"},
      {"cut short", kProgram, {0xF0, 0x42, 0x30, 0x30, 0x41, 0x19, 0x00, 0x4D, 0xF7},
       "Parameter change, 9 bytes (10 expected)"},
      {"status byte inside", kProgram, {0xF0, 0x42, 0x30, 0x30, 0x41, 0x19, 0x00, 0x4D, 0x80, 0xF7},
       "SysEx, 10 bytes, malformed"},
  };
}

TEST_F(NamedParameters, TableOfParameterChangesInEveryMode) {
  // Each row runs against the same namer and store, with the row's own context.
  for (const NamedCase& c : NamedCases()) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Summary(c), c.summary);
  }
}

// A name out of a record (a bank-A program's) is one byte a character, as the editors show record
// names; the summary stays one line, a control character one '?' (C1's 0x90 too).
TEST_F(NamedParameters, RecordNamesAreLatin1AndStayOneLine) {
  // The name starts with a newline, a tab and 0x90, which each become '?'. It continues with 0xE9
  // and 0xB9, which are written out as two-byte UTF-8 (0xE9 as C3 A9). Change(0, 8) points
  // instrument 1 at slot 7.
  Bytes odd = MakeInitProgram();
  const std::string name = "A\nB\tC\x90\xE9\xB9  ";
  std::copy(name.begin(), name.end(), odd.begin());
  session.store.ReplaceProgramAt(kBankA, 7, odd);
  EXPECT_EQ(MessageSummary(Change(0, 8), false, &namer, kCombi),
            "Parameter change 0 INST 1 PROGRAM = A:07  A?B?C?\xC3\xA9\xC2\xB9");
}

// Every number and many values in every context, and every cut-off start of the cases: one line
// without control characters, and nothing read past the end (the sanitizer build checks the reads).
TEST_F(NamedParameters, AnyNumberValueAndContextGivesOneLine) {
  // The cast to unsigned char matters: where char is signed, the UTF-8 bytes of value texts would
  // compare below 0x20 and fail.
  const auto check = [](const std::string& s, const std::string& what) {
    ASSERT_FALSE(s.empty()) << what;
    for (const char ch : s) ASSERT_FALSE(static_cast<unsigned char>(ch) < 0x20 || ch == 0x7F) << what << ": " << s;
  };
  // Modes -1 and 200 lie outside the known modes. With three effect-type pairs, 260 parameters and
  // 14 values, each mode runs 10920 contexts. The oscillator mode takes value & 0xFF, so it varies
  // too.
  for (const int mode : {-1, 0, 1, 2, 3, 200})
    for (const std::array<int, 2> types : {std::array<int, 2>{0, 47}, {44, 15}, {255, 48}})
      for (int parameter = 0; parameter < 260; ++parameter)
        for (const int value : {-128, -1, 0, 1, 2, 15, 100, 101, 127, 128, 229, 255, 256, 511}) {
          const ParameterContext c = In(mode, value & 0xFF, types);
          check(MessageSummary(Change(parameter, value), false, &namer, c),
                "mode " + std::to_string(mode) + " parameter " + std::to_string(parameter));
          // The drum change keeps its entry and parameter to seven bits with & 0x7F, and sends the
          // full value.
          check(MessageSummary(BuildDrumParameterChange(0, parameter & 0x7F, value & 0x7F, value), false, &namer, c),
                "drum " + std::to_string(parameter));
        }
  // Every named case is also cut at each length, including the empty message, under its own
  // context.
  for (const NamedCase& c : NamedCases())
    for (std::size_t n = 0; n <= c.message.size(); ++n)
      check(MessageSummary(std::span<const Byte>(c.message.data(), n), false, &namer, c.context), c.what);
}

TEST(MessageSummary, TheModulesModeAnswerIsTheModeReply) {
  // True as the second argument marks the message as coming from the module, so the same bytes
  // read as a reply instead of a request.
  const Bytes mode = {0xF0, 0x42, 0x30, 0x30, 0x4E, 0x02, 0x00, 0xF7};
  EXPECT_EQ(MessageSummary(mode), "Mode request 2 (program)");
  EXPECT_EQ(MessageSummary(mode, true), "Mode reply 2 (program)");
  const Bytes dump = {0xF0, 0x42, 0x30, 0x30, 0x4E, 0x02, 0x00};  // cut short: named as before
  EXPECT_EQ(MessageSummary(dump, true), "SysEx, 7 bytes, incomplete");
}

TEST(MessageSummary, KindsAndHex) {
  // A message starting with F0 is SysEx, and a status from 0x80 to 0xEF such as 0x9F is Channel.
  // F8 and an empty message are Other.
  EXPECT_EQ(KindOf(Bytes{0xF0, 0xF7}), MessageKind::SysEx);
  EXPECT_EQ(KindOf(Bytes{0x9F, 0x3C, 0x00}), MessageKind::Channel);
  EXPECT_EQ(KindOf(Bytes{0xF8}), MessageKind::Other);
  EXPECT_EQ(KindOf(Bytes{}), MessageKind::Other);
  const Bytes pc = {0xF0, 0x42, 0x30, 0x30, 0x41, 0x18, 0x00, 0x23, 0x00, 0xF7};
  // HexText writes uppercase two-digit bytes separated by spaces. A limit of 4 keeps four bytes
  // and adds "...", a limit equal to the size adds nothing, and an empty message gives an empty
  // string.
  EXPECT_EQ(HexText(pc), "F0 42 30 30 41 18 00 23 00 F7");
  EXPECT_EQ(HexText(pc, 4), "F0 42 30 30 ...");
  EXPECT_EQ(HexText(pc, 10), "F0 42 30 30 41 18 00 23 00 F7");
  EXPECT_EQ(HexText(Bytes{}), "");
}

}  // namespace
}  // namespace tb
