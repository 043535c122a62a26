// Channel messages sent while playing, and the playing state shared by the piano, the computer
// keyboard, the joystick and the keyboard-controller pass-through.
#pragma once

#include "core/records.h"

namespace tb {

struct PlayState {
  int PlayChannel = 0;    // 0..15
  int NoteVelocity = 100; // 0..127
  int OctaveBase = 48;    // note of the piano's lowest key and of the computer keyboard's X
};

inline constexpr int kMidiChannels = 16;
inline constexpr Byte kNoteOff = 0x80;
inline constexpr Byte kNoteOn = 0x90;
inline constexpr Byte kControlChange = 0xB0;
inline constexpr Byte kChannelPressure = 0xD0;
inline constexpr Byte kPitchBend = 0xE0;
inline constexpr int kAllNotesOffController = 123;

// Limits v to lo..hi.
constexpr int Limit(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

// Every builder limits the channel to 0..15 and each data byte to 0..127.
Bytes NoteOnMessage(int channel, int note, int velocity);
Bytes NoteOffMessage(int channel, int note);
Bytes ControlChangeMessage(int channel, int controller, int value);
// Pitch bend with value as the most significant byte (least significant byte 0).
Bytes PitchBendMessage(int channel, int value);
// Channel pressure: two bytes.
Bytes ChannelPressureMessage(int channel, int value);

}  // namespace tb
