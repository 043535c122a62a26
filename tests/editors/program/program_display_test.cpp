// What the editor and the main window's summary show after a refresh, and the envelope pictures.
#include <filesystem>
#include <fstream>

#include "program_test_support.h"

namespace tb {
namespace {

using Display = testing::ProgramModelTest;

TEST_F(Display, RefreshShowsEverySlotWithItsTable) {
  Bytes r = Record("Show Me   ");
  r[10] = 1;
  r[11] = 2;                  // POLY, hold on
  r[14] = 255;                // 16'
  r[29] = 0x05 | 0x60 | 0x80; // wave 5 shows RANDOM, BOTH, key sync
  r[40 + 1] = 0x02;           // SAW DOWN, key sync off
  r[40 + 11] = 131;           // B10
  r[91 + 11] = 132;           // past KeyNames: the plain number
  r[40 + 39] = 0x21;          // VDF1 velocity segments: A "+"; D off (its polarity bit alone)
  // The low nibble 3 is oscillator 2's VDF mode and the high nibble 1 its VDA mode.
  r[91 + 49] = 0x13;          // VDF ALL, VDA LOW
  r[90] = 14;
  model.DecodeProgram(r);
  const auto text = [this](int osc, int slot) { return view.Text(osc, slot); };
  EXPECT_EQ(view.name, "Show Me   ");
  EXPECT_TRUE(view.osc2Enabled);
  EXPECT_EQ(text(-1, 0), "DOUBLE");
  EXPECT_EQ(text(-1, 1), "POLY");
  EXPECT_TRUE(view.Led(-1, 2));
  EXPECT_EQ(text(0, kSlotOctave), "16 \u00B9");
  EXPECT_EQ(text(-1, 18), "RANDOM");
  // Wave 5 has no entry of its own, so the shown value is clamped to 4, the RANDOM entry.
  EXPECT_EQ(view.Value(-1, 18), 4);
  EXPECT_EQ(text(-1, 19), "BOTH");
  EXPECT_TRUE(view.Led(-1, 20));
  EXPECT_EQ(text(0, 1), "SAW DOWN");
  EXPECT_FALSE(view.Led(0, 2));
  EXPECT_EQ(text(0, 12), "B10");
  EXPECT_EQ(text(1, 12), "132");
  EXPECT_EQ(text(0, 43), "+");
  // The D segment's switch bit is clear, so its polarity bit alone leaves the slot blank.
  EXPECT_EQ(text(0, 44), " ");
  EXPECT_EQ(text(1, 57), "ALL");
  EXPECT_EQ(text(1, 58), "LOW");
  EXPECT_EQ(text(0, 59), "All");
  // Nothing set offset 12, so oscillator 1 shows ROM multisound 0, with its number padded to three
  // digits and then its name.
  EXPECT_EQ(text(0, kSlotMultisound), " 000  A.Piano");
}

// In mode 2 both multisound slots show drum kit captions. The refresh cuts oscillator 2's stored
// byte to 1 at once. Oscillator 1's byte stays 5 in the store and is cut to 1 only in the encoded
// record.
TEST_F(Display, RefreshRewritesCardBanksAndOscillatorTwosDrumKit) {
  Bytes r = Record();
  r[10] = 2;
  r[12] = 5;   // oscillator 1: shows "Drum Kit 2", cut only when encoded
  r[15] = 9;   // oscillator 2: cut to 1 by the refresh in mode 2
  model.DecodeProgram(r);
  EXPECT_EQ(view.Text(0, kSlotMultisound), "Drum Kit 2");
  EXPECT_EQ(view.Value(0, kSlotMultisound), 5);
  EXPECT_EQ(model.Store().MultisoundByte(0), 5);
  EXPECT_EQ(model.Store().MultisoundByte(1), 1);
  EXPECT_EQ(view.Text(1, kSlotMultisound), "Drum Kit 2");
  EXPECT_FALSE(view.osc2Enabled);
  EXPECT_EQ(model.EncodeProgram("x")[12], 1);

  r[10] = 0;
  r[13] = 200;
  model.DecodeProgram(r);
  // A bank byte of 200 is stored as 16, the card bank marker.
  EXPECT_EQ(model.Store().BankByte(0), 16);
  EXPECT_EQ(model.Store().MultisoundByte(1), 9);  // not in mode 2: kept
  EXPECT_EQ(view.Text(1, kSlotMultisound), " 009  PianoPad 1");
}

// Writes a card name file with five names to a temporary folder so that the name table gets card
// entries; the folder is removed at the end.
TEST_F(Display, CardMultisoundsShowTheirNameOrTheirNumber) {
  const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "program_card_names";
  std::filesystem::create_directories(dir);
  {
    std::ofstream f(dir / "multicrd.nam", std::ios::binary);
    f << "Alpha     \r\nBeta      \r\nGamma     \r\nDelta     \r\nEpsilon   \r\n";
  }
  session.tables.BuildMultisoundNames(dir);
  // Card n sits at index 255 + n, so five card names make the table 260 long.
  ASSERT_EQ(session.tables.MultisoundNames().size(), 260u);
  Bytes r = Record();
  r[12] = 12;
  r[13] = 16;
  r[15] = 4;
  r[16] = 17;
  model.DecodeProgram(r);
  EXPECT_EQ(view.Text(0, kSlotMultisound), " C12");
  // Card 12 has no line in the five-name file, so it shows only its number, while card 4 is the
  // fifth line, Epsilon.
  EXPECT_EQ(view.Text(1, kSlotMultisound), " C04  Epsilon   ");
  EXPECT_EQ(view.summary.multisoundText[0], " C12");
  // The value of a card multisound is 255 plus its number: 255 + 12 = 267.
  EXPECT_EQ(model.ReadParameter(24).value, 267);
  std::filesystem::remove_all(dir);
}

TEST_F(Display, TheSummaryShowsModeSoundsLevelsPansAndEffects) {
  Bytes r = Record("Summary   ");
  r[10] = 1;
  r[12] = 2;
  r[15] = 254;
  r[40 + 25] = 99;
  r[91 + 25] = 7;
  r[90] = 5;
  // Oscillator 2's pan of 99 is above 15, so it reads as 15 and shows PRG.
  r[141] = 99;
  // Bytes 143 and 144 open the effect block and hold the two effect types, each shown as a
  // two-digit number and a name.
  r[143] = 1;
  r[144] = 47;
  r[143 + 8] = 0x35;  // placement 3, both effects on
  model.DecodeProgram(r);
  const ProgramSummary& s = view.summary;
  EXPECT_EQ(s.name, "Summary   ");
  EXPECT_TRUE(s.osc2MultisoundEnabled);
  EXPECT_EQ(s.modeText, "DOUBLE");
  EXPECT_EQ(s.multisoundText[0], " 002  E. Piano1LP");
  EXPECT_EQ(s.multisoundText[1], " 254  Sine");
  EXPECT_EQ(s.levelText[0], "99");
  EXPECT_EQ(s.levelText[1], "7");
  EXPECT_EQ(s.panText[0], "CNT");
  EXPECT_EQ(s.panText[1], "PRG");
  EXPECT_EQ(s.effects.effect1Text, " 01  Hall");
  EXPECT_EQ(s.effects.effect2Text, " 47  Delay/RotSpk");
  EXPECT_EQ(s.effects.placementText, "PARALLEL3");
  EXPECT_TRUE(s.effects.effect1On);
  EXPECT_TRUE(s.effects.effect2On);
  EXPECT_EQ(view.effects.effect2Text, s.effects.effect2Text);
  EXPECT_EQ(model.ShowProgramSummary().panText, s.panText);
}

TEST(EffectSummaryTest, FlagsTypesAndPlacement) {
  struct Case {
    Bytes fx;
    const char* type1;
    const char* type2;
    const char* placement;
    bool on1, on2;
  };
  // In these cases bit 0 of byte 8 turns effect 1 on, bit 2 turns effect 2 on, and bits 4-5 pick
  // the placement, so 0xE1 gives PARALLEL2 with only effect 1 on. Types without a name, 48 and
  // 200, show only their number.
  const Case cases[] = {
      {{0, 0, 0, 0, 0, 0, 0, 0, 0x00}, "     OFF", "     OFF", "SERIAL", false, false},
      {{48, 200, 0, 0, 0, 0, 0, 0, 0x1A}, "48", "200", "PARALLEL", false, false},  // bits 1, 3 not consulted
      {{3, 4, 0, 0, 0, 0, 0, 0, 0xE1}, " 03  Concert Hall", " 04  Room", "PARALLEL2", true, false},
      {{}, "     OFF", "     OFF", "SERIAL", false, false},  // a missing block reads as zeros
  };
  for (const Case& c : cases) {
    const EffectSummary e = MakeEffectSummary(c.fx);
    EXPECT_EQ(e.effect1Text, c.type1);
    EXPECT_EQ(e.effect2Text, c.type2);
    EXPECT_EQ(e.placementText, c.placement);
    EXPECT_EQ(e.effect1On, c.on1);
    EXPECT_EQ(e.effect2On, c.on2);
  }
}

// Each line is {x1, y1, x2, y2}: x advances by the segment times, and y is 100 minus the shown
// signed level.
TEST_F(Display, EnvelopePicturesFollowTheShownValues) {
  Bytes r = Record();
  const std::pair<int, Byte> bytes[] = {
      {21, 246},  {22, 20}, {23, 50},  {24, 30}, {25, 40}, {26, 236},                           // pitch
      {40 + 17, 10}, {40 + 18, 90}, {40 + 19, 20}, {40 + 20, 206}, {40 + 21, 30}, {40 + 22, 40},  // filter 1
      {40 + 23, 50}, {40 + 24, 226},
      {91 + 31, 5}, {91 + 32, 99}, {91 + 33, 15}, {91 + 34, 60}, {91 + 35, 25}, {91 + 36, 30},    // amp 2
      {91 + 37, 80}};
  for (const auto& [offset, b] : bytes) r[static_cast<std::size_t>(offset)] = b;
  model.DecodeProgram(r);
  using L = EnvelopeLine;
  const EnvelopePicture pitch = model.Envelope(EnvelopeId::Pitch);
  EXPECT_EQ(pitch.scaleWidth, 500);
  EXPECT_EQ(pitch.scaleHeight, 210);
  EXPECT_EQ(pitch.zeroLineY, 105);
  // 246 (-10) starts the line at y 110. Time 20 to level 50 and time 30 back to 0 give the first
  // two lines, and a flat stretch runs to 300. Release time 40 to 236 (-20) ends at x 340, y 120.
  ASSERT_EQ(pitch.lineCount, 5);
  const L pitchLines[] = {{0, 110, 20, 50}, {20, 50, 50, 100}, {50, 100, 300, 100}, {300, 100, 340, 120},
                          {340, 120, 500, 120}};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(pitch.lines[static_cast<std::size_t>(i)], pitchLines[i]) << i;

  const EnvelopePicture filter = model.Envelope(EnvelopeId::Filter1);
  EXPECT_EQ(filter.zeroLineY, 98);
  // Filter 1 starts at level 0 and passes three time/level pairs (10/90, 20/-50, 30/40) before the
  // flat stretch to 400, then release 50 to -30 (y 130), then a tail to x 600.
  ASSERT_EQ(filter.lineCount, 6);
  const L filterLines[] = {{0, 100, 10, 10},    {10, 10, 30, 150},   {30, 150, 60, 60},
                           {60, 60, 400, 60},   {400, 60, 450, 130}, {450, 130, 600, 130}};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(filter.lines[static_cast<std::size_t>(i)], filterLines[i]) << i;

  const EnvelopePicture amp = model.Envelope(EnvelopeId::Amp2);
  EXPECT_EQ(amp.scaleHeight, 110);
  // The amplifier picture has no zero line; levels 99, 60 and 30 map to y 1, 40 and 70, and
  // release time 80 returns to y 100.
  EXPECT_FALSE(amp.zeroLineY);
  ASSERT_EQ(amp.lineCount, 5);
  const L ampLines[] = {{0, 100, 5, 1}, {5, 1, 20, 40}, {20, 40, 45, 70}, {45, 70, 400, 70}, {400, 70, 480, 100}};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(amp.lines[static_cast<std::size_t>(i)], ampLines[i]) << i;
  // The refresh draws all five pictures.
  EXPECT_EQ(view.envelopeDraws.size(), 5u);
  EXPECT_EQ(view.envelopes[EnvelopeId::Amp2].lines[4], ampLines[4]);
}

// Slots with no edit range read as 0 to 0, such as common slot 3 and oscillator slots 41 and 102.
TEST_F(Display, EditBoundsOfTheSlots) {
  model.SetProgramRanges();
  const ProgramParamStore& s = model.Store();
  const std::tuple<int, int, int, int> cases[] = {
      {-1, 0, 0, 2},   {-1, 3, 0, 0},    {-1, 8, -50, 50},  {-1, 24, -12, 12}, {-1, 30, 0, 99},
      {0, 1, 0, 5},    {1, 10, 0, 9},    {0, 12, 0, 127},   {1, 41, 0, 0},     {0, 42, 0, 2},
      {1, 59, 0, 14},  {0, 61, 0, 59},   {1, 100, 0, 256},  {0, 101, -2, 1},   {0, 102, 0, 0},
  };
  for (const auto& [osc, slot, low, high] : cases) {
    EXPECT_EQ(s.Bounds(osc, slot).low, low) << osc << "/" << slot;
    EXPECT_EQ(s.Bounds(osc, slot).high, high) << osc << "/" << slot;
  }
}

}  // namespace
}  // namespace tb
