// Editing: what each setter stores, shows and sends.
#include "program_test_support.h"

namespace tb {
namespace {

using testing::Change;
using Setters = testing::ProgramModelTest;

TEST_F(Setters, IntervalMinus12StoresByte244AndSends74_7F) {
  Load(Record());
  model.SetProgramParameter(kCommonOsc, 7, -12);
  EXPECT_EQ(model.Store().At(18), 244);
  ASSERT_EQ(output.sent.size(), 1u);
  EXPECT_EQ(output.sent[0], (Bytes{0xF0, 0x42, 0x30, 0x30, 0x41, 86, 0x00, 0x74, 0x7F, 0xF7}));
  EXPECT_EQ(view.Value(-1, 7), -12);
  EXPECT_EQ(view.Text(-1, 7), "-12");
  EXPECT_EQ(model.Store().Shown(kCommonOsc, 7), -12);
}

// Stored byte -> shown value and text, for the thresholds of every kind of signed byte.
struct SignedCase {
  int osc;
  int slot;
  Byte stored;
  int shown;
  const char* text;
};

class SignedReading : public testing::ProgramModelTest, public ::testing::WithParamInterface<SignedCase> {};

TEST_P(SignedReading, ShowsAndSendsTheSignedValue) {
  const SignedCase c = GetParam();
  Load(Record());
  const int offset = NumericSlotOffset(c.osc, c.slot);
  ASSERT_GE(offset, 0);
  model.SetByte(offset, c.stored);
  EXPECT_EQ(model.Store().Shown(c.osc, c.slot), c.shown);
  EXPECT_EQ(view.Text(c.osc, c.slot), c.text);
  ASSERT_EQ(Sent().size(), 1u);
  EXPECT_EQ(Sent()[0].value, c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Thresholds, SignedReading,
    ::testing::Values(SignedCase{-1, 8, 50, 50, "50"},       // detune: positive up to 50
                      SignedCase{-1, 8, 51, -205, "-205"},
                      SignedCase{-1, 8, 206, -50, "-50"},
                      SignedCase{-1, 8, 60, -196, "-196"},   // out of range: shown as read
                      SignedCase{-1, 7, 12, 12, "12"},       // interval: positive below 13
                      SignedCase{-1, 7, 13, -243, "-243"},
                      SignedCase{-1, 24, 244, -12, "-12"},   // aftertouch bend range
                      SignedCase{-1, 10, 99, 99, "99"},      // pitch EG start level
                      SignedCase{-1, 10, 157, -99, "-99"},
                      SignedCase{0, 0, 100, -156, "-156"},   // pitch EG intensity
                      SignedCase{1, 56, 255, -1, "-1"},      // emphasis velocity sense
                      SignedCase{0, 20, 200, 200, "200"},    // unsigned: the byte
                      SignedCase{0, 12, 60, 60, "C5"},       // keys through KeyNames
                      SignedCase{1, 27, 127, 127, "G10"},
                      SignedCase{0, 12, 200, 200, "200"}));  // no key name: the plain number

TEST_F(Setters, OctaveReadsBelowTwoAsPositiveAndShowsItsFootage) {
  Load(Record());
  model.SetOctave(1, 254);
  EXPECT_EQ(model.Store().Shown(1, kSlotOctave), -2);
  EXPECT_EQ(view.Text(1, kSlotOctave), "32 \u00B9");
  model.SetOctave(0, 1);
  EXPECT_EQ(view.Text(0, kSlotOctave), "4 \u00B9");
  model.SetOctave(0, 2);  // out of range: -254, no footage
  EXPECT_EQ(view.Text(0, kSlotOctave), "-254");
  EXPECT_EQ(Sent(), (std::vector<Change>{{91, -2}, {26, 1}, {26, -254}}));
  EXPECT_EQ(output.sent[0][7], 0x7E);
  EXPECT_EQ(output.sent[0][8], 0x7F);
}

TEST_F(Setters, EveryOscillatorTwoSlotSendsOscillatorOnesNumberPlus65) {
  Load(Record());
  for (int slot = 0; slot < kOscSlotCount; ++slot) {
    if (NumericSlotOffset(0, slot) < 0) continue;
    output.sent.clear();
    model.SetProgramParameter(0, slot, 5);
    model.SetProgramParameter(1, slot, 6);
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 2u) << "slot " << slot;
    EXPECT_EQ(sent[1].parameter, sent[0].parameter + 65) << "slot " << slot;
    EXPECT_EQ(sent[1].value, 6);
    EXPECT_EQ(model.Store().At(NumericSlotOffset(1, slot)), 6);
  }
  output.sent.clear();
  model.SetProgramParameter(1, 0, -3);
  EXPECT_EQ(Sent(), (std::vector<Change>{{92, -3}}));
}

TEST_F(Setters, SwitchAndPolarityMinusOnReleaseSendsOnlyThatSegment) {
  Bytes r = Record();
  r[91 + 41] = 0x03;  // VDA2 EG TIME VEL. SW&POL: attack and decay "+"
  Load(r);
  model.SetOscillatorByte(1, 41, 0x8B);  // release switched on with polarity minus
  ASSERT_EQ(output.sent.size(), 1u);
  EXPECT_EQ(output.sent[0], (Bytes{0xF0, 0x42, 0x30, 0x30, 0x41, 0x04, 0x01, 0x7F, 0x7F, 0xF7}));
  EXPECT_EQ(view.Text(1, 54), "-");
  EXPECT_EQ(view.Value(1, 54), 2);
  EXPECT_EQ(view.Text(1, 51), "+");
  EXPECT_EQ(view.Text(1, 53), " ");
}

TEST_F(Setters, SwitchAndPolarityTellsSegmentsByStateNotByBits) {
  Load(Record());
  // A polarity bit of a switched-off segment changes nothing that is sent.
  model.SetOscillatorByte(0, 38, 0x10);
  EXPECT_TRUE(Sent().empty());
  // Switching segments on and off: plus sends +1, minus -1, off 0, in segment order.
  model.SetOscillatorByte(0, 38, 0x2B);  // A "+", D "-", R "+"
  EXPECT_EQ(Sent(), (std::vector<Change>{{51, 1}, {52, -1}, {54, 1}}));
  output.sent.clear();
  model.SetOscillatorByte(0, 38, 0x0A);  // A off, D "+"
  EXPECT_EQ(Sent(), (std::vector<Change>{{51, 0}, {52, 1}}));
}

TEST_F(Setters, AdvancingASegmentRebuildsItsRowWithCleanPolarityBits) {
  Bytes r = Record();
  r[40 + 40] = 0x10 | 0x04 | 0x40;  // VDA1 K.T: A off with a stray polarity bit, S "-"
  Load(r);
  model.AdvanceSegment(0, 48);  // D: " " -> "+"
  EXPECT_EQ(model.Store().At(80), 0x02 | 0x04 | 0x40);
  EXPECT_EQ(Sent(), (std::vector<Change>{{73, 1}}));
  model.AdvanceSegment(0, 49);  // S: "-" -> " "
  model.AdvanceSegment(0, 48);  // D: "+" -> "-"
  EXPECT_EQ(model.Store().At(80), 0x22);
  EXPECT_EQ(view.Text(0, 48), "-");
  EXPECT_EQ(Sent(), (std::vector<Change>{{73, 1}, {74, 0}, {73, -1}}));
  model.AdvanceSegment(1, 54);  // oscillator 2, VDA velocity release
  EXPECT_EQ(model.Store().At(91 + 41), 0x08);
  model.AdvanceSegment(0, 55);  // not a segment
  model.AdvanceSegment(2, 40);
  EXPECT_EQ(Sent().size(), 4u);
}

TEST_F(Setters, PitchMgWaveChangeWithKeySyncOnSendsOnlyTheWave) {
  Bytes r = Record();
  r[91 + 1] = 0x80;  // triangle, key sync on
  Load(r);
  model.SetOscillatorByte(1, 1, 0x83);
  EXPECT_EQ(Sent(), (std::vector<Change>{{141, 3}}));
  EXPECT_EQ(view.Text(1, 1), "SQUARE");
  EXPECT_TRUE(view.Led(1, 2));
}

TEST_F(Setters, PackedBytesSendChangedSubFieldsInOrderAndKeepUnusedBits) {
  Load(Record());
  model.SetCutoffMgWave(0x18 | 0x02 | 0x40 | 0x80);  // bits 3-4 unused; SAW DOWN, OSC2, key sync
  EXPECT_EQ(Sent(), (std::vector<Change>{{11, 2}, {15, 2}, {16, 1}}));
  EXPECT_EQ(view.Text(-1, 19), "OSC2");
  EXPECT_EQ(model.EncodeProgram("X")[29], 0xDA);

  output.sent.clear();
  model.SetCutoffMgWave(0x07 | 0x40 | 0x80);  // wave 7: shown and sent clamped to 4
  EXPECT_EQ(Sent(), (std::vector<Change>{{11, 4}}));
  EXPECT_EQ(view.Text(-1, 18), "RANDOM");
  output.sent.clear();
  model.SetCutoffMgWave(0x04 | 0x40 | 0x80);  // back to a real 4: the module must hear it
  EXPECT_EQ(Sent(), (std::vector<Change>{{11, 4}}));

  output.sent.clear();
  model.SetAssignHold(3);  // MONO, hold on
  EXPECT_EQ(Sent(), (std::vector<Change>{{1, 1}, {2, 1}}));
  EXPECT_EQ(view.Text(-1, 1), "MONO");
  output.sent.clear();
  model.SetAssignHold(5);  // hold byte div 2 = 2: an LED has two pictures, it shows on
  EXPECT_EQ(Sent(), (std::vector<Change>{{2, 1}}));
  EXPECT_TRUE(view.Led(-1, 2));

  output.sent.clear();
  model.SetOscillatorByte(1, 49, 0x21);  // VDF LOW, VDA HIGH
  EXPECT_EQ(Sent(), (std::vector<Change>{{48 + 65, 1}, {69 + 65, 2}}));
  EXPECT_EQ(view.Text(1, 58), "HIGH");
}

TEST_F(Setters, PanAbove15IsStoredAs15AlsoWhileLoading) {
  Load(Record());
  model.SetProgramParameter(0, 59, 40);
  EXPECT_EQ(model.Store().At(90), 15);
  EXPECT_EQ(view.Text(0, 59), "PRG");
  EXPECT_EQ(Sent(), (std::vector<Change>{{28, 15}}));
  {
    LoadingGuard loading(session);
    model.SetOscillatorByte(1, 50, 200);
  }
  EXPECT_EQ(model.Store().At(141), 15);
}

TEST_F(Setters, ModeAlwaysSendsAndRelabelsOscillatorOneWhenItChanges) {
  Bytes r = Record();
  r[12] = 3;
  Load(r);
  model.SetOscMode(0);  // unchanged: sent anyway, label not touched
  EXPECT_EQ(Sent(), (std::vector<Change>{{0, 0}}));
  EXPECT_EQ(view.slotCalls.count({0, kSlotMultisound}), 0u);
  model.SetOscMode(2);
  EXPECT_EQ(view.Text(0, kSlotMultisound), "Drum Kit 2");
  EXPECT_EQ(view.Text(-1, 0), "DRUMS");
  EXPECT_FALSE(view.osc2Enabled);
  model.SetOscMode(1);
  EXPECT_EQ(view.Text(0, kSlotMultisound), " 003  E.Piano 2");
  EXPECT_TRUE(view.osc2Enabled);
  model.SetOscMode(7);  // no name: the plain number
  EXPECT_EQ(view.Text(-1, 0), "7");
  EXPECT_EQ(Sent().size(), 4u);
}

TEST_F(Setters, MultisoundIsShownAndSentByTheBankSetter) {
  Load(Record());
  model.SetMultisound(0, 0);
  EXPECT_TRUE(output.sent.empty());
  model.SetMultisoundBank(0, 16);  // card multisound 0: value 255
  ASSERT_EQ(output.sent.size(), 1u);
  EXPECT_EQ(output.sent[0], (Bytes{0xF0, 0x42, 0x30, 0x30, 0x41, 24, 0x00, 0x7F, 0x01, 0xF7}));
  EXPECT_EQ(view.Text(0, kSlotMultisound), " C0");  // no card names loaded

  output.sent.clear();
  model.SetMultisound(1, 3);
  model.SetMultisoundBank(1, 40);  // any card bank is stored as 16
  EXPECT_EQ(model.Store().BankByte(1), 16);
  EXPECT_EQ(Sent(), (std::vector<Change>{{89, 258}}));
  EXPECT_EQ(output.sent[0][7], 0x02);
  EXPECT_EQ(output.sent[0][8], 0x02);

  output.sent.clear();
  model.SetMultisound(1, 254);
  model.SetMultisoundBank(1, 0);
  EXPECT_EQ(view.Text(1, kSlotMultisound), " 254  Sine");
  EXPECT_EQ(Sent(), (std::vector<Change>{{89, 254}}));
  model.SetMultisound(1, 255);  // no ROM multisound 255: the plain number, never a card entry
  model.SetMultisoundBank(1, 0);
  EXPECT_EQ(view.Text(1, kSlotMultisound), "255");
}

TEST_F(Setters, DrumKitCaptionsInModeTwo) {
  Bytes r = Record();
  r[10] = 2;
  Load(r);
  model.SetMultisound(0, 1);
  model.SetMultisoundBank(0, 0);
  EXPECT_EQ(view.Text(0, kSlotMultisound), "Drum Kit 2");
  model.SetMultisound(0, 0);
  model.SetMultisoundBank(0, 0);
  EXPECT_EQ(view.Text(0, kSlotMultisound), "Drum Kit 1");
  EXPECT_EQ(Sent(), (std::vector<Change>{{24, 1}, {24, 0}}));
}

TEST_F(Setters, WhileLoadingSettersOnlyStore) {
  Load(Record());
  {
    LoadingGuard loading(session);
    model.SetByte(19, 206);
    model.SetOscMode(1);
    model.SetCutoffMgWave(0xFF);
    model.SetOscillatorByte(0, 38, 0xFF);
    model.SetMultisound(0, 9);
    model.SetMultisoundBank(0, 99);
    model.SetProgramParameter(kCommonOsc, 7, 5);  // the edit entry does nothing at all
  }
  EXPECT_TRUE(output.sent.empty());
  EXPECT_EQ(view.calls, 0);
  EXPECT_EQ(model.Store().At(19), 206);
  EXPECT_EQ(model.Store().Shown(kCommonOsc, 8), 0);
  EXPECT_EQ(model.Store().At(29), 0xFF);
  EXPECT_EQ(model.Store().BankByte(0), 99);  // rewritten only by a refresh
  EXPECT_EQ(model.Store().At(18), 0);
  // The mode keeps its shown value even while loading.
  EXPECT_EQ(model.Store().Shown(kCommonOsc, 0), 1);
  EXPECT_FALSE(session.LoadingRecord);
}

TEST_F(Setters, SetProgramParameterIgnoresSlotsEditedOtherWays) {
  Load(Record());
  for (const auto& [osc, slot] : std::vector<std::pair<int, int>>{
           {-1, 0}, {-1, 1}, {-1, 2}, {-1, 18}, {-1, 19}, {-1, 20}, {-1, 3}, {-1, 31}, {-1, -1},
           {0, 1}, {0, 2}, {0, 39}, {0, 57}, {0, 60}, {0, 100}, {0, 101}, {1, 102}, {2, 5}, {-2, 7}})
    model.SetProgramParameter(osc, slot, 1);
  EXPECT_TRUE(output.sent.empty());
  EXPECT_EQ(model.EncodeProgram("TEST PROG "), Record());
}

TEST_F(Setters, ValuesOutsideAByteAreLimited) {
  Load(Record());
  model.SetProgramParameter(0, 3, 1000);
  model.SetProgramParameter(0, 4, -1000);
  EXPECT_EQ(model.Store().At(42), 255);
  EXPECT_EQ(model.Store().At(43), 1);  // -255 stored as 1
}

TEST_F(Setters, EnvelopeEditsRedrawTheirPictureOnly) {
  Load(Record());
  model.SetProgramParameter(kCommonOsc, 11, 40);  // pitch EG attack time
  model.SetProgramParameter(1, 25, -20);          // VDF2 release level
  model.SetProgramParameter(0, 38, 70);           // VDA1 release time
  model.SetProgramParameter(0, 26, 50);           // level: no picture
  model.SetProgramParameter(kCommonOsc, 16, 5);   // time velocity sense: no picture
  EXPECT_EQ(view.envelopeDraws, (std::map<EnvelopeId, int>{
                                    {EnvelopeId::Pitch, 1}, {EnvelopeId::Filter2, 1}, {EnvelopeId::Amp1, 1}}));
  EXPECT_EQ(view.envelopes[EnvelopeId::Pitch].lines[0], (EnvelopeLine{0, 100, 40, 100}));
  EXPECT_EQ(view.envelopes[EnvelopeId::Filter2].lines[5], (EnvelopeLine{400, 120, 600, 120}));
  EXPECT_EQ(view.envelopes[EnvelopeId::Amp1].lines[4], (EnvelopeLine{400, 100, 470, 100}));
}

}  // namespace
}  // namespace tb
