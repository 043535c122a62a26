/*
 * Plays the on-screen piano through the session and the PlayState it shares with the keyboard
 * player. DragOver turns the key under a drag into a note-on at OctaveBase plus the key and
 * records it. Drop sends a velocity-0 note-on for every recorded note and clears the drag state
 * for the next drag. The setters write channel, velocity and octave into PlayState, so both
 * players use them.
 */
#include "perform/piano_player.h"

namespace tb {

PianoPlayer::PianoPlayer(Session& session, PlayState& state) : m_session(session), m_state(state) {
  m_held.reserve(kMaxHeldNotes);
  // The octave position comes from OctaveBase and is clamped to 0..4: OctaveBase 48 gives 4, and
  // 80 gives 6, which is clamped to 4.
  m_octave = Limit(m_state.OctaveBase / 12, 0, kOctaveCount - 1);
}

void PianoPlayer::Open() {
  if (m_state.NoteVelocity < 30) m_state.NoteVelocity = 100;
  SetOctave(3);
}

bool PianoPlayer::DragOver(int key) {
  if (key < 0 || key >= kKeyCount) return false;
  const int note = m_state.OctaveBase + key;
  // Only the note just played is skipped, so a drag that leaves a key and comes back to it plays
  // that note again.
  if (note == m_lastNote || note < 0 || note > 127) return false;
  // The channel is stored with the note, so Drop releases it on that channel even if the channel
  // changes during the drag.
  const HeldNote held{note, Limit(m_state.PlayChannel, 0, 15)};
  m_pressed.set(static_cast<std::size_t>(key));
  m_session.Send(NoteOnMessage(held.channel, note, m_state.NoteVelocity));
  m_lastNote = note;
  (m_held.size() < kMaxHeldNotes ? m_held : m_overflow).push_back(held);
  return true;
}

void PianoPlayer::Drop() {
  for (const HeldNote& h : m_held) m_session.Send(NoteOnMessage(h.channel, h.note, 0));
  for (const HeldNote& h : m_overflow) m_session.Send(NoteOnMessage(h.channel, h.note, 0));
  m_held.clear();
  m_overflow.clear();
  m_overflow.shrink_to_fit();
  m_pressed.reset();
  // Resetting the last note lets the first key of the next drag play, even when it is the key that
  // ended this drag.
  m_lastNote = -1;
}

void PianoPlayer::SetChannel(int channel) { m_state.PlayChannel = Limit(channel, 0, 15); }

void PianoPlayer::SetVelocity(int velocity) { m_state.NoteVelocity = Limit(velocity, 0, 127); }

void PianoPlayer::SetOctave(int octave) {
  m_octave = Limit(octave, 0, kOctaveCount - 1);
  m_state.OctaveBase = 12 * m_octave;
}

std::string PianoPlayer::ChannelCaption(int channel) {
  return "Keyboard - Transmitting Channel: " + std::to_string(channel + 1);
}

std::string PianoPlayer::VelocityCaption(int velocity) {
  return "Keyboard - Note velocity: " + std::to_string(velocity);
}

std::string PianoPlayer::OctaveCaption(int octave) { return "Keyboard - Octave: " + std::to_string(octave); }

std::string PianoPlayer::VelocityTip(int velocity) {
  return " Note Velocity Setting: " + std::to_string(velocity);
}

}  // namespace tb
