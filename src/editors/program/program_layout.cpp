/*
 * Builds, once on first use, a table tying each program record byte to its fields (bit fields
 * inside the byte), their parameter-change numbers and editor slots, and answers lookups by
 * offset, by parameter and by slot from it. The rows below are its only source: the Layout
 * constructor expands the oscillator rows for both oscillators, sorts by offset, then derives each
 * byte's kind and the slot maps. The free functions convert a stored byte to a field's raw, shown
 * and sent value and back, and DecodeOrder gives the order loading sets the bytes in.
 */
#include "editors/program/program_layout.h"

#include <algorithm>
#include <vector>

namespace tb {

namespace {

// ShownValueOf reads a threshold only for Signed and Octave fields, so other rows carry this
// placeholder.
constexpr int kNoThreshold = 0;

// Common block rows, in record order and sub-field order.
struct CommonRow {
  int offset;
  Field field;
  int parameter;
  // kCommonOsc for common slots, or 0/1 for the oscillator a multisound or octave byte belongs to.
  int osc;
  int slot;
  int threshold;
};

// A Signed or Octave byte below its threshold shows as itself and one at or above it as byte -
// 256: interval (threshold 13) shows byte 12 as 12 and byte 244 as -12; octave (threshold 2) shows
// 255 as -1. Rows sharing an offset are bit fields of that byte, listed in sub-field order.
constexpr CommonRow kCommonRows[] = {
    {10, Field::OscMode, 0, kCommonOsc, 0, kNoThreshold},
    {11, Field::Assign, 1, kCommonOsc, 1, kNoThreshold},
    {11, Field::Hold, 2, kCommonOsc, 2, kNoThreshold},
    {13, Field::Multisound, 24, 0, kSlotMultisound, kNoThreshold},
    {14, Field::Octave, 26, 0, kSlotOctave, 2},
    {16, Field::Multisound, 89, 1, kSlotMultisound, kNoThreshold},
    {17, Field::Octave, 91, 1, kSlotOctave, 2},
    {18, Field::Signed, 86, kCommonOsc, 7, 13},   // interval
    {19, Field::Signed, 87, kCommonOsc, 8, 51},   // detune: positive up to 50
    {20, Field::Unsigned, 88, kCommonOsc, 9, kNoThreshold},
    {21, Field::Signed, 3, kCommonOsc, 10, 100},
    {22, Field::Unsigned, 4, kCommonOsc, 11, kNoThreshold},
    {23, Field::Signed, 5, kCommonOsc, 12, 100},
    {24, Field::Unsigned, 6, kCommonOsc, 13, kNoThreshold},
    {25, Field::Unsigned, 7, kCommonOsc, 14, kNoThreshold},
    {26, Field::Signed, 8, kCommonOsc, 15, 100},
    {27, Field::Signed, 10, kCommonOsc, 16, 100},
    {28, Field::Signed, 9, kCommonOsc, 17, 100},
    {29, Field::Wave, 11, kCommonOsc, 18, kNoThreshold},
    {29, Field::MgOsc, 15, kCommonOsc, 19, kNoThreshold},
    {29, Field::KeySync, 16, kCommonOsc, 20, kNoThreshold},
    {30, Field::Unsigned, 12, kCommonOsc, 21, kNoThreshold},
    {31, Field::Unsigned, 14, kCommonOsc, 22, kNoThreshold},
    {32, Field::Unsigned, 13, kCommonOsc, 23, kNoThreshold},
    {33, Field::Signed, 17, kCommonOsc, 24, 13},
    {34, Field::Signed, 18, kCommonOsc, 25, 100},
    {35, Field::Unsigned, 19, kCommonOsc, 26, kNoThreshold},
    {36, Field::Signed, 20, kCommonOsc, 27, 100},
    {37, Field::Signed, 22, kCommonOsc, 28, 13},
    {38, Field::Signed, 23, kCommonOsc, 29, 100},
    {39, Field::Unsigned, 21, kCommonOsc, 30, kNoThreshold},
};

// Oscillator block rows: block offset k, field, oscillator 1's parameter, slot, threshold.
struct OscRow {
  // Offset inside an oscillator block; the record offset is kOscOffset[osc] + k.
  int k;
  Field field;
  // Oscillator 2's parameter is this plus kOsc2ParameterShift.
  int parameter;
  int slot;
  int threshold;
};

// No rows exist for block offsets 42..46, so those bytes stay NotDecoded. Offsets 1 and 49 hold
// two fields each and 38..41 four segment fields each.
constexpr OscRow kOscRows[] = {
    {0, Field::Signed, 27, 0, 100},
    {1, Field::Wave, 76, 1, kNoThreshold},
    {1, Field::KeySync, 81, 2, kNoThreshold},
    {2, Field::Unsigned, 77, 3, kNoThreshold},
    {3, Field::Unsigned, 79, 4, kNoThreshold},
    {4, Field::Unsigned, 80, 5, kNoThreshold},
    {5, Field::Unsigned, 78, 6, kNoThreshold},
    {6, Field::Signed, 82, 7, 100},
    {7, Field::Unsigned, 84, 8, kNoThreshold},
    {8, Field::Unsigned, 85, 9, kNoThreshold},
    {9, Field::Unsigned, 83, 10, kNoThreshold},
    {10, Field::Unsigned, 29, 11, kNoThreshold},
    {11, Field::Key, 47, 12, kNoThreshold},
    {12, Field::Signed, 49, 13, 100},
    {13, Field::Unsigned, 30, 14, kNoThreshold},
    {14, Field::Unsigned, 50, 15, kNoThreshold},
    {15, Field::Unsigned, 42, 16, kNoThreshold},
    {16, Field::Signed, 41, 17, 100},
    {17, Field::Unsigned, 33, 18, kNoThreshold},
    {18, Field::Signed, 34, 19, 100},
    {19, Field::Unsigned, 35, 20, kNoThreshold},
    {20, Field::Signed, 36, 21, 100},
    {21, Field::Unsigned, 37, 22, kNoThreshold},
    {22, Field::Signed, 38, 23, 100},
    {23, Field::Unsigned, 39, 24, kNoThreshold},
    {24, Field::Signed, 40, 25, 100},
    {25, Field::Unsigned, 25, 26, kNoThreshold},
    {26, Field::Key, 68, 27, kNoThreshold},
    {27, Field::Signed, 70, 28, 100},
    {28, Field::Signed, 62, 29, 100},
    {29, Field::Unsigned, 71, 30, kNoThreshold},
    {30, Field::Unsigned, 63, 31, kNoThreshold},
    {31, Field::Unsigned, 55, 32, kNoThreshold},
    {32, Field::Unsigned, 56, 33, kNoThreshold},
    {33, Field::Unsigned, 57, 34, kNoThreshold},
    {34, Field::Unsigned, 58, 35, kNoThreshold},
    {35, Field::Unsigned, 59, 36, kNoThreshold},
    {36, Field::Unsigned, 60, 37, kNoThreshold},
    {37, Field::Unsigned, 61, 38, kNoThreshold},
    {38, Field::SwPolA, 51, 39, kNoThreshold},  // VDF EG time keyboard track
    {38, Field::SwPolD, 52, 40, kNoThreshold},
    {38, Field::SwPolS, 53, 41, kNoThreshold},
    {38, Field::SwPolR, 54, 42, kNoThreshold},
    {39, Field::SwPolA, 43, 43, kNoThreshold},  // VDF EG time velocity
    {39, Field::SwPolD, 44, 44, kNoThreshold},
    {39, Field::SwPolS, 45, 45, kNoThreshold},
    {39, Field::SwPolR, 46, 46, kNoThreshold},
    {40, Field::SwPolA, 72, 47, kNoThreshold},  // VDA EG time keyboard track
    {40, Field::SwPolD, 73, 48, kNoThreshold},
    {40, Field::SwPolS, 74, 49, kNoThreshold},
    {40, Field::SwPolR, 75, 50, kNoThreshold},
    {41, Field::SwPolA, 64, 51, kNoThreshold},  // VDA EG time velocity
    {41, Field::SwPolD, 65, 52, kNoThreshold},
    {41, Field::SwPolS, 66, 53, kNoThreshold},
    {41, Field::SwPolR, 67, 54, kNoThreshold},
    {47, Field::Unsigned, 31, 55, kNoThreshold},
    {48, Field::Signed, 32, 56, 100},
    {49, Field::KbdTrackVdf, 48, 57, kNoThreshold},
    {49, Field::KbdTrackVda, 69, 58, kNoThreshold},
    {50, Field::Pan, 28, 59, kNoThreshold},
};

// The map, built once from the rows above.
struct Layout {
  // Sorted by record offset, so each byte's fields are contiguous.
  std::vector<ParamField> fields;
  // Indexed by record offset; bytes without rows keep fieldCount 0.
  std::array<ByteInfo, kProgramRecordSize> bytes{};
  // Field index by parameter-change number, -1 where none.
  std::array<int, kProgramParameterCount> byParameter{};
  // Record offset SetProgramParameter edits for each slot, -1 where the slot has no numeric byte.
  std::array<int, kCommonSlotCount> commonSlotOffset{};
  std::array<std::array<int, kOscSlotCount>, 2> oscSlotOffset{};

