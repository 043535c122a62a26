#include "core/gm_record_builder.h"

#include <array>

#include "core/value_tables.h"
#include "editors/effects/effect_block.h"
#include "editors/effects/effect_types.h"
#include "editors/program/program_layout.h"

namespace tb {

namespace {

// Parameter-change numbers of the common block.
namespace par {
constexpr int kOscMode = 0;
constexpr int kAssign = 1;
constexpr int kPegStartLevel = 3;
constexpr int kPegAttackTime = 4;
constexpr int kPegAttackLevel = 5;
constexpr int kCutMgWave = 11;
constexpr int kCutMgFrequency = 12;
constexpr int kCutMgIntensity = 13;
constexpr int kCutMgOscSelect = 15;
constexpr int kJoystickBendRange = 22;
constexpr int kInterval = 86;
constexpr int kDetune = 87;
}  // namespace par

// Parameter-change numbers of oscillator 1 (oscillator 2: + 65).
namespace osc {
constexpr int kOctave = 26;
constexpr int kPitchEgIntensity = 27;
constexpr int kPan = 28;
constexpr int kCutoff = 29;
constexpr int kVdfEgIntensity = 30;
constexpr int kVdfEg = 33;  // attack time, attack level, decay, break point, slope, sustain, release time, level
constexpr int kVdfEgIntensityVelocity = 41;
constexpr int kVdfTrackKey = 47;
constexpr int kVdfTrackMode = 48;
constexpr int kCutoffKbdTrack = 49;
constexpr int kLevel = 25;
constexpr int kVdaEg = 55;  // attack time, attack level, decay, break point, slope, sustain, release
constexpr int kVdaVelocity = 62;
constexpr int kVdaTrackKey = 68;
constexpr int kVdaEgTimeKbdTrack = 71;
constexpr int kVdaEgTimeKbdDecay = 73;  // switch-and-polarity segments Decay and Slope
constexpr int kVdaEgTimeKbdSlope = 74;
constexpr int kPmgWave = 76;
constexpr int kPmgFrequency = 77;
constexpr int kPmgIntensity = 78;
constexpr int kPmgDelay = 79;
constexpr int kPmgFadeIn = 80;
constexpr int kPmgKeySync = 81;
constexpr int kPmgByAftertouch = 84;
constexpr int kPmgByJoystick = 85;
}  // namespace osc

constexpr int kMiddleC = 60;
constexpr int kPanCentre = 5;  // "CNT"
constexpr int kPanLeftish = 4;  // "6:4"
constexpr int kPanRightish = 6;  // "4:6"
constexpr int kTrackAll = 3;   // keyboard track mode "ALL"
constexpr int kMgOsc1 = 1;
constexpr int kMgBoth = 3;
constexpr int kWaveTriangle = 0;
constexpr int kWaveSquare = 3;
constexpr int kWaveRandom = 4;
constexpr int kSegmentPlus = 1;

struct AmpShape {
  std::array<int, 7> eg;  // attack time, attack level, decay, break point, slope, sustain, release
  int velocity;
};

// Indexed by Amp.
constexpr AmpShape kAmpShapes[] = {
    {{0, 85, 56, 99, 88, 0, 40}, 50},   // Piano
    {{0, 90, 50, 85, 80, 0, 42}, 45},   // EPiano
    {{0, 95, 40, 80, 72, 0, 22}, 15},   // Harpsi
    {{0, 95, 35, 70, 62, 0, 15}, 40},   // Clav
    {{0, 99, 30, 45, 50, 0, 30}, 45},   // Mallet
    {{0, 95, 48, 80, 82, 0, 62}, 35},   // Bell
    {{0, 99, 0, 99, 0, 99, 6}, 0},      // Organ
    {{0, 95, 45, 80, 80, 0, 35}, 40},   // Pluck
    {{0, 95, 22, 40, 35, 0, 14}, 40},   // Muted
    {{0, 95, 45, 85, 75, 30, 14}, 35},  // Bass
    {{0, 99, 38, 80, 50, 55, 12}, 30},  // SynthBass
    {{14, 95, 35, 92, 0, 88, 35}, 20},  // Bowed
    {{24, 95, 40, 92, 0, 90, 45}, 15},  // Ensemble
    {{58, 99, 50, 92, 0, 90, 64}, 10},  // Pad
    {{9, 99, 32, 86, 0, 84, 24}, 30},   // Brass
    {{7, 95, 28, 90, 0, 88, 20}, 25},   // Wind
    {{32, 95, 40, 92, 0, 90, 48}, 15},  // Voice
    {{0, 99, 30, 90, 0, 88, 15}, 20},   // Lead
    {{0, 99, 42, 60, 62, 0, 42}, 35},   // Hit
    {{0, 99, 30, 40, 48, 0, 30}, 40},   // Drum
    {{0, 99, 55, 75, 78, 0, 55}, 40},   // Boom
    {{78, 99, 8, 0, 0, 0, 4}, 10},      // Reverse
    {{40, 99, 60, 85, 70, 80, 60}, 0},  // Ambient
};
static_assert(std::size(kAmpShapes) == static_cast<std::size_t>(Amp::Ambient) + 1);

struct ToneShape {
  int cutoff;
  int egIntensity;
  int egVelocity;
  std::array<int, 8> eg;  // attack time, attack level, decay, break point, slope, sustain, release, level
  int kbdTrack;
  int mgWave;  // the cutoff modulator, when mgIntensity is not 0
  int mgFrequency;
  int mgIntensity;
};

constexpr std::array<int, 8> kFlatEg = {0, 0, 0, 0, 0, 0, 0, 0};
constexpr std::array<int, 8> kWarmEg = {0, 90, 50, 70, 60, 45, 45, 0};

// Indexed by Tone.
constexpr ToneShape kToneShapes[] = {
    {99, 0, 0, kFlatEg, 0, 0, 0, 0},                                   // Open
    {75, 30, 15, {0, 99, 45, 70, 60, 40, 40, 0}, 20, 0, 0, 0},         // Bright
    {55, 35, 10, kWarmEg, 25, 0, 0, 0},                                // Warm
    {38, 35, 10, {3, 85, 55, 75, 60, 55, 45, 0}, 30, 0, 0, 0},         // Mellow
    {25, 30, 10, {5, 80, 60, 70, 60, 55, 45, 0}, 35, 0, 0, 0},         // Dark
    {30, 60, 25, {0, 99, 40, 45, 55, 5, 35, 0}, 30, 0, 0, 0},          // Pluck
    {30, 60, 20, {14, 99, 35, 65, 50, 55, 30, 0}, 25, 0, 0, 0},        // Brassy
    {20, 55, 0, {70, 99, 70, 80, 80, 70, 60, 0}, 20, 0, 0, 0},         // Sweep
    {40, 20, 0, kWarmEg, 20, kWaveTriangle, 38, 45},                   // Wah
    {35, 20, 0, kWarmEg, 0, kWaveTriangle, 6, 60},                     // Waves
    {50, 0, 0, kFlatEg, 0, kWaveSquare, 72, 70},                       // Chop
};
static_assert(std::size(kToneShapes) == static_cast<std::size_t>(Tone::Chop) + 1);

// FX1 colours the sound and feeds FX2, the room.
struct FxChoice {
  int type1;
  int balance1;
  int type2;
  int balance2;
};

// Indexed by Fx. Type numbers as the effect type list counts them.
constexpr FxChoice kFxChoices[] = {
    {0, 0, 1, 25},      // Hall: Hall
    {0, 0, 3, 32},      // BigHall: Concert Hall
    {0, 0, 4, 20},      // Room: Room
    {0, 0, 7, 25},      // Plate: Wet Plate
    {19, 50, 1, 25},    // ChorusHall: Chorus 1, Hall
    {20, 45, 4, 20},    // ChorusRoom: Chorus 2, Room
    {24, 55, 1, 28},    // EnsembleHall: Symphonic Ens, Hall
    {13, 25, 1, 25},    // DelayHall: Stereo Delay, Hall
    {34, 100, 4, 18},   // RotaryRoom: Rotary Spkr, Room
    {31, 100, 1, 22},   // OverdriveHall: Over Drive, Hall
    {30, 100, 1, 22},   // DistortionHall: Distortion, Hall
    {25, 45, 1, 28},    // FlangerHall: Flanger 1, Hall
    {32, 50, 1, 22},    // PhaserHall: Phaser 1, Hall
    {36, 100, 1, 25},   // TremoloHall: Tremolo, Hall
};
static_assert(std::size(kFxChoices) == static_cast<std::size_t>(Fx::TremoloHall) + 1);

// Both mixes at their ends ("LEFT" and "RIGHT"), as the module's own programs have them.
constexpr Byte kMix3Left = 101;
constexpr Byte kMix4Right = 1;

// The byte with one field of the program map set to value.
Byte WithField(const ParamField& f, Byte old, int value) {
  const auto v = static_cast<unsigned>(value);
  switch (f.field) {
    case Field::Signed:
    case Field::Octave: return StoredByteOf(value);
    case Field::Assign: return static_cast<Byte>((old & ~1u) | (v & 1u));
    case Field::Hold: return static_cast<Byte>((old & 1u) | ((v & 1u) << 1));
    case Field::Wave: return static_cast<Byte>((old & ~7u) | (v & 7u));
    case Field::MgOsc: return static_cast<Byte>((old & ~0x60u) | ((v & 3u) << 5));
    case Field::KeySync: return static_cast<Byte>((old & 0x7Fu) | ((v & 1u) << 7));
    case Field::KbdTrackVdf: return static_cast<Byte>((old & ~3u) | (v & 3u));
    case Field::KbdTrackVda: return static_cast<Byte>((old & ~0x30u) | ((v & 3u) << 4));
    case Field::SwPolA:
    case Field::SwPolD:
    case Field::SwPolS:
    case Field::SwPolR: {
      const int n = static_cast<int>(f.field) - static_cast<int>(Field::SwPolA);
      unsigned b = old & ~((1u << n) | (1u << (n + 4)));
      if (value >= 1) b |= 1u << n;
      if (value >= 2) b |= 1u << (n + 4);
      return static_cast<Byte>(b);
    }
    default: return static_cast<Byte>(value);
  }
}

class RecordWriter {
 public:
  explicit RecordWriter(std::string_view name) : m_record(kProgramRecordSize, 0) { SetRecordName(m_record, name); }

