// The on-screen piano: 60 keys played by dragging the mouse over them; every note played during a
// drag sounds until the button is released.
#pragma once

#include <bitset>
#include <string>
#include <vector>

#include "core/session.h"
#include "perform/channel_messages.h"

namespace tb {

class PianoPlayer {
 public:
  static constexpr int kKeyCount = 60;
  static constexpr int kOctaveCount = 5;  // octave positions 0..4
  static constexpr std::size_t kMaxHeldNotes = 750;

  struct HeldNote {
    int note;
    int channel;
    bool operator==(const HeldNote&) const = default;
  };

  PianoPlayer(Session& session, PlayState& state);

  // The window opens: a velocity below 30 becomes 100 and the octave becomes 3 (OctaveBase 36).
  void Open();

  // The drag passes over key 0..59. Returns true when a note was played (the key shows pressed).
  bool DragOver(int key);
  // The drag ended (wherever the pointer is): every note played since it began gets its note-on
  // with velocity 0, in the order played, on the channel it was played on.
  void Drop();

  bool KeyPressed(int key) const { return key >= 0 && key < kKeyCount && m_pressed.test(static_cast<std::size_t>(key)); }
  bool AnyKeyPressed() const { return m_pressed.any(); }
  // The held-note list (at most 750 entries; notes played beyond are released all the same).
  const std::vector<HeldNote>& HeldNotes() const { return m_held; }
  std::size_t SoundingCount() const { return m_held.size() + m_overflow.size(); }

  void SetChannel(int channel);      // a channel button
  void SetVelocity(int velocity);    // the velocity slider
  void SetOctave(int octave);        // the octave scroll bar, 0..4
  int Octave() const { return m_octave; }

  // Window captions.
  static std::string ChannelCaption(int channel);   // "Keyboard - Transmitting Channel: 1"
  static std::string VelocityCaption(int velocity); // "Keyboard - Note velocity: 100"
  static std::string OctaveCaption(int octave);     // "Keyboard - Octave: 3"
  static std::string VelocityTip(int velocity);     // " Note Velocity Setting: 100"

 private:
  Session& m_session;
  PlayState& m_state;
  std::vector<HeldNote> m_held;
  std::vector<HeldNote> m_overflow;
  int m_lastNote = -1;
  int m_octave = 4;
  std::bitset<kKeyCount> m_pressed;
};

}  // namespace tb
