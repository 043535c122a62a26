// Builders and checks for the module's SysEx messages (frame F0 42 3n 30 <function> ... F7).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <utility>

#include "core/records.h"

namespace tb {

inline constexpr Byte kSysExStart = 0xF0;
inline constexpr Byte kSysExEnd = 0xF7;
inline constexpr Byte kKorgId = 0x42;
inline constexpr Byte kFormatBase = 0x30;  // + GlobalChannel
inline constexpr Byte kModel03RW = 0x30;
inline constexpr Byte kUniversalNonRealtime = 0x7E;

// Function bytes (byte 5 of a message).
namespace fn {
inline constexpr Byte kRequestProgram = 0x10;
inline constexpr Byte kRequestCombi = 0x19;
inline constexpr Byte kRequestMulti = 0x06;
inline constexpr Byte kRequestDrumKits = 0x0D;
inline constexpr Byte kRequestGlobal = 0x0E;
inline constexpr Byte kRequestAllData = 0x0F;
inline constexpr Byte kRequestProgramBank = 0x1C;
inline constexpr Byte kRequestCombiBank = 0x1D;
inline constexpr Byte kRequestCardDrumNames = 0x1F;
inline constexpr Byte kRequestCardMultisoundNames = 0x16;
inline constexpr Byte kWriteProgram = 0x11;
inline constexpr Byte kWriteCombi = 0x1A;
inline constexpr Byte kProgramDump = 0x40;
inline constexpr Byte kParameterChange = 0x41;
inline constexpr Byte kCardMultisoundNames = 0x45;
inline constexpr Byte kCardDrumNames = 0x47;
inline constexpr Byte kCombiDump = 0x49;
inline constexpr Byte kProgramBankDump = 0x4C;
inline constexpr Byte kCombiBankDump = 0x4D;
inline constexpr Byte kModeChange = 0x4E;
inline constexpr Byte kAllDataDump = 0x50;
inline constexpr Byte kGlobalDump = 0x51;
inline constexpr Byte kDrumKitsDump = 0x52;
inline constexpr Byte kDrumParameterChange = 0x53;
inline constexpr Byte kMultiDump = 0x55;
inline constexpr Byte kWriteCompleted = 0x21;
inline constexpr Byte kWriteError = 0x22;
inline constexpr Byte kDataLoadCompleted = 0x23;
inline constexpr Byte kDataLoadError = 0x24;
inline constexpr Byte kDataFormatError = 0x26;
}  // namespace fn

// Message lengths of the dumps.
inline constexpr std::size_t kProgramDumpLength = 203;
inline constexpr std::size_t kCombiDumpLength = 153;
inline constexpr std::size_t kProgramBankDumpLength = 19665;
inline constexpr std::size_t kCombiBankDumpLength = 14636;
inline constexpr std::size_t kAllDataDumpLength = 35310;
inline constexpr std::size_t kGlobalDumpLength = 31;
inline constexpr std::size_t kDrumKitsDumpLength = 967;
inline constexpr std::size_t kMultiDumpLength = 41;
inline constexpr std::size_t kModeMessageLength = 8;

// Byte 3 of the header for a channel (0..15; other values are limited to that range).
Byte FormatByte(int channel);

// The requests.
enum class Request {
  CurrentProgram, CurrentCombi, Multi, DrumKits, Global, AllData, ProgramBank, CombiBank,
  CardDrumNames, CardMultisoundNames
};
Bytes BuildRequest(Request request, int channel);

// Dumps: header (5 bytes, or 6 with the fixed 00), packed data, F7.
Bytes BuildProgramDump(int channel, std::span<const Byte> program);      // 203
Bytes BuildCombiDump(int channel, std::span<const Byte> combi);          // 153
Bytes BuildProgramBankDump(int channel, const std::vector<Bytes>& bank); // 19665 (100 records)
Bytes BuildCombiBankDump(int channel, const std::vector<Bytes>& bank);   // 14636
Bytes BuildAllDataDump(int channel, std::span<const Byte> image);        // 35310
Bytes BuildGlobalDump(int channel, std::span<const Byte> global);        // 31
Bytes BuildDrumKitsDump(int channel, std::span<const Byte> drumKits);    // 967
Bytes BuildMultiDump(int channel, std::span<const Byte> multi);          // 41

// Parameter-change value encoding: 14-bit two's complement, low 7 bits first.
std::pair<Byte, Byte> EncodeValue14(int value);
int DecodeValue14(Byte low, Byte high);
Bytes BuildParameterChange(int channel, int parameter, int value);
Bytes BuildParameterChangeRaw(int channel, Byte pl, Byte ph, Byte vl, Byte vh);
Bytes BuildDrumParameterChange(int channel, int entry, int parameter, int value);
Bytes BuildModeChange(int channel, int mode);
Bytes BuildProgramWrite(int channel, int bank, int slot);
Bytes BuildCombiWrite(int channel, int bank, int slot);
Bytes BuildDeviceInquiry();  // F0 7E 7F 06 01 F7

// True when the message starts F0 42 3n 30 (any n) and ends F7.
bool IsModuleMessage(std::span<const Byte> message);
// The function byte (byte 5) of a module message.
std::optional<Byte> FunctionByte(std::span<const Byte> message);

// The packed data of a dump message of known kind, unpacked and cut to the record length.
// Returns nothing when the message is not that dump (function byte or length).
std::optional<Bytes> ProgramFromDump(std::span<const Byte> message);
std::optional<Bytes> CombiFromDump(std::span<const Byte> message);
std::optional<Bytes> GlobalFromDump(std::span<const Byte> message);
std::optional<Bytes> DrumKitsFromDump(std::span<const Byte> message);
std::optional<Bytes> MultiFromDump(std::span<const Byte> message);       // 29 bytes
std::optional<Bytes> AllDataFromDump(std::span<const Byte> message);     // 30890 bytes
std::optional<std::vector<Bytes>> ProgramBankFromDump(std::span<const Byte> message);
std::optional<std::vector<Bytes>> CombiBankFromDump(std::span<const Byte> message);

// Card names (0x45 / 0x47): count in byte 7, packed names from byte 8. The count is limited to
// the names the message carries; each name is 10 characters.
std::vector<std::string> CardNamesFromMessage(std::span<const Byte> message);
Bytes BuildCardNamesMessage(int channel, Byte function, const std::vector<std::string>& names);

}  // namespace tb
