// The 48 effect types of the 03R/W: each type's parameter rows (label, range, shown form, where the
// value is stored among the unit's eight parameter bytes, parameter index), its defaults and what
// its dynamic modulation acts on. The rows are data (effect_type_table.cpp), not code per type.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "core/records.h"

namespace tb {

inline constexpr int kEffectTypeCount = 48;  // types 0..47
inline constexpr int kEffectRowCount = 8;    // slider rows 0..7
inline constexpr int kEffectParamBytes = 8;  // P0..P7

// The text beside a row's slider.
enum class EffectShow : std::uint8_t {
  Plain,            // n
  Ms,               // n " ms"
  Percent,          // n " %"
  Db,               // n " dB"
  DoubleMs,         // 2n " ms"
  Seconds,          // n + 2 as "d.d"
  EarlyReflection,  // n * 10 + 100 " ms"
  Speed,            // ModFrequencyNames[n]
  Shape,            // ModWaveNames[n + 21]
  TriSin,           // "TRI" / "SIN"
  Balance,          // "DRY", "WET", or 100 - n "/" n
};

// Where a row's value lives in the effect block.
enum class EffectStore : std::uint8_t {
  Byte,           // Pn
  Signed,         // Pn, two's complement
  Word,           // Pn low, Pn+1 high
  Plus2,          // Pn = value + 2
  MainBalance,    // the unit's main balance byte
  SecondBalance,  // the unit's second balance byte
  DelayBalance,   // FX1: second balance byte; FX2: main balance byte (types 44, 45)
};

// What the unit's dynamic modulation acts on; it also names the unit's modulation strip.
enum class EffectModTarget : std::uint8_t { None, FxBalance, ModulSpeed, HotSpot, FreqMiddle };

struct EffectRow {
  std::int8_t row;  // 0..7
  std::string_view label;
  std::int16_t min;
  std::int16_t max;
  EffectShow show;
  EffectStore store;
  std::int8_t pbyte;  // P0..P7 (the low byte of a word); -1 for a balance
  std::int8_t index;  // added to the unit's base parameter-change number
  bool inverted = false;  // the slider runs from max at its left end to min at its right end
};

struct EffectType {
  std::string_view listText;  // "0 No Effect" .. "47 Delay/RotSpkr"
  EffectModTarget target;
  std::span<const EffectRow> rows;  // in row order
  std::array<Byte, kEffectParamBytes> fill;      // bytes no row uses
  std::array<Byte, kEffectParamBytes> defaults;  // loaded when the type is chosen
};

// Type 0..47; a number outside that range gives nothing.
const EffectType* FindEffectType(int type);
// The row of a type, or nothing when the type does not show that row.
const EffectRow* FindEffectRow(const EffectType& type, int row);

// Type classes used by the balance bytes.
inline constexpr bool IsDistortionDelayType(int t) { return t == 44 || t == 45; }
inline constexpr bool IsDualType(int t) { return t == 15 || (t >= 40 && t <= 43) || t == 46 || t == 47; }
inline constexpr bool IsSingleType(int t) { return t >= 0 && t < kEffectTypeCount && !IsDualType(t) && !IsDistortionDelayType(t); }

}  // namespace tb
