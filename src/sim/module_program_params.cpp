#include "sim/module_program_params.h"

#include <algorithm>
#include <array>

namespace tb::sim {

namespace {

constexpr std::size_t kProgramSize = 172;
constexpr int kOsc1Base = 40;
constexpr int kOsc2Base = 91;
constexpr int kOsc2Shift = 65;  // oscillator 2's numbers follow oscillator 1's by 65

// How a value lands in its byte.
enum class Put : unsigned char {
  Byte,      // the value's low 8 bits (negative values as 256 + value)
  Bits,      // (value << shift) under mask; the other bits stay
  Hold,      // the byte's bit 0 stays, the value goes above it
  Pan,       // 0..15, a larger value is kept as 15
  Segment,   // switch bit `shift`, polarity bit `shift` + 4: +1, -1 or 0 (off, polarity 0)
  Multisound // multisound byte and the bank byte after it; 255 and up select the card
};

struct Row {
  int parameter;
  int offset;  // common rows: program offset; oscillator rows: offset inside the oscillator block
  Put put;
  Byte mask;
  int shift;
};

// Parameters of the common block (offsets 10..39).
constexpr Row kCommon[] = {
    {0, 10, Put::Byte, 0xFF, 0},   {1, 11, Put::Bits, 0x01, 0},  {2, 11, Put::Hold, 0, 0},
    {24, 12, Put::Multisound, 0, 0}, {26, 14, Put::Byte, 0xFF, 0}, {89, 15, Put::Multisound, 0, 0},
    {91, 17, Put::Byte, 0xFF, 0},  {86, 18, Put::Byte, 0xFF, 0},  {87, 19, Put::Byte, 0xFF, 0},
    {88, 20, Put::Byte, 0xFF, 0},  {3, 21, Put::Byte, 0xFF, 0},   {4, 22, Put::Byte, 0xFF, 0},
    {5, 23, Put::Byte, 0xFF, 0},   {6, 24, Put::Byte, 0xFF, 0},   {7, 25, Put::Byte, 0xFF, 0},
    {8, 26, Put::Byte, 0xFF, 0},   {10, 27, Put::Byte, 0xFF, 0},  {9, 28, Put::Byte, 0xFF, 0},
    {11, 29, Put::Bits, 0x07, 0},  {15, 29, Put::Bits, 0x60, 5},  {16, 29, Put::Bits, 0x80, 7},
    {12, 30, Put::Byte, 0xFF, 0},  {14, 31, Put::Byte, 0xFF, 0},  {13, 32, Put::Byte, 0xFF, 0},
    {17, 33, Put::Byte, 0xFF, 0},  {18, 34, Put::Byte, 0xFF, 0},  {19, 35, Put::Byte, 0xFF, 0},
    {20, 36, Put::Byte, 0xFF, 0},  {22, 37, Put::Byte, 0xFF, 0},  {23, 38, Put::Byte, 0xFF, 0},
    {21, 39, Put::Byte, 0xFF, 0},
};

// Parameters of oscillator 1's block (offsets 40 + k); oscillator 2 uses number + 65 at 91 + k.
constexpr Row kOscillator[] = {
    {27, 0, Put::Byte, 0xFF, 0},   {76, 1, Put::Bits, 0x07, 0},   {81, 1, Put::Bits, 0x80, 7},
    {77, 2, Put::Byte, 0xFF, 0},   {79, 3, Put::Byte, 0xFF, 0},   {80, 4, Put::Byte, 0xFF, 0},
    {78, 5, Put::Byte, 0xFF, 0},   {82, 6, Put::Byte, 0xFF, 0},   {84, 7, Put::Byte, 0xFF, 0},
    {85, 8, Put::Byte, 0xFF, 0},   {83, 9, Put::Byte, 0xFF, 0},   {29, 10, Put::Byte, 0xFF, 0},
    {47, 11, Put::Byte, 0xFF, 0},  {49, 12, Put::Byte, 0xFF, 0},  {30, 13, Put::Byte, 0xFF, 0},
    {50, 14, Put::Byte, 0xFF, 0},  {42, 15, Put::Byte, 0xFF, 0},  {41, 16, Put::Byte, 0xFF, 0},
    {33, 17, Put::Byte, 0xFF, 0},  {34, 18, Put::Byte, 0xFF, 0},  {35, 19, Put::Byte, 0xFF, 0},
    {36, 20, Put::Byte, 0xFF, 0},  {37, 21, Put::Byte, 0xFF, 0},  {38, 22, Put::Byte, 0xFF, 0},
    {39, 23, Put::Byte, 0xFF, 0},  {40, 24, Put::Byte, 0xFF, 0},  {25, 25, Put::Byte, 0xFF, 0},
    {68, 26, Put::Byte, 0xFF, 0},  {70, 27, Put::Byte, 0xFF, 0},  {62, 28, Put::Byte, 0xFF, 0},
    {71, 29, Put::Byte, 0xFF, 0},  {63, 30, Put::Byte, 0xFF, 0},  {55, 31, Put::Byte, 0xFF, 0},
    {56, 32, Put::Byte, 0xFF, 0},  {57, 33, Put::Byte, 0xFF, 0},  {58, 34, Put::Byte, 0xFF, 0},
    {59, 35, Put::Byte, 0xFF, 0},  {60, 36, Put::Byte, 0xFF, 0},  {61, 37, Put::Byte, 0xFF, 0},
    // Envelope-time modulation switches and polarities: Attack, Decay, Slope, Release.
    {51, 38, Put::Segment, 0, 0},  {52, 38, Put::Segment, 0, 1},  {53, 38, Put::Segment, 0, 2},
    {54, 38, Put::Segment, 0, 3},  {43, 39, Put::Segment, 0, 0},  {44, 39, Put::Segment, 0, 1},
    {45, 39, Put::Segment, 0, 2},  {46, 39, Put::Segment, 0, 3},  {72, 40, Put::Segment, 0, 0},
    {73, 40, Put::Segment, 0, 1},  {74, 40, Put::Segment, 0, 2},  {75, 40, Put::Segment, 0, 3},
    {64, 41, Put::Segment, 0, 0},  {65, 41, Put::Segment, 0, 1},  {66, 41, Put::Segment, 0, 2},
    {67, 41, Put::Segment, 0, 3},  {31, 47, Put::Byte, 0xFF, 0},  {32, 48, Put::Byte, 0xFF, 0},
    {48, 49, Put::Bits, 0x03, 0},  {69, 49, Put::Bits, 0x30, 4},  {28, 50, Put::Pan, 0, 0},
};

constexpr int kRomMultisounds = 255;
constexpr Byte kCardBank = 16;

void Write(Bytes& program, const Row& row, int offset, int value) {
  Byte& b = program[static_cast<std::size_t>(offset)];
  switch (row.put) {
    case Put::Byte: b = static_cast<Byte>(value & 0xFF); return;
    case Put::Bits: b = static_cast<Byte>((b & ~row.mask) | ((value << row.shift) & row.mask)); return;
    case Put::Hold: b = static_cast<Byte>((b & 0x01) | ((value & 0x7F) << 1)); return;
    case Put::Pan: b = static_cast<Byte>(std::clamp(value, 0, 15)); return;
    case Put::Segment: {
      const Byte on = static_cast<Byte>(1 << row.shift);
      const Byte minus = static_cast<Byte>(1 << (row.shift + 4));
      b = static_cast<Byte>(b & ~(on | minus));
      if (value != 0) b = static_cast<Byte>(b | on | (value < 0 ? minus : 0));
      return;
    }
    case Put::Multisound: {
      Byte& bank = program[static_cast<std::size_t>(offset + 1)];
      if (value >= kRomMultisounds) {
        b = static_cast<Byte>((value - kRomMultisounds) & 0xFF);
        bank = kCardBank;
      } else {
        b = static_cast<Byte>(std::max(value, 0));
        bank = 0;
      }
      return;
    }
  }
}

}  // namespace

bool ApplyProgramParameter(Bytes& program, int parameter, int value) {
  if (program.size() != kProgramSize || parameter < 0 || parameter > kLastProgramParameter) return false;
  for (const Row& row : kCommon)
    if (row.parameter == parameter) {
      Write(program, row, row.offset, value);
      return true;
    }
  for (const Row& row : kOscillator) {
    if (row.parameter == parameter) {
      Write(program, row, kOsc1Base + row.offset, value);
      return true;
    }
    if (row.parameter + kOsc2Shift == parameter) {
      Write(program, row, kOsc2Base + row.offset, value);
      return true;
    }
  }
  return false;
}

}  // namespace tb::sim
