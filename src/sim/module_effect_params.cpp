/*
 * Applies one effect parameter change to a 29-byte effect block: the change number, taken relative
 * to a base, picks a type, a switch, a level, a modulation byte or one of nine per-type parameters
 * of either unit. ApplyEffectParameter handles the block-wide numbers itself and passes the
 * per-unit parameter numbers to SetParameter. SetParameter finds where the parameter lives by
 * scanning that unit's type string in kPlaces. Choosing a type loads its starting parameter bytes
 * from kStart. After every type or parameter write, SettleBalances puts the unit's two balance
 * bytes back into the form its type uses. VirtualModule::ApplyEffectChange chooses the block and
 * base by the current mode.
 */
#include "sim/module_effect_params.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "sim/virtual_module.h"

namespace tb::sim {

namespace {

// Type bytes run 0..47, and kPlaces and kStart each have one row per type; SetParameter refuses a
// type byte at or above this count, so it never indexes past either table.
constexpr int kTypes = 48;
// ApplyEffectParameter refuses a span of any other length, so every per-unit offset below, the
// highest being 28, stays inside the block.
constexpr std::size_t kBlockSize = 29;

// Per type, the places of parameters 0..8: "k:fn" with f b (one byte), w (two bytes, low first),
// p (the value plus 2), M (main balance byte), S (second balance byte), D (the balance of the
// delay-distortion types: FX1's second byte, FX2's main byte); n the parameter byte P0..P7.
// Every type with two balances (15, 40..43, 46, 47) takes parameter 7 as the balance of its first
// half (the second balance byte) and 8 as the balance of its second half (the main balance byte).
constexpr std::array<std::string_view, kTypes> kPlaces = {
    "",
    "0:b0 1:b3 2:b4 3:b2 4:b7 5:b6 7:M", "0:b0 1:b3 2:b4 3:b2 4:b7 5:b6 7:M", "0:b0 1:b3 2:b4 3:b2 4:b7 5:b6 7:M",
    "0:b0 1:b3 2:b4 3:b2 4:b7 5:b6 7:M", "0:b0 1:b3 2:b4 3:b2 4:b7 5:b6 7:M", "0:b0 1:b3 2:b4 3:b2 4:b7 5:b6 7:M",
    "0:b3 1:w0 2:b2 3:b4 4:b6 5:b7 7:M", "0:b3 1:w0 2:b2 3:b4 4:b6 5:b7 7:M", "0:b3 1:w0 2:b2 3:b4 4:b6 5:b7 7:M",
    "0:b0 1:b1 2:b7 3:b6 7:M", "0:b0 1:b1 2:b7 3:b6 7:M", "0:b0 1:b1 2:b7 3:b6 7:M",
    "0:w0 1:w4 2:b2 3:b3 4:b7 5:b6 7:M", "0:w0 1:w4 2:b2 3:b3 4:b7 5:b6 7:M",
    "0:w0 1:b2 2:b3 3:w4 4:b6 5:b7 7:S 8:M",
    "0:w0 1:w2 2:b4 3:b6 4:b7 7:M", "0:w0 1:w2 2:b4 3:b6 4:b7 7:M", "0:w0 1:w2 2:b4 3:b6 4:b7 7:M",
    "0:b4 1:b1 2:b0 3:p2 4:b7 5:b6 7:M",
    "0:b4 1:b1 2:b0 3:b2 4:b7 5:b6 7:M",
    "0:b0 1:b1 2:b2 3:b3 4:b4 5:b6 6:b7 7:M", "0:b0 1:b1 2:b2 3:b3 4:b4 5:b6 6:b7 7:M",
    "0:w0 1:w2 2:b4 3:b5 4:b6 7:M",
    "0:b0 1:b7 2:b6 7:M",
    "0:b0 1:b1 2:b2 3:b3 4:b6 5:b7 7:M", "0:b0 1:b1 2:b2 3:b3 4:b6 5:b7 7:M", "0:b0 1:b1 2:b2 3:b3 4:b6 5:b7 7:M",
    "0:b0 1:b1 2:b7 3:b6 7:M",
    "0:b0 1:b1 2:b2 3:b3 4:b6 5:b7 7:M",
    "0:b0 1:b1 2:b2 3:b6 4:b7 5:b3 7:M", "0:b0 1:b1 2:b2 3:b6 4:b7 5:b3 7:M",
    "0:b4 1:b1 2:b0 3:b3 4:p2 7:M",
    "0:b4 1:b1 2:b0 3:b3 4:b2 7:M",
    "0:b0 1:b1 2:b2 3:b3 7:M",
    "0:p2 1:b3 2:b1 3:b0 4:b7 5:b6 7:M",
    "0:b2 1:b3 2:b1 3:b0 4:b7 5:b6 7:M",
    "0:b0 1:b1 2:b2 3:b3 4:b4 5:b5 6:b6 7:M",
    "0:b0 1:b3 2:b1 3:b2 4:b4 5:b5 7:M", "0:b0 1:b3 2:b1 3:b2 4:b4 5:b5 7:M",
    "0:w0 1:b2 2:b3 3:b4 4:b7 5:b6 7:S 8:M", "0:w0 1:b2 2:b3 3:b4 4:b7 5:b6 7:S 8:M",
    "0:w0 1:b2 2:b3 3:b5 4:b4 5:b6 7:S 8:M",
    "0:w0 1:b2 2:b3 3:b5 4:b4 5:b7 7:S 8:M",
    "0:w0 1:b2 2:b3 3:b4 4:b5 5:b6 7:D", "0:w0 1:b2 2:b3 3:b4 4:b5 5:b6 7:D",
    "0:w0 1:b2 2:b3 3:b5 4:b4 5:b6 7:S 8:M",
    "0:w0 1:b2 2:b3 3:b4 4:b5 7:S 8:M",
};

// The parameter bytes a unit takes when its type is chosen.
constexpr std::array<std::array<Byte, 8>, kTypes> kStart = {{
    {0, 0, 0, 0, 0, 0, 0, 0},         {21, 0, 31, 60, 62, 0, 255, 253}, {29, 0, 32, 15, 23, 0, 253, 255},
    {31, 0, 41, 80, 46, 0, 252, 254}, {11, 0, 36, 8, 68, 0, 2, 1},      {22, 0, 32, 25, 51, 0, 2, 255},
    {20, 0, 36, 12, 81, 0, 252, 251}, {29, 0, 7, 59, 51, 0, 0, 252},    {26, 0, 5, 30, 47, 0, 2, 2},
    {0, 0, 9, 25, 30, 0, 2, 252},     {12, 0, 0, 0, 0, 0, 252, 252},    {8, 30, 0, 0, 0, 0, 0, 1},
    {20, 90, 0, 0, 0, 0, 0, 0},       {185, 0, 216, 10, 114, 1, 0, 0},  {190, 0, 40, 10, 124, 1, 0, 0},
    {20, 0, 0, 0, 40, 0, 0, 0},       {175, 0, 94, 1, 30, 0, 0, 0},     {200, 0, 144, 1, 0, 0, 0, 0},
    {250, 0, 244, 1, 20, 0, 0, 0},    {99, 10, 3, 0, 3, 0, 4, 4},       {84, 13, 1, 0, 2, 0, 4, 3},
    {24, 12, 30, 50, 245, 0, 0, 0},   {2, 24, 16, 99, 245, 0, 0, 0},    {4, 0, 12, 0, 36, 99, 3, 0},
    {92, 0, 0, 0, 0, 0, 0, 0},        {5, 50, 20, 80, 0, 0, 0, 0},      {24, 99, 42, 36, 0, 0, 0, 0},
    {1, 60, 22, 80, 0, 0, 0, 0},      {60, 1, 0, 0, 0, 0, 3, 3},        {28, 3, 85, 25, 0, 0, 0, 0},
    {107, 99, 7, 6, 0, 0, 0, 0},      {85, 70, 63, 8, 0, 0, 0, 0},      {90, 7, 3, 96, 98, 0, 0, 0},
    {90, 7, 0, 90, 96, 0, 0, 0},      {2, 12, 25, 69, 0, 0, 0, 0},      {96, 6, 3, 96, 0, 0, 0, 0},
    {99, 108, 1, 157, 0, 0, 0, 0},    {15, 6, 50, 6, 50, 12, 6, 0},     {24, 12, 75, 24, 60, 16, 0, 0},
    {1, 4, 99, 80, 150, 30, 0, 0},    {30, 0, 0, 0, 28, 0, 34, 68},     {20, 0, 0, 0, 9, 0, 28, 0},
    {220, 0, 15, 50, 99, 12, 1, 0},   {144, 1, 20, 60, 96, 6, 4, 181},  {250, 0, 40, 105, 99, 7, 10, 0},
    {94, 1, 50, 65, 90, 63, 20, 0},   {44, 1, 15, 60, 90, 22, 99, 0},   {24, 1, 15, 10, 25, 69, 0, 0},
}};

// Block offsets per unit.
constexpr std::size_t kTypeAt[2] = {0, 1};
// Unit 0 and unit 1 each have a type byte, two balance bytes, eight parameter bytes (9..16 and
// 19..26), a modulation source and an intensity.
constexpr std::size_t kMainAt[2] = {3, 4};
constexpr std::size_t kSecondAt[2] = {2, 5};
constexpr std::size_t kParamsAt[2] = {9, 19};
constexpr std::size_t kSourceAt[2] = {17, 27};
constexpr std::size_t kIntensityAt[2] = {18, 28};
// Byte 8 is shared by both units: bits 0–1 follow number 2, bits 2–3 follow number 3, and bits 4–5
// follow number 6.
constexpr std::size_t kFlagsAt = 8;

// For these types both balance bytes are live, so SettleBalances leaves the second balance byte as
// it was written.
bool Dual(int t) { return t == 15 || (t >= 40 && t <= 43) || t == 46 || t == 47; }
// These types keep their balance in a byte that lies across the units (FX1's second byte, FX2's
// main byte), and the byte beside it is held at 100.
bool DelayDistortion(int t) { return t == 44 || t == 45; }

// The balance bytes as the module keeps them for the unit's type: one balance for the single
// types (written to both bytes), the fixed 100 beside the delay-distortion balance.
void SettleBalances(std::span<Byte> b, int u) {
  // Example: unit 0 of a single type with main balance 60 gets byte 2 = 60. Type 44 in unit 0 sets
  // byte 3 to 100, and in unit 1 sets byte 5 to 100, leaving the D byte as the balance.
  const int t = b[kTypeAt[u]];
  if (DelayDistortion(t))
    b[u == 0 ? kMainAt[0] : kSecondAt[1]] = 100;
  else if (!Dual(t))
    b[kSecondAt[u]] = b[kMainAt[u]];
}

// Walks the unit's type string one space-separated token at a time. Example: unit 1 with the token
// "3:b2" and k = 3 writes the value's low byte to 19 + 2 = 21. Returns false, changing nothing,
// when the type has no token for k.
bool SetParameter(std::span<Byte> b, int u, int k, int value) {
  const int t = b[kTypeAt[u]];
  // The type byte comes from the block's data, so it is checked here rather than trusted to be in
  // range.
  if (t >= kTypes) return false;
  std::string_view places = kPlaces[static_cast<std::size_t>(t)];
  while (!places.empty()) {
    // find returns npos after the last token; taking the min with the size makes that last token
    // run to the end.
    const std::size_t end = std::min(places.find(' '), places.size());
    const std::string_view token = places.substr(0, end);
    // Skips past the separating space; the min stops it from running past the end when the last
    // token is removed.
    places.remove_prefix(std::min(end + 1, places.size()));
    // Only one digit is read from the token, so k can match only 0..8; a token that is too short
    // never matches.
    if (token.size() < 3 || token[0] - '0' != k) continue;
    const char form = token[2];
    const Byte low = static_cast<Byte>(value & 0xFF);
    // The forms M, S and D have no digit, so for them p is just the start of the parameter bytes
    // and is not used.
    const std::size_t p = kParamsAt[u] + (token.size() > 3 ? static_cast<std::size_t>(token[3] - '0') : 0);
    switch (form) {
      // Negative values are stored as 256 + value; for example, -3 becomes 253.
      case 'b': b[p] = low; break;
      // Two bytes, low byte first; for example, 300 is written as 0x2C and then 0x01.
      case 'w':
        b[p] = low;
        b[p + 1] = static_cast<Byte>((value >> 8) & 0xFF);
        break;
      // Stores the value plus 2; for example, -2 is stored as 0 and 3 as 5.
      case 'p': b[p] = static_cast<Byte>((value + 2) & 0xFF); break;
      case 'M': b[kMainAt[u]] = low; break;
      case 'S': b[kSecondAt[u]] = low; break;
      case 'D': b[u == 0 ? kSecondAt[0] : kMainAt[1]] = low; break;
      default: return false;
    }
    // Runs after every kind of write, so writing M for a single type is mirrored into S straight
    // away.
    SettleBalances(b, u);
    return true;
  }
  // No token for k: this covers type 0, whose string is empty, so every parameter of that type is
  // refused.
  return false;
}

}  // namespace

// n = number - base. 0/1 select a unit's type, 2/3 its switches, 4/5 bytes 6/7, 6 the shared bits
// 4–5, 7/8 and 18/19 the modulation bytes, 9..17 and 20..28 the per-type parameters. Example:
// program base 151 with number 160 gives n 9, which is unit 0's parameter 0. A number below the
// base gives a negative n and returns false.
bool ApplyEffectParameter(std::span<Byte> b, int base, int number, int value) {
  if (b.size() != kBlockSize) return false;
  const int n = number - base;
  const Byte low = static_cast<Byte>(value & 0xFF);
  switch (n) {
    case 0:
    case 1: {
      // A type outside 0..47 returns false before the block is touched.
      if (value < 0 || value >= kTypes) return false;
      b[kTypeAt[n]] = low;
      const auto& start = kStart[static_cast<std::size_t>(value)];
      // The eight starting bytes replace whatever parameters the previous type left in the unit.
      std::copy(start.begin(), start.end(), b.begin() + static_cast<std::ptrdiff_t>(kParamsAt[n]));
      SettleBalances(b, n);
      return true;
    }
    case 2:
    case 3: {
      // Both bits of the pair are set or cleared together; any non-zero value sets them.
      const Byte bits = n == 2 ? 0x03 : 0x0C;
      b[kFlagsAt] = static_cast<Byte>((b[kFlagsAt] & ~bits) | (value ? bits : 0));
      return true;
    }
    case 4:
    // Stored as 102 minus the value, with 0 or less stored as 0; for example, 2 becomes 100 and
    // 101 becomes 1.
    case 5: b[6 + (n - 4)] = value <= 0 ? 0 : static_cast<Byte>(102 - value); return true;
    // Keeps the low nibble, writes value & 3 into bits 4–5 and leaves bits 6–7 cleared.
    case 6: b[kFlagsAt] = static_cast<Byte>((b[kFlagsAt] & 0x0F) | ((value & 3) << 4)); return true;
    case 7: b[kSourceAt[0]] = low; return true;
    case 8: b[kIntensityAt[0]] = low; return true;
    case 18: b[kSourceAt[1]] = low; return true;
    case 19: b[kIntensityAt[1]] = low; return true;
    default: break;
  }
  // The per-type parameter numbers are turned into k = 0..8 for the unit's type string.
  if (n >= 9 && n <= 17) return SetParameter(b, 0, n - 9, value);
  if (n >= 20 && n <= 28) return SetParameter(b, 1, n - 20, value);
  return false;
}

}  // namespace tb::sim

namespace tb {

// The mode decides both the block and the base. Modes other than 0..4 return false. Because the
// base sits above the program or instrument numbers, those numbers give a negative n and leave the
// block alone.
bool VirtualModule::ApplyEffectChange(int number, int value) {
  // Program modes (2, 3) edit the program buffer; combination modes (0, 1) the combination
  // buffer; multi mode (4) the multi set-up in memory.
  if (m_mode == 2 || m_mode == 3)
    return sim::ApplyEffectParameter(std::span<Byte>(m_programEdit).subspan(kProgramEffectOffset, kEffectBlockSize), 151,
                                     number, value);
  if (m_mode == 0 || m_mode == 1)
    return sim::ApplyEffectParameter(std::span<Byte>(m_combiEdit).subspan(kCombiEffectOffset, kEffectBlockSize), 112,
                                     number, value);
  // Multi mode edits the multi record in memory directly, and uses the same base as a combination.
  if (m_mode == 4) return sim::ApplyEffectParameter(Area(kAllDataMultiOffset, kMultiRecordSize), 112, number, value);
  return false;
}

}  // namespace tb
