#include "editors/combination/combi_record.h"

#include <algorithm>

#include "core/value_tables.h"

namespace tb {

namespace {

int SignedByte(Byte b) { return b > kSignedReadThreshold ? static_cast<int>(b) - 256 : b; }
Byte StoredSigned(int value) { return static_cast<Byte>(value < 0 ? value + 256 : value); }

}  // namespace

CombiInstrument ReadInstrument(std::span<const Byte> e) {
  CombiInstrument r;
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
  r.switches = e[cbi::kSwitches] & cbi::kSwitchBits;
  r.channel = e[cbi::kChannel] & cbi::kChannelBits;
  r.off = (e[cbi::kChannel] & cbi::kOffBit) != 0;
  return r;
}

std::array<Byte, kInstrumentSize> WriteInstrument(const CombiInstrument& in) {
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
  e[cbi::kChannel] = static_cast<Byte>(in.ChannelByte());
  return e;
}

std::span<const Byte> InstrumentEntry(const Bytes& record, int i) {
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
  return CombiParam::SwitchP;
}

int ProgramSendValue(const CombiInstrument& in) { return in.off ? 0 : in.program + 1; }

std::string ProgramPanelText(const Bank& bankA, const CombiInstrument& in) {
  if (in.off) return " OFF";
  const int program = std::clamp(in.program, 0, kLastCombiProgram);
  if (program > kLastBankAProgram)
    return " G:" + TableText(GmProgramNames(), program - kGmProgramBase - 1);
  const auto slot = static_cast<std::size_t>(program);
  const std::string name = slot < bankA.size() ? RecordName(bankA[slot]) : std::string();
  return (program < 10 ? " A:0" : " A:") + std::to_string(program) + "  " + name;
}

std::string InstrumentPanText(int pan) { return TableText(PanNames(), std::clamp(pan, 0, kLastPan)); }

std::string ZoneKeyText(int key) { return TableText(KeyNamesFromMinus1(), std::clamp(key, 0, kLastKey)); }

}  // namespace tb
