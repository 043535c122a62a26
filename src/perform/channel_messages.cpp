/*
 * Builds the raw bytes of MIDI channel messages. The channel is limited to 0..15 and placed in the
 * low nibble of the status byte, and every data byte is limited to 0..127.
 */
#include "perform/channel_messages.h"

namespace tb {
namespace {

// For example, kind 0x90 with channel 17 gives 0x9F, because the channel is limited to 15 before
// the OR.
Byte Status(Byte kind, int channel) { return static_cast<Byte>(kind | Limit(channel, 0, 15)); }
Byte Data(int v) { return static_cast<Byte>(Limit(v, 0, 127)); }

}  // namespace

Bytes NoteOnMessage(int channel, int note, int velocity) {
  return {Status(kNoteOn, channel), Data(note), Data(velocity)};
}

// A note off always carries velocity 0.
Bytes NoteOffMessage(int channel, int note) { return {Status(kNoteOff, channel), Data(note), 0}; }

Bytes ControlChangeMessage(int channel, int controller, int value) {
  return {Status(kControlChange, channel), Data(controller), Data(value)};
}

// A value of 64 gives the bytes E0 00 40, the centre of the bend range.
Bytes PitchBendMessage(int channel, int value) { return {Status(kPitchBend, channel), 0, Data(value)}; }

Bytes ChannelPressureMessage(int channel, int value) {
  return {Status(kChannelPressure, channel), Data(value)};
}

}  // namespace tb
