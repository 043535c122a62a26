// Bank G, General MIDI programs 2 to 128: which multisounds each plays and how.
#include <array>

#include "core/gm_voice.h"

namespace tb {

namespace {

using A = Amp;
using T = Tone;
using F = Fx;
// Ft16 has the value -1: one octave below the key. WriteOscillator passes that integer unchanged
// to the oscillator's octave parameter. Only two rows use it: "Bass&Lead" puts its Tech Bass on
// oscillator 2 an octave under the Saw, and "GunShot" drops Syn Snare an octave.
constexpr Footage k16 = Footage::Ft16;
// Ft8 has the value 0: the key's own pitch. Single-oscillator rows also put it in their oscillator
// 2 column, but it never reaches their record. BuildGmVoiceRecord only calls WriteOscillator for
// oscillator 2 when the program is layered, and WriteIdleOscillator never sets an octave.
constexpr Footage k8 = Footage::Ft8;
// Ft4 has the value +1: one octave above the key. Xylophone uses it to play the Marimba multisound
// an octave up, and Whistle, Birds and Telephone raise their single oscillator the same way.
// SynCaliope and Crystal use it on oscillator 2 to stack an upper octave over oscillator 1.
constexpr Footage k4 = Footage::Ft4;
// An empty oscillator 2 name is what makes BuildGmVoiceRecord treat a row as single-oscillator. It
// then writes oscillator mode 0 and gives oscillator 2 multisound 0 with the idle settings.
// Oscillator 1 is written at level 90 and centred, and any cutoff modulation reaches only
// oscillator 1. A named second sound instead puts both oscillators at level 78, panned 6:4 and
// 4:6. Interval and detune are written either way, so every kNone row keeps both at 0.
constexpr std::string_view kNone = "";

// clang-format off
constexpr std::array kVoices = {
//         name          oscillator 1        oscillator 2         ivl det  envelope     filter      effects          extras
  // Pianos
  GmVoice{"BritePiano", "A.Piano",    k8,  kNone,        k8,  0,   0, A::Piano,    T::Open,    F::Hall,           kPlain},
  GmVoice{"HammerPno",  "A.Piano",    k8,  "E.Piano 1",  k8,  0,   4, A::EPiano,   T::Bright,  F::ChorusHall,     kPlain},
  GmVoice{"HonkeyTonk", "A.Piano",    k8,  "A.Piano",    k8,  0,  14, A::Piano,    T::Bright,  F::Room,           kPlain},
  GmVoice{"New Tines",  "E.Piano 1",  k8,  kNone,        k8,  0,   0, A::EPiano,   T::Warm,    F::ChorusHall,     kPlain},
  GmVoice{"Digi Piano", "E.Piano 2",  k8,  "DWGS E.P.1", k8,  0,   6, A::EPiano,   T::Bright,  F::ChorusHall,     kPlain},
  GmVoice{"Harpsicord", "Harpsicord", k8,  kNone,        k8,  0,   0, A::Harpsi,   T::Open,    F::Room,           kPlain},
  GmVoice{"Clav",       "Clav",       k8,  kNone,        k8,  0,   0, A::Clav,     T::Pluck,   F::PhaserHall,     kPlain},
  // Chromatic percussion
  GmVoice{"Celesta",    "BrightBell", k8,  kNone,        k8,  0,   0, A::Bell,     T::Bright,  F::Hall,           kPlain},
  GmVoice{"Glocken",    "Tuned Bell", k8,  kNone,        k8,  0,   0, A::Bell,     T::Open,    F::Hall,           kPlain},
  GmVoice{"Music Box",  "Music Box",  k8,  kNone,        k8,  0,   0, A::Bell,     T::Open,    F::Hall,           kPlain},
  GmVoice{"Vibes",      "Vibe",       k8,  kNone,        k8,  0,   0, A::Bell,     T::Warm,    F::TremoloHall,    kPlain},
  GmVoice{"Marimba",    "Marimba",    k8,  kNone,        k8,  0,   0, A::Mallet,   T::Warm,    F::Room,           kPlain},
  GmVoice{"Xylophone",  "Marimba",    k4,  kNone,        k8,  0,   0, A::Mallet,   T::Bright,  F::Room,           kPlain},
  GmVoice{"Tubular",    "Tubular",    k8,  kNone,        k8,  0,   0, A::Bell,     T::Open,    F::BigHall,        kPlain},
  GmVoice{"Santur",     "Koto",       k8,  "Harpsicord", k8,  0,   8, A::Pluck,    T::Bright,  F::Room,           kPlain},
  // Organs
  GmVoice{"Full Organ", "Organ 1",    k8,  kNone,        k8,  0,   0, A::Organ,    T::Open,    F::RotaryRoom,     kPlain},
  GmVoice{"Perc Organ", "PercOrgan1", k8,  kNone,        k8,  0,   0, A::Organ,    T::Open,    F::RotaryRoom,     kPlain},
  GmVoice{"BX-3 Organ", "Organ 2",    k8,  "PercOrgan2", k8,  0,   3, A::Organ,    T::Bright,  F::RotaryRoom,     kPlain},
  GmVoice{"ChurchPipe", "PipeOrgan1", k8,  kNone,        k8,  0,   0, A::Organ,    T::Open,    F::BigHall,        kPlain},
  GmVoice{"Positive",   "PipeOrgan2LP", k8, kNone,       k8,  0,   0, A::Organ,    T::Warm,    F::Hall,           kPlain},
  GmVoice{"Musette",    "Accordion",  k8,  "Accordion",  k8,  0,  12, A::Wind,     T::Open,    F::Room,           kPlain},
  GmVoice{"Harmonica",  "Harmonica",  k8,  kNone,        k8,  0,   0, A::Wind,     T::Open,    F::Room,           kVibrato},
  GmVoice{"Tango",      "AcordionLP", k8,  kNone,        k8,  0,   0, A::Wind,     T::Warm,    F::Room,           kPlain},
  // Guitars
  GmVoice{"ClassicGtr", "G.Guitar",   k8,  kNone,        k8,  0,   0, A::Pluck,    T::Warm,    F::Room,           kPlain},
  GmVoice{"A.Guitar",   "F.Guitar",   k8,  kNone,        k8,  0,   0, A::Pluck,    T::Bright,  F::ChorusRoom,     kPlain},
  GmVoice{"JazzGuitar", "E.Guitar",   k8,  kNone,        k8,  0,   0, A::Pluck,    T::Mellow,  F::Room,           kPlain},
  GmVoice{"Clean Gtr",  "E.Guitar",   k8,  kNone,        k8,  0,   0, A::Pluck,    T::Bright,  F::ChorusRoom,     kPlain},
  GmVoice{"MuteGuitar", "MuteGuitar", k8,  kNone,        k8,  0,   0, A::Muted,    T::Warm,    F::Room,           kPlain},
  GmVoice{"Over Drive", "E.Guitar",   k8,  kNone,        k8,  0,   0, A::Lead,     T::Bright,  F::OverdriveHall,  kPlain},
  GmVoice{"Wah Guitar", "DistGuitar", k8,  kNone,        k8,  0,   0, A::Lead,     T::Wah,     F::DistortionHall, kPlain},
  GmVoice{"RockMonics", "Gtr Harm 1", k8,  kNone,        k8,  0,   0, A::Bell,     T::Open,    F::DelayHall,      kPlain},
  // Basses
  GmVoice{"Jazz Bass",  "A. Bass 1",  k8,  kNone,        k8,  0,   0, A::Bass,     T::Warm,    F::Room,           kPlain},
  GmVoice{"Deep Bass",  "E. Bass 1",  k8,  kNone,        k8,  0,   0, A::Bass,     T::Mellow,  F::Room,           kPlain},
  GmVoice{"Pick Bass",  "E. Bass 2",  k8,  kNone,        k8,  0,   0, A::Bass,     T::Bright,  F::Room,           kPlain},
  GmVoice{"Fretless",   "Fretless",   k8,  kNone,        k8,  0,   0, A::Bass,     T::Warm,    F::ChorusRoom,     kPlain},
  GmVoice{"SlapBass 1", "Slap Bass1", k8,  kNone,        k8,  0,   0, A::Bass,     T::Bright,  F::Room,           kPlain},
  GmVoice{"SlapBass 2", "Slap Bass2", k8,  kNone,        k8,  0,   0, A::Bass,     T::Bright,  F::Room,           kPlain},
  GmVoice{"SynthBass1", "SynthBass1", k8,  kNone,        k8,  0,   0, A::SynthBass, T::Pluck,  F::Room,           kPlain},
  GmVoice{"SynthBass2", "SynthBass2", k8,  "Tech Bass",  k8,  0,   5, A::SynthBass, T::Pluck,  F::Room,           kPlain},
  // Strings and orchestra
  GmVoice{"Violin",     "Violin",     k8,  kNone,        k8,  0,   0, A::Bowed,    T::Warm,    F::Hall,           kVibrato},
  GmVoice{"Viola",      "Violin",     k8,  "Cello",      k8,  0,   0, A::Bowed,    T::Mellow,  F::Hall,           kVibrato},
  GmVoice{"Cello",      "Cello",      k8,  kNone,        k8,  0,   0, A::Bowed,    T::Warm,    F::Hall,           kVibrato},
  GmVoice{"ContraBass", "Cello",      k8,  "A. Bass 3",  k8,  0,   0, A::Bowed,    T::Dark,    F::Hall,           kVibrato},
  GmVoice{"TremeloStr", "StringEns.", k8,  kNone,        k8,  0,   0, A::Ensemble, T::Warm,    F::TremoloHall,    kPlain},
  GmVoice{"Pizzicato",  "Pizzicato",  k8,  kNone,        k8,  0,   0, A::Muted,    T::Warm,    F::Hall,           kPlain},
  GmVoice{"Harp",       "Harp",       k8,  kNone,        k8,  0,   0, A::Pluck,    T::Open,    F::Hall,           kPlain},
  GmVoice{"Timpani",    "Timpani",    k8,  kNone,        k8,  0,   0, A::Boom,     T::Warm,    F::BigHall,        kPlain},
  // Ensembles
  GmVoice{"Marcato",    "StringEns.", k8,  kNone,        k8,  0,   0, A::Ensemble, T::Bright,  F::Hall,           kPlain},
  GmVoice{"SlowString", "StrEns.LP1", k8,  kNone,        k8,  0,   0, A::Pad,      T::Warm,    F::BigHall,        kPlain},
  GmVoice{"Analog Pad", "AnaString",  k8,  kNone,        k8,  0,   0, A::Ensemble, T::Sweep,   F::EnsembleHall,   kPlain},
  GmVoice{"String Pad", "PWM",        k8,  "StrEns.LP2", k8,  0,   6, A::Pad,      T::Warm,    F::EnsembleHall,   kPlain},
  GmVoice{"Choir",      "Choir",      k8,  kNone,        k8,  0,   0, A::Voice,    T::Warm,    F::Hall,           kPlain},
  GmVoice{"Do Voice",   "Do Vox",     k8,  kNone,        k8,  0,   0, A::Voice,    T::Mellow,  F::Plate,          kPlain},
  GmVoice{"Voices",     "Syn Vox",    k8,  kNone,        k8,  0,   0, A::Voice,    T::Warm,    F::ChorusHall,     kPlain},
  GmVoice{"Orch Hit",   "Orch Hit",   k8,  kNone,        k8,  0,   0, A::Hit,      T::Open,    F::Hall,           kPlain},
  // Brass
  GmVoice{"Trumpet",    "Trumpet",    k8,  kNone,        k8,  0,   0, A::Brass,    T::Bright,  F::Hall,           kVibrato},
  GmVoice{"Trombone 1", "Trombone 1", k8,  kNone,        k8,  0,   0, A::Brass,    T::Warm,    F::Hall,           kVibrato},
  GmVoice{"Tuba",       "Tuba/FrH",   k8,  kNone,        k8,  0,   0, A::Brass,    T::Dark,    F::Hall,           kPlain},
  GmVoice{"Muted Trpt", "Mute TP",    k8,  kNone,        k8,  0,   0, A::Brass,    T::Warm,    F::Hall,           kVibrato},
  GmVoice{"FrenchHorn", "Tuba/FrH",   k8,  kNone,        k8,  0,   0, A::Wind,     T::Mellow,  F::Hall,           kPlain},
  GmVoice{"Brass 1",    "Brass 1",    k8,  kNone,        k8,  0,   0, A::Brass,    T::Brassy,  F::Hall,           kPlain},
  GmVoice{"SynBrass 1", "Saw",        k8,  "Saw",        k8,  0,   8, A::Brass,    T::Brassy,  F::ChorusHall,     kPlain},
  GmVoice{"SynBrass 2", "Brass 2",    k8,  "Pulse 25%",  k8,  0,   6, A::Brass,    T::Brassy,  F::ChorusHall,     kPlain},
  // Reeds
  GmVoice{"SopranoSax", "SopranoSax", k8,  kNone,        k8,  0,   0, A::Wind,     T::Bright,  F::Hall,           kVibrato},
  GmVoice{"Alto Sax",   "Alto Sax",   k8,  kNone,        k8,  0,   0, A::Wind,     T::Warm,    F::Hall,           kVibrato},
  GmVoice{"Tenor Sax",  "Tenor Sax",  k8,  kNone,        k8,  0,   0, A::Wind,     T::Warm,    F::Hall,           kVibrato},
  GmVoice{"Bari Sax",   "Bari.Sax",   k8,  kNone,        k8,  0,   0, A::Wind,     T::Warm,    F::Room,           kPlain},
  GmVoice{"Sweet Oboe", "Oboe",       k8,  kNone,        k8,  0,   0, A::Wind,     T::Warm,    F::Hall,           kVibrato},
  GmVoice{"EnglishHrn", "EnglishHrn", k8,  kNone,        k8,  0,   0, A::Wind,     T::Mellow,  F::Hall,           kVibrato},
  GmVoice{"BasoonOboe", "Bassoon",    k8,  kNone,        k8,  0,   0, A::Wind,     T::Mellow,  F::Hall,           kPlain},
  GmVoice{"Clarinet",   "Clarinet",   k8,  kNone,        k8,  0,   0, A::Wind,     T::Warm,    F::Hall,           kPlain},
  // Pipes
  GmVoice{"Piccolo",    "HardFlute1", k8,  kNone,        k8,  0,   0, A::Wind,     T::Bright,  F::Hall,           kVibrato},
  GmVoice{"Flute",      "HardFlute2", k8,  kNone,        k8,  0,   0, A::Wind,     T::Warm,    F::Hall,           kVibrato},
  GmVoice{"Recorder",   "HardFlute2", k8,  kNone,        k8,  0,   0, A::Wind,     T::Mellow,  F::Room,           kPlain},
  GmVoice{"Pan Flute",  "Pan Flute",  k8,  kNone,        k8,  0,   0, A::Wind,     T::Warm,    F::Hall,           kPlain},
  GmVoice{"Bottle",     "Bottle",     k8,  kNone,        k8,  0,   0, A::Wind,     T::Warm,    F::Hall,           kPlain},
  GmVoice{"Shakuhachi", "Shakuhachi", k8,  kNone,        k8,  0,   0, A::Wind,     T::Warm,    F::Hall,           kVibrato},
  GmVoice{"Whistle",    "Sine",       k4,  kNone,        k8,  0,   0, A::Wind,     T::Open,    F::Hall,           kVibrato},
  GmVoice{"Ocarina",    "Syn Sine 2", k8,  kNone,        k8,  0,   0, A::Wind,     T::Open,    F::Hall,           kVibrato},
  // Synth leads
  GmVoice{"SquareWave", "Square",     k8,  kNone,        k8,  0,   0, A::Lead,     T::Bright,  F::Room,           kPlain},
  GmVoice{"Saw Wave",   "Saw",        k8,  kNone,        k8,  0,   0, A::Lead,     T::Bright,  F::Room,           kPlain},
  GmVoice{"SynCaliope", "HardFlute1", k8,  "Pulse 16%",  k4,  0,   5, A::Lead,     T::Warm,    F::Hall,           kVibrato},
  GmVoice{"Syn Chiff",  "PanFluteLP", k8,  "Pulse 25%",  k8,  0,   4, A::Lead,     T::Pluck,   F::Hall,           kPlain},
  GmVoice{"Charang",    "Dist GtrLP", k8,  "Saw",        k8,  0,   6, A::Lead,     T::Bright,  F::DistortionHall, kPlain},
  GmVoice{"Air Chorus", "Air Vox",    k8,  "Syn Vox LP", k8,  0,   5, A::Voice,    T::Warm,    F::ChorusHall,     kPlain},
  GmVoice{"Rezzo 4ths", "Saw",        k8,  "Saw",        k8,  5,   3, A::Lead,     T::Brassy,  F::Hall,           kPlain},
  GmVoice{"Bass&Lead",  "Saw",        k8,  "Tech Bass",  k16, 0,   0, A::SynthBass, T::Pluck,  F::Room,           kPlain},
  // Synth pads
  GmVoice{"Fantasia",   "Ether Bell", k8,  "Soft Choir", k8,  0,   6, A::Pad,      T::Bright,  F::EnsembleHall,   kPlain},
  GmVoice{"Warm Pad",   "PWM",        k8,  "StrEns.LP3", k8,  0,   7, A::Pad,      T::Warm,    F::ChorusHall,     kPlain},
  GmVoice{"Poly Pad",   "Saw",        k8,  "Pulse 25%",  k8,  0,   9, A::Ensemble, T::Brassy,  F::ChorusHall,     kPlain},
  GmVoice{"Ghost Pad",  "Ghostly",    k8,  kNone,        k8,  0,   0, A::Pad,      T::Warm,    F::BigHall,        kPlain},
  GmVoice{"BowedGlass", "Ether Bell", k8,  "Air Vox",    k8,  0,   4, A::Pad,      T::Sweep,   F::Hall,           kPlain},
  GmVoice{"Metal Pad",  "Metal Bell", k8,  "PWM",        k8,  0,   6, A::Pad,      T::Sweep,   F::FlangerHall,    kPlain},
  GmVoice{"Halo Pad",   "Air Vox",    k8,  "Soft Choir", k8,  0,   5, A::Pad,      T::Warm,    F::EnsembleHall,   kPlain},
  GmVoice{"Sweep",      "Saw",        k8,  "PWM",        k8,  0,   8, A::Pad,      T::Sweep,   F::PhaserHall,     kPlain},
  // Synth effects
  GmVoice{"Ice Rain",   "MagicBell",  k8,  "Lore",       k8,  0,   0, A::Bell,     T::Bright,  F::DelayHall,      kPlain},
  GmVoice{"SoundTrack", "Spectrum",   k8,  "AnaString",  k8,  0,   5, A::Pad,      T::Sweep,   F::BigHall,        kPlain},
  GmVoice{"Crystal",    "BrightBell", k8,  "Ether Bell", k4,  0,   3, A::Bell,     T::Bright,  F::DelayHall,      kPlain},
  GmVoice{"Atmosfear",  "Harp",       k8,  "Air Vox",    k8,  0,   4, A::Bell,     T::Warm,    F::ChorusHall,     kPlain},
  GmVoice{"Brightness", "Spectrum",   k8,  "PWM",        k8,  0,   6, A::Ensemble, T::Bright,  F::ChorusHall,     kPlain},
  GmVoice{"Goblin",     "Ghostly",    k8,  "Syn Vox LP", k8,  0,   9, A::Pad,      T::Sweep,   F::FlangerHall,    kPlain},
  GmVoice{"Echo Drop",  "Pole",       k8,  "Syn Sine 1", k8,  0,   3, A::Bell,     T::Warm,    F::DelayHall,      kPlain},
  GmVoice{"Star Theme", "Lore",       k8,  "AnaString",  k8,  0,   5, A::Pad,      T::Bright,  F::BigHall,        kPlain},
  // Ethnic
  GmVoice{"Sitar",      "Sitar",      k8,  kNone,        k8,  0,   0, A::Pluck,    T::Open,    F::Room,           kPlain},
  GmVoice{"Banjoe",     "Banjo",      k8,  kNone,        k8,  0,   0, A::Pluck,    T::Bright,  F::Room,           kPlain},
  GmVoice{"Shamisen",   "Shamisen",   k8,  kNone,        k8,  0,   0, A::Pluck,    T::Bright,  F::Room,           kPlain},
  GmVoice{"Koto",       "Koto",       k8,  kNone,        k8,  0,   0, A::Pluck,    T::Open,    F::Hall,           kPlain},
  GmVoice{"Kalimba",    "Kalimba",    k8,  kNone,        k8,  0,   0, A::Mallet,   T::Warm,    F::Room,           kPlain},
  GmVoice{"Scotland",   "Oboe",       k8,  "Accordion",  k8,  0,   4, A::Organ,    T::Bright,  F::Room,           kPlain},
  GmVoice{"Fiddle",     "Violin",     k8,  kNone,        k8,  0,   0, A::Bowed,    T::Bright,  F::Room,           kVibrato},
  GmVoice{"Shanai",     "Oboe",       k8,  kNone,        k8,  0,   0, A::Wind,     T::Bright,  F::Room,           kVibrato},
  // Percussive
  GmVoice{"Metal Bell", "Metal Bell", k8,  kNone,        k8,  0,   0, A::Bell,     T::Open,    F::Hall,           kPlain},
  GmVoice{"Agogo",      "Agogo",      k8,  kNone,        k8,  0,   0, A::Drum,     T::Open,    F::Room,           kPlain},
  GmVoice{"SteelDrums", "Pole",       k8,  kNone,        k8,  0,   0, A::Mallet,   T::Warm,    F::Room,           kPlain},
  GmVoice{"Woodblock",  "WoodBlock1", k8,  kNone,        k8,  0,   0, A::Drum,     T::Open,    F::Room,           kPlain},
  GmVoice{"Taiko",      "Taiko",      k8,  kNone,        k8,  0,   0, A::Boom,     T::Open,    F::Hall,           kPlain},
  GmVoice{"A.Tom",      "A. Tom",     k8,  kNone,        k8,  0,   0, A::Boom,     T::Open,    F::Room,           kPlain},
  GmVoice{"Synth Tom",  "Syn Tom",    k8,  kNone,        k8,  0,   0, A::Drum,     T::Open,    F::Room,           kPitchDrop},
  GmVoice{"Rev Cymbal", "CrshCymbal", k8,  kNone,        k8,  0,   0, A::Reverse,  T::Open,    F::Hall,           kPlain},
  // Sound effects
  GmVoice{"Fret Noise", "Gt Scratch", k8,  kNone,        k8,  0,   0, A::Drum,     T::Open,    F::Room,           kPlain},
  GmVoice{"Flute Taps", "Tap 1",      k8,  "Air Vox",    k8,  0,   0, A::Wind,     T::Dark,    F::Room,           kPlain},
  GmVoice{"Seashore",   "Stadium LP", k8,  kNone,        k8,  0,   0, A::Ambient,  T::Waves,   F::BigHall,        kPlain},
  GmVoice{"Birds",      "Syn Sine 1", k4,  kNone,        k8,  0,   0, A::Wind,     T::Open,    F::Hall,           kChirp},
  GmVoice{"Telephone",  "Square",     k4,  kNone,        k8,  0,   0, A::Organ,    T::Bright,  F::Room,           kTrill},
  GmVoice{"Helicopter", "Industry 1", k8,  kNone,        k8,  0,   0, A::Ambient,  T::Chop,    F::Hall,           kPlain},
  GmVoice{"Stadium!!!", "Stadium",    k8,  kNone,        k8,  0,   0, A::Ambient,  T::Open,    F::Hall,           kPlain},
  GmVoice{"GunShot",    "Syn Snare",  k16, kNone,        k8,  0,   0, A::Boom,     T::Open,    F::BigHall,        kPlain},
};
// clang-format on

static_assert(kVoices.size() == 127, "General MIDI programs 2 to 128");

}  // namespace

// The span views the constexpr table directly, so it stays valid for the whole run and is never
// copied. The static_assert holds it at 127 entries. Entry i is General MIDI program i + 2 and
// record i + 1 of bank G. For example, index 0, "BritePiano", is program 2 in record 1, and index
// 126, "GunShot", is program 128 in record 127. Reordering rows therefore moves voices to other
// program numbers. BuildGmVoiceRecord looks up each sound name in the ROM multisound list, and a
// misspelt name yields no record for that row.
std::span<const GmVoice> GmVoices() { return kVoices; }

}  // namespace tb
