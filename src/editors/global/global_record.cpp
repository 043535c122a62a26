/*
 * Converts between the 21-byte global record and the values the window shows, and holds the
 * window's texts. Reading accepts a record of any length and limits every value; storing first
 * brings the record to 21 bytes, so any offset up to 20 can be written.
 */
#include "editors/global/global_record.h"

#include <cmath>
#include <cstdio>

namespace tb {

namespace {
constexpr int Limit(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

// A short record reads as 0 past its end.
int ByteAt(const Bytes& r, std::size_t offset) { return offset < r.size() ? r[offset] : 0; }

// Two's complement as the module keeps it: a byte above the range's top is byte - 256.
int SignedAt(const Bytes& r, std::size_t offset, int lo, int hi) {
  int v = ByteAt(r, offset);
  // With hi = 50, byte 206 becomes -50 and byte 30 stays 30.
  if (v > hi) v -= 256;
  return Limit(v, lo, hi);
}
}  // namespace

GlobalSettings ReadGlobalSettings(const Bytes& record) {
  using namespace global;
  GlobalSettings g;
  g.masterTune = SignedAt(record, kMasterTune, kTuneMin, kTuneMax);
  g.transpose = SignedAt(record, kTranspose, kTransposeMin, kTransposeMax);
  g.scaleType = Limit(ByteAt(record, kScaleType), 0, static_cast<int>(ScaleTypeNames().size()) - 1);
  g.scaleKey = Limit(ByteAt(record, kScaleKey), 0, kNotes - 1);
  for (std::size_t i = 0; i < kNotes; ++i) g.userScale[i] = SignedAt(record, kUserScale + i, kUserScaleMin, kUserScaleMax);
  // Byte 0 shows as curve 1; a byte of 9 would give 10 and is limited to 8.
  g.velocityCurve = Limit(ByteAt(record, kVelocityCurve) + 1, kCurveMin, kCurveMax);
  g.afterTouchCurve = Limit(ByteAt(record, kAfterTouchCurve) + 1, kCurveMin, kCurveMax);
  return g;
}

void StoreSigned(Bytes& record, std::size_t offset, int value, int lo, int hi) {
  if (record.size() != kGlobalRecordSize) record = FitRecord(record, kGlobalRecordSize);
  const int v = Limit(value, lo, hi);
  // Negative values wrap: -3 is stored as 253.
  record[offset] = static_cast<Byte>(v < 0 ? v + 256 : v);
}

void StoreUnsigned(Bytes& record, std::size_t offset, int value, int lo, int hi) {
  if (record.size() != kGlobalRecordSize) record = FitRecord(record, kGlobalRecordSize);
  record[offset] = static_cast<Byte>(Limit(value, lo, hi));
}

const TextTable& ScaleTypeNames() {
  static const TextTable t{"Equal Temp 1", "Equal Temp 2", "Pure Major", "Pure Minor", "User Scale"};
  return t;
}

const TextTable& ScaleKeyNames() {
  static const TextTable t{"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
  return t;
}

const TextTable& MasterTuneTable() {
  // Built once, on first use: 101 entries, with index 0 for -50 cents.
  static const TextTable t = [] {
    TextTable table;
    for (int c = global::kTuneMin; c <= global::kTuneMax; ++c) {
      char text[16];
      std::snprintf(text, sizeof text, "%.2f", 440.0 * std::pow(2.0, c / 1200.0));
      table.emplace_back(text);
    }
    return table;
  }();
  return t;
}

std::string MasterTuneText(int cents) {
  // Cents are limited before indexing, so 0 cents is entry 50, "440.00 Hz".
  return MasterTuneTable()[static_cast<std::size_t>(Limit(cents, global::kTuneMin, global::kTuneMax) - global::kTuneMin)] +
         " Hz";
}

}  // namespace tb
