/*
 * Turns one MIDI message into a single line of text for a display. MessageSummary sorts messages
 * by KindOf into SysEx, channel and other. SysEx is checked for its end byte and 7-bit data, then
 * read as device inquiry, identity reply or module message; module messages are looked up by
 * function byte and length in kFunctions, and ModuleDetail adds names, parameter values, modes or
 * banks. An optional ParameterNamer supplies names and value texts, cleaned by NamedText. HexText
 * shows the raw bytes.
 */
#include "midi/message_summary.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

#include "core/packing.h"
#include "core/sysex_messages.h"
#include "core/value_tables.h"
#include "midi/device_inquiry.h"
#include "midi/midi_stream.h"

namespace tb {

namespace {

// What a module message carries beyond its name.
enum class Detail { None, ProgramName, CombiName, Parameter, DrumParameter, Mode, Write, CardNames };

struct FunctionText {
  Byte function;
  std::size_t length;  // 0: any length
  const char* text;
  Detail detail;
};

// The first row with the function decides; a length other than the row's gives "NAME, N bytes (M
// expected)" instead of details, so ModuleDetail sees only messages of the row's length.
constexpr FunctionText kFunctions[] = {
    {fn::kRequestProgram, 6, "Current program request", Detail::None},
    {fn::kRequestCombi, 6, "Current combination request", Detail::None},
    {fn::kRequestMulti, 7, "Multi request", Detail::None},
    {fn::kRequestDrumKits, 7, "Drum kits request", Detail::None},
    {fn::kRequestGlobal, 7, "Global request", Detail::None},
    {fn::kRequestAllData, 7, "All data request", Detail::None},
    {fn::kRequestProgramBank, 7, "Program bank request", Detail::None},
    {fn::kRequestCombiBank, 7, "Combination bank request", Detail::None},
    {fn::kRequestCardDrumNames, 7, "Card drum names request", Detail::None},
    {fn::kRequestCardMultisoundNames, 7, "Card multisound names request", Detail::None},
    {fn::kProgramDump, kProgramDumpLength, "Program dump", Detail::ProgramName},
    {fn::kCombiDump, kCombiDumpLength, "Combination dump", Detail::CombiName},
    {fn::kProgramBankDump, kProgramBankDumpLength, "Program bank dump", Detail::None},
    {fn::kCombiBankDump, kCombiBankDumpLength, "Combination bank dump", Detail::None},
    {fn::kAllDataDump, kAllDataDumpLength, "All data dump", Detail::None},
    {fn::kGlobalDump, kGlobalDumpLength, "Global dump", Detail::None},
    {fn::kDrumKitsDump, kDrumKitsDumpLength, "Drum kits dump", Detail::None},
    {fn::kMultiDump, kMultiDumpLength, "Multi dump", Detail::None},
    {fn::kParameterChange, 10, "Parameter change", Detail::Parameter},
    {fn::kDrumParameterChange, 11, "Drum kit parameter change", Detail::DrumParameter},
    {fn::kModeChange, kModeMessageLength, "Mode request", Detail::Mode},
    {fn::kWriteProgram, 8, "Program write", Detail::Write},
    {fn::kWriteCombi, 8, "Combination write", Detail::Write},
    {fn::kWriteCompleted, 0, "Write completed", Detail::None},
    {fn::kWriteError, 0, "Write error", Detail::None},
    {fn::kDataLoadCompleted, 0, "Data load completed", Detail::None},
    {fn::kDataLoadError, 0, "Data load error", Detail::None},
    {fn::kDataFormatError, 0, "Data format error", Detail::None},
    {fn::kCardMultisoundNames, 0, "Card multisound names", Detail::CardNames},
    {fn::kCardDrumNames, 0, "Card drum names", Detail::CardNames},
};

// The mode byte of the mode change and the mode reply.
constexpr std::array<const char*, 6> kModeNames = {"combination", "combination edit", "program",
                                                   "program edit", "multi", "drum kit"};
// BankIndex 0 to 3.
constexpr std::array<const char*, 4> kBankNames = {"A", "G", "C", "D"};

// Channel messages by the high nibble of the status byte (0x80 to 0xE0).
constexpr std::array<const char*, 7> kChannelNames = {"Note off",         "Note on",       "Key pressure",
                                                      "Control change",   "Program change", "Channel pressure",
                                                      "Pitch bend"};

// length counts the whole message, status byte included.
struct SystemText {
  Byte status;
  std::size_t length;
  const char* text;
};
// F0 is not listed because KindOf sends it to SysEx; F7 here is a lone end byte.
constexpr SystemText kSystemMessages[] = {
    {0xF1, 2, "MTC quarter frame"}, {0xF2, 3, "Song position"}, {0xF3, 2, "Song select"},
    {0xF4, 1, "Undefined F4"},      {0xF5, 1, "Undefined F5"},  {0xF6, 1, "Tune request"},
    {0xF7, 1, "End of SysEx"},      {0xF8, 1, "Timing clock"},  {0xF9, 1, "Undefined F9"},
    {0xFA, 1, "Start"},             {0xFB, 1, "Continue"},      {0xFC, 1, "Stop"},
    {0xFD, 1, "Undefined FD"},      {0xFE, 1, "Active sensing"}, {0xFF, 1, "System reset"},
};

constexpr std::size_t kDumpDataOffset = 5;  // program and combination dumps: packed data from byte 6
constexpr std::size_t kNameGroups = 2;      // two packed groups of 8 carry the 10 name bytes

std::string Num(long long v) { return std::to_string(v); }

// 1 gives "1 byte", 0 and 2 give "0 bytes" and "2 bytes".
std::string CountBytes(std::size_t n) { return Num(static_cast<long long>(n)) + (n == 1 ? " byte" : " bytes"); }

// Printable ASCII only: every other byte shows as '?'. Trailing blanks go.
std::string Printable(std::string_view text) {
  std::string out;
  for (const char c : text) {
    const auto b = static_cast<unsigned char>(c);
    out += (b >= 0x20 && b < 0x7F) ? c : '?';
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

// The length of the well-formed UTF-8 sequence of one character at text[i] (2 to 4), or 0.
std::size_t Utf8Length(std::string_view text, std::size_t i) {
  // Past the end reads 0, which is no continuation byte, so a sequence cut off by the text's end
  // gives 0.
  const auto at = [&text](std::size_t k) { return k < text.size() ? static_cast<unsigned char>(text[k]) : 0u; };
  const auto tail = [&at](std::size_t k) { return at(k) >= 0x80 && at(k) <= 0xBF; };
  const unsigned lead = at(i);
  // C0 and C1 leads are left out, as they could only start overlong forms.
  if (lead >= 0xC2 && lead <= 0xDF) return tail(i + 1) ? 2 : 0;
  if (lead >= 0xE0 && lead <= 0xEF) {
    // After E0 the second byte must be A0 or more (no overlong forms); after ED at most 9F (no
    // surrogates U+D800 to U+DFFF).
    const unsigned low = lead == 0xE0 ? 0xA0 : 0x80, high = lead == 0xED ? 0x9F : 0xBF;
    return at(i + 1) >= low && at(i + 1) <= high && tail(i + 2) ? 3 : 0;
  }
  if (lead >= 0xF0 && lead <= 0xF4) {
    // After F0 at least 90 (no overlong forms); after F4 at most 8F, so nothing beyond U+10FFFF;
    // F5 and up never lead.
    const unsigned low = lead == 0xF0 ? 0x90 : 0x80, high = lead == 0xF4 ? 0x8F : 0xBF;
    return at(i + 1) >= low && at(i + 1) <= high && tail(i + 2) && tail(i + 3) ? 4 : 0;
  }
  return 0;
}

// A namer's text (UTF-8): printable characters stay; a control character (C0, DEL, C1) and every
// byte that is not part of a well-formed character show as one '?' each; blanks at either end go.
std::string NamedText(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    const std::size_t n = b < 0x80 ? 1 : Utf8Length(text, i);
    // The C1 controls U+0080 to U+009F are encoded C2 80 to C2 9F.
    const bool c1 = n == 2 && b == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0;
    const bool control = b < 0x20 || b == 0x7F || c1;
    if (n == 0 || control)
      out += '?';
    else
      out.append(text.substr(i, n));
    i += n == 0 ? 1 : n;
  }
  const auto first = out.find_first_not_of(' ');
  // Empty or all-blank text gives an empty string, which callers treat as no text.
  if (first == std::string::npos) return std::string();
  return out.substr(first, out.find_last_not_of(' ') - first + 1);
}

// " NAME = value" of a named parameter change, the value as the editor shows it where the namer
// gives a text that is not blank, else as the number; nothing where the namer gives no name.
std::optional<std::string> NamedParameter(const std::optional<ParameterText>& named, int value) {
  const std::string name = named ? NamedText(named->name) : std::string();
  // A name that is blank after cleaning counts as none, so the caller shows the plain number form.
  if (name.empty()) return std::nullopt;
  const std::string shown = named->value ? NamedText(*named->value) : std::string();
  // Name "Cutoff" and value 64 with no value text give " Cutoff = 64".
  return " " + name + " = " + (shown.empty() ? Num(value) : shown);
}

std::string DumpName(std::span<const Byte> m) {
  // Two packed groups from offset 5; fewer than kNameLength bytes are taken if the unpack yields
  // less.
  const Bytes data = UnpackDump(m, kDumpDataOffset, 8 * kNameGroups);
  const std::size_t n = std::min(kNameLength, data.size());
  return Printable(std::string(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(n)));
}

std::string ModuleDetail(const FunctionText& row, std::span<const Byte> m, bool fromModule, const ParameterNamer* namer,
                         const ParameterContext& context) {
  // A mode message from the module is labelled as a reply rather than a request.
  std::string text = row.detail == Detail::Mode && fromModule ? "Mode reply" : row.text;
  switch (row.detail) {
    case Detail::None: break;
    case Detail::ProgramName:
    case Detail::CombiName: {
      const std::string name = DumpName(m);
      if (!name.empty()) text += " " + name;
      break;
    }
    case Detail::Parameter: {
      // Two 7-bit bytes, low first: 05 01 gives 5 + 128 = 133.
      const int parameter = m[5] | (m[6] << 7);
      const int value = DecodeValue14(m[7], m[8]);
      text += " " + Num(parameter);
      const auto named = NamedParameter(namer ? namer->Parameter(context, parameter, value) : std::nullopt, value);
      // Without a name: "Parameter change 133 = 64".
      text += named ? *named : " = " + Num(value);
      break;
    }
    case Detail::DrumParameter: {
      const int value = DecodeValue14(m[8], m[9]);
      const auto named = NamedParameter(namer ? namer->DrumParameter(m[6], m[7], value) : std::nullopt, value);
      // The named form shows the parameter number and name without the entry; the plain form shows
      // both, e.g. "entry 3 parameter 7 = 12".
      if (named)
        text += " " + Num(m[7]) + *named;
      else
        text += " entry " + Num(m[6]) + " parameter " + Num(m[7]) + " = " + Num(value);
      break;
    }
    case Detail::Mode:
      text += " " + Num(m[5]);
      // Mode bytes 0 to 5 get a name; others show only the number.
      if (m[5] < kModeNames.size()) text += std::string(" (") + kModeNames[m[5]] + ")";
      break;
    case Detail::Write:
      // Bank bytes 0 to 3 show as A, G, C, D; others as a number.
      text += " bank " + (m[5] < kBankNames.size() ? std::string(kBankNames[m[5]]) : Num(m[5])) + " slot " + Num(m[6]);
      break;
    case Detail::CardNames: {
      const std::size_t count = CardNamesFromMessage(m).size();
      text += ", " + Num(static_cast<long long>(count)) + (count == 1 ? " name" : " names");
      break;
    }
  }
  return text;
}

std::string SysExSummary(std::span<const Byte> m, bool fromModule, const ParameterNamer* namer,
                        const ParameterContext& context) {
  const std::size_t n = m.size();
  const std::string sysEx = "SysEx, " + CountBytes(n);
  // A message needs at least F0 and a final F7; without F7 at its end it is reported as
  // incomplete.
  if (n < 2 || m.back() != kSysExEnd) return sysEx + ", incomplete";
  // Every byte between F0 and F7 must be below 80.
  if (std::any_of(m.begin() + 1, m.end() - 1, [](Byte b) { return b >= 0x80; })) return sysEx + ", malformed";
  // Universal non-realtime, general information (sub-ID 06): 01 of exactly 6 bytes is the inquiry,
  // 02 the reply.
  if (n >= 6 && m[1] == kUniversalNonRealtime && m[3] == 0x06) {
    if (m[4] == 0x01 && n == 6) return "Device inquiry";
    if (m[4] == 0x02) {
      const auto info = ParseIdentityReply(m);
      // When ParseIdentityReply gives nothing, the length is shown against kIdentityReplyLength.
      if (!info) return "Identity reply, " + CountBytes(n) + " (" + Num(kIdentityReplyLength) + " expected)";
      // Only a Korg reply shows its text, made printable.
      return info->korg ? "Identity reply " + Printable(info->text) : "Identity reply";
    }
  }
  if (!IsModuleMessage(m)) return sysEx + ", not for the 03R/W";
  const Byte function = m[4];
  for (const FunctionText& row : kFunctions) {
    if (row.function != function) continue;
    // Rows of length 0 accept any length.
    if (row.length != 0 && row.length != n)
      return std::string(row.text) + ", " + CountBytes(n) + " (" + Num(static_cast<long long>(row.length)) + " expected)";
    return ModuleDetail(row, m, fromModule, namer, context);
  }
  static constexpr char kHex[] = "0123456789ABCDEF";
  // An unlisted function shows as two hex digits: 5F in 10 bytes gives "03R/W function 5F, 10
  // bytes".
  return std::string("03R/W function ") + kHex[function >> 4] + kHex[function & 0x0F] + ", " + CountBytes(n);
}

std::string ChannelSummary(std::span<const Byte> m) {
  const Byte status = m[0];
  // Built before the checks, so a malformed message still names kind and channel: status 93 gives
  // index 9 - 8 = 1, "Note on ch 4".
  const std::string name = std::string(kChannelNames[(status >> 4) - 8]) + " ch " + Num((status & 0x0F) + 1);
  // A wrong length or a data byte with its top bit set marks the message malformed.
  if (m.size() != ShortMessageLength(status) || std::any_of(m.begin() + 1, m.end(), [](Byte b) { return b >= 0x80; }))
    return name + ", " + CountBytes(m.size()) + ", malformed";
  const TextTable& keys = KeyNamesFromMinus2();  // key 60 is C3, as everywhere else in the program
  switch (status & 0xF0) {
    case 0x80:
    case 0x90: return name + " " + TableText(keys, m[1]) + " vel " + Num(m[2]);
    case 0xA0: return name + " " + TableText(keys, m[1]) + " = " + Num(m[2]);
    case 0xB0: return name + " " + Num(m[1]) + " = " + Num(m[2]);
    case 0xC0:
    case 0xD0: return name + " " + Num(m[1]);
    // Pitch bend is 14 bits, low first, minus 8192: 00 40 gives 0, 00 00 gives -8192, 7F 7F gives
    // 8191.
    default: return name + " " + Num((m[1] | (m[2] << 7)) - 8192);
  }
}

std::string OtherSummary(std::span<const Byte> m) {
  if (m.empty()) return "Empty message";
  // A message starting with a data byte is reported only by its length.
  if (m[0] < 0x80) return "Data without status, " + CountBytes(m.size());
  const auto* row = std::find_if(std::begin(kSystemMessages), std::end(kSystemMessages),
                                 [&](const SystemText& t) { return t.status == m[0]; });
  if (row == std::end(kSystemMessages)) return "Unknown, " + CountBytes(m.size());
  const std::string name = row->text;
  if (m.size() != row->length || std::any_of(m.begin() + 1, m.end(), [](Byte b) { return b >= 0x80; }))
    return name + ", " + CountBytes(m.size()) + ", malformed";
  if (row->length == 2) return name + " " + Num(m[1]);
  // Song position is 14 bits, low byte first: 10 02 gives 16 + 256 = 272.
  if (row->length == 3) return name + " " + Num(m[1] | (m[2] << 7));
  return name;
}

}  // namespace

MessageKind KindOf(std::span<const Byte> message) {
  // An empty message counts as other, so OtherSummary reports it as empty.
  if (message.empty()) return MessageKind::Other;
  if (message[0] == kSysExStart) return MessageKind::SysEx;
  // 80 to EF are channel statuses; F1 to FF fall to Other.
  if (message[0] >= 0x80 && message[0] < 0xF0) return MessageKind::Channel;
  return MessageKind::Other;
}

std::string MessageSummary(std::span<const Byte> message, bool fromModule, const ParameterNamer* namer,
                           const ParameterContext& context) {
  switch (KindOf(message)) {
    case MessageKind::SysEx: return SysExSummary(message, fromModule, namer, context);
    case MessageKind::Channel: return ChannelSummary(message);
    case MessageKind::Other: break;
  }
  return OtherSummary(message);
}

std::string HexText(std::span<const Byte> message, std::size_t maxBytes) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  // maxBytes limits what is shown and " ..." marks the rest: 3 bytes with maxBytes 2 give "F0 42
  // ...".
  const std::size_t shown = std::min(message.size(), maxBytes);
  std::string out;
  // Up to three characters a byte, plus room for " ...".
  out.reserve(shown * 3 + 4);
  for (std::size_t i = 0; i < shown; ++i) {
    if (i) out += ' ';
    out += kHex[message[i] >> 4];
    out += kHex[message[i] & 0x0F];
  }
  if (shown < message.size()) out += " ...";
  return out;
}

}  // namespace tb
