/*
 * Drives the multi model through its fixture and checks each recorded MIDI message and each view
 * update. A channel edit goes out as a ten-byte parameter change. Its parameter number is 16 ×
 * field + channel, with fields ordered program, volume, pan, transpose, detune, bend, P switch,
 * and its value is split into a low and a high seven-bit byte. Further tests cover the order of
 * send-all, received dumps, requests and the switch to multi mode. They also cover the
 * sixteen-channel window's slider and resets, the program-select owner, and resets that only
 * redraw.
 */
#include <gtest/gtest.h>

#include "core/sysex_messages.h"
#include "midi/dispatcher.h"

#include "core/sysex_messages.h"
#include "multi_fixture.h"

namespace tb {
namespace {

TEST_F(MultiTest, LoadShowsTheInitialChannelsAndSendsNothing) {
  // Load marks the multi window open and only redraws; nothing is sent until an edit.
  EXPECT_EQ(session.WindowOpen[kWinMulti], 1);
  EXPECT_EQ(view.rows[0].name, " G:01  Piano");
  EXPECT_EQ(view.rows[9].name, " G:129 GM Kit");
  EXPECT_EQ(view.rows[15].name, " G:01  Piano");
  const std::array<std::string, 5> values = {"100", "PRG", "0", "0", "2"};
  // Channel 5's volume, pan, transpose, detune and bend texts; a pan of 15 reads PRG.
  EXPECT_EQ(view.rows[4].values, values);
  EXPECT_TRUE(view.rows[4].pOn);
  EXPECT_EQ(view.effects.placementText, "SERIAL");
  EXPECT_TRUE(out.sent.empty());
}

struct SendCase {
  MultiField field;
  int channel;
  int value;
  Bytes sent;
  std::string shown;  // the row's text for the field after the edit
};

// Names each parameterised case in gtest's output.
void PrintTo(const SendCase& c, std::ostream* os) {
  *os << FieldTag(c.field) << " of channel " << c.channel << " = " << c.value;
}

class MultiSendTest : public MultiTest, public ::testing::WithParamInterface<SendCase> {};

TEST_P(MultiSendTest, SendsTheParameterChangeAndShowsTheValue) {
  const SendCase& c = GetParam();
  model.SetMultiChannel(c.field, c.channel, c.value);
  ASSERT_EQ(out.sent.size(), 1u);
  EXPECT_EQ(out.sent[0], c.sent);
  const MultiChannelView& row = view.rows[c.channel];
  // Program shows in the row's name and P in the lamp; the other five fields sit in values at
  // field − 1, so Vol is values[0] and Bn is values[4].
  const std::string shown = c.field == MultiField::Prg ? row.name
                            : c.field == MultiField::P ? (row.pOn ? "on" : "off")
                                                       : row.values[static_cast<std::size_t>(c.field) - 1];
  EXPECT_EQ(shown, c.shown);
}

// Worked values: transpose −5 on channel 3 is parameter 48 + 3 = 51, with −5 split into 123 and
// 127; program 229 splits into 101 and 1 and shows G:129; program 0 shows OFF; pan 20 is capped at
// 15 and bend 30 at 12.
INSTANTIATE_TEST_SUITE_P(
    Fields, MultiSendTest,
    ::testing::Values(SendCase{MultiField::Trn, 3, -5, Change(51, 0, 123, 127), "-5"},
                      SendCase{MultiField::Prg, 9, 229, Change(9, 0, 101, 1), " G:129 GM Kit"},
                      SendCase{MultiField::Prg, 0, 127, Change(0, 0, 127, 0), " G:27  JazzGuitar"},
                      SendCase{MultiField::Prg, 1, 128, Change(1, 0, 0, 1), " G:28  Clean Gtr"},
                      SendCase{MultiField::Prg, 2, 0, Change(2, 0, 0, 0), " OFF"},
                      SendCase{MultiField::Vol, 2, 127, Change(18, 0, 127, 0), "127"},
                      SendCase{MultiField::Pan, 0, 20, Change(32, 0, 15, 0), "PRG"},
                      SendCase{MultiField::Pan, 1, 5, Change(33, 0, 5, 0), "CNT"},
                      SendCase{MultiField::Det, 5, -50, Change(69, 0, 78, 127), "-50"},
                      SendCase{MultiField::Det, 5, 50, Change(69, 0, 50, 0), "50"},
                      SendCase{MultiField::Bn, 15, -12, Change(95, 0, 116, 127), "-12"},
                      SendCase{MultiField::Bn, 15, 30, Change(95, 0, 12, 0), "12"},
                      SendCase{MultiField::P, 4, 0, Change(100, 0, 0, 0), "off"}));

TEST_F(MultiTest, BankAProgramShowsItsSlotAndName) {
  // Renames bank A slot 9; a program value of 10 selects that slot, shown as A:09.
  Bank bank = session.store.ProgramBank(kBankA);
  SetRecordName(bank[9], "Warm Brass");
  session.store.ReplaceProgramBank(kBankA, bank);
  model.SetMultiChannel("Prg", 6, 10);
  EXPECT_EQ(view.rows[6].name, " A:09  Warm Brass");
  EXPECT_EQ(out.sent.back(), Change(6, 0, 10, 0));
}

TEST_F(MultiTest, NothingHappensWhileLoadingOrForAnUnknownTagOrChannel) {
  {
    // While the guard is alive, edits are ignored; the inner scope ends it before the other cases.
    LoadingGuard loading(session);
    model.SetMultiChannel(MultiField::Vol, 0, 5);
  }
  // An unknown tag and channels outside 0 to 15 are dropped too, so volume stays 100 and nothing
  // is sent.
  model.SetMultiChannel("Xyz", 0, 5);
  model.SetMultiChannel(MultiField::Vol, 16, 5);
  model.SetMultiChannel(MultiField::Vol, -1, 5);
  EXPECT_EQ(model.Channel(0).volume, 100);
  EXPECT_TRUE(out.sent.empty());
}

TEST_F(MultiTest, PLampFlipsAndSendsNinetySixPlusChannel) {
  // Channel 8 starts with P on, so the first toggle sends 0 and the second sends 1, on parameter
  // 96 + 7 = 103.
  model.TogglePSwitch(7);
  model.TogglePSwitch(7);
  ASSERT_EQ(out.sent.size(), 2u);
  EXPECT_EQ(out.sent[0], Change(103, 0, 0, 0));
  EXPECT_EQ(out.sent[1], Change(103, 0, 1, 0));
  EXPECT_TRUE(view.rows[7].pOn);
}

TEST_F(MultiTest, SendAllSendsSevenChangesPerChannelThenTheMultiDump) {
  model.SetMultiChannel(MultiField::Trn, 3, -5);
  out.sent.clear();
  model.SendAllMulti();
  // 16 channels × 7 fields = 112 changes, then one dump because the device is in multi mode.
  ASSERT_EQ(out.sent.size(), 113u);
  for (int c = 0; c < 16; ++c)
    for (int f = 0; f < 7; ++f) {
      const Bytes& m = out.sent[static_cast<std::size_t>(7 * c + f)];
      ASSERT_EQ(m.size(), 10u);
      // Channels go one after another, each sending its seven fields in order, so message 7c + f
      // carries parameter 16f + c.
      EXPECT_EQ(m[5], 16 * f + c) << "channel " << c << " field " << f;
    }
  EXPECT_EQ(out.sent[3 * 7 + 3], Change(51, 0, 123, 127));
  EXPECT_EQ(out.sent[9 * 7], Change(9, 0, 101, 1));
  // The last change is channel 16's P switch, parameter 96 + 15 = 111, set on.
  EXPECT_EQ(out.sent[15 * 7 + 6], Change(111, 0, 1, 0));
  const Bytes& dump = out.sent.back();
  ASSERT_EQ(dump.size(), 41u);
  EXPECT_EQ((Bytes{dump.begin(), dump.begin() + 6}), (Bytes{0xF0, 0x42, 0x30, 0x30, 0x55, 0x00}));
  // The dump carries the stored effect block.
  EXPECT_EQ(MultiFromDump(dump), session.store.MultiRecord());
}

TEST_F(MultiTest, SendAllOutsideMultiModeLeavesTheDumpOut) {
  session.DeviceMode = kModeProgram;
  model.SendAllMulti();
  // Only the 112 channel changes go out; the dump is sent only in multi mode.
  EXPECT_EQ(out.sent.size(), 112u);
}

TEST_F(MultiTest, ReceivedBlockIsShownAndTheChannelsStay) {
  model.SetMultiChannel(MultiField::Vol, 0, 3);
  Bytes block = MakeInitEffects();
  block[0] = 1;
  block[8] = 0x10;
  // The dump carries 35 unpacked bytes: the first 29 are the block.
  EXPECT_EQ(DispatchMessage(session, BuildMultiDump(0, block)), DispatchResult::Multi);
  EXPECT_EQ(session.store.MultiRecord(), block);
  EXPECT_EQ(view.effects.effect1Text, " 01  Hall");
  EXPECT_EQ(view.effects.placementText, "PARALLEL");
  // A dump replaces only the effect block; the volume edited before it stays.
  EXPECT_EQ(model.Channel(0).volume, 3);
}

TEST_F(MultiTest, RequestIsSentOrOffLineShown) {
  StatusRecorder status;
  status.Attach(session);
  model.RequestMulti();
  ASSERT_EQ(out.sent.size(), 1u);
  EXPECT_EQ(out.sent[0], (Bytes{0xF0, 0x42, 0x30, 0x30, 0x06, 0x00, 0xF7}));
  EXPECT_EQ(status.Last(kStatMain), " Requesting Multi");
  // Offline, the request is held back and the status says so.
  session.EditOffline = true;
  model.RequestMulti();
  EXPECT_EQ(out.sent.size(), 1u);
  EXPECT_EQ(status.Last(kStatMain), " OFF - LINE");
}

TEST_F(MultiTest, ActivationSwitchesToMultiModeAndHandsTheBlockOver) {
  session.DeviceMode = kModeProgram;
  session.store.SetMultiRecord({});  // nothing received yet: a short block
  session.store.SetMultiRecord(Bytes(5, 0));
  // Activation switches the device to multi mode and brings the five-byte block up to
  // kMultiRecordSize.
  model.Activate();
  EXPECT_EQ(session.DeviceMode, kModeMulti);
  EXPECT_EQ(session.store.MultiRecord().size(), kMultiRecordSize);
  EXPECT_FALSE(session.LoadingRecord);
}

TEST_F(MultiTest, ValueLabelOpensTheSixteenChannelWindowOnItsParameter) {
  // Picks channel 5 and the bend parameter; the window's slider for channel 5 then shows its
  // initial bend of 2, within −12 to 12.
  model.ChooseChn16For(4, MultiField::Bn);
  EXPECT_EQ(model.CurrentChannel(), 4);
  EXPECT_EQ(view.current, 4);
  model.ActivateChn16();
  EXPECT_EQ(view.chn16.caption, "Pitch Bend");
  EXPECT_EQ(view.chn16.resetCaption, "Reset Bn");
  EXPECT_EQ(view.chn16.min, -12);
  EXPECT_EQ(view.chn16.max, 12);
  EXPECT_EQ(view.chn16.values[4], 2);
  EXPECT_TRUE(out.sent.empty());
}

TEST_F(MultiTest, SixteenChannelSliderAndResets) {
  model.ChooseChn16Parameter(1);  // Pan
  model.MoveChn16Slider(2, 5);
  // Slider index 2 is channel 3: parameter 32 + 2 = 34.
  EXPECT_EQ(out.sent.back(), Change(34, 0, 5, 0));
  EXPECT_EQ(view.chn16.texts[2], "CNT");
  out.sent.clear();
  // Reset sends pan 15 to all 16 channels.
  model.Chn16Reset();
  ASSERT_EQ(out.sent.size(), 16u);
  EXPECT_EQ(out.sent[2], Change(34, 0, 15, 0));
  EXPECT_EQ(view.chn16.texts[2], "PRG");
  out.sent.clear();
  model.SetMultiChannel(MultiField::Trn, 0, 7);
  // Reset all sends the window's five parameters for all 16 channels, 80 changes: volume first,
  // then pan, then transpose. It ends on channel 16's bend of 2 and leaves the window on Pitch
  // Bend.
  model.Chn16ResetAll();
  ASSERT_EQ(out.sent.size(), 1u + 80u);
  EXPECT_EQ(out.sent[1], Change(16, 0, 100, 0)) << "Level first";
  EXPECT_EQ(out.sent[1 + 32], Change(48, 0, 0, 0)) << "then Transpose after Pan";
  EXPECT_EQ(out.sent.back(), Change(95, 0, 2, 0));
  EXPECT_EQ(view.chn16.caption, "Pitch Bend");
}

TEST_F(MultiTest, ProgramSelectOwnerChoosesAndSwitches) {
  model.SetCurrentChannel(9);
  // Program 229 is row 128 of the GM list.
  EXPECT_EQ(model.Choice(9).list, ProgramList::Gm);
  EXPECT_EQ(model.Choice(9).row, 128);
  model.ChooseProgram(ProgramList::Gm, 128);
  EXPECT_EQ(out.sent.back(), Change(9, 0, 101, 1));
  // Bank A row 99 is program 100.
  model.ChooseProgram(ProgramList::BankA, 99);
  EXPECT_EQ(out.sent.back(), Change(9, 0, 100, 0));
  // Switching off sends program 0; switching back on picks bank A row 0, which is program 1.
  EXPECT_FALSE(model.ToggleOn());
  EXPECT_EQ(out.sent.back(), Change(9, 0, 0, 0));
  EXPECT_EQ(model.ChannelName(9), " OFF");
  EXPECT_FALSE(model.Choice(9).on);
  EXPECT_TRUE(model.ToggleOn());
  EXPECT_EQ(out.sent.back(), Change(9, 0, 1, 0));
  EXPECT_EQ(model.Choice(9).row, 0);
  model.SetVolume(64);
  // Channel 10's volume is parameter 16 + 9 = 25.
  EXPECT_EQ(out.sent.back(), Change(25, 0, 64, 0));
  const std::size_t before = out.sent.size();
  model.ChooseProgram(ProgramList::BankA, 100);
  model.ChooseProgram(ProgramList::Gm, 129);
  EXPECT_EQ(out.sent.size(), before) << "rows past the lists choose nothing";
}

TEST_F(MultiTest, ResetChannelsShowsInitialValuesAndSendsNothing) {
  model.SetMultiChannel(MultiField::Prg, 9, 0);
  out.sent.clear();
  // Reset puts the initial channels back on screen without sending anything.
  model.ResetChannels();
  EXPECT_EQ(view.rows[9].name, " G:129 GM Kit");
  EXPECT_TRUE(out.sent.empty());
}

}  // namespace
}  // namespace tb
