/*
 * Checks the on-screen piano's player: opening it, dragging over keys, releasing on drop, and
 * limiting its controls, all through the shared recording fixture. Key numbers count from the
 * lowest key, and each key sounds OctaveBase plus its number. Releases go out as note-on messages
 * with velocity 0, on the channel each note started on. Drop ends every note still sounding in the
 * order it was played, so tests compare both the held list and the whole release sequence.
 */
#include "perform_fixture.h"

namespace tb {
namespace {

using Msgs = std::vector<Bytes>;

class PianoPlayerTest : public PerformTest {
 protected:
  // Open runs before every test, so each starts from the state it sets: octave 3 with OctaveBase
  // 36.
  PianoPlayerTest() { piano.Open(); }
  PianoPlayer& piano = perf.piano;
};

// Open resets a velocity below 30 to 100 and keeps 30 and above; calling Open again re-applies
// this rule.
TEST_F(PianoPlayerTest, OpeningSetsOctaveThreeAndALowVelocityTo100) {
  EXPECT_EQ(perf.state.OctaveBase, 36);
  EXPECT_EQ(piano.Octave(), 3);
  perf.state.NoteVelocity = 29;
  piano.Open();
  EXPECT_EQ(perf.state.NoteVelocity, 100);
  perf.state.NoteVelocity = 30;
  piano.Open();
  EXPECT_EQ(perf.state.NoteVelocity, 30);
}

// DragOver returns true only when the pointer enters a different key. Coming back to key 0 after
// key 1 plays 36 again, so there are three note-ons, and Drop answers each in the same order.
TEST_F(PianoPlayerTest, DragOverKeysPlaysEachOnceAndDropReleasesInOrder) {
  EXPECT_TRUE(piano.DragOver(0));
  EXPECT_FALSE(piano.DragOver(0));  // still over the same key
  EXPECT_TRUE(piano.DragOver(1));
  EXPECT_TRUE(piano.DragOver(0));
  EXPECT_TRUE(piano.KeyPressed(0));
  EXPECT_TRUE(piano.KeyPressed(1));
  EXPECT_EQ(Take(), (Msgs{{0x90, 36, 100}, {0x90, 37, 100}, {0x90, 36, 100}}));
  piano.Drop();
  EXPECT_EQ(Take(), (Msgs{{0x90, 36, 0}, {0x90, 37, 0}, {0x90, 36, 0}}));
  EXPECT_FALSE(piano.AnyKeyPressed());
  EXPECT_TRUE(piano.HeldNotes().empty());
  piano.Drop();  // a second release (mouse up after focus loss) sends nothing
  EXPECT_TRUE(Take().empty());
}

TEST_F(PianoPlayerTest, MoreThan750NotesAreAllReleased) {
  // Alternating keys 0 and 1 gives 800 entries, so every DragOver plays a note.
  for (int i = 0; i < 800; ++i) piano.DragOver(i % 2);
  // HeldNotes stops at kMaxHeldNotes, while SoundingCount goes on counting every note that sounds.
  EXPECT_EQ(piano.HeldNotes().size(), PianoPlayer::kMaxHeldNotes);
  EXPECT_EQ(piano.SoundingCount(), 800u);
  EXPECT_EQ(Take().size(), 800u);
  // Drop still ends all 800 in play order, past the HeldNotes limit.
  piano.Drop();
  const Msgs released = Take();
  ASSERT_EQ(released.size(), 800u);
  for (int i = 0; i < 800; ++i) EXPECT_EQ(released[i], (Bytes{0x90, static_cast<Byte>(36 + i % 2), 0}));
}

// Key 5 plays 41 on channel index 0. After SetChannel(9), key 6 plays 42 on index 9, and each
// release goes to that note's own channel.
TEST_F(PianoPlayerTest, ReleaseUsesTheChannelEachNoteWasPlayedOn) {
  piano.DragOver(5);
  piano.SetChannel(9);
  piano.DragOver(6);
  Take();
  piano.Drop();
  EXPECT_EQ(Take(), (Msgs{{0x90, 41, 0}, {0x99, 42, 0}}));
}

TEST_F(PianoPlayerTest, KeysOutsideTheKeyboardOrTheMidiRangePlayNothing) {
  // Keys below 0 and from 60 up lie outside the keyboard and play nothing.
  EXPECT_FALSE(piano.DragOver(-1));
  EXPECT_FALSE(piano.DragOver(60));
  perf.state.OctaveBase = 96;  // set from the computer keyboard
  // With base 96, key 31 gives 127, the top MIDI note; key 32 would give 128, so it is refused.
  EXPECT_TRUE(piano.DragOver(31));
  EXPECT_FALSE(piano.DragOver(32));
  EXPECT_EQ(Take(), (Msgs{{0x90, 127, 100}}));
  piano.Drop();
  EXPECT_EQ(Take(), (Msgs{{0x90, 127, 0}}));
}

TEST_F(PianoPlayerTest, ControlsLimitTheirValues) {
  // The octave is held to 0..4 and the base is 12 times the octave: 9 becomes 4, giving 48, and -1
  // becomes 0.
  piano.SetOctave(9);
  EXPECT_EQ(perf.state.OctaveBase, 48);
  piano.SetOctave(-1);
  EXPECT_EQ(perf.state.OctaveBase, 0);
  // Velocity is limited to 127 and the channel index to 15; the captions show the channel
  // one-based.
  piano.SetVelocity(300);
  EXPECT_EQ(perf.state.NoteVelocity, 127);
  piano.SetChannel(16);
  EXPECT_EQ(perf.state.PlayChannel, 15);
  EXPECT_EQ(PianoPlayer::ChannelCaption(15), "Keyboard - Transmitting Channel: 16");
  EXPECT_EQ(PianoPlayer::VelocityCaption(90), "Keyboard - Note velocity: 90");
  EXPECT_EQ(PianoPlayer::OctaveCaption(2), "Keyboard - Octave: 2");
  EXPECT_EQ(PianoPlayer::VelocityTip(90), " Note Velocity Setting: 90");
}

// The piano note is played before the keyboard note, and both sound 36 because Open set base 36.
// The keyboard's 0x80 note-off still comes before the piano's velocity-0 note-on.
TEST_F(PianoPlayerTest, PerformanceReleaseAllEndsPianoAndKeyboardNotes) {
  piano.DragOver(0);
  perf.keyboard.KeyDown('X');
  Take();
  perf.ReleaseAll();
  EXPECT_EQ(Take(), (Msgs{{0x80, 36, 0}, {0x90, 36, 0}}));
}

}  // namespace
}  // namespace tb
