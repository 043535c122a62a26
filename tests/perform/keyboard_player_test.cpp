/*
 * Checks how the computer-keyboard player turns key presses into MIDI messages and status text. It
 * runs through the shared fixture, which records every sent message and the main status panel.
 * Each test drives KeyDown and KeyUp on the performance's keyboard player, then reads the record
 * with Take. Take also clears the record, so a bare Take() before an action drops earlier output.
 * Note keys play OctaveBase plus a fixed offset, letter keys set the octave, keypad keys change
 * velocity and channel, and digit keys play drum pads. A release ends exactly the note and channel
 * its press started.
 */
#include "perform/key_codes.h"
#include "perform_fixture.h"

namespace tb {
namespace {

using Msgs = std::vector<Bytes>;

class KeyboardPlayerTest : public PerformTest {
 protected:
  // Bound to the fixture's performance, so the player here shares the session whose output and
  // status the fixture records.
  KeyboardPlayer& kb = perf.keyboard;
};

// With the starting state, X sounds OctaveBase 48 (0x30, shown as C2) at velocity 100 (0x64) on
// channel index 0 (status byte 0x90, shown as "Chn. 1"); the release is a 0x80 note-off with
// velocity 0.
TEST_F(KeyboardPlayerTest, XPlaysOctaveBaseAndReleaseEndsIt) {
  EXPECT_TRUE(kb.KeyDown(kKeyX));
  EXPECT_EQ(Take(), (Msgs{{0x90, 0x30, 0x64}}));
  EXPECT_EQ(status, " Play Chn. 1 Key: C2 Vel: 100");
  EXPECT_TRUE(kb.NoteKeyHeld(0));
  kb.KeyUp(kKeyX);
  EXPECT_EQ(Take(), (Msgs{{0x80, 0x30, 0x00}}));
  EXPECT_FALSE(kb.NoteKeyHeld(0));
}

TEST_F(KeyboardPlayerTest, EveryNoteKeyPlaysItsOffset) {
  // X starts the row at offset 0 and the sharps sit on D, F, H, J and K; the period reaches offset
  // 12, one octave above X.
  const std::vector<std::pair<int, int>> keys = {
      {kKeyX, 0}, {kKeyD, 1}, {kKeyC, 2}, {kKeyF, 3}, {kKeyV, 4}, {kKeyB, 5}, {kKeyH, 6},
      {kKeyN, 7}, {kKeyJ, 8}, {kKeyM, 9}, {kKeyK, 10}, {kKeyComma, 11}, {kKeyPeriod, 12}};
  // Set directly so each expected note is 24 plus the offset, e.g. kKeyK gives 34 and kKeyPeriod
  // gives 36.
  perf.state.OctaveBase = 24;
  for (auto [code, offset] : keys) {
    // Names the failing key code, since every pass of the loop makes the same comparison.
    SCOPED_TRACE(code);
    kb.KeyDown(code);
    kb.KeyUp(code);
    const Byte note = static_cast<Byte>(24 + offset);
    EXPECT_EQ(Take(), (Msgs{{0x90, note, 100}, {0x80, note, 0}}));
  }
}

// C is offset 2, so from base 48 it plays 50. A press of a key already down still returns true but
// sends nothing, and only the first release sends the note-off.
TEST_F(KeyboardPlayerTest, RepeatDoesNotRetriggerAndSecondReleaseSendsNothing) {
  kb.KeyDown(kKeyC);
  EXPECT_TRUE(kb.KeyDown(kKeyC));
  kb.KeyDown(kKeyC);
  kb.KeyUp(kKeyC);
  kb.KeyUp(kKeyC);
  EXPECT_EQ(Take(), (Msgs{{0x90, 50, 100}, {0x80, 50, 0}}));
}

// A key ends the note and channel it started, whatever octave and channel hold at release.
TEST_F(KeyboardPlayerTest, ReleaseEndsTheStartedNoteAfterOctaveAndChannelChanges) {
  kb.KeyDown(kKeyX);                // note 48 on channel 1
  kb.KeyDown(kKeyY);                // octave 3
  kb.KeyDown(kKeyPadMultiply);      // channel 2
  EXPECT_EQ(perf.state.OctaveBase, 60);
  EXPECT_EQ(perf.state.PlayChannel, 1);
  // Drops the note-on so the next Take holds only what the release sends.
  Take();
  kb.KeyUp(kKeyX);
  // Although OctaveBase is now 60 and the channel index is 1, the release still sends note 48 on
  // channel index 0.
  EXPECT_EQ(Take(), (Msgs{{0x80, 48, 0}}));
  kb.KeyDown(kKeyX);
  // A fresh press uses the new state: channel index 1 gives status byte 0x91 and note 60.
  EXPECT_EQ(Take(), (Msgs{{0x91, 60, 100}}));
}

TEST_F(KeyboardPlayerTest, OctaveKeys) {
  // Q to O set OctaveBase from 0 to 96 in steps of 12, and the shown octave is base / 12 - 2, e.g.
  // T gives 48 and " Octave 2".
  const std::vector<std::tuple<int, int, std::string>> keys = {
      {kKeyQ, 0, " Octave -2"}, {kKeyW, 12, " Octave -1"}, {kKeyE, 24, " Octave 0"},
      {kKeyR, 36, " Octave 1"}, {kKeyT, 48, " Octave 2"},  {kKeyY, 60, " Octave 3"},
      {kKeyU, 72, " Octave 4"}, {kKeyI, 84, " Octave 5"},  {kKeyO, 96, " Octave 6"}};
  for (const auto& [code, base, text] : keys) {
    // Octave keys return false and send no MIDI.
    EXPECT_FALSE(kb.KeyDown(code));
    EXPECT_EQ(perf.state.OctaveBase, base);
    EXPECT_EQ(status, text);
  }
  EXPECT_TRUE(Take().empty());
}

// Starting from base 48, Z changes nothing under QWERTY. Under QWERTZ, Z takes the octave-3
// command that Y has under QWERTY, and Y no longer changes the octave.
TEST_F(KeyboardPlayerTest, QwertzExchangesYAndZ) {
  kb.KeyDown(kKeyZ);  // QWERTY: Z is no command
  EXPECT_EQ(perf.state.OctaveBase, 48);
  kb.SetLayout(kLayoutQwertz);
  kb.KeyDown(kKeyZ);
  EXPECT_EQ(perf.state.OctaveBase, 60);
  EXPECT_EQ(status, " Octave 3");
  perf.state.OctaveBase = 48;
  kb.KeyDown(kKeyY);
  EXPECT_EQ(perf.state.OctaveBase, 48);
  kb.SetLayout(7);  // an odd settings value reads as QWERTY
  // Layout() reports the layout in effect, not the raw value passed to SetLayout.
  EXPECT_EQ(kb.Layout(), kLayoutQwerty);
}

// Velocity moves in steps of 5, and a step that would leave 0..126 is refused with no status. So
// 122 + 5 = 127 is refused and 121 + 5 = 126 is taken; 5 - 5 = 0 is taken and 4 - 5 = -1 is
// refused.
TEST_F(KeyboardPlayerTest, VelocityKeysStayInRange) {
  perf.state.NoteVelocity = 122;
  kb.KeyDown(kKeyPadAdd);
  EXPECT_EQ(perf.state.NoteVelocity, 122);
  EXPECT_EQ(status, "");
  perf.state.NoteVelocity = 121;
  kb.KeyDown(kKeyPadAdd);
  EXPECT_EQ(perf.state.NoteVelocity, 126);
  EXPECT_EQ(status, " Note Velocity: 126");
  perf.state.NoteVelocity = 5;
  kb.KeyDown(kKeyPadSubtract);
  EXPECT_EQ(perf.state.NoteVelocity, 0);
  EXPECT_EQ(status, " Note Velocity: 0");
  perf.state.NoteVelocity = 4;
  kb.KeyDown(kKeyPadSubtract);
  EXPECT_EQ(perf.state.NoteVelocity, 4);
}

// Unlike velocity, a refused channel step still writes the status, showing the channel one-based:
// index 15 as 16 and index 0 as 1.
TEST_F(KeyboardPlayerTest, ChannelKeysStayInRangeAndStillShowTheChannel) {
  perf.state.PlayChannel = 15;
  kb.KeyDown(kKeyPadMultiply);
  EXPECT_EQ(perf.state.PlayChannel, 15);
  EXPECT_EQ(status, " Play Channel: 16");
  perf.state.PlayChannel = 0;
  kb.KeyDown(kKeyPadDivide);
  EXPECT_EQ(perf.state.PlayChannel, 0);
  EXPECT_EQ(status, " Play Channel: 1");
}

// Space returns false and sends controller 123 with value 0 on all 16 channels, status bytes 0xB0
// to 0xBF in channel order.
TEST_F(KeyboardPlayerTest, SpaceSendsAllNotesOffOnEveryChannel) {
  EXPECT_FALSE(kb.KeyDown(kKeySpace));
  Msgs expected;
  for (Byte c = 0; c < 16; ++c) expected.push_back({static_cast<Byte>(0xB0 + c), 123, 0});
  EXPECT_EQ(Take(), expected);
}

// An unset pad sounds note 0 (shown as C-2) on channel index 0, with an empty name after the
// slash. The character '0' is not a pad key here, so it returns false and sends nothing.
TEST_F(KeyboardPlayerTest, DrumPadsPlayNoteZeroUntilTheSetUpFillsThem) {
  EXPECT_TRUE(kb.KeyDown(kKeyDigit1));
  EXPECT_EQ(Take(), (Msgs{{0x90, 0, 100}}));
  EXPECT_EQ(status, " Play Drum Chn. 1 Key: C-2 Vel: 100 / ");
  kb.KeyUp(kKeyDigit1);
  EXPECT_EQ(Take(), (Msgs{{0x80, 0, 0}}));
  EXPECT_FALSE(kb.KeyDown('0'));
  EXPECT_TRUE(Take().empty());
}

TEST_F(KeyboardPlayerTest, DrumPadEndsWhatItStartedEvenWhenThePadChanges) {
  // Pad index 2 answers key '3'. Its third value is a channel index, so 9 gives status bytes 0x99
  // and 0x89, shown as "Chn. 10".
  perf.drumPads.SetPad(2, {"Snare", 38, 9});
  perf.drumPads.SetPad(9, {"Ride", 200, 40});  // limited to 127 and channel 16
  kb.KeyDown('3');
  kb.KeyDown('3');  // repeat
  EXPECT_EQ(status, " Play Drum Chn. 10 Key: D1 Vel: 100 / Snare");
  // Changing the pad between press and release does not change what the release ends: the note-off
  // still carries note 38 on 0x89.
  perf.drumPads.SetPad(2, {"Tom", 45, 3});
  kb.KeyUp('3');
  // Pad 9 is played by kKeyPad10; its note 200 became 127 and its channel 40 became index 15, so
  // 0x9F and 0x8F.
  kb.KeyDown(kKeyPad10);
  kb.KeyUp(kKeyPad10);
  EXPECT_EQ(Take(), (Msgs{{0x99, 38, 100}, {0x89, 38, 0}, {0x9F, 127, 100}, {0x8F, 127, 0}}));
}

// ReleaseAll sends one note-off per held key in press order: X gives 48, the period gives 60 (48 +
// 12), and '9' gives an unset pad's note 0.
TEST_F(KeyboardPlayerTest, ReleaseAllEndsEveryHeldKeyOnce) {
  kb.KeyDown(kKeyX);
  kb.KeyDown(kKeyPeriod);
  kb.KeyDown('9');
  Take();
  kb.ReleaseAll();
  EXPECT_EQ(Take(), (Msgs{{0x80, 48, 0}, {0x80, 60, 0}, {0x80, 0, 0}}));
  // Keys already ended by ReleaseAll send nothing on KeyUp, and a second ReleaseAll finds nothing
  // held.
  kb.KeyUp(kKeyX);
  kb.KeyUp('9');
  kb.ReleaseAll();
  EXPECT_TRUE(Take().empty());
}

TEST_F(KeyboardPlayerTest, OtherKeysDoNothing) {
  // Unmapped letters, control codes, and negative or very large codes all return false, send
  // nothing and leave the status untouched.
  for (int code : {0, int{'A'}, int{'G'}, int{'L'}, int{'P'}, int{'S'}, 13, 27, 255, -1, 100000}) {
    EXPECT_FALSE(kb.KeyDown(code));
    kb.KeyUp(code);
  }
  EXPECT_TRUE(Take().empty());
  EXPECT_EQ(status, "");
}

}  // namespace
}  // namespace tb
