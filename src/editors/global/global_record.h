// The module's global settings record (21 bytes): offsets, ranges, the values as shown and the
// texts of the global settings window.
#pragma once

#include <array>
#include <string>

#include "core/records.h"
#include "core/value_tables.h"

namespace tb {

namespace global {
inline constexpr std::size_t kMasterTune = 0;
inline constexpr std::size_t kTranspose = 1;
inline constexpr std::size_t kScaleType = 5;
inline constexpr std::size_t kScaleKey = 6;
inline constexpr std::size_t kUserScale = 7;  // 12 bytes, C .. B
inline constexpr std::size_t kVelocityCurve = 19;
inline constexpr std::size_t kAfterTouchCurve = 20;

inline constexpr int kTuneMin = -50, kTuneMax = 50;
inline constexpr int kTransposeMin = -24, kTransposeMax = 24;
inline constexpr int kUserScaleMin = -50, kUserScaleMax = 50;
inline constexpr int kCurveMin = 1, kCurveMax = 8;  // shown values; stored as shown - 1
inline constexpr int kScaleTypeUser = 4;
inline constexpr int kNotes = 12;
}  // namespace global

// The record's values as the window shows them, each limited to its range.
struct GlobalSettings {
  int masterTune = 0;       // cents, -50..50
  int transpose = 0;        // semitones, -24..24
  int scaleType = 0;        // 0..4
  int scaleKey = 0;         // 0..11
  std::array<int, global::kNotes> userScale{};  // cents, -50..50
  int velocityCurve = 1;    // 1..8
  int afterTouchCurve = 1;  // 1..8
};

// Reads a record of any length (missing bytes read as 0).
GlobalSettings ReadGlobalSettings(const Bytes& record);

// Stores a signed value the module's way (negative + 256), limited to lo..hi. The record is first
// brought to its 21 bytes.
void StoreSigned(Bytes& record, std::size_t offset, int value, int lo, int hi);
void StoreUnsigned(Bytes& record, std::size_t offset, int value, int lo, int hi);

const TextTable& ScaleTypeNames();   // "Equal Temp 1" .. "User Scale"
const TextTable& ScaleKeyNames();    // "C" .. "B"
// 101 texts for -50..+50 cents: 440 x 2^(c / 1200) with two decimals ("427.47" .. "452.89").
const TextTable& MasterTuneTable();
// The tune table entry for cents (limited to -50..50) followed by " Hz".
std::string MasterTuneText(int cents);

}  // namespace tb
