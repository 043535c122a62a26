/*
 * Converts between the raw effect block and its decoded EffectSettings. Each parameter row is read
 * or written through its type's row table and storage kind. DecodeEffectBlock and
 * EncodeEffectBlock mirror each other, except that type and source bytes past their tables keep
 * the held values. LimitEffectBlock clamps raw bytes into range without decoding them. The file
 * also maps edits to parameter-change numbers and back, and builds the clipboard entry, which is
 * the padded description followed by the block.
 */
#include "editors/effects/effect_block.h"

#include <algorithm>

#include "editors/effects/effect_text.h"

namespace tb {

namespace {

constexpr int kLastSourceEntry = 13;
// For example, a stored byte of 253 reads as -3.
constexpr int kIntensityNegativeFrom = 100;  // an intensity byte above 99 is negative

// For example, Signed turns byte 200 into -56, Word turns bytes 0x34,0x12 into 0x1234, and Plus2
// turns byte 5 into 3.
int ReadRow(const EffectRow& r, const Byte* p) {
  const auto b = static_cast<std::size_t>(r.pbyte);
  switch (r.store) {
    case EffectStore::Byte: return p[b];
    case EffectStore::Signed: return p[b] >= 128 ? p[b] - 256 : p[b];
    case EffectStore::Word: return p[b] + 256 * p[b + 1];
    case EffectStore::Plus2: return p[b] - 2;
    default: return 0;
  }
}

// WriteRow inverts ReadRow and keeps only the low bits, so Signed -56 is stored as 200 and Plus2 3
// is stored as 5.
void WriteRow(const EffectRow& r, int value, Byte* p) {
  const auto b = static_cast<std::size_t>(r.pbyte);
  switch (r.store) {
    case EffectStore::Byte:
    case EffectStore::Signed: p[b] = static_cast<Byte>(value & 0xFF); return;
    case EffectStore::Word:
      p[b] = static_cast<Byte>(value & 0xFF);
      p[b + 1] = static_cast<Byte>((value >> 8) & 0xFF);
      return;
    case EffectStore::Plus2: p[b] = static_cast<Byte>((value + 2) & 0xFF); return;
    default: return;
  }
}

// Rows from the eight parameter bytes by the type's storage; rows the type does not list keep
// their values.
const EffectType& TypeOf(int type) {
  // An unknown type number falls back to type 0's table.
  const EffectType* t = FindEffectType(type);
  return t ? *t : *FindEffectType(0);
}

void ReadParams(EffectUnit& unit, const Byte* p) {
  const EffectType* t = &TypeOf(unit.type);
  for (const EffectRow& r : t->rows)
    if (r.pbyte >= 0) unit.rows[static_cast<std::size_t>(r.row)] = ReadRow(r, p);
}

// The balance reading rule.
void ReadBalances(EffectUnit& unit, int u, const Bytes& block) {
  // Distortion-delay types keep row 3 in one balance byte: unit 0 uses its second byte and unit 1
  // its main byte. Other types keep row 7 in the main byte, and dual types also keep row 3 in the
  // second byte.
  const int t = unit.type;
  const int main = block[fxb::kMainBalance[u]];
  const int second = block[fxb::kSecondBalance[u]];
  if (IsDistortionDelayType(t)) {
    unit.rows[3] = u == 0 ? second : main;
    return;
  }
  unit.rows[7] = main;
  if (IsDualType(t)) unit.rows[3] = second;
}

}  // namespace

// Gives null when the type is unknown or the type has no such row.
const EffectRow* UnitRow(const EffectUnit& unit, int row) {
  const EffectType* t = FindEffectType(unit.type);
  return t ? FindEffectRow(*t, row) : nullptr;
}

bool DecodeEffectBlock(const Bytes& block, EffectSettings& s) {
  if (block.size() != kEffectBlockSize) return false;
  const Byte flags = block[fxb::kFlags];
  // For example, flags 47 give placement 2.
  s.placement = (flags >> fxb::kPlacementShift) & 3;
  for (int u = 0; u < 2; ++u) {
    EffectUnit& unit = s.units[static_cast<std::size_t>(u)];
    unit.on = (flags & fxb::kOnTestBit[u]) != 0;
    unit.typeByte = block[fxb::kType[u]];
    // All type bytes are decoded first, because ReadParams chooses the row layout by the unit's
    // type.
    if (unit.typeByte < kEffectTypeCount) unit.type = unit.typeByte;
  }
  for (int u = 0; u < 2; ++u) {
    EffectUnit& unit = s.units[static_cast<std::size_t>(u)];
    // A type byte past the table leaves the old type, so its parameters are read with the old
    // type's layout.
    ReadParams(unit, &block[fxb::kParams[u]]);
    unit.sourceByte = block[fxb::kSource[u]];
    if (unit.sourceByte <= kLastSourceEntry) unit.source = unit.sourceByte;
    const int intensity = block[fxb::kIntensity[u]];
    unit.intensity = intensity >= kIntensityNegativeFrom ? intensity - 256 : intensity;
  }
  for (int u = 0; u < 2; ++u) ReadBalances(s.units[static_cast<std::size_t>(u)], u, block);
  for (int i = 0; i < 2; ++i) {
    const int b = block[fxb::kMix[i]];
    // A stored 0 means off; otherwise the position is 101 minus the byte, so 51 gives 50 and 101
    // gives 0.
    s.mix[static_cast<std::size_t>(i)] = {b == 0, b == 0 ? 0 : fxb::kMixEnd - b};
  }
  return true;
}

Bytes EncodeEffectBlock(const EffectSettings& s) {
  Bytes block(kEffectBlockSize, 0);
  const auto byte = [](int v) { return static_cast<Byte>(v & 0xFF); };
  for (int u = 0; u < 2; ++u) {
    const EffectUnit& unit = s.units[static_cast<std::size_t>(u)];
    block[fxb::kType[u]] = byte(unit.type);
    Byte& main = block[fxb::kMainBalance[u]];
    Byte& second = block[fxb::kSecondBalance[u]];
    if (IsDistortionDelayType(unit.type)) {
      (u == 0 ? second : main) = byte(unit.rows[3]);
      (u == 0 ? main : second) = fxb::kFixedBalance;
    } else {
      main = byte(unit.rows[7]);
      // Non-dual types write row 7 into both balance bytes.
      second = byte(IsDualType(unit.type) ? unit.rows[3] : unit.rows[7]);
    }
    const EffectType* t = &TypeOf(unit.type);
    Byte* p = &block[fxb::kParams[u]];
    // The type's fill bytes go in first, then each stored row overwrites its own bytes.
    std::copy(t->fill.begin(), t->fill.end(), p);
    for (const EffectRow& r : t->rows)
      if (r.pbyte >= 0) WriteRow(r, unit.rows[static_cast<std::size_t>(r.row)], p);
    block[fxb::kSource[u]] = byte(unit.source);
    block[fxb::kIntensity[u]] = byte(unit.intensity);
  }
  for (int i = 0; i < 2; ++i) {
    const EffectMix& m = s.mix[static_cast<std::size_t>(i)];
    block[fxb::kMix[i]] = m.off ? 0 : byte(fxb::kMixEnd - m.position);
  }
  // Placement times 16 matches the read shift of 4; for example, placement 2 with both units on
  // gives 32+3+12=47, and 47 reads back as bits 1 and 4.
  block[fxb::kFlags] = byte(s.placement * 16 + (s.units[0].on ? fxb::kOnBits[0] : 0) +
                            (s.units[1].on ? fxb::kOnBits[1] : 0));
  return block;
}

Bytes LimitEffectBlock(Bytes block) {
  // Keeps the placement (bits 4-5) and the four on bits; placement 3 with both units on is 63.
  constexpr Byte kUsedFlags = 0x3F;
  constexpr int kBalanceMax = 100;
  block = FitRecord(block, kEffectBlockSize);
  block[fxb::kFlags] &= kUsedFlags;
  // A byte above 101 would decode to a negative position, so it is capped at 101 ("LEFT").
  for (int i = 0; i < 2; ++i) block[fxb::kMix[i]] = std::min<Byte>(block[fxb::kMix[i]], fxb::kMixEnd);
  for (int u = 0; u < 2; ++u) {
    Byte& type = block[fxb::kType[u]];
    if (type >= kEffectTypeCount) type = 0;
    Byte& source = block[fxb::kSource[u]];
    if (source > kLastSourceEntry) source = 0;
    Byte& intensity = block[fxb::kIntensity[u]];
    const int signedIntensity = intensity >= kIntensityNegativeFrom ? intensity - 256 : intensity;
    // For example, byte 20 becomes 15 and byte 230 (-26) becomes -15, which is stored as 241.
    intensity = static_cast<Byte>(std::clamp(signedIntensity, kIntensityMin, kIntensityMax) & 0xFF);
    for (const std::size_t at : {fxb::kMainBalance[u], fxb::kSecondBalance[u]})
      block[at] = std::min<Byte>(block[at], kBalanceMax);
    Byte* p = &block[fxb::kParams[u]];
    // Rows follow the type after it has been limited, so an out-of-range type is checked against
    // type 0's rows.
    for (const EffectRow& r : TypeOf(type).rows) {
      if (r.pbyte < 0) continue;
      const int value = ReadRow(r, p);
      // Inverted rows can list min above max, so the bounds are ordered before clamping.
      const int limited = std::clamp<int>(value, std::min(r.min, r.max), std::max(r.min, r.max));
      // Only values out of range are rewritten, which keeps every in-range byte exactly as read.
      if (limited != value) WriteRow(r, limited, p);
    }
  }
  return block;
}

void ApplyTypeDefaults(EffectSettings& s, int u, int type) {
  const EffectType* t = FindEffectType(type);
  if (!t || u < 0 || u > 1) return;
  // Encodes before the type changes, so the old balance values are still in the bytes.
  const Bytes before = EncodeEffectBlock(s);
  EffectUnit& unit = s.units[static_cast<std::size_t>(u)];
  unit.type = type;
  unit.typeByte = type;
  // Rows are zeroed, the type's default bytes are read, and then the balance rows are taken from
  // the old bytes under the new type's rule.
  unit.rows.fill(0);
  ReadParams(unit, t->defaults.data());
  ReadBalances(unit, u, before);
}

int EffectParameterNumber(int mode, EffectParam what, int i) {
  // Combination and multi share numbers, and every other mode uses the program numbers.
  const bool program = !(mode == 1 || mode == 2);
  const int base = program ? 151 : 112;
  const int u = std::clamp(i, 0, 1);
  switch (what) {
    // For example, the type of unit 1 in a combination is 112+1=113.
    case EffectParam::Type: return base + u;
    case EffectParam::On: return base + 2 + u;
    case EffectParam::Mix: return base + 4 + u;
    case EffectParam::Placement: return base + 6;
    // Unit 1's source and intensity (program 169, 170) lie between unit 0's rows (160..168) and
    // unit 1's rows (171..179).
    case EffectParam::Source: return base + (u == 0 ? 7 : 18);
    case EffectParam::Intensity: return base + (u == 0 ? 8 : 19);
  }
  return base;
}

int EffectRowParameterNumber(int mode, int unit, int index) {
  const bool program = !(mode == 1 || mode == 2);
  // For example, program mode, unit 1, index 3 gives 160+11+3=174.
  return (program ? 160 : 121) + (unit == 1 ? 11 : 0) + index;
}

std::optional<EffectParameterAt> EffectParameterOf(int mode, int parameter) {
  // Walks the numbers the editor sends, so that the two directions cannot differ.
  for (const EffectParam what : {EffectParam::Type, EffectParam::On, EffectParam::Mix, EffectParam::Placement,
                                 EffectParam::Source, EffectParam::Intensity})
    for (int i = 0; i < (what == EffectParam::Placement ? 1 : 2); ++i)
      if (EffectParameterNumber(mode, what, i) == parameter) return EffectParameterAt{what, i, 0};
  // The row numbers are searched only after every item has been searched.
  for (int unit = 0; unit < 2; ++unit)
    for (int index = 0; index < kEffectParameterIndexCount; ++index)
      if (EffectRowParameterNumber(mode, unit, index) == parameter) return EffectParameterAt{std::nullopt, unit, index};
  return std::nullopt;
}

std::string EffectDescription(const EffectSettings& s) {
  const auto typeText = [](const EffectUnit& u) {
    const EffectType* t = FindEffectType(u.type);
    return std::string(t ? t->listText : std::string_view());
  };
  std::string d = PlacementText(s.placement) + "   FX1:" + typeText(s.units[0]) + "  -  FX2:" + typeText(s.units[1]);
  // Pads with spaces or cuts the text, so the description always has the fixed length.
  d.resize(kEffectDescriptionLength, ' ');
  return d;
}

Bytes MakeEffectClipEntry(const EffectSettings& s) {
  const std::string d = EffectDescription(s);
  // The entry is the description's characters followed by the block's bytes.
  Bytes entry(d.begin(), d.end());
  const Bytes block = EncodeEffectBlock(s);
  entry.insert(entry.end(), block.begin(), block.end());
  return entry;
}

std::optional<Bytes> EffectBlockOfEntry(const Bytes& entry) {
  if (entry.size() < kEffectClipEntrySize) return std::nullopt;
  const auto first = entry.begin() + static_cast<std::ptrdiff_t>(kEffectDescriptionLength);
  // Takes the block bytes right after the description, so any bytes past them are ignored.
  return Bytes(first, first + static_cast<std::ptrdiff_t>(kEffectBlockSize));
}

}  // namespace tb
