// The bytes the envelope, modulation and multisound windows build before they call a setter.
#include "editors/program/program_subwindow_rules.h"

#include "program_test_support.h"

namespace tb {
namespace {

using testing::Change;
using SubwindowRules = testing::ProgramModelTest;

TEST_F(SubwindowRules, TrackModeKeepsTheOtherEnvelopesMode) {
  Bytes r = Record();
  r[91 + 49] = 2 + 1 * 16;  // oscillator 2: VDF mode HIGH, VDA mode LOW
  Load(r);
  EXPECT_EQ(KbdTrackModeByte(model.Store(), 1, EnvelopeKind::Filter, 3), 3 + 1 * 16);
  EXPECT_EQ(KbdTrackModeByte(model.Store(), 1, EnvelopeKind::Amp, 2), 2 + 2 * 16);
  // Choosing HIGH for oscillator 2's amplifier sends only the VDA mode (parameter 69 + 65).
  model.SetOscillatorByte(1, kOscKbdTrackMode, KbdTrackModeByte(model.Store(), 1, EnvelopeKind::Amp, 2));
  EXPECT_EQ(Sent(), (std::vector<Change>{{134, 2}}));
}

TEST_F(SubwindowRules, PitchMgByteKeepsKeySyncAndTogglesIt) {
  Bytes r = Record();
  r[40 + 1] = 0x80 + 0x40 + 1;  // oscillator 1: SAW UP, key sync on, a stray bit 6
  Load(r);
  EXPECT_EQ(PitchMgWaveByte(model.Store(), 0, 3), 128 + 3);
  EXPECT_EQ(PitchMgKeySyncToggled(model.Store(), 0), 1);
  r[40 + 1] = 7;  // a wave past the table shows as RANDOM
  Load(r);
  EXPECT_EQ(ShownPitchMgWave(model.Store(), 0), 4);
  EXPECT_EQ(PitchMgKeySyncToggled(model.Store(), 0), 128 + 4);
}

TEST(MultisoundPicker, ChoiceFromTheClickedEntry) {
  struct Case {
    bool drumKits;
    int index;
    const char* text;
    std::optional<MultisoundChoice> choice;
  };
  const std::vector<Case> cases = {
      {false, 0, " 000  A.Piano", MultisoundChoice{0, 0}},
      {false, 254, " 254  Sine", MultisoundChoice{254, 0}},
      {false, 258, " C03  Gamma", MultisoundChoice{3, 16}},
      {false, 300, " C45  Strings", MultisoundChoice{45, 16}},
      {false, 270, " C15", MultisoundChoice{15, 16}},
      {false, 700, " C300  Too far", std::nullopt},  // a card number past a byte
      {false, 260, " C  no number", std::nullopt},
      {false, -1, "", std::nullopt},
      {true, 1, "Drum Kit 2", MultisoundChoice{1, 0}},
      {true, 2, "Drum Kit 3", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(MultisoundPickerChoice(c.drumKits, c.index, c.text), c.choice) << c.text;
}

TEST_F(SubwindowRules, PickerListAndCurrentRow) {
  Bytes r = Record();
  r[12] = 254;  // oscillator 1: ROM Sine
  r[15] = 12;   // oscillator 2: card multisound 12, no card names loaded
  r[16] = 16;
  Load(r);
  EXPECT_EQ(MultisoundPickerEntries(model.Store(), session.tables).size(), session.tables.MultisoundNames().size());
  EXPECT_EQ(MultisoundPickerRow(model.Store(), session.tables, 0), 254);
  EXPECT_EQ(MultisoundPickerRow(model.Store(), session.tables, 1), -1);
  r[10] = kOscModeDrums;
  r[12] = 5;
  Load(r);
  EXPECT_EQ(MultisoundPickerEntries(model.Store(), session.tables),
            (std::vector<std::string>{"Drum Kit 1", "Drum Kit 2"}));
  EXPECT_EQ(MultisoundPickerRow(model.Store(), session.tables, 0), 1);
}

TEST_F(SubwindowRules, AppliedCardChoiceSendsOneValueOverBothRanges) {
  Load(Record());
  ApplyMultisoundChoice(model, 0, {3, 16});
  EXPECT_EQ(output.sent, (std::vector<Bytes>{{0xF0, 0x42, 0x30, 0x30, 0x41, 0x18, 0x00, 0x02, 0x02, 0xF7}}));
  EXPECT_EQ(view.Text(0, kSlotMultisound), " C3");
}

}  // namespace
}  // namespace tb
