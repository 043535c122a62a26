// Record sizes, all-data layout and the initial records of the Korg 03R/W.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tb {

using Byte = std::uint8_t;
using Bytes = std::vector<Byte>;

inline constexpr std::size_t kNameLength = 10;
inline constexpr std::size_t kProgramRecordSize = 172;
inline constexpr std::size_t kCombiRecordSize = 128;
inline constexpr std::size_t kEffectBlockSize = 29;
inline constexpr std::size_t kEffectClipEntrySize = 109;
inline constexpr std::size_t kEffectDescriptionLength = 80;
inline constexpr std::size_t kGlobalRecordSize = 21;
inline constexpr std::size_t kDrumKitEntrySize = 7;
inline constexpr std::size_t kDrumKitEntryCount = 120;
inline constexpr std::size_t kDrumKitEntriesPerKit = 60;
inline constexpr std::size_t kDrumKitRecordSize = kDrumKitEntrySize * kDrumKitEntryCount;  // 840
inline constexpr std::size_t kMultiRecordSize = 29;
inline constexpr std::size_t kBankSize = 100;
inline constexpr std::size_t kGmBankSize = 129;

// Offsets of the effect block inside a program and a combination.
inline constexpr std::size_t kProgramEffectOffset = 143;
inline constexpr std::size_t kCombiEffectOffset = 11;

// AllDataImage layout.
inline constexpr std::size_t kAllDataGlobalOffset = 0;
inline constexpr std::size_t kAllDataDrumOffset = 21;
inline constexpr std::size_t kAllDataCombiOffset = 861;
inline constexpr std::size_t kAllDataProgramOffset = 13661;
inline constexpr std::size_t kAllDataMultiOffset = 30861;
inline constexpr std::size_t kAllDataImageSize = 30890;

// BankIndex: 0 "Bank A" (module memory), 1 "Bank G" (GM, programs only), 2 "Bank C", 3 "Bank D".
inline constexpr int kBankA = 0;
inline constexpr int kBankG = 1;
inline constexpr int kBankC = 2;
inline constexpr int kBankD = 3;
inline constexpr int kBankCount = 4;

// DeviceMode values.
inline constexpr int kModeLoading = -1;
inline constexpr int kModeProgram = 0;
inline constexpr int kModeCombi = 1;
inline constexpr int kModeMulti = 2;
inline constexpr int kModeDrumKit = 3;

Bytes MakeInitProgram();
Bytes MakeInitCombi();
Bytes MakeInitEffects();
Bytes MakeInitGlobal();
Bytes MakeInitDrumKitEntry();

// A name typed by the user, left-justified into exactly 10 characters.
std::string FitName(std::string_view text);
// The first 10 bytes of a record as text (shorter records give what they have).
std::string RecordName(const Bytes& record);
// Record text (names hold one byte per character, Latin-1) as UTF-8, the form of every other text
// the program composes (captions, listings, step names, paths). Names go through it wherever they
// join such a text; controls that show a name alone take the bytes as Latin-1 (gui/record_text.h).
std::string RecordTextToUtf8(std::string_view text);
// Writes the fitted name into the first 10 bytes of the record (grows a shorter record to 10).
void SetRecordName(Bytes& record, std::string_view name);
// A copy of the record cut or zero-padded to exactly size bytes.
Bytes FitRecord(const Bytes& record, std::size_t size);

// The first count whole records of recordSize bytes in data (fewer when data is shorter).
std::vector<Bytes> SliceRecords(std::span<const Byte> data, std::size_t recordSize, std::size_t count);
// Records joined back to back.
Bytes JoinRecords(const std::vector<Bytes>& records);

}  // namespace tb
