#include "sim/module_combi_params.h"

#include <algorithm>

namespace tb::sim {

namespace {

constexpr std::size_t kCombiSize = 128;
constexpr std::size_t kFirstEntry = 40;
constexpr std::size_t kEntrySize = 11;
constexpr int kInstruments = 8;
constexpr Byte kChannelMask = 0x0F;
constexpr Byte kOff = 0x10;

// How a value lands in its entry byte.
enum class Put : unsigned char {
  Byte,     // the value's low 8 bits (negative values as 256 + value)
  Program,  // 0: the instrument is OFF and plays A00; n: it is ON and plays program n - 1
  Channel,  // the channel bits; the OFF bit stays
  Bit,      // one switch bit: 0 clears it, anything else sets it
  Pan,      // 0..15, a larger value is kept as 15
};

struct Row {
  int base;  // instrument i's number is base + i
  std::size_t offset;
  Put put;
  Byte bit;
};

constexpr Row kRows[] = {
    {0, 0, Put::Program, 0},  {8, 1, Put::Byte, 0},   {16, 10, Put::Channel, 0}, {24, 5, Put::Byte, 0},
    {32, 6, Put::Byte, 0},    {40, 7, Put::Byte, 0},  {48, 8, Put::Byte, 0},     {56, 2, Put::Byte, 0},
    {64, 3, Put::Byte, 0},    {72, 9, Put::Bit, 0x01}, {80, 9, Put::Bit, 0x02},  {88, 9, Put::Bit, 0x04},
    {96, 9, Put::Bit, 0x08},  {104, 4, Put::Pan, 0},
};

}  // namespace

bool ApplyCombiParameter(Bytes& combi, int parameter, int value) {
  if (combi.size() != kCombiSize || parameter < 0 || parameter > kLastCombiParameter) return false;
  const Row& row = kRows[parameter / kInstruments];
  const std::size_t entry = kFirstEntry + static_cast<std::size_t>(parameter % kInstruments) * kEntrySize;
  Byte& b = combi[entry + row.offset];
  switch (row.put) {
    case Put::Byte: b = static_cast<Byte>(value & 0xFF); break;
    case Put::Program: {
      Byte& channel = combi[entry + 10];
      if (value <= 0) {
        // Off: the instrument keeps its program for when it is switched on again.
        channel = static_cast<Byte>(channel | kOff);
      } else {
        b = static_cast<Byte>((value - 1) & 0xFF);
        channel = static_cast<Byte>(channel & ~kOff);
      }
      break;
    }
    case Put::Channel: b = static_cast<Byte>((b & ~kChannelMask) | (value & kChannelMask)); break;
    case Put::Bit: b = static_cast<Byte>(value != 0 ? (b | row.bit) : (b & ~row.bit)); break;
    case Put::Pan: b = static_cast<Byte>(std::clamp(value, 0, 15)); break;
  }
  return true;
}

}  // namespace tb::sim
