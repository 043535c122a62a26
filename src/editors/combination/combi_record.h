// The 128-byte combination record: the layout of its eight 11-byte instrument entries, how an
// entry reads into the values the editor holds and how they are written back, the parameter-change
// numbers, and the texts the editor shows for the values.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/device_store.h"
#include "core/records.h"

namespace tb {

inline constexpr int kInstrumentCount = 8;
inline constexpr std::size_t kInstrumentSize = 11;
inline constexpr std::size_t kInstrumentsOffset = 40;
inline constexpr std::size_t kCombiFixedByteOffset = 10;
inline constexpr Byte kCombiFixedByte = 4;  // written at offset 10, never read

// Offsets inside an instrument entry.
namespace cbi {
inline constexpr std::size_t kProgram = 0;
inline constexpr std::size_t kVolume = 1;
inline constexpr std::size_t kTranspose = 2;
inline constexpr std::size_t kDetune = 3;
inline constexpr std::size_t kPan = 4;
inline constexpr std::size_t kKeyTop = 5;
inline constexpr std::size_t kKeyBottom = 6;
inline constexpr std::size_t kVelocityTop = 7;
inline constexpr std::size_t kVelocityBottom = 8;
inline constexpr std::size_t kSwitches = 9;
inline constexpr std::size_t kChannel = 10;
inline constexpr Byte kChannelBits = 0x0F;
inline constexpr Byte kOffBit = 0x10;
inline constexpr Byte kSwitchBits = 0x0F;
}  // namespace cbi

// Value ranges.
inline constexpr int kLastBankAProgram = 99;
inline constexpr int kLastCombiProgram = 228;  // 100..228: GM programs 1..129
inline constexpr int kGmProgramBase = 99;      // GM program number = program - 99
inline constexpr int kTransposeLimit = 24;
inline constexpr int kDetuneLimit = 50;
inline constexpr int kSignedReadThreshold = 50;  // a transpose or detune byte above it is byte - 256
inline constexpr int kLastPan = 15;
inline constexpr int kCentrePan = 5;  // "CNT"
inline constexpr int kLastKey = 127;
inline constexpr int kFirstVelocity = 1;
inline constexpr int kLastVelocity = 127;
inline constexpr int kLastChannel = 15;

// The four switches: their bits in the switch byte.
enum class CombiSwitch { P = 0, D = 1, A = 2, C = 3 };
inline constexpr std::array<CombiSwitch, 4> kSwitchSendOrder = {CombiSwitch::P, CombiSwitch::C, CombiSwitch::D,
                                                                 CombiSwitch::A};
constexpr int SwitchBit(CombiSwitch s) { return 1 << static_cast<int>(s); }

// One instrument as the editor holds it: every value inside its range.
struct CombiInstrument {
  int program = 0;  // 0..99 bank A, 100..228 GM
  int volume = 100;
  int transpose = 0;
  int detune = 0;
  int pan = kCentrePan;
  int keyTop = kLastKey;
  int keyBottom = 0;
  int velocityTop = kLastVelocity;
  int velocityBottom = kFirstVelocity;
  int switches = 0;  // bit 0 P, bit 1 D, bit 2 A, bit 3 C
  int channel = 0;   // 0..15
  bool off = true;

  bool Switch(CombiSwitch s) const { return (switches & SwitchBit(s)) != 0; }
  int ChannelByte() const { return channel + (off ? cbi::kOffBit : 0); }
  bool operator==(const CombiInstrument&) const = default;
};

// Reads an 11-byte entry. Values outside their ranges are brought inside them: a pan above 15 is
// 15, a program above 228 is 228, transpose and detune are limited to -24..24 and -50..50 after
// the signed reading, zones to 0..127 (velocities 1..127); unused switch and channel bits are
// dropped. A shorter span gives the initial instrument.
CombiInstrument ReadInstrument(std::span<const Byte> entry);
// The 11 bytes of an instrument (negative transpose and detune as value + 256).
std::array<Byte, kInstrumentSize> WriteInstrument(const CombiInstrument& instrument);
// The entry of instrument i (0..7) inside a combination record, or an empty span when the record
// is too short.
std::span<const Byte> InstrumentEntry(const Bytes& record, int i);

// Parameter-change numbers: the base of each row; instrument i adds i.
enum class CombiParam : int {
  Program = 0, Volume = 8, Channel = 16, KeyTop = 24, KeyBottom = 32, VelocityTop = 40, VelocityBottom = 48,
  Transpose = 56, Detune = 64, SwitchP = 72, SwitchD = 80, SwitchA = 88, SwitchC = 96, Pan = 104,
};
inline constexpr int kLastInstrumentParameter = 111;
inline constexpr int kCombiEffectParameterBase = 112;
constexpr int CombiParameterNumber(CombiParam p, int i) { return static_cast<int>(p) + i; }
CombiParam SwitchParam(CombiSwitch s);

// The value a parameter change carries for the program: 0 for an OFF instrument, else program + 1.
int ProgramSendValue(const CombiInstrument& instrument);

// The row of a parameter-change number 0..111 (its instrument is the number mod 8).
std::optional<CombiParam> CombiParamOfNumber(int parameter);
// The words of a row as the undo menu and the MIDI monitor give them: "PROGRAM", "KEY TOP",
// "SWITCH P" ...
std::string_view CombiParamWords(CombiParam row);
// "INST 3 VOLUME" for parameter-change number 18; "" past 111.
std::string CombiParameterName(int parameter);
// The text the editor shows for the value a parameter change of the row carries: the program's
// name panel text (0 an OFF instrument), the channel + 1, a key's name, "ON" or "OFF", the pan,
// or the number; nothing for a value the row cannot carry. Program names come from bank A.
std::optional<std::string> CombiValueText(const Bank& bankA, CombiParam row, int value);

// The name panel text: " A:07  " + the program's name in bank A, " G:" + the GM program's name, or
// " OFF".
std::string ProgramPanelText(const Bank& bankA, const CombiInstrument& instrument);
std::string InstrumentPanText(int pan);
std::string ZoneKeyText(int key);  // "C-1" .. "G9"
inline std::string OnOffText(bool on) { return on ? "ON" : "OFF"; }

}  // namespace tb
