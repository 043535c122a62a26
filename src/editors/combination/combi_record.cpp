/*
 * Converts between the 11-byte instrument entries of a combination record and the editor's
 * CombiInstrument values, and names the parameter-change numbers and the values they carry.
 * ReadInstrument brings every stored byte inside its range, so a CombiInstrument is always
 * displayable. WriteInstrument stores the values back, with negatives as value + 256.
 * CombiParamOfNumber and CombiValueText turn a parameter change into the words and value text
 * shown in the undo menu and elsewhere.
 */
#include "editors/combination/combi_record.h"

#include <algorithm>

#include "core/value_tables.h"

namespace tb {

namespace {

// A byte above 50 is read as negative: 232 gives -24 and 206 gives -50, while 60 gives -196, which
// the caller's clamp then brings to -24 or -50.
int SignedByte(Byte b) { return b > kSignedReadThreshold ? static_cast<int>(b) - 256 : b; }
// Inverse of SignedByte for the stored range: -24 becomes 232, and 0..50 are stored as they are.
Byte StoredSigned(int value) { return static_cast<Byte>(value < 0 ? value + 256 : value); }

}  // namespace

CombiInstrument ReadInstrument(std::span<const Byte> e) {
  CombiInstrument r;
  // A short span leaves the defaults, so an instrument with no entry reads as OFF on channel 0
  // with the full key and velocity zones.
  if (e.size() < kInstrumentSize) return r;
  r.program = std::min<int>(e[cbi::kProgram], kLastCombiProgram);
  r.volume = std::min<int>(e[cbi::kVolume], 127);
  r.transpose = std::clamp(SignedByte(e[cbi::kTranspose]), -kTransposeLimit, kTransposeLimit);
  r.detune = std::clamp(SignedByte(e[cbi::kDetune]), -kDetuneLimit, kDetuneLimit);
  r.pan = std::min<int>(e[cbi::kPan], kLastPan);
  r.keyTop = std::min<int>(e[cbi::kKeyTop], kLastKey);
  r.keyBottom = std::min<int>(e[cbi::kKeyBottom], kLastKey);
  r.velocityTop = std::clamp<int>(e[cbi::kVelocityTop], kFirstVelocity, kLastVelocity);
  r.velocityBottom = std::clamp<int>(e[cbi::kVelocityBottom], kFirstVelocity, kLastVelocity);
  // Only the four switch bits survive; the channel byte packs the channel into its low four bits
  // and the OFF flag into bit 0x10.
  r.switches = e[cbi::kSwitches] & cbi::kSwitchBits;
  r.channel = e[cbi::kChannel] & cbi::kChannelBits;
  r.off = (e[cbi::kChannel] & cbi::kOffBit) != 0;
  return r;
}

std::array<Byte, kInstrumentSize> WriteInstrument(const CombiInstrument& in) {
  // Zero-initialised, so any byte not set below is 0.
  std::array<Byte, kInstrumentSize> e{};
  e[cbi::kProgram] = static_cast<Byte>(in.program);
  e[cbi::kVolume] = static_cast<Byte>(in.volume);
  e[cbi::kTranspose] = StoredSigned(in.transpose);
  e[cbi::kDetune] = StoredSigned(in.detune);
  e[cbi::kPan] = static_cast<Byte>(in.pan);
  e[cbi::kKeyTop] = static_cast<Byte>(in.keyTop);
  e[cbi::kKeyBottom] = static_cast<Byte>(in.keyBottom);
  e[cbi::kVelocityTop] = static_cast<Byte>(in.velocityTop);
  e[cbi::kVelocityBottom] = static_cast<Byte>(in.velocityBottom);
  e[cbi::kSwitches] = static_cast<Byte>(in.switches & cbi::kSwitchBits);
  // ChannelByte adds 0x10 for OFF; with channel 0..15 this never overlaps the channel bits, e.g.
  // channel 3 OFF is stored as 19.
  e[cbi::kChannel] = static_cast<Byte>(in.ChannelByte());
  return e;
}

std::span<const Byte> InstrumentEntry(const Bytes& record, int i) {
  // The offset is computed before i is checked, but it is only used after the check passes;
  // instrument 2 starts at 40 + 2 * 11 = 62.
  const std::size_t first = kInstrumentsOffset + static_cast<std::size_t>(i) * kInstrumentSize;
  if (i < 0 || i >= kInstrumentCount || record.size() < first + kInstrumentSize) return {};
  return std::span<const Byte>(record).subspan(first, kInstrumentSize);
}

CombiParam SwitchParam(CombiSwitch s) {
  switch (s) {
    case CombiSwitch::P: return CombiParam::SwitchP;
    case CombiSwitch::D: return CombiParam::SwitchD;
    case CombiSwitch::A: return CombiParam::SwitchA;
    case CombiSwitch::C: return CombiParam::SwitchC;
  }
  // Reached only for a value outside the four named switches.
  return CombiParam::SwitchP;
}

// Program 7 is sent as 8, so 0 stays free to mean OFF; CombiValueText reverses this mapping.
int ProgramSendValue(const CombiInstrument& in) { return in.off ? 0 : in.program + 1; }

namespace {
// The rows of the parameter-change table in number order (eight numbers each).
constexpr CombiParam kRows[] = {
    CombiParam::Program,   CombiParam::Volume,  CombiParam::Channel, CombiParam::KeyTop,  CombiParam::KeyBottom,
    CombiParam::VelocityTop, CombiParam::VelocityBottom, CombiParam::Transpose, CombiParam::Detune,
    CombiParam::SwitchP,   CombiParam::SwitchD, CombiParam::SwitchA, CombiParam::SwitchC, CombiParam::Pan,
};
}  // namespace

// Each row covers eight consecutive numbers, one per instrument, so the row is parameter / 8; for
// example 18 / 8 = 2 selects Channel.
std::optional<CombiParam> CombiParamOfNumber(int parameter) {
  if (parameter < 0 || parameter > kLastInstrumentParameter) return std::nullopt;
  // kRows lists the rows in the order of their enum bases (0, 8, ..., 104), so index 13 is Pan and
  // 111 is the last valid number.
  return kRows[parameter / kInstrumentCount];
}

std::string_view CombiParamWords(CombiParam row) {
  switch (row) {
    case CombiParam::Program: return "PROGRAM";
    case CombiParam::Volume: return "VOLUME";
    case CombiParam::Channel: return "CHANNEL";
    case CombiParam::KeyTop: return "KEY TOP";
    case CombiParam::KeyBottom: return "KEY BOTTOM";
    case CombiParam::VelocityTop: return "VELOCITY TOP";
    case CombiParam::VelocityBottom: return "VELOCITY BOTTOM";
    case CombiParam::Transpose: return "TRANSPOSE";
    case CombiParam::Detune: return "DETUNE";
    case CombiParam::SwitchP: return "SWITCH P";
    case CombiParam::SwitchD: return "SWITCH D";
    case CombiParam::SwitchA: return "SWITCH A";
    case CombiParam::SwitchC: return "SWITCH C";
    case CombiParam::Pan: return "PAN";
  }
  // Reached only for a value outside the named rows.
  return "";
}

std::string CombiParameterName(int parameter) {
  const auto row = CombiParamOfNumber(parameter);
  if (!row) return "";
  // 18 gives row Channel and instrument 18 % 8 + 1 = 3, so the result is "INST 3 CHANNEL".
  return "INST " + std::to_string(parameter % kInstrumentCount + 1) + " " + std::string(CombiParamWords(*row));
}

std::optional<std::string> CombiValueText(const Bank& bankA, CombiParam row, int value) {
  switch (row) {
    case CombiParam::Program: {
      // Program values run 0..229: 0 is OFF and v is program v - 1, so 8 shows " A:07" with bank A
      // slot 7's name.
      if (value < 0 || value > kLastCombiProgram + 1) return std::nullopt;
      CombiInstrument in;
      in.off = value == 0;
      in.program = std::max(value - 1, 0);
      return ProgramPanelText(bankA, in);
    }
    case CombiParam::Channel:
      if (value < 0 || value > kLastChannel) return std::nullopt;
      return std::to_string(value + 1);
    case CombiParam::KeyTop:
    case CombiParam::KeyBottom:
      if (value < 0 || value > kLastKey) return std::nullopt;
      return ZoneKeyText(value);
    case CombiParam::SwitchP:
    case CombiParam::SwitchD:
    case CombiParam::SwitchA:
    case CombiParam::SwitchC:
      if (value != 0 && value != 1) return std::nullopt;
      return OnOffText(value == 1);
    case CombiParam::Pan:
      if (value < 0 || value > kLastPan) return std::nullopt;
      return InstrumentPanText(value);
    case CombiParam::Volume:
    case CombiParam::VelocityTop:
    case CombiParam::VelocityBottom:
    case CombiParam::Transpose:
    // These rows are shown as the plain number, with no range check.
    case CombiParam::Detune: break;
  }
  return std::to_string(value);
}

std::string ProgramPanelText(const Bank& bankA, const CombiInstrument& in) {
  if (in.off) return " OFF";
  // The clamp keeps an out-of-range program from indexing past the tables.
  const int program = std::clamp(in.program, 0, kLastCombiProgram);
  if (program > kLastBankAProgram)
    return " G:" + TableText(GmProgramNames(), program - kGmProgramBase - 1);
  const auto slot = static_cast<std::size_t>(program);
  // A bank shorter than the slot gives an empty name rather than a failed lookup.
  const std::string name = slot < bankA.size() ? RecordName(bankA[slot]) : std::string();
  // Programs below 10 get a leading zero: 7 becomes " A:07", followed by two blanks and the name.
  return (program < 10 ? " A:0" : " A:") + std::to_string(program) + "  " + name;
}

// Both helpers clamp before the table lookup, so any int yields a table entry.
std::string InstrumentPanText(int pan) { return TableText(PanNames(), std::clamp(pan, 0, kLastPan)); }

std::string ZoneKeyText(int key) { return TableText(KeyNamesFromMinus1(), std::clamp(key, 0, kLastKey)); }

}  // namespace tb