  Layout() {
    for (const CommonRow& r : kCommonRows)
      fields.push_back({r.offset, r.field, r.parameter, r.osc, r.slot, r.threshold});
    // Oscillator rows are expanded twice, shifting offset and parameter for oscillator 2.
    for (int osc = 0; osc < 2; ++osc)
      for (const OscRow& r : kOscRows)
        fields.push_back({kOscOffset[osc] + r.k, r.field, r.parameter + osc * kOsc2ParameterShift, osc,
                          r.slot, r.threshold});
    // Stable, so fields sharing a byte keep their row order; SetPacked takes
    // firstField..firstField+fieldCount as exactly that byte's fields in sub-field order.
    std::stable_sort(fields.begin(), fields.end(),
                     [](const ParamField& a, const ParamField& b) { return a.offset < b.offset; });

    byParameter.fill(-1);
    commonSlotOffset.fill(-1);
    for (auto& o : oscSlotOffset) o.fill(-1);
    // Offsets and parameters index the arrays unchecked, so every row must stay below
    // kProgramRecordSize and kProgramParameterCount. firstField is the first index seen for an
    // offset.
    for (int i = 0; i < static_cast<int>(fields.size()); ++i) {
      const ParamField& f = fields[static_cast<std::size_t>(i)];
      ByteInfo& b = bytes[static_cast<std::size_t>(f.offset)];
      if (b.fieldCount == 0) b.firstField = i;
      ++b.fieldCount;
      b.osc = f.osc;
      byParameter[static_cast<std::size_t>(f.parameter)] = i;
    }
    for (int offset = 0; offset < static_cast<int>(kProgramRecordSize); ++offset) {
      ByteInfo& b = bytes[static_cast<std::size_t>(offset)];
      if (b.fieldCount == 0) continue;
      const Field first = fields[static_cast<std::size_t>(b.firstField)].field;
      // The kind follows the byte's first field: a Multisound field marks a Bank byte, one other
      // field Whole, several Packed; offset 29 (Wave, MgOsc, KeySync) is Packed and offset 20
      // Whole.
      if (first == Field::OscMode) b.kind = ByteKind::OscMode;
      else if (first == Field::Multisound) b.kind = ByteKind::Bank;
      else if (first == Field::Pan) b.kind = ByteKind::Pan;
      else if (b.fieldCount > 1) b.kind = ByteKind::Packed;
      else b.kind = ByteKind::Whole;
    }
    // Runs after the kind loop, so this assignment wins over whatever the loop chose for these
    // bytes.
    for (int osc = 0; osc < 2; ++osc) {
      ByteInfo& m = bytes[static_cast<std::size_t>(kOffsetMultisound[osc])];
      m.kind = ByteKind::Multisound;
      m.osc = osc;
    }
    // SetProgramParameter edits common slots 7..17 and 21..30 and oscillator slots 0, 3..38,
    // 55, 56 and 59: the single-field bytes among them.
    for (const ParamField& f : fields) {
      const ByteKind kind = bytes[static_cast<std::size_t>(f.offset)].kind;
      // Only single-field bytes: Packed, OscMode, Bank and Multisound bytes have their own
      // setters.
      if (kind != ByteKind::Whole && kind != ByteKind::Pan) continue;
      if (f.osc == kCommonOsc) {
        if ((f.slot >= 7 && f.slot <= 17) || (f.slot >= 21 && f.slot <= 30))
          commonSlotOffset[static_cast<std::size_t>(f.slot)] = f.offset;
      } else if (f.field != Field::Octave) {
        if (f.slot == 0 || (f.slot >= 3 && f.slot <= 38) || f.slot == 55 || f.slot == 56 || f.slot == 59)
          oscSlotOffset[static_cast<std::size_t>(f.osc)][static_cast<std::size_t>(f.slot)] = f.offset;
      }
    }
  }
};

// Function-local static: built on the first call and shared by every later lookup.
const Layout& TheLayout() {
  static const Layout layout;
  return layout;
}

// Common bytes, then for each oscillator its block offsets, in the order a decode sets them.
std::vector<int> BuildDecodeOrder() {
  // The mode byte 10 leads, then 12, 13, 15 and 16 and both oscillators' pan and level bytes, and
  // only then the rest of the common block.
  std::vector<int> order = {10, 12, 13, 15, 16, kOscOffset[0] + kOscPan, kOscOffset[1] + kOscPan,
                            kOscOffset[0] + kOscLevel, kOscOffset[1] + kOscLevel, 11, 14, 17, 18, 19, 20};
  for (int offset = 21; offset <= 39; ++offset) order.push_back(offset);
  // Per oscillator, block offsets 1..24 and 26..41, then 0, 47, 48 and 49; 25, 42..46 and 50 are
  // not in these loops.
  for (int osc = 0; osc < 2; ++osc) {
    for (int k = 1; k <= 24; ++k) order.push_back(kOscOffset[osc] + k);
    for (int k = 26; k <= 41; ++k) order.push_back(kOscOffset[osc] + k);
    for (int k : {0, 47, 48, 49}) order.push_back(kOscOffset[osc] + k);
  }
  return order;
}

}  // namespace

std::span<const ParamField> ProgramFields() { return TheLayout().fields; }

const ByteInfo& ProgramByteInfo(int offset) {
  static const ByteInfo kNone{};
  // Offsets outside the record get a static empty ByteInfo with fieldCount 0.
  if (offset < 0 || offset >= static_cast<int>(kProgramRecordSize)) return kNone;
  return TheLayout().bytes[static_cast<std::size_t>(offset)];
}

const ParamField* FieldOfParameter(int parameter) {
  // nullptr for numbers outside 0..kProgramParameterCount-1 or with no field.
  if (parameter < 0 || parameter >= kProgramParameterCount) return nullptr;
  const int i = TheLayout().byParameter[static_cast<std::size_t>(parameter)];
  return i < 0 ? nullptr : &TheLayout().fields[static_cast<std::size_t>(i)];
}

int NumericSlotOffset(int osc, int slot) {
  const Layout& l = TheLayout();
  if (osc == kCommonOsc) {
    // -1 for an unknown osc, a slot out of range, or a slot with no numeric byte.
    if (slot < 0 || slot >= kCommonSlotCount) return -1;
    return l.commonSlotOffset[static_cast<std::size_t>(slot)];
  }
  if (osc < 0 || osc > 1 || slot < 0 || slot >= kOscSlotCount) return -1;
  return l.oscSlotOffset[static_cast<std::size_t>(osc)][static_cast<std::size_t>(slot)];
}

bool IsSegment(Field f) {
  return f == Field::SwPolA || f == Field::SwPolD || f == Field::SwPolS || f == Field::SwPolR;
}

bool IsLed(Field f) { return f == Field::Hold || f == Field::KeySync; }

int SegmentState(Field f, Byte stored) {
  // n is the field's distance from SwPolA, so SwPolA..SwPolR must stay consecutive in Field. Bit n
  // is on/off and bit n+4 the polarity: byte 0xCE gives SwPolA 0, SwPolD 1, SwPolS 2, SwPolR 2.
  const int n = static_cast<int>(f) - static_cast<int>(Field::SwPolA);
  if (((stored >> n) & 1) == 0) return 0;
  return ((stored >> (n + 4)) & 1) ? 2 : 1;
}

int RawValueOf(const ParamField& f, Byte b) {
  // The field's bits as stored, before any cap: Assign bit 0, Hold the byte shifted right by one,
  // Wave bits 0-2, MgOsc bits 5-6, KeySync bit 7, the keyboard-track fields bits 0-1 and 4-5;
  // other fields take their shown value.
  switch (f.field) {
    case Field::Assign: return b & 1;
    case Field::Hold: return b >> 1;
    case Field::Wave: return b & 7;
    case Field::MgOsc: return (b >> 5) & 3;
    case Field::KeySync: return b >> 7;
    case Field::KbdTrackVdf: return b & 3;
    case Field::KbdTrackVda: return (b >> 4) & 3;
    default: return ShownValueOf(f, b);
  }
}

int ShownValueOf(const ParamField& f, Byte b) {
  // Each switch handles the fields the other's default passes on, so a call hands over at most
  // once.
  switch (f.field) {
    case Field::Signed:
    case Field::Octave: return b < f.threshold ? b : b - 256;
    case Field::Pan: return std::min<int>(b, 15);
    // Hold is byte div 2 and picks one of two LED pictures: anything above 1 shows as on.
    case Field::Hold: return std::min(b >> 1, 1);
    // Wave values 5..7 show as 4.
    case Field::Wave: return std::min(b & 7, 4);
    case Field::SwPolA:
    case Field::SwPolD:
    case Field::SwPolS:
    case Field::SwPolR: return SegmentState(f.field, b);
    case Field::Unsigned:
    case Field::Key:
    case Field::OscMode:
    case Field::Multisound: return b;
    default: return RawValueOf(f, b);
  }
}

int SentValueOf(const ParamField& f, int shown) {
  // Segment states 0, 1, 2 are sent as 0, 1, -1; every other field sends its shown value.
  if (IsSegment(f.field)) return shown == 0 ? 0 : (shown == 1 ? 1 : -1);
  return shown;
}

std::optional<int> ShownValueOfSent(const ParamField& f, int sent) {
  // A multisound value also carries the bank, so it has no single shown value; a segment accepts
  // only 0, 1 or -1, with -1 shown as 2.
  if (f.field == Field::Multisound) return std::nullopt;
  if (!IsSegment(f.field)) return sent;
  if (sent == 0 || sent == 1) return sent;
  if (sent == -1) return 2;
  return std::nullopt;
}

std::span<const int> DecodeOrder() {
  // Built once, on the first call.
  static const std::vector<int> order = BuildDecodeOrder();
  return order;
}

}  // namespace tb