  void Set(int parameter, int value) {
    const ParamField* f = FieldOfParameter(parameter);
    if (f == nullptr) return;
    Byte& b = m_record[static_cast<std::size_t>(f->offset)];
    b = WithField(*f, b, value);
  }
  void SetOsc(int o, int parameter, int value) { Set(parameter + o * kOsc2ParameterShift, value); }
  void SetMultisound(int o, int number) {
    m_record[static_cast<std::size_t>(kOffsetMultisound[static_cast<std::size_t>(o)])] = static_cast<Byte>(number);
    m_record[static_cast<std::size_t>(kOffsetBank[static_cast<std::size_t>(o)])] = 0;  // ROM
  }
  void SetEffects(const Bytes& block) {
    std::copy(block.begin(), block.end(), m_record.begin() + static_cast<std::ptrdiff_t>(kProgramEffectOffset));
  }
  Bytes Take() { return std::move(m_record); }

 private:
  Bytes m_record;
};

// A sounding oscillator: its multisound at its footage, shaped by the voice's envelope and filter.
void WriteOscillator(RecordWriter& w, int o, const GmVoice& v, bool layered) {
  const AmpShape& amp = kAmpShapes[static_cast<std::size_t>(v.amp)];
  const ToneShape& tone = kToneShapes[static_cast<std::size_t>(v.tone)];
  w.SetOsc(o, osc::kOctave, static_cast<int>(o == 0 ? v.octave1 : v.octave2));
  w.SetOsc(o, osc::kLevel, layered ? 78 : 90);
  w.SetOsc(o, osc::kPan, layered ? (o == 0 ? kPanLeftish : kPanRightish) : kPanCentre);

  w.SetOsc(o, osc::kCutoff, tone.cutoff);
  w.SetOsc(o, osc::kVdfEgIntensity, tone.egIntensity);
  w.SetOsc(o, osc::kVdfEgIntensityVelocity, tone.egVelocity);
  for (std::size_t i = 0; i < tone.eg.size(); ++i) w.SetOsc(o, osc::kVdfEg + static_cast<int>(i), tone.eg[i]);
  w.SetOsc(o, osc::kVdfTrackKey, kMiddleC);
  w.SetOsc(o, osc::kVdfTrackMode, kTrackAll);
  w.SetOsc(o, osc::kCutoffKbdTrack, tone.kbdTrack);

  for (std::size_t i = 0; i < amp.eg.size(); ++i) w.SetOsc(o, osc::kVdaEg + static_cast<int>(i), amp.eg[i]);
  w.SetOsc(o, osc::kVdaVelocity, amp.velocity);
  w.SetOsc(o, osc::kVdaTrackKey, kMiddleC);
  if (amp.eg[5] < 50) {  // a decaying sound dies away sooner up the keyboard
    w.SetOsc(o, osc::kVdaEgTimeKbdTrack, 20);
    w.SetOsc(o, osc::kVdaEgTimeKbdDecay, kSegmentPlus);
    w.SetOsc(o, osc::kVdaEgTimeKbdSlope, kSegmentPlus);
  }

  // Pitch modulator: the joystick adds vibrato to every program; some play with their own.
  w.SetOsc(o, osc::kPmgWave, kWaveTriangle);
  w.SetOsc(o, osc::kPmgFrequency, 33);
  w.SetOsc(o, osc::kPmgByJoystick, 30);
  if (v.extras & kVibrato) {
    w.SetOsc(o, osc::kPmgDelay, 40);
    w.SetOsc(o, osc::kPmgFadeIn, 35);
    w.SetOsc(o, osc::kPmgIntensity, 4);
    w.SetOsc(o, osc::kPmgByAftertouch, 15);
  }
  if (v.extras & kChirp) {
    w.SetOsc(o, osc::kPmgWave, kWaveRandom);
    w.SetOsc(o, osc::kPmgFrequency, 85);
    w.SetOsc(o, osc::kPmgIntensity, 35);
    w.SetOsc(o, osc::kPmgKeySync, 1);
  }
  if (v.extras & kTrill) {
    w.SetOsc(o, osc::kPmgWave, kWaveSquare);
    w.SetOsc(o, osc::kPmgFrequency, 72);
    w.SetOsc(o, osc::kPmgIntensity, 10);
  }
  if (v.extras & kPitchDrop) w.SetOsc(o, osc::kPitchEgIntensity, 60);
}

// Oscillator 2 of a single-oscillator program: silent settings, as the module's own programs have.
void WriteIdleOscillator(RecordWriter& w) {
  constexpr int o = 1;
  w.SetOsc(o, osc::kCutoff, 99);
  w.SetOsc(o, osc::kVdfTrackKey, kMiddleC);
  w.SetOsc(o, osc::kLevel, 50);
  w.SetOsc(o, osc::kVdaTrackKey, kMiddleC);
  w.SetOsc(o, osc::kVdaEg + 1, 99);  // attack level
  w.SetOsc(o, osc::kVdaEg + 3, 99);  // break point
  w.SetOsc(o, osc::kVdaEg + 5, 99);  // sustain
  w.SetOsc(o, osc::kPan, kPanCentre);
  w.SetOsc(o, osc::kPmgFrequency, 50);
}

void PutUnit(Bytes& block, int unit, int type, int balance) {
  const auto u = static_cast<std::size_t>(unit);
  block[fxb::kType[u]] = static_cast<Byte>(type);
  // Single types keep their balance in both balance bytes.
  block[fxb::kMainBalance[u]] = static_cast<Byte>(balance);
  block[fxb::kSecondBalance[u]] = static_cast<Byte>(balance);
  const EffectType* t = FindEffectType(type);
  if (t == nullptr) return;
  for (std::size_t k = 0; k < t->defaults.size(); ++k) block[fxb::kParams[u] + k] = t->defaults[k];
  if (type != 0) block[fxb::kFlags] = static_cast<Byte>(block[fxb::kFlags] | fxb::kOnBits[u]);
}

Bytes EffectBlockOf(Fx fx) {
  const FxChoice& c = kFxChoices[static_cast<std::size_t>(fx)];
  Bytes block(kEffectBlockSize, 0);  // placement "SERIAL", no dynamic modulation
  PutUnit(block, 0, c.type1, c.balance1);
  PutUnit(block, 1, c.type2, c.balance2);
  block[fxb::kMix[0]] = kMix3Left;
  block[fxb::kMix[1]] = kMix4Right;
  return block;
}

}  // namespace

std::optional<int> RomMultisoundNumber(std::string_view name) {
  constexpr std::size_t kNameStart = 6;  // " 000  A.Piano"
  const TextTable& names = RomMultisoundNames();
  for (std::size_t n = 0; n < names.size(); ++n)
    if (std::string_view(names[n]).substr(kNameStart) == name) return static_cast<int>(n);
  return std::nullopt;
}

std::optional<Bytes> BuildGmVoiceRecord(const GmVoice& v) {
  const bool layered = !v.sound2.empty();
  const std::optional<int> sound1 = RomMultisoundNumber(v.sound1);
  const std::optional<int> sound2 = layered ? RomMultisoundNumber(v.sound2) : std::optional<int>(0);
  if (!sound1 || !sound2) return std::nullopt;

  RecordWriter w(v.name);
  w.Set(par::kOscMode, layered ? kOscModeDouble : 0);
  w.Set(par::kAssign, (v.extras & kMono) ? 1 : 0);
  w.SetMultisound(0, *sound1);
  w.SetMultisound(1, *sound2);
  w.Set(par::kInterval, v.interval);
  w.Set(par::kDetune, v.detune);
  w.Set(par::kJoystickBendRange, 2);
  if (v.extras & kPitchDrop) {  // starts high and falls to the key's pitch
    w.Set(par::kPegStartLevel, 60);
    w.Set(par::kPegAttackTime, 40);
    w.Set(par::kPegAttackLevel, 0);
  }
  const ToneShape& tone = kToneShapes[static_cast<std::size_t>(v.tone)];
  w.Set(par::kCutMgWave, tone.mgWave);
  w.Set(par::kCutMgFrequency, tone.mgIntensity ? tone.mgFrequency : 30);
  w.Set(par::kCutMgIntensity, tone.mgIntensity);
  w.Set(par::kCutMgOscSelect, tone.mgIntensity == 0 ? 0 : (layered ? kMgBoth : kMgOsc1));

  WriteOscillator(w, 0, v, layered);
  if (layered)
    WriteOscillator(w, 1, v, layered);
  else
    WriteIdleOscillator(w);
  w.SetEffects(EffectBlockOf(v.fx));
  return w.Take();
}

}  // namespace tb
