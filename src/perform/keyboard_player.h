// The computer-keyboard player: note keys from X to the full stop, octave, channel and velocity
// keys, All Notes Off on the space bar and the drum pads on the digit keys.
#pragma once

#include <array>

#include "core/session.h"
#include "perform/channel_messages.h"
#include "perform/drum_pad_table.h"

namespace tb {

inline constexpr int kLayoutQwerty = 0;
inline constexpr int kLayoutQwertz = 1;

class KeyboardPlayer {
 public:
  static constexpr int kNoteKeyCount = 13;
  static constexpr int kDrumKeyCount = 10;

  KeyboardPlayer(Session& session, PlayState& state, const DrumPadTable& pads);

  // The layout setting: 1 is QWERTZ (Y and Z exchanged), any other value QWERTY.
  void SetLayout(int layout) { m_layout = layout == kLayoutQwertz ? kLayoutQwertz : kLayoutQwerty; }
  int Layout() const { return m_layout; }

  // A key went down (repeats included). Returns true when it played a note or a drum pad, so the
  // window does nothing more with it.
  bool KeyDown(int code);
  // A key went up: a held note or drum key ends exactly the note it started.
  void KeyUp(int code);
  // Ends every note a held key started (focus lost, output closing, exit).
  void ReleaseAll();
  // Control change 123 value 0 on the 16 channels in turn.
  void AllNotesOff() const;

  bool NoteKeyHeld(int index) const { return Valid(index, kNoteKeyCount) && m_noteKeys[index].held; }
  bool DrumKeyHeld(int pad) const { return Valid(pad, kDrumKeyCount) && m_drumKeys[pad].held; }

  // Note offset from OctaveBase of a note key (-1 for other keys); drum pad index 0..9 of a key.
  static int NoteKeyOffset(int code);
  static int DrumKeyPad(int code);

 private:
  struct Sounding {
    bool held = false;
    int channel = 0;
    int note = 0;
  };
  static bool Valid(int i, int n) { return i >= 0 && i < n; }
  int Swap(int code) const;
  void Start(Sounding& key, int channel, int note);
  void Stop(Sounding& key);
  void CommandKey(int code);

  Session& m_session;
  PlayState& m_state;
  const DrumPadTable& m_pads;
  int m_layout = kLayoutQwerty;
  std::array<Sounding, kNoteKeyCount> m_noteKeys{};
  std::array<Sounding, kDrumKeyCount> m_drumKeys{};
};

// " C3" style name of a note (C-2 .. G8); the number itself outside 0..127.
std::string NoteName(int note);

}  // namespace tb
