/*
 * Plays notes from the computer keyboard. Thirteen note keys, from X to the period, cover an
 * octave upward from OctaveBase; the digit keys play drum pads from the DrumPadTable; and other
 * keys change the octave, channel and velocity. Each held key remembers the channel and note it
 * started, so its note off matches even after the channel or octave changes. KeyDown returns true
 * for note and drum keys and false otherwise, and space sends All Notes Off on every channel. On a
 * QWERTZ layout, Y and Z are swapped before any lookup.
 */
#include "perform/keyboard_player.h"

#include "perform/key_codes.h"

namespace tb {
namespace {

// A key's position in this array is its semitone offset above OctaveBase: X plays the base note, D
// the next semitone, and the period offset 12, the octave above.
constexpr std::array<int, KeyboardPlayer::kNoteKeyCount> kNoteKeys = {
    kKeyX, kKeyD, kKeyC, kKeyF, kKeyV, kKeyB, kKeyH, kKeyN, kKeyJ, kKeyM, kKeyK, kKeyComma, kKeyPeriod};

// Q to O select octave bases 0, 12, ..., 96. The status shows the index minus 2, so Q reads
// "Octave -2" and T reads "Octave 2".
constexpr std::array<int, 9> kOctaveKeys = {kKeyQ, kKeyW, kKeyE, kKeyR, kKeyT, kKeyY, kKeyU, kKeyI, kKeyO};

}  // namespace

std::string NoteName(int note) {
  const TextTable& names = KeyNamesFromMinus2();
  // Notes outside 0..127, or past the end of the table, are shown as plain numbers.
  if (note < 0 || note > 127 || static_cast<std::size_t>(note) >= names.size()) return std::to_string(note);
  return names[static_cast<std::size_t>(note)];
}

KeyboardPlayer::KeyboardPlayer(Session& session, PlayState& state, const DrumPadTable& pads)
    : m_session(session), m_state(state), m_pads(pads) {}

int KeyboardPlayer::NoteKeyOffset(int code) {
  for (std::size_t i = 0; i < kNoteKeys.size(); ++i)
    if (kNoteKeys[i] == code) return static_cast<int>(i);
  return -1;
}

int KeyboardPlayer::DrumKeyPad(int code) {
  // Codes 49 to 58 map to pads 0 to 9, so key 1 plays pad index 0 and code 58 plays pad index 9.
  return code >= kKeyDigit1 && code <= kKeyPad10 ? code - kKeyDigit1 : -1;
}

int KeyboardPlayer::Swap(int code) const {
  // Only the QWERTZ layout swaps. KeyUp swaps too, so a release finds the same key its press did.
  if (m_layout != kLayoutQwertz) return code;
  if (code == kKeyY) return kKeyZ;
  if (code == kKeyZ) return kKeyY;
  return code;
}

void KeyboardPlayer::Start(Sounding& key, int channel, int note) {
  key.held = true;
  // The limited channel and note are stored so that Stop sends the note off for exactly what was
  // started.
  key.channel = Limit(channel, 0, 15);
  key.note = Limit(note, 0, 127);
  m_session.Send(NoteOnMessage(key.channel, key.note, m_state.NoteVelocity));
}

void KeyboardPlayer::Stop(Sounding& key) {
  // Stopping a key that is not held sends nothing, so ReleaseAll can run over every key.
  if (!key.held) return;
  key.held = false;
  m_session.Send(NoteOffMessage(key.channel, key.note));
}

bool KeyboardPlayer::KeyDown(int code) {
  if (code == kKeySpace) {
    AllNotesOff();
    // Space acts, but returns false like a command key.
    return false;
  }
  code = Swap(code);
  if (int offset = NoteKeyOffset(code); offset >= 0) {
    Sounding& key = m_noteKeys[static_cast<std::size_t>(offset)];
    // A key repeat while the key is held neither retriggers the note nor updates the status.
    if (key.held) return true;  // a repeat of a held key
    const int note = m_state.OctaveBase + offset;
    // A note above 127 is skipped and the key stays not held, so its release sends nothing.
    if (note > 127) return true;  // above the MIDI range: nothing to play
    Start(key, m_state.PlayChannel, note);
    m_session.SetStatus(kStatMain, " Play Chn. " + std::to_string(key.channel + 1) + " Key: " + NoteName(key.note) +
                                       " Vel: " + std::to_string(m_state.NoteVelocity));
    return true;
  }
  if (int pad = DrumKeyPad(code); pad >= 0) {
    Sounding& key = m_drumKeys[static_cast<std::size_t>(pad)];
    if (key.held) return true;
    const DrumPad& drum = m_pads.Pad(pad);
    // The pad's own channel and note are used, not the play channel; a pad never set plays note 0
    // on channel 0.
    Start(key, drum.channel, drum.note);
    m_session.SetStatus(kStatMain, " Play Drum Chn. " + std::to_string(key.channel + 1) + " Key: " +
                                       NoteName(key.note) + " Vel: " + std::to_string(m_state.NoteVelocity) +
                                       " / " + drum.name);
    return true;
  }
  // Any other key is tried as a command key, and false is returned whether or not it matched.
  CommandKey(code);
  return false;
}

void KeyboardPlayer::CommandKey(int code) {
  for (std::size_t i = 0; i < kOctaveKeys.size(); ++i) {
    if (kOctaveKeys[i] != code) continue;
    m_state.OctaveBase = 12 * static_cast<int>(i);
    m_session.SetStatus(kStatMain, " Octave " + std::to_string(static_cast<int>(i) - 2));
    return;
  }
  switch (code) {
    case kKeyPadMultiply:
    case kKeyPadDivide:
      // Steps the channel by one, stopping at 0 and 15. The status counts channels from 1.
      m_state.PlayChannel = Limit(m_state.PlayChannel + (code == kKeyPadMultiply ? 1 : -1), 0, 15);
      m_session.SetStatus(kStatMain, " Play Channel: " + std::to_string(m_state.PlayChannel + 1));
      return;
    case kKeyPadAdd:
      // Starting from the default 100, adding stops at 125 (since 125 > 121) and subtracting stops
      // at 0 (since 0 <= 4).
      if (m_state.NoteVelocity > 121) return;
      m_state.NoteVelocity += 5;
      break;
    case kKeyPadSubtract:
      if (m_state.NoteVelocity <= 4) return;
      m_state.NoteVelocity -= 5;
      break;
    default:
      return;
  }
  // The limit keeps the value inside 0..127 if NoteVelocity was already out of range before the
  // step.
  m_state.NoteVelocity = Limit(m_state.NoteVelocity, 0, 127);
  m_session.SetStatus(kStatMain, " Note Velocity: " + std::to_string(m_state.NoteVelocity));
}

void KeyboardPlayer::KeyUp(int code) {
  code = Swap(code);
  // Uses the same mapping as KeyDown, so a release stops the note or pad that its key started.
  if (int offset = NoteKeyOffset(code); offset >= 0)
    Stop(m_noteKeys[static_cast<std::size_t>(offset)]);
  else if (int pad = DrumKeyPad(code); pad >= 0)
    Stop(m_drumKeys[static_cast<std::size_t>(pad)]);
}

void KeyboardPlayer::ReleaseAll() {
  for (Sounding& key : m_noteKeys) Stop(key);
  for (Sounding& key : m_drumKeys) Stop(key);
}

void KeyboardPlayer::AllNotesOff() const {
  // Sends controller 123 with value 0 on all 16 channels. The held-key flags are left as they are,
  // so a later release still sends its note off.
  for (int channel = 0; channel < kMidiChannels; ++channel)
    m_session.Send(ControlChangeMessage(channel, kAllNotesOffController, 0));
}

}  // namespace tb
