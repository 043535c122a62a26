// How one General MIDI program of bank G is described before it becomes a program record: the
// multisounds it plays, their footage, and the character of its envelopes, filter and effects.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace tb {

// Footage of an oscillator: 8' plays at the key's pitch.
enum class Footage : std::int8_t { Ft32 = -2, Ft16 = -1, Ft8 = 0, Ft4 = 1 };

// The loudness envelope of both oscillators.
enum class Amp : std::uint8_t {
  Piano,      // struck, long natural decay
  EPiano,     // struck, a little softer and shorter
  Harpsi,     // plucked by a quill: no sustain, short release
  Clav,       // short pluck
  Mallet,     // wooden bars: quick decay
  Bell,       // long ringing decay
  Organ,      // instant on, full sustain, instant off
  Pluck,      // guitars, harps, ethnic plucked strings
  Muted,      // damped pluck (mute guitar, pizzicato)
  Bass,       // plucked bass: decays to a low sustain
  SynthBass,  // synth bass: snappy, holds
  Bowed,      // solo bowed string: soft onset, sustained
  Ensemble,   // string section: a little slower onset
  Pad,        // slow swell and long release
  Brass,      // quick swell, sustained
  Wind,       // breath onset, sustained
  Voice,      // choir: slow onset
  Lead,       // synth lead: immediate, sustained
  Hit,        // orchestra hit
  Drum,       // short one-shot
  Boom,       // one-shot with a long tail (timpani, taiko, gunshot)
  Reverse,    // swells up and stops (reverse cymbal)
  Ambient,    // sound effects that fade in and out
};

// The filter (VDF) character of both oscillators.
enum class Tone : std::uint8_t {
  Open,    // filter fully open
  Bright,
  Warm,
  Mellow,
  Dark,
  Pluck,   // opens at the strike and closes as the note decays
  Brassy,  // opens with the swell
  Sweep,   // opens slowly over a held note
  Wah,     // the cutoff modulator sweeps it up and down
  Waves,   // slow, deep cutoff modulation (surf)
  Chop,    // fast square cutoff modulation (rotor blades)
};

// The effect units: FX1 colours the sound, FX2 places it in a room (serial).
enum class Fx : std::uint8_t {
  Hall,
  BigHall,
  Room,
  Plate,
  ChorusHall,
  ChorusRoom,
  EnsembleHall,
  DelayHall,
  RotaryRoom,
  OverdriveHall,
  DistortionHall,
  FlangerHall,
  PhaserHall,
  TremoloHall,
};

// Playing details added to the oscillators.
enum GmExtra : std::uint8_t {
  kPlain = 0,
  kVibrato = 1,    // delayed vibrato
  kMono = 2,       // one note at a time
  kPitchDrop = 4,  // the pitch falls after the strike (synth tom)
  kChirp = 8,      // fast random pitch (birds)
  kTrill = 16,     // fast square pitch (telephone bell)
};

struct GmVoice {
  std::string_view name;    // the program name (10 characters at most)
  std::string_view sound1;  // oscillator 1's ROM multisound, by its name
  Footage octave1;
  std::string_view sound2;  // oscillator 2's ROM multisound; empty for a single-oscillator program
  Footage octave2;
  int interval;  // oscillator 2 against oscillator 1, semitones
  int detune;    // oscillator 2 against oscillator 1, -50..+50
  Amp amp;
  Tone tone;
  Fx fx;
  int extras;  // GmExtra flags
};

// General MIDI programs 2 to 128 (records 1 to 127 of bank G), in order.
std::span<const GmVoice> GmVoices();

}  // namespace tb
