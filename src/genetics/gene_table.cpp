/*
 * Holds the range of each bred byte and the rules for reading and writing its special bytes.
 * BredRange looks bytes 0..90 up in run rows and maps bytes 91..141 onto the row 51 bytes earlier.
 * ScrollRange widens the two waveshaping-table bytes to allow -1. ValueOfByte, the wave-form
 * functions and ParameterForm convert between stored bytes and shown values.
 */
#include "genetics/gene_table.h"

#include <algorithm>
#include <cstddef>

#include "editors/program/program_parameter_names.h"

namespace tb {

namespace {

// For example, byte 92 takes the range of byte 41 (0..132), and byte 133 that of byte 82 (0..187).
inline constexpr int kOsc2Shift = 51;  // bytes 91..141 take the range of byte k - 51
inline constexpr int kFirstOsc2Byte = 91;

// Runs of bytes 0..90 sharing a range: first byte, last byte, minimum, maximum.
struct RangeRow {
  int first, last, min, max;
};
constexpr RangeRow kRangeRows[] = {
    {0, 9, 32, 127},  // name characters
    {10, 11, 0, 2},   {12, 12, 0, 254},  {13, 13, 0, 1},    {14, 14, -2, 1},  {15, 15, 0, 254},
    {16, 16, 0, 1},   {17, 17, -2, 1},   {18, 18, -12, 12}, {19, 19, -50, 50}, {20, 20, 0, 99},
    {21, 21, -99, 99}, {22, 22, 0, 99},  {23, 23, -99, 99}, {24, 25, 0, 99},   {26, 28, -99, 99},
    {29, 29, 0, 228}, {30, 32, 0, 99},   {33, 33, -12, 12}, {34, 34, -99, 99}, {35, 35, 0, 99},
    {36, 36, -99, 99}, {37, 37, -12, 12}, {38, 38, -99, 99}, {39, 39, 0, 99},
    // Oscillator 1 block.
    {40, 40, 0, 99},  {41, 41, 0, 132},  {42, 45, 0, 99},   {46, 46, -99, 99}, {47, 48, 0, 99},
    {49, 49, 0, 9},   {50, 50, 0, 99},   {51, 51, 0, 127},  {52, 52, -99, 99}, {53, 55, 0, 99},
    {56, 56, -99, 99}, {57, 57, 0, 99},  {58, 58, -99, 99}, {59, 59, 0, 99},   {60, 60, -99, 99},
    {61, 61, 0, 99},  {62, 62, -99, 99}, {63, 63, 0, 99},   {64, 64, -99, 99}, {65, 65, 0, 99},
    {66, 66, 0, 127}, {67, 68, -99, 99}, {69, 77, 0, 99},   {78, 81, 0, 255},  {82, 82, 0, 187},
    {83, 85, 0, 99},  {86, 86, -99, 99}, {87, 87, 0, 99},   {88, 88, -99, 99}, {89, 89, 0, 3},
    {90, 90, 0, 10},
};

// Bytes read as 0..255 whatever their value.
constexpr int kUnsignedBytes[] = {12, 15, 29, 41, 78, 80, 81, 82, 92, 129, 130, 131, 132, 133};

}  // namespace

GeneRange BredRange(int k) {
  if (k >= kFirstOsc2Byte) k -= kOsc2Shift;
  for (const RangeRow& row : kRangeRows)
    if (k >= row.first && k <= row.last) return {row.min, row.max};
  // A byte that matches no row gets 0..0, so clamping pins it to 0.
  return {0, 0};
}

GeneRange ScrollRange(int k) {
  // -1 stands for off and is written as 255 by ParameterForm.
  if (k == kByteWaveshapeTable[0] || k == kByteWaveshapeTable[1]) return {-1, kWaveshapeTableLast};
  return BredRange(k);
}

bool ReadsUnsigned(int j) { return std::find(std::begin(kUnsignedBytes), std::end(kUnsignedBytes), j) != std::end(kUnsignedBytes); }

// For example, a stored 254 reads as -2 at byte 14 but stays 254 at byte 12.
int ValueOfByte(int j, Byte b) { return (b >= 128 && !ReadsUnsigned(j)) ? b - 256 : b; }

// For example, v = 183: the wave 7 is limited to 4, the select bits give 5 % 4 = 1, so 32, and key
// sync gives 128, for 164 in all. Bits 3-4 are dropped.
int CutoffMgWaveForm(int v) { return std::min(v % 8, 4) + ((v / 32) % 4) * 32 + (v / 128) * 128; }

// Bits 3-6 are dropped: v = 183 gives 4 + 128 = 132.
int PitchMgWaveForm(int v) { return std::min(v % 8, 4) + (v / 128) * 128; }

int ParameterForm(int k, int v) {
  if (k == kByteCutoffMgWave) return CutoffMgWaveForm(v);
  if (k == kBytePitchMgWave[0] || k == kBytePitchMgWave[1]) return PitchMgWaveForm(v);
  if ((k == kByteWaveshapeTable[0] || k == kByteWaveshapeTable[1]) && v == -1) return kWaveshapeTableOff;
  return v;
}

std::string ParameterLine(int k) {
  const auto& names = ProgramParameterNames();
  // A byte outside the name table gets only its number.
  if (k < 0 || static_cast<std::size_t>(k) >= names.size()) return std::to_string(k);
  return std::to_string(k) + " " + names[static_cast<std::size_t>(k)];
}

}  // namespace tb
