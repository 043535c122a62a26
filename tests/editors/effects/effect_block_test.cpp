// The effect block: balances by type class, flags, mixes, storage forms, texts, numbering, the
// clip entry, and blocks that hold values no editor writes.
#include <gtest/gtest.h>

#include <random>

#include "core/records.h"
#include "editors/effects/effect_block.h"
#include "editors/effects/effect_text.h"

namespace tb {
namespace {

// Decodes a block the test expects to be accepted; a refused decode is reported as a test failure,
// and the settings are returned either way.
EffectSettings Decoded(const Bytes& block) {
  EffectSettings s;
  EXPECT_TRUE(DecodeEffectBlock(block, s));
  return s;
}

// Starts from default settings and loads type t1's defaults into unit 0 and t2's into unit 1, so
// each test sets only the rows it checks.
EffectSettings WithTypes(int t1, int t2) {
  EffectSettings s;
  ApplyTypeDefaults(s, 0, t1);
  ApplyTypeDefaults(s, 1, t2);
  return s;
}

// The init block must decode to these values and encode back byte for byte, so decoder and encoder
// agree on at least this block.
TEST(EffectBlock, InitEffectsIsHallAndChorusOffInSerial) {
  const EffectSettings s = Decoded(MakeInitEffects());
  EXPECT_EQ(s.units[0].type, 1);
  EXPECT_EQ(s.units[1].type, 19);
  EXPECT_FALSE(s.units[0].on);
  EXPECT_FALSE(s.units[1].on);
  EXPECT_EQ(PlacementText(s.placement), "SERIAL");
  // Type 1 is a single type, so its one balance is row 7.
  EXPECT_EQ(s.units[0].rows[7], 100);
  EXPECT_EQ(s.mix[0].Slider(), 0);    // 101 is "LEFT"
  EXPECT_EQ(s.mix[1].Slider(), 100);  // 1 is "RIGHT"
  EXPECT_EQ(EncodeEffectBlock(s), MakeInitEffects());
}

// For a dual type each unit has two balances, rows 3 and 7, each in its own byte. Unit 0 writes
// row 3 to byte 2 and row 7 to byte 3, while unit 1 writes row 7 to byte 4 and row 3 to byte 5, so
// the order within the pair is mirrored between the units.
TEST(EffectBlock, DualTypeBalancesGoToTheUnitsOwnBytes) {
  EffectSettings s = WithTypes(15, 15);
  for (auto& u : s.units) {
    u.rows[3] = 30;
    u.rows[7] = 80;
  }
  const Bytes b = EncodeEffectBlock(s);
  EXPECT_EQ(b[2], 30);
  EXPECT_EQ(b[3], 80);
  EXPECT_EQ(b[4], 80);
  EXPECT_EQ(b[5], 30);
  const EffectSettings back = Decoded(b);
  for (const auto& u : back.units) {
    EXPECT_EQ(u.rows[3], 30);
    EXPECT_EQ(u.rows[7], 80);
  }
}

// For type 44 the second balance bytes, 3 and 5, are written as 100 whatever the rows hold. Row 3
// is the only balance, going to byte 2 for unit 0 and byte 4 for unit 1. Row 7 is a parameter kept
// in P6.
TEST(EffectBlock, DelayDistortionKeepsItsBalanceInRowThreeAndDistortionInP6) {
  EffectSettings s = WithTypes(44, 44);
  for (auto& u : s.units) {
    u.rows[3] = 60;
    u.rows[7] = 33;  // " Distortion"
  }
  const Bytes b = EncodeEffectBlock(s);
  EXPECT_EQ(b[2], 60);
  EXPECT_EQ(b[3], 100);
  EXPECT_EQ(b[4], 60);
  EXPECT_EQ(b[5], 100);
  // Parameter bytes P0 to P7 start at byte 9 for unit 0 and at byte 19 for unit 1.
  EXPECT_EQ(b[9 + 6], 33);
  EXPECT_EQ(b[19 + 6], 33);
  const EffectSettings back = Decoded(b);
  EXPECT_EQ(back.units[0].rows[3], 60);
  EXPECT_EQ(back.units[1].rows[3], 60);
  EXPECT_EQ(back.units[1].rows[7], 33);
}

// A single type has one balance, row 7, and writes it into both bytes of its unit's pair: 25 goes
// to bytes 2 and 3, and 75 to bytes 4 and 5.
TEST(EffectBlock, SingleTypeWritesItsBalanceTwice) {
  EffectSettings s = WithTypes(1, 19);
  s.units[0].rows[7] = 25;
  s.units[1].rows[7] = 75;
  const Bytes b = EncodeEffectBlock(s);
  EXPECT_EQ((Bytes{b[2], b[3], b[4], b[5]}), (Bytes{25, 25, 75, 75}));
}

// Both units on with placement 2 encode to 47 in byte 8; the second half shows that decoding
// ignores the other set bits.
TEST(EffectBlock, FlagsAndPlacement) {
  EffectSettings s = WithTypes(1, 1);
  s.units[0].on = s.units[1].on = true;
  s.placement = 2;
  EXPECT_EQ(EncodeEffectBlock(s)[8], 47);
  // Reading looks at bits 0 and 2 only.
  Bytes b = EncodeEffectBlock(s);
  // 0x39 decodes as unit 0 on, unit 1 off, placement 3.
  b[8] = 0x30 | 0x01 | 0x08;
  const EffectSettings r = Decoded(b);
  EXPECT_TRUE(r.units[0].on);
  EXPECT_FALSE(r.units[1].on);
  EXPECT_EQ(r.placement, 3);
  EXPECT_EQ(PlacementText(r.placement), "PARALLEL3");
}

// A position p is stored as 101 - p, so 0 gives 101 and 100 gives 1. A mix switched off is stored
// as 0 and reads back as slider -1, which MixText shows as "OFF".
TEST(EffectBlock, MixStoresOneHundredAndOneMinusThePosition) {
  EffectSettings s = WithTypes(1, 1);
  s.mix[0] = {false, 0};
  s.mix[1] = {false, 100};
  Bytes b = EncodeEffectBlock(s);
  EXPECT_EQ(b[6], 101);
  EXPECT_EQ(b[7], 1);
  s.mix[0] = {true, 0};
  b = EncodeEffectBlock(s);
  EXPECT_EQ(b[6], 0);
  EXPECT_EQ(Decoded(b).mix[0].Slider(), -1);
  EXPECT_EQ(MixText(-1), "OFF");
  EXPECT_EQ(MixText(0), "LEFT");
  EXPECT_EQ(MixText(100), "RIGHT");
  EXPECT_EQ(MixText(40), "60/40");
}

// Bytes 18 and 28 hold signed intensities: 241 reads as 241 - 256 = -15, 15 stays 15, and -15
// encodes back to 241.
TEST(EffectBlock, IntensityIsTwosComplement) {
  Bytes b = MakeInitEffects();
  b[18] = 241;
  b[28] = 15;
  const EffectSettings s = Decoded(b);
  EXPECT_EQ(s.units[0].intensity, -15);
  EXPECT_EQ(s.units[1].intensity, 15);
  EXPECT_EQ(EncodeEffectBlock(s)[18], 241);
}

// Storage forms, one case per row that shows a fault when a form is mixed up.
struct StoreCase {
  // The unit 0 type, the row that is set, and the value given to it.
  int type, row, value;
  // The parameter byte, counted from byte 9, where the value lands, and the byte expected there.
  int pbyte, stored;
  const char* text;
};

class StorageForms : public ::testing::TestWithParam<StoreCase> {};

// Sets one row of unit 0, checks the single parameter byte it lands in, then decodes it back to
// the same value and checks the row's text. A form swapped between rows or types fails at least
// one of the three checks.
TEST_P(StorageForms, RowValueLandsInItsByte) {
  const StoreCase c = GetParam();
  EffectSettings s = WithTypes(c.type, 0);
  s.units[0].rows[static_cast<std::size_t>(c.row)] = c.value;
  const Bytes b = EncodeEffectBlock(s);
  EXPECT_EQ(b[static_cast<std::size_t>(9 + c.pbyte)], c.stored);
  const EffectSettings back = Decoded(b);
  EXPECT_EQ(back.units[0].rows[static_cast<std::size_t>(c.row)], c.value);
  // UnitRow gives null for a row the type does not show, so every case must name a shown row.
  const EffectRow* r = UnitRow(back.units[0], c.row);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(EffectValueTextOr(r->show, c.value), c.text);
}

// Worked cases: type 21 row 4 stores -11 as 256 - 11 = 245. Type 13 row 0 stores 500 as 244 in P0
// with 1 in P1 (1 × 256 + 244), and row 2 stores -40 as 216. Types 38 and 39 store the same 225
// but show 450 ms and 225 ms. Speed 99 and 100 differ in text format.
INSTANTIATE_TEST_SUITE_P(
    Cases, StorageForms,
    ::testing::Values(StoreCase{19, 3, 1, 2, 3, "TRI"},      // stored as n + 2
                      StoreCase{19, 3, 0, 2, 2, "SIN"},
                      StoreCase{20, 3, 1, 2, 1, "TRI"},      // stored as n
                      StoreCase{21, 4, -11, 4, 245, "TRI 0"},
                      StoreCase{21, 4, -21, 4, 235, "TRI+10"},
                      StoreCase{21, 4, 20, 4, 20, "SIN+10"},
                      StoreCase{13, 0, 500, 0, 244, "500 ms"},  // low byte; the high byte is 1
                      StoreCase{13, 1, 300, 5, 1, "300 ms"},    // high byte of P4/P5
                      StoreCase{13, 2, -40, 2, 216, "-40 %"},
                      StoreCase{38, 4, 225, 4, 225, "450 ms"},
                      StoreCase{39, 4, 225, 4, 225, "225 ms"},
                      StoreCase{4, 0, 47, 0, 47, "4.9"},
                      StoreCase{1, 0, 0, 0, 0, "0.2"},
                      StoreCase{1, 0, 8, 0, 8, "1.0"},
                      StoreCase{10, 0, 70, 0, 70, "800 ms"},
                      StoreCase{19, 1, 99, 1, 99, "3.00Hz"},
                      StoreCase{19, 1, 100, 1, 100, "3.1 Hz"},
                      StoreCase{19, 1, 216, 1, 216, "30.0hz"},
                      StoreCase{36, 0, 0, 2, 0, "SIN"}));

// Type 43 ignores its rows for P6: with every row set to 7, both units' P6 bytes still hold 4.
TEST(EffectBlock, Type43AlwaysWritesFourIntoP6) {
  EffectSettings s = WithTypes(43, 43);
  for (auto& u : s.units) u.rows.fill(7);
  const Bytes b = EncodeEffectBlock(s);
  EXPECT_EQ(b[9 + 6], 4);
  EXPECT_EQ(b[19 + 6], 4);
}

// ApplyTypeDefaults replaces the parameter rows with the new type's defaults but carries over
// balance, source and intensity. A single-to-dual change copies the one balance into both rows 3
// and 7, and type 0 still keeps the balance byte.
TEST(EffectBlock, TypeChangeKeepsBalancesSourceAndIntensity) {
  EffectSettings s = WithTypes(1, 1);
  s.units[0].rows[7] = 70;
  s.units[0].source = 4;
  s.units[0].intensity = -9;
  ApplyTypeDefaults(s, 0, 17);
  EXPECT_EQ(s.units[0].rows[0], 200);  // " Delay Time 1" 200 ms
  EXPECT_EQ(s.units[0].rows[2], 400);  // " Delay Time 2" 400 ms
  EXPECT_EQ(s.units[0].rows[7], 70);
  EXPECT_EQ(s.units[0].source, 4);
  EXPECT_EQ(s.units[0].intensity, -9);
  ApplyTypeDefaults(s, 0, 15);  // a dual type takes both balances from the single one
  EXPECT_EQ(s.units[0].rows[3], 70);
  EXPECT_EQ(s.units[0].rows[7], 70);
  ApplyTypeDefaults(s, 0, 0);  // "0 No Effect" keeps the balance byte too
  EXPECT_EQ(EncodeEffectBlock(s)[3], 70);
}

// Owner 0 (program) has one numbering, and owners 1 and 2 share another. Each non-row parameter
// listed here is 39 lower outside a program, e.g. unit 0's type is 151 against 112.
TEST(EffectBlock, ParameterNumbersByOwner) {
  struct Case {
    EffectParam what;
    int unit, program, combination;
  };
  for (const Case c : {Case{EffectParam::Type, 0, 151, 112}, Case{EffectParam::Type, 1, 152, 113},
                       Case{EffectParam::On, 0, 153, 114}, Case{EffectParam::On, 1, 154, 115},
                       Case{EffectParam::Mix, 0, 155, 116}, Case{EffectParam::Mix, 1, 156, 117},
                       Case{EffectParam::Placement, 0, 157, 118}, Case{EffectParam::Source, 0, 158, 119},
                       Case{EffectParam::Intensity, 0, 159, 120}, Case{EffectParam::Source, 1, 169, 130},
                       Case{EffectParam::Intensity, 1, 170, 131}}) {
    EXPECT_EQ(EffectParameterNumber(0, c.what, c.unit), c.program);
    EXPECT_EQ(EffectParameterNumber(1, c.what, c.unit), c.combination);
    EXPECT_EQ(EffectParameterNumber(2, c.what, c.unit), c.combination);
  }
  // Row numbers are a base plus the row's index. Unit 1's base is 171 in a program, so index 8
  // gives 179; its base is 132 elsewhere, giving 140; unit 0's combination base is 121.
  EXPECT_EQ(EffectRowParameterNumber(0, 1, 8), 179);
  EXPECT_EQ(EffectRowParameterNumber(2, 1, 8), 140);
  EXPECT_EQ(EffectRowParameterNumber(1, 0, 0), 121);
}

// A clip entry is 109 bytes: an 80-character description padded with spaces, then the 29-byte
// block. EffectBlockOfEntry returns nothing for an entry one byte short.
TEST(EffectBlock, ClipEntryIsDescriptionThenBlock) {
  const EffectSettings s = Decoded(MakeInitEffects());
  const Bytes entry = MakeEffectClipEntry(s);
  ASSERT_EQ(entry.size(), 109u);
  const std::string description(entry.begin(), entry.begin() + 80);
  // The description gives placement, then each unit's number and type name; it runs to 39
  // characters here, leaving 41 spaces of padding.
  EXPECT_EQ(description, "SERIAL   FX1:1 Hall  -  FX2:19 Chorus 1" + std::string(80 - 39, ' '));
  EXPECT_EQ(EffectBlockOfEntry(entry), MakeInitEffects());
  EXPECT_FALSE(EffectBlockOfEntry(Bytes(entry.begin(), entry.end() - 1)));
}

// Each text table has a fixed range. Speed stops at 216 and refuses -1, Shape refuses 21 and -22,
// Seconds refuses 98 and Balance 101. Outside a range EffectValueText returns nothing and
// EffectValueTextOr gives "?", while SourceText falls back to the number itself.
TEST(EffectBlock, TextsPastTheirTablesAreUndefined) {
  EXPECT_FALSE(EffectValueText(EffectShow::Speed, 217));
  EXPECT_FALSE(EffectValueText(EffectShow::Speed, -1));
  EXPECT_FALSE(EffectValueText(EffectShow::Shape, 21));
  EXPECT_FALSE(EffectValueText(EffectShow::Shape, -22));
  EXPECT_FALSE(EffectValueText(EffectShow::Seconds, 98));
  EXPECT_FALSE(EffectValueText(EffectShow::Balance, 101));
  EXPECT_EQ(EffectValueTextOr(EffectShow::Speed, 255), "?");
  EXPECT_EQ(SourceText(6), "VDA-EG");
  EXPECT_EQ(SourceText(9), "9");
}

// A type byte past the list (48, 255) or a source byte past it (14) leaves the decoded type or
// source as it was; typeByte and sourceByte keep the raw byte. Source 13 is accepted. Only 29-byte
// blocks decode.
TEST(EffectBlock, BadBytesLeaveTypeAndSourceAsTheyWere) {
  EffectSettings s = Decoded(MakeInitEffects());
  Bytes b = MakeInitEffects();
  b[0] = 48;
  b[1] = 255;
  b[17] = 14;
  b[27] = 13;
  ASSERT_TRUE(DecodeEffectBlock(b, s));
  EXPECT_EQ(s.units[0].type, 1);
  EXPECT_EQ(s.units[0].typeByte, 48);
  EXPECT_EQ(s.units[1].type, 19);
  EXPECT_EQ(s.units[0].source, 0);
  EXPECT_EQ(s.units[0].sourceByte, 14);
  EXPECT_EQ(s.units[1].source, 13);
  EXPECT_FALSE(DecodeEffectBlock(Bytes(28, 0), s));
  EXPECT_FALSE(DecodeEffectBlock(Bytes(30, 0), s));
}

// With a fixed seed, 2000 random 29-byte blocks must each decode, and encoding must be stable
// after one round. Only the intensity and mix bytes must match the random input itself.
TEST(EffectBlock, AnyBlockDecodesAndItsEncodingIsStable) {
  std::mt19937 random(12345);
  std::uniform_int_distribution<int> byte(0, 255);
  for (int n = 0; n < 2000; ++n) {
    Bytes b(29);
    for (Byte& x : b) x = static_cast<Byte>(byte(random));
    EffectSettings s;
    ASSERT_TRUE(DecodeEffectBlock(b, s));
    const Bytes once = EncodeEffectBlock(s);
    EffectSettings again;
    ASSERT_TRUE(DecodeEffectBlock(once, again));
    ASSERT_EQ(EncodeEffectBlock(again), once);
    // Intensities and mixes are kept as decoded, however far out of range.
    EXPECT_EQ(once[18], b[18]);
    EXPECT_EQ(once[28], b[28]);
    EXPECT_EQ(once[6], b[6]);
    EXPECT_EQ(once[7], b[7]);
  }
}

}  // namespace
}  // namespace tb
