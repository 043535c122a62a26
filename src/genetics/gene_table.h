// The bred bytes of a program record: their ranges, how a parent byte is read as a value, the
// lines of the parameter lists and the forms some bytes are written in.
#pragma once

#include <array>
#include <string>

#include "core/records.h"

namespace tb {

inline constexpr int kBredByteCount = 142;  // bytes 0..141 are bred; 142..171 come from the mother
inline constexpr int kGeneCount = 7;
inline constexpr int kKidCount = 100;
inline constexpr int kAlwaysExcludedByte = 11;  // ASSIGN/HOLD

// Bytes with a form of their own.
inline constexpr int kByteOscMode = 10;
inline constexpr int kByteAssignHold = 11;
inline constexpr int kByteOsc1Multisound = 12;
inline constexpr int kByteOsc1Bank = 13;
inline constexpr int kByteOsc2Bank = 16;
inline constexpr int kByteCutoffMgWave = 29;
inline constexpr std::array<int, 2> kBytePitchMgWave = {41, 92};
inline constexpr std::array<int, 2> kByteWaveshapeTable = {82, 133};
inline constexpr int kWaveshapeTableLast = 59;  // a table number above this is written as 255
inline constexpr int kWaveshapeTableOff = 255;

struct GeneRange {
  int min;
  int max;
};

// GeneMin..GeneMax of byte k (0..141).
GeneRange BredRange(int k);
// The range of the "Change Kids Parameter" scroll bar for byte k (the waveshaping table bytes
// 82 and 133 take -1..59).
GeneRange ScrollRange(int k);

// A stored byte j (0..171) read as a value: byte - 256 from 128 up, except the bytes that hold
// 0..255 (12, 15, 29, 41, 78, 80, 81, 82, 92, 129..133).
bool ReadsUnsigned(int j);
int ValueOfByte(int j, Byte b);
// A value written as one byte (a negative value plus 256).
inline Byte ByteOfValue(int v) { return static_cast<Byte>(v < 0 ? v + 256 : v); }

// The byte forms of the cutoff-MG and pitch-MG wave bytes: the wave (bits 0-2) limited to 4 with
// the oscillator select (bits 5-6, cutoff MG only) and key sync (bit 7) kept.
int CutoffMgWaveForm(int v);
int PitchMgWaveForm(int v);
// What "Do" writes for the scroll value v of byte k: the two wave forms, -1 as 255 for the
// waveshaping table bytes, the value itself otherwise.
int ParameterForm(int k, int v);

// A line of `ListEn` and `compar`: the byte number, a blank and the name ("11  ASSIGN/HOLD").
std::string ParameterLine(int k);

}  // namespace tb
