/*
 * Builds and parses the module's system-exclusive messages: requests, dumps, parameter and mode
 * changes, write commands and card-name lists. Dump builders go through Header, which writes the
 * five- or six-byte frame start, and Dump, which pads or cuts the data to its fixed record size,
 * packs it with PackDumpInto and closes with F7; bank builders first join their records with
 * JoinBank. Parsers take the reverse path: Is checks exact length, frame and function byte,
 * UnpackDump recovers the data, and Unpacked cuts it to the record size or UnpackedBank slices it
 * into records. Channels are clamped to 0..15, and single data bytes go through Data7.
 */
#include "core/sysex_messages.h"

#include <algorithm>

#include "core/packing.h"

namespace tb {

namespace {
// Out-of-range channels are clamped rather than rejected, e.g. 20 becomes 15 and -3 becomes 0, so
// FormatByte always lands in 0x30..0x3F.
int LimitChannel(int channel) { return std::clamp(channel, 0, 15); }
// Keeps the low seven bits, since a SysEx data byte must have its high bit clear, e.g. 200 (0xC8)
// becomes 0x48.
Byte Data7(int v) { return static_cast<Byte>(v & 0x7F); }

// fixedZero adds the 00 that follows the function byte in the global, drum-kit, multi, all-data
// and bank dumps; the resulting 5- or 6-byte header matches the header offset the parsers pass to
// Unpacked.
Bytes Header(int channel, Byte function, bool fixedZero) {
  Bytes m = {kSysExStart, kKorgId, FormatByte(channel), kModel03RW, function};
  if (fixedZero) m.push_back(0x00);
  return m;
}

// Data shorter than size is copied and zero-padded; longer data is cut to its first size bytes, so
// the packed body always covers exactly size bytes.
Bytes Dump(int channel, Byte function, bool fixedZero, std::span<const Byte> data, std::size_t size) {
  Bytes m = Header(channel, function, fixedZero);
  // Reserves header, packed body and the closing F7 in one allocation.
  m.reserve(m.size() + PackedLength(size) + 1);
  if (data.size() >= size) {
    PackDumpInto(data.first(size), m);
  } else {
    Bytes padded(data.begin(), data.end());
    padded.resize(size, 0);
    PackDumpInto(padded, m);
  }
  m.push_back(kSysExEnd);
  return m;
}

// Lays kBankSize records end to end at fixed recordSize offsets: missing records stay all zero,
// records past kBankSize are ignored, longer records are cut and shorter ones leave a zero tail in
// their slot.
Bytes JoinBank(const std::vector<Bytes>& bank, std::size_t recordSize) {
  Bytes data(recordSize * kBankSize, 0);
  for (std::size_t n = 0; n < kBankSize && n < bank.size(); ++n) {
    const Bytes& r = bank[n];
    std::copy_n(r.begin(), std::min(r.size(), recordSize), data.begin() + static_cast<std::ptrdiff_t>(n * recordSize));
  }
  return data;
}

// The exact-length check means only one dump kind can match; IsModuleMessage guarantees at least 6
// bytes, so m[4] is in range.
bool Is(std::span<const Byte> m, Byte function, std::size_t length) {
  return m.size() == length && IsModuleMessage(m) && m[4] == function;
}

// The packed area runs from the header to just before the final F7, e.g. a program dump has 203 -
// 5 - 1 = 197 packed bytes; resize then drops unpacking padding, or zero-fills if the unpacked
// data is short.
std::optional<Bytes> Unpacked(std::span<const Byte> m, Byte function, std::size_t length,
                              std::size_t header, std::size_t size) {
  if (!Is(m, function, length)) return std::nullopt;
  Bytes data = UnpackDump(m, header, length - header - 1);
  data.resize(size);
  return data;
}

// Bank dumps always carry the 6-byte header, so the packed area is length - 7; SliceRecords cuts
// the result into kBankSize records of recordSize bytes.
std::optional<std::vector<Bytes>> UnpackedBank(std::span<const Byte> m, Byte function, std::size_t length,
                                               std::size_t recordSize) {
  if (!Is(m, function, length)) return std::nullopt;
  return SliceRecords(UnpackDump(m, 6, length - 7), recordSize, kBankSize);
}
}  // namespace

// Channel 3, for example, gives 0x33.
Byte FormatByte(int channel) { return static_cast<Byte>(kFormatBase + LimitChannel(channel)); }

// Program and combi requests are six bytes with no 00; every other request has a 00 before F7,
// making seven.
Bytes BuildRequest(Request request, int channel) {
  switch (request) {
    case Request::CurrentProgram: return {0xF0, 0x42, FormatByte(channel), 0x30, fn::kRequestProgram, 0xF7};
    case Request::CurrentCombi: return {0xF0, 0x42, FormatByte(channel), 0x30, fn::kRequestCombi, 0xF7};
    case Request::Multi: return {0xF0, 0x42, FormatByte(channel), 0x30, fn::kRequestMulti, 0x00, 0xF7};
    case Request::DrumKits: return {0xF0, 0x42, FormatByte(channel), 0x30, fn::kRequestDrumKits, 0x00, 0xF7};
    case Request::Global: return {0xF0, 0x42, FormatByte(channel), 0x30, fn::kRequestGlobal, 0x00, 0xF7};
    case Request::AllData: return {0xF0, 0x42, FormatByte(channel), 0x30, fn::kRequestAllData, 0x00, 0xF7};
    case Request::ProgramBank:
      return {0xF0, 0x42, FormatByte(channel), 0x30, fn::kRequestProgramBank, 0x00, 0xF7};
    case Request::CombiBank: return {0xF0, 0x42, FormatByte(channel), 0x30, fn::kRequestCombiBank, 0x00, 0xF7};
    case Request::CardDrumNames:
      return {0xF0, 0x42, FormatByte(channel), 0x30, fn::kRequestCardDrumNames, 0x00, 0xF7};
    case Request::CardMultisoundNames:
      return {0xF0, 0x42, FormatByte(channel), 0x30, fn::kRequestCardMultisoundNames, 0x00, 0xF7};
  }
  // Reached only for a value outside the listed enumerators, which yields an empty message.
  return {};
}

Bytes BuildProgramDump(int channel, std::span<const Byte> program) {
  return Dump(channel, fn::kProgramDump, false, program, kProgramRecordSize);
}
Bytes BuildCombiDump(int channel, std::span<const Byte> combi) {
  return Dump(channel, fn::kCombiDump, false, combi, kCombiRecordSize);
}
Bytes BuildProgramBankDump(int channel, const std::vector<Bytes>& bank) {
  // The joined data is exactly recordSize * kBankSize bytes, so Dump neither pads nor cuts it.
  const Bytes data = JoinBank(bank, kProgramRecordSize);
  return Dump(channel, fn::kProgramBankDump, true, data, data.size());
}
Bytes BuildCombiBankDump(int channel, const std::vector<Bytes>& bank) {
  const Bytes data = JoinBank(bank, kCombiRecordSize);
  return Dump(channel, fn::kCombiBankDump, true, data, data.size());
}
Bytes BuildAllDataDump(int channel, std::span<const Byte> image) {
  return Dump(channel, fn::kAllDataDump, true, image, kAllDataImageSize);
}
Bytes BuildGlobalDump(int channel, std::span<const Byte> global) {
  return Dump(channel, fn::kGlobalDump, true, global, kGlobalRecordSize);
}
Bytes BuildDrumKitsDump(int channel, std::span<const Byte> drumKits) {
  return Dump(channel, fn::kDrumKitsDump, true, drumKits, kDrumKitRecordSize);
}
Bytes BuildMultiDump(int channel, std::span<const Byte> multi) {
  return Dump(channel, fn::kMultiDump, true, multi, kMultiRecordSize);
}

// Masking to 14 bits makes negatives wrap into two's complement, e.g. -1 gives 0x3FFF, low 0x7F
// and high 0x7F; 300 (0x12C) gives low 0x2C, high 0x02.
std::pair<Byte, Byte> EncodeValue14(int value) {
  const int v = value & 0x3FFF;
  return {static_cast<Byte>(v & 0x7F), static_cast<Byte>((v >> 7) & 0x7F)};
}

// Results span -8192..8191: anything at or above 0x2000 is negative, e.g. 0x7F,0x7F gives 0x3FFF
// and so -1.
int DecodeValue14(Byte low, Byte high) {
  int v = (low & 0x7F) | ((high & 0x7F) << 7);
  if (v >= 0x2000) v -= 0x4000;
  return v;
}

// The parameter is split into its low and next seven bits, e.g. 130 gives pl 2 and ph 1; higher
// bits are dropped.
Bytes BuildParameterChange(int channel, int parameter, int value) {
  const auto [vl, vh] = EncodeValue14(value);
  return BuildParameterChangeRaw(channel, Data7(parameter), Data7(parameter >> 7), vl, vh);
}

// Every byte is masked again, so raw bytes from callers cannot set a high bit inside the frame.
Bytes BuildParameterChangeRaw(int channel, Byte pl, Byte ph, Byte vl, Byte vh) {
  return {0xF0, 0x42, FormatByte(channel), 0x30, fn::kParameterChange,
          Data7(pl), Data7(ph), Data7(vl), Data7(vh), 0xF7};
}

// Entry and parameter each take a single 7-bit byte, so values above 127 wrap; the value uses the
// same 14-bit encoding as BuildParameterChange.
Bytes BuildDrumParameterChange(int channel, int entry, int parameter, int value) {
  const auto [vl, vh] = EncodeValue14(value);
  return {0xF0, 0x42, FormatByte(channel), 0x30, fn::kDrumParameterChange, 0x00,
          Data7(entry), Data7(parameter), vl, vh, 0xF7};
}

// Eight bytes long, the same as kModeMessageLength.
Bytes BuildModeChange(int channel, int mode) {
  return {0xF0, 0x42, FormatByte(channel), 0x30, fn::kModeChange, Data7(mode), 0x00, 0xF7};
}

Bytes BuildProgramWrite(int channel, int bank, int slot) {
  return {0xF0, 0x42, FormatByte(channel), 0x30, fn::kWriteProgram, Data7(bank), Data7(slot), 0xF7};
}

Bytes BuildCombiWrite(int channel, int bank, int slot) {
  return {0xF0, 0x42, FormatByte(channel), 0x30, fn::kWriteCombi, Data7(bank), Data7(slot), 0xF7};
}

// Universal non-realtime identity request sent to device ID 7F (all devices); it does not depend
// on any channel.
Bytes BuildDeviceInquiry() { return {0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7}; }

// Only the high nibble of byte 2 is compared, so a message on any channel is accepted.
bool IsModuleMessage(std::span<const Byte> m) {
  return m.size() >= 6 && m[0] == kSysExStart && m[1] == kKorgId && (m[2] & 0xF0) == kFormatBase &&
         m[3] == kModel03RW && m.back() == kSysExEnd;
}

std::optional<Byte> FunctionByte(std::span<const Byte> m) {
  if (!IsModuleMessage(m)) return std::nullopt;
  return m[4];
}

std::optional<Bytes> ProgramFromDump(std::span<const Byte> m) {
  return Unpacked(m, fn::kProgramDump, kProgramDumpLength, 5, kProgramRecordSize);
}
std::optional<Bytes> CombiFromDump(std::span<const Byte> m) {
  return Unpacked(m, fn::kCombiDump, kCombiDumpLength, 5, kCombiRecordSize);
}
std::optional<Bytes> GlobalFromDump(std::span<const Byte> m) {
  return Unpacked(m, fn::kGlobalDump, kGlobalDumpLength, 6, kGlobalRecordSize);
}
std::optional<Bytes> DrumKitsFromDump(std::span<const Byte> m) {
  return Unpacked(m, fn::kDrumKitsDump, kDrumKitsDumpLength, 6, kDrumKitRecordSize);
}
std::optional<Bytes> MultiFromDump(std::span<const Byte> m) {
  return Unpacked(m, fn::kMultiDump, kMultiDumpLength, 6, kMultiRecordSize);
}
std::optional<Bytes> AllDataFromDump(std::span<const Byte> m) {
  return Unpacked(m, fn::kAllDataDump, kAllDataDumpLength, 6, kAllDataImageSize);
}
std::optional<std::vector<Bytes>> ProgramBankFromDump(std::span<const Byte> m) {
  return UnpackedBank(m, fn::kProgramBankDump, kProgramBankDumpLength, kProgramRecordSize);
}
std::optional<std::vector<Bytes>> CombiBankFromDump(std::span<const Byte> m) {
  return UnpackedBank(m, fn::kCombiBankDump, kCombiBankDumpLength, kCombiRecordSize);
}

// Does not check the frame or function byte. The count sits at index 6 and the packed names run
// from index 7 to just before F7 (size - 8 bytes). Taking the smaller of count and carried keeps a
// large count from reading past the data, e.g. count 5 with three names carried gives three names.
// Fewer than 8 bytes gives an empty list.
std::vector<std::string> CardNamesFromMessage(std::span<const Byte> m) {
  std::vector<std::string> names;
  if (m.size() < 8) return names;
  const std::size_t count = m[6];
  const std::size_t packed = m.size() - 8;  // up to the final F7
  const std::size_t carried = UnpackedLength(packed) / kNameLength;
  const Bytes data = UnpackDump(m, 7, packed);
  for (std::size_t i = 0; i < std::min(count, carried); ++i) {
    std::string name(data.begin() + static_cast<std::ptrdiff_t>(i * kNameLength),
                     data.begin() + static_cast<std::ptrdiff_t>((i + 1) * kNameLength));
    // Control characters become spaces so that a name always prints as one line of text.
    for (char& c : name)
      if (static_cast<unsigned char>(c) < 0x20) c = ' ';
    names.push_back(std::move(name));
  }
  return names;
}

Bytes BuildCardNamesMessage(int channel, Byte function, const std::vector<std::string>& names) {
  // The count byte keeps only the low seven bits of the number of names; every name is still
  // packed.
  Bytes m = {0xF0, 0x42, FormatByte(channel), 0x30, function, 0x00, Data7(static_cast<int>(names.size()))};
  Bytes data;
  for (const auto& n : names) {
    const std::string fitted = FitName(n);
    data.insert(data.end(), fitted.begin(), fitted.end());
  }
  PackDumpInto(data, m);
  m.push_back(0xF7);
  return m;
}

}  // namespace tb
