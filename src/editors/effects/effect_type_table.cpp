// The rows, defaults and modulation targets of every effect type.
#include <array>

#include "editors/effects/effect_types.h"

namespace tb {

namespace {

using S = EffectShow;
using St = EffectStore;
using T = EffectModTarget;
// Every row using kBal has a Balance show and a MainBalance, SecondBalance or DelayBalance store;
// no row with a byte uses those stores.
constexpr std::int8_t kBal = -1;  // balance rows keep no parameter byte

// Row 7 with index 7 is shared as the closing row by most types. Balance 0 shows "DRY", 100 "WET"
// and 25 "75/25".
constexpr EffectRow kBalance7{7, " FX Balance", 0, 100, S::Balance, St::MainBalance, kBal, 7};
// The two EQ pairs keep row numbers 5 and 6 and indices 4 and 5 but swap bytes 6 and 7. kPlate and
// kEnhancer use the Low-6/High-7 pair; kHall, kRoom, the delays, choruses and kAutoPan/kTremolo
// use the Low-7/High-6 pair. Values are -12..12 shown in dB.
constexpr EffectRow kEqLow7{5, " Equal Low (db)", -12, 12, S::Db, St::Signed, 7, 4};
constexpr EffectRow kEqHigh6{6, " Equal High (db)", -12, 12, S::Db, St::Signed, 6, 5};
constexpr EffectRow kEqLow6{5, " Equal Low (db)", -12, 12, S::Db, St::Signed, 6, 4};
constexpr EffectRow kEqHigh7{6, " Equal High (db)", -12, 12, S::Db, St::Signed, 7, 5};

// Reverb time is shown in seconds: 0 gives tenths 2 and "0.2", 97 gives 99 and "9.9". This is the
// highest value EffectValueText accepts for that form. Types 1 to 3 share these rows.
constexpr EffectRow kHall[] = {
    {0, " Reverb Time (s)", 0, 97, S::Seconds, St::Byte, 0, 0},
    {1, " Pre Delay (ms)", 0, 200, S::Ms, St::Byte, 3, 1},
    {2, " E.R. Level", 0, 99, S::Plain, St::Byte, 4, 2},
    {3, " High Dump", 0, 99, S::Percent, St::Byte, 2, 3},
    kEqLow7, kEqHigh6, kBalance7};

// Identical to kHall except the reverb time stops at 47, so the longest shown time is "4.9".
constexpr EffectRow kRoom[] = {
    {0, " Reverb Time (s)", 0, 47, S::Seconds, St::Byte, 0, 0},
    {1, " Pre Delay (ms)", 0, 200, S::Ms, St::Byte, 3, 1},
    {2, " E.R. Level", 0, 99, S::Plain, St::Byte, 4, 2},
    {3, " High Dump", 0, 99, S::Percent, St::Byte, 2, 3},
    kEqLow7, kEqHigh6, kBalance7};

// Unlike kHall and kRoom, the reverb time here is a plain number, pre delay is kept as a Word, and
// E.R. level runs 1..10.
constexpr EffectRow kPlate[] = {
    {0, " Reverb Time (s)", 0, 99, S::Plain, St::Byte, 3, 0},
    {1, " Pre Delay (ms)", 0, 200, S::Ms, St::Word, 0, 1},
    {2, " E.R. Level", 1, 10, S::Plain, St::Byte, 2, 2},
    {3, " High Dump", 0, 99, S::Percent, St::Byte, 4, 3},
    kEqLow6, kEqHigh7, kBalance7};

// Row numbers are not positions: these rows are 0, 2, 5, 6 and 7, so FindEffectRow for row 1 gives
// nullptr. The EQ rows here carry indices 2 and 3 rather than the 4 and 5 of the shared EQ
// constants. E.R. time 0..70 shows as 100..800 ms.
constexpr EffectRow kEarly[] = {
    {0, " E.R Time (ms)", 0, 70, S::EarlyReflection, St::Byte, 0, 0},
    {2, " Pre Delay (ms)", 0, 200, S::Plain, St::Byte, 1, 1},
    {5, " Equal Low (db)", -12, 12, S::Db, St::Signed, 7, 2},
    {6, " Equal High (db)", -12, 12, S::Db, St::Signed, 6, 3},
    kBalance7};

// Both delay times run 0..500 ms and are kept as Words; feedback is signed, -99..99. Stereo Delay
// and Cross Delay share these rows.
constexpr EffectRow kStereoDelay[] = {
    {0, " Time Left (ms)", 0, 500, S::Ms, St::Word, 0, 0},
    {1, " Time Right (ms)", 0, 500, S::Ms, St::Word, 4, 1},
    {2, " Feedback (%)", -99, 99, S::Percent, St::Signed, 2, 2},
    {3, " High Dump (%)", 0, 99, S::Percent, St::Byte, 3, 3},
    kEqLow7, kEqHigh6, kBalance7};

// Left and right delays get separate time, feedback and high dump rows. There are two balance
// rows: row 3, kept in the second-balance store, and the shared main balance in row 7.
constexpr EffectRow kDualDelay[] = {
    {0, " Time Left (ms)", 0, 500, S::Ms, St::Word, 0, 0},
    {1, " Feedback L (%)", -99, 99, S::Percent, St::Signed, 2, 1},
    {2, " High Dump L", 0, 99, S::Percent, St::Byte, 3, 2},
    {3, " Dry/FX Balance", 0, 100, S::Balance, St::SecondBalance, kBal, 7},
    {4, " Time Right (ms)", 0, 500, S::Ms, St::Word, 4, 3},
    {5, " Feedback R (%)", -99, 99, S::Percent, St::Signed, 6, 4},
    {6, " High Dump R", 0, 99, S::Percent, St::Byte, 7, 5},
    kBalance7};

// Rows 0, 2, 3, 5, 6 and 7 only. The two delay times are Words at bytes 0 and 2. Shared by the
// three Multi-Tap types.
constexpr EffectRow kMultiTap[] = {
    {0, " Delay Time 1", 0, 500, S::Ms, St::Word, 0, 0},
    {2, " Delay Time 2", 0, 500, S::Ms, St::Word, 2, 1},
    {3, " Feedback (%)", -99, 99, S::Percent, St::Signed, 4, 2},
    {5, " Equal Low (db)", -12, 12, S::Db, St::Signed, 6, 3},
    {6, " Equal High (db)", -12, 12, S::Db, St::Signed, 7, 4},
    kBalance7};

// Mod speed 0..216 is shown through the ModFrequencyNames table, and a value with no entry there
// shows no text. The wave form is 0 SIN or 1 TRI, kept with the Plus2 store.
constexpr EffectRow kChorus1[] = {
    {0, " Time (ms)", 0, 200, S::Ms, St::Byte, 4, 0},
    {1, " Mod Speed (Hz)", 0, 216, S::Speed, St::Byte, 1, 1},
    {2, " Mod Depth", 0, 99, S::Plain, St::Byte, 0, 2},
    {3, " Wave Form", 0, 1, S::TriSin, St::Plus2, 2, 3},
    kEqLow7, kEqHigh6, kBalance7};

// Identical to kChorus1 except the wave form uses the Byte store.
constexpr EffectRow kChorus2[] = {
    {0, " Time (ms)", 0, 200, S::Ms, St::Byte, 4, 0},
    {1, " Mod Speed (Hz)", 0, 216, S::Speed, St::Byte, 1, 1},
    {2, " Mod Depth", 0, 99, S::Plain, St::Byte, 0, 2},
    {3, " Wave Form", 0, 1, S::TriSin, St::Byte, 2, 3},
    kEqLow7, kEqHigh6, kBalance7};

// LFO shape -21..20 becomes ModWaveNames positions 0..41 through kShapeOffset. Shared by Quad
// Chorus and Xover Chorus, both with the ModulSpeed modulation target.
constexpr EffectRow kQuadChorus[] = {
    {0, " Delay Time L", 0, 250, S::Ms, St::Byte, 0, 0},
    {1, " Delay Time R", 0, 250, S::Ms, St::Byte, 1, 1},
    {2, " Mod Speed", 0, 99, S::Plain, St::Byte, 2, 2},
    {3, " Mod Depth", 0, 99, S::Plain, St::Byte, 3, 3},
    {4, " LFO Shape", -21, 20, S::Shape, St::Signed, 4, 4},
    {5, " Equal Low (db)", -12, 12, S::Db, St::Signed, 6, 5},
    {6, " Equal High (db)", -12, 12, S::Db, St::Signed, 7, 6},
    kBalance7};

// Rows 0, 1, 3, 4, 5 and 7. Both delay times are Words at bytes 0 and 2, and mod speed starts at
// 1.
constexpr EffectRow kHarmonicChorus[] = {
    {0, " Delay Time L", 0, 500, S::Ms, St::Word, 0, 0},
    {1, " Delay Time R", 0, 500, S::Ms, St::Word, 2, 1},
    {3, " Mod Speed", 1, 99, S::Plain, St::Byte, 4, 2},
    {4, " Mod Depth", 0, 99, S::Plain, St::Byte, 5, 3},
    {5, " Filter Sp Pnt", 0, 18, S::Plain, St::Byte, 6, 4},
    kBalance7};

// The shortest table here: mod depth, the Low-7/High-6 EQ bytes under row numbers 5 and 6 but
// indices 1 and 2, and the balance.
constexpr EffectRow kSymphonic[] = {
    {0, " Mod Depth", 0, 99, S::Plain, St::Byte, 0, 0},
    {5, " Equal Low (db)", -12, 12, S::Db, St::Signed, 7, 1},
    {6, " Equal High (db)", -12, 12, S::Db, St::Signed, 6, 2},
    kBalance7};

// Shared by Flanger 1, Flanger 2 and Xover Flanger. Resonance is signed, -99..99. Row 3 is absent.
constexpr EffectRow kFlanger[] = {
    {0, " Delay Time", 0, 200, S::Ms, St::Byte, 0, 0},
    {1, " Mod Depth", 0, 99, S::Plain, St::Byte, 1, 1},
    {2, " Mod Speed", 1, 99, S::Plain, St::Byte, 2, 2},
    {4, " Resonance", -99, 99, S::Plain, St::Signed, 3, 3},
    {5, " Equal Low (db)", -12, 12, S::Db, St::Signed, 6, 4},
    {6, " Equal High (db)", -12, 12, S::Db, St::Signed, 7, 5},
    kBalance7};

// Blend is signed, -99..99. Rows 1, 3 and 4 are absent.
constexpr EffectRow kExciter[] = {
    {0, " Blend", -99, 99, S::Plain, St::Signed, 0, 0},
    {2, " Emphatic Point", 1, 10, S::Plain, St::Byte, 1, 1},
    {5, " Equal Low (db)", -12, 12, S::Db, St::Signed, 7, 2},
    {6, " Equal High (db)", -12, 12, S::Db, St::Signed, 6, 3},
    kBalance7};

// Uses the Low-6/High-7 EQ pair, like kPlate.
constexpr EffectRow kEnhancer[] = {
    {0, " Harmonic Dens", 1, 99, S::Plain, St::Byte, 0, 0},
    {1, " Hot Spot", 1, 20, S::Plain, St::Byte, 1, 1},
    {2, " Stereo Width", 0, 99, S::Plain, St::Byte, 2, 2},
    {3, " Delay", 1, 99, S::Plain, St::Byte, 3, 3},
    kEqLow6, kEqHigh7, kBalance7};

// EQ sits in rows 3 and 4 with their own bytes 6 and 7 instead of the shared constants, and output
// level is row 5 at byte 3. Distortion and Over Drive share these rows and take HotSpot as their
// modulation target.
constexpr EffectRow kDistortion[] = {
    {0, " Drive (Edge)", 1, 111, S::Plain, St::Byte, 0, 0},
    {1, " Hot Spot", 0, 99, S::Plain, St::Byte, 1, 1},
    {2, " Resonance", 0, 99, S::Plain, St::Byte, 2, 2},
    {3, " Equal Low (db)", -12, 12, S::Db, St::Signed, 6, 3},
    {4, " Equal High (db)", -12, 12, S::Db, St::Signed, 7, 4},
    {5, " Output Level", 0, 99, S::Plain, St::Byte, 3, 5},
    kBalance7};

// The wave form is row 4 here and kept with the Plus2 store.
constexpr EffectRow kPhaser1[] = {
    {0, " Manual", 0, 99, S::Plain, St::Byte, 4, 0},
    {1, " Mod Speed (Hz)", 0, 216, S::Speed, St::Byte, 1, 1},
    {2, " Mod Depth", 0, 99, S::Plain, St::Byte, 0, 2},
    {3, " Feedback (%)", -99, 99, S::Percent, St::Signed, 3, 3},
    {4, " Wave Form", 0, 1, S::TriSin, St::Plus2, 2, 4},
    kBalance7};

// Identical to kPhaser1 except the wave form uses the Byte store.
constexpr EffectRow kPhaser2[] = {
    {0, " Manual", 0, 99, S::Plain, St::Byte, 4, 0},
    {1, " Mod Speed (Hz)", 0, 216, S::Speed, St::Byte, 1, 1},
    {2, " Mod Depth", 0, 99, S::Plain, St::Byte, 0, 2},
    {3, " Feedback (%)", -99, 99, S::Percent, St::Signed, 3, 3},
    {4, " Wave Form", 0, 1, S::TriSin, St::Byte, 2, 4},
    kBalance7};

// No EQ rows, and its type has no modulation target, so ModulationCaption gives the plain caption.
constexpr EffectRow kRotary[] = {
    {0, " Vibrato Depth", 0, 15, S::Plain, St::Byte, 0, 0},
    {2, " Acceleration", 1, 15, S::Plain, St::Byte, 1, 1},
    {4, " Speed Slow", 1, 99, S::Plain, St::Byte, 2, 2},
    {6, " Speed Fast", 1, 99, S::Plain, St::Byte, 3, 3},
    kBalance7};

// The wave form (Plus2 store) is row 0 here rather than row 3 as in the choruses.
constexpr EffectRow kAutoPan[] = {
    {0, " Wave Form", 0, 1, S::TriSin, St::Plus2, 2, 0},
    {1, " Shape", -99, 99, S::Plain, St::Signed, 3, 1},
    {2, " Mod Speed (Hz)", 0, 216, S::Speed, St::Byte, 1, 2},
    {3, " Mod Depth", 0, 99, S::Plain, St::Byte, 0, 3},
    kEqLow7, kEqHigh6, kBalance7};

// Same rows as kAutoPan except the wave form uses the Byte store, and it is the only row in the
// table with the trailing flag set.
constexpr EffectRow kTremolo[] = {
    {0, " Wave Form", 0, 1, S::TriSin, St::Byte, 2, 0, true},
    {1, " Shape", -99, 99, S::Plain, St::Signed, 3, 1},
    {2, " Mod Speed (Hz)", 0, 216, S::Speed, St::Byte, 1, 2},
    {3, " Mod Depth", 0, 99, S::Plain, St::Byte, 0, 3},
    kEqLow7, kEqHigh6, kBalance7};

// Every row from 0 to 7 is present, and each index equals its row number. Gains are -12..12 dB;
// the frequencies are plain numbers.
constexpr EffectRow kParametricEq[] = {
    {0, " Frequency Low", 0, 29, S::Plain, St::Byte, 0, 0},
    {1, " Gain Low (db)", -12, 12, S::Db, St::Signed, 1, 1},
    {2, " Frequency Mid", 0, 99, S::Plain, St::Byte, 2, 2},
    {3, " Gain Mid (db)", -12, 12, S::Db, St::Signed, 3, 3},
    {4, " Width Middle", 0, 99, S::Plain, St::Byte, 4, 4},
    {5, " Frequency High", 0, 29, S::Plain, St::Byte, 5, 5},
    {6, " Gain High (db)", -12, 12, S::Db, St::Signed, 6, 6},
    kBalance7};

// The second delay time (row 4) uses DoubleMs, so 225 shows as "450 ms", while the first runs
// 0..50 ms.
constexpr EffectRow kChorusDelay[] = {
    {0, " Delay Time", 0, 50, S::Ms, St::Byte, 0, 0},
    {1, " Feedback", -99, 99, S::Percent, St::Signed, 3, 1},
    {2, " Mod Speed (Hz)", 0, 99, S::Plain, St::Byte, 1, 2},
    {3, " Mod Depth", 0, 99, S::Plain, St::Byte, 2, 3},
    {4, " Delay Time", 0, 225, S::DoubleMs, St::Byte, 4, 4},
    {5, " Feedback", -99, 99, S::Percent, St::Signed, 5, 5},
    kBalance7};

// Identical to kChorusDelay except row 4 shows plain ms, so 225 shows as "225 ms".
constexpr EffectRow kFlangerDelay[] = {
    {0, " Delay Time", 0, 50, S::Ms, St::Byte, 0, 0},
    {1, " Feedback", -99, 99, S::Percent, St::Signed, 3, 1},
    {2, " Mod Speed (Hz)", 0, 99, S::Plain, St::Byte, 1, 2},
    {3, " Mod Depth", 0, 99, S::Plain, St::Byte, 2, 3},
    {4, " Delay Time", 0, 225, S::Ms, St::Byte, 4, 4},
    {5, " Feedback", -99, 99, S::Percent, St::Signed, 5, 5},
    kBalance7};

// The delay balance is row 3 in the second-balance store and the hall balance is the shared row 7.
// Reverb time runs 0..97 ("0.2" to "9.9") as in kHall, and pre delay runs 0..150 ms.
constexpr EffectRow kDelayHall[] = {
    {0, " Delay Time", 0, 500, S::Ms, St::Word, 0, 0},
    {1, " Feedback", -99, 99, S::Percent, St::Signed, 2, 1},
    {2, " High Dump (%)", 0, 99, S::Percent, St::Byte, 3, 2},
    {3, " FX Balance", 0, 100, S::Balance, St::SecondBalance, kBal, 7},
    {4, " Reverb Time (s)", 0, 97, S::Seconds, St::Byte, 4, 3},
    {5, " Pre Delay", 0, 150, S::Ms, St::Byte, 7, 4},
    {6, " High Dump (%)", 0, 99, S::Percent, St::Byte, 6, 5},
    kBalance7};

// Identical to kDelayHall except the label of row 3 and the reverb time stopping at 47 ("4.9").
constexpr EffectRow kDelayRoom[] = {
    {0, " Delay Time", 0, 500, S::Ms, St::Word, 0, 0},
    {1, " Feedback", -99, 99, S::Percent, St::Signed, 2, 1},
    {2, " High Dump (%)", 0, 99, S::Percent, St::Byte, 3, 2},
    {3, " FX Balance Dly", 0, 100, S::Balance, St::SecondBalance, kBal, 7},
    {4, " Reverb Time (s)", 0, 47, S::Seconds, St::Byte, 4, 3},
    {5, " Pre Delay", 0, 150, S::Ms, St::Byte, 7, 4},
    {6, " High Dump (%)", 0, 99, S::Percent, St::Byte, 6, 5},
    kBalance7};

// Has no kBalance7. Row 3 is a second balance with index 7, and row 7 is the main balance with
// index 8, so parameter index 8 appears only in the four tables built this way.
constexpr EffectRow kDelayChorus[] = {
    {0, " Delay Time", 0, 500, S::Ms, St::Word, 0, 0},
    {1, " Feedback", -99, 99, S::Percent, St::Signed, 2, 1},
    {2, " High Dump (%)", 0, 99, S::Percent, St::Byte, 3, 2},
    {3, " FX Balance Dly", 0, 100, S::Balance, St::SecondBalance, kBal, 7},
    {4, " Mod Speed (Hz)", 0, 216, S::Speed, St::Byte, 5, 3},
    {5, " Mod Depth", 0, 99, S::Plain, St::Byte, 4, 4},
    {6, " Wave Form", 0, 1, S::TriSin, St::Byte, 6, 5},
    {7, " FX Balance Chr", 0, 100, S::Balance, St::MainBalance, kBal, 8}};

// Same layout as kDelayChorus, with a signed feedback in place of the wave form.
constexpr EffectRow kDelayFlanger[] = {
    {0, " Delay Time", 0, 500, S::Ms, St::Word, 0, 0},
    {1, " Feedback", -99, 99, S::Percent, St::Signed, 2, 1},
    {2, " High Dump (%)", 0, 99, S::Percent, St::Byte, 3, 2},
    {3, " FX Balance", 0, 100, S::Balance, St::SecondBalance, kBal, 7},
    {4, " Mod Speed (Hz)", 0, 216, S::Speed, St::Byte, 5, 3},
    {5, " Mod Depth", 0, 99, S::Plain, St::Byte, 4, 4},
    {6, " Feedback", -99, 99, S::Percent, St::Signed, 7, 5},
    {7, " FX Balance", 0, 100, S::Balance, St::MainBalance, kBal, 8}};

// The only table using the DelayBalance store, and it has no main-balance row. Hot spot and
// distortion start at 1. Shared by Delay/Distor and Delay/OverDr.
constexpr EffectRow kDelayDistortion[] = {
    {0, " Delay Time", 0, 500, S::Ms, St::Word, 0, 0},
    {1, " Feedback", -99, 99, S::Percent, St::Signed, 2, 1},
    {3, " FX Balance", 0, 100, S::Balance, St::DelayBalance, kBal, 7},
    {4, " Drive", 0, 111, S::Plain, St::Byte, 3, 2},
    {5, " Hot Spot", 1, 99, S::Plain, St::Byte, 4, 3},
    {6, " Resonance", 0, 99, S::Plain, St::Byte, 5, 4},
    {7, " Distortion", 1, 99, S::Plain, St::Byte, 6, 5}};

// Same layout as kDelayFlanger except the second feedback is kept at byte 6.
constexpr EffectRow kDelayPhaser[] = {
    {0, " Delay Time", 0, 500, S::Ms, St::Word, 0, 0},
    {1, " Feedback", -99, 99, S::Percent, St::Signed, 2, 1},
    {2, " High Dump (%)", 0, 99, S::Percent, St::Byte, 3, 2},
    {3, " FX Balance", 0, 100, S::Balance, St::SecondBalance, kBal, 7},
    {4, " Mod Speed (Hz)", 0, 216, S::Speed, St::Byte, 5, 3},
    {5, " Mod Depth", 0, 99, S::Plain, St::Byte, 4, 4},
    {6, " Feedback", -99, 99, S::Percent, St::Signed, 6, 5},
    {7, " FX Balance", 0, 100, S::Balance, St::MainBalance, kBal, 8}};

// Same closing pattern as kDelayChorus: a second balance in row 3 (index 7) and a main balance in
// row 7 (index 8). Row 2 is absent.
constexpr EffectRow kDelayRotary[] = {
    {0, " Delay Time", 0, 500, S::Ms, St::Word, 0, 0},
    {1, " Feedback", -99, 99, S::Percent, St::Signed, 2, 1},
    {3, " FX Balance", 0, 100, S::Balance, St::SecondBalance, kBal, 7},
    {4, " Acceleration", 1, 15, S::Plain, St::Byte, 3, 2},
    {5, " Speed Slow", 1, 99, S::Plain, St::Byte, 4, 3},
    {6, " Speed Fast", 1, 99, S::Plain, St::Byte, 5, 4},
    {7, " FX Balance", 0, 100, S::Balance, St::MainBalance, kBal, 8}};

using P8 = std::array<Byte, kEffectParamBytes>;
// All types except 43 use kZero here; only type 43 uses kFill43.
constexpr P8 kZero{};
constexpr P8 kFill43{0, 0, 0, 0, 0, 0, 4, 0};

// clang-format off
constexpr std::array<EffectType, kEffectTypeCount> kTypes = {{
    {"0 No Effect", T::None, {}, kZero, {0, 0, 0, 0, 0, 0, 0, 0}},
    {"1 Hall", T::FxBalance, kHall, kZero, {21, 0, 31, 60, 62, 0, 255, 253}},
    {"2 Ensemble Hall", T::FxBalance, kHall, kZero, {29, 0, 32, 15, 23, 0, 253, 255}},
    {"3 Concert Hall", T::FxBalance, kHall, kZero, {31, 0, 41, 80, 46, 0, 252, 254}},
    {"4 Room", T::FxBalance, kRoom, kZero, {11, 0, 36, 8, 68, 0, 2, 1}},
    {"5 Large Room", T::FxBalance, kRoom, kZero, {22, 0, 32, 25, 51, 0, 2, 255}},
    {"6 Live Stage", T::FxBalance, kRoom, kZero, {20, 0, 36, 12, 81, 0, 252, 251}},
    {"7 Wet Plate", T::FxBalance, kPlate, kZero, {29, 0, 7, 59, 51, 0, 0, 252}},
    {"8 Dry Plate", T::FxBalance, kPlate, kZero, {26, 0, 5, 30, 47, 0, 2, 2}},
    {"9 Spring Rev", T::FxBalance, kPlate, kZero, {0, 0, 9, 25, 30, 0, 2, 252}},
    {"10 Early Reflect 1", T::FxBalance, kEarly, kZero, {12, 0, 0, 0, 0, 0, 252, 252}},
    {"11 Early Reflect 2", T::FxBalance, kEarly, kZero, {8, 30, 0, 0, 0, 0, 0, 1}},
    {"12 Early Reflect 3", T::FxBalance, kEarly, kZero, {20, 90, 0, 0, 0, 0, 0, 0}},
    {"13 Stereo Delay", T::FxBalance, kStereoDelay, kZero, {185, 0, 216, 10, 114, 1, 0, 0}},
    {"14 Cross Delay", T::FxBalance, kStereoDelay, kZero, {190, 0, 40, 10, 124, 1, 0, 0}},
    {"15 Dual Delay", T::FxBalance, kDualDelay, kZero, {20, 0, 0, 0, 40, 0, 0, 0}},
    {"16 Multi-Tap 1", T::FxBalance, kMultiTap, kZero, {175, 0, 94, 1, 30, 0, 0, 0}},
    {"17 Multi-Tap 2", T::FxBalance, kMultiTap, kZero, {200, 0, 144, 1, 0, 0, 0, 0}},
    {"18 Multi-Tap 3", T::FxBalance, kMultiTap, kZero, {250, 0, 244, 1, 20, 0, 0, 0}},
    {"19 Chorus 1", T::FxBalance, kChorus1, kZero, {99, 10, 3, 0, 3, 0, 4, 4}},
    {"20 Chorus 2", T::FxBalance, kChorus2, kZero, {84, 13, 1, 0, 2, 0, 4, 3}},
    {"21 Quad Chorus", T::ModulSpeed, kQuadChorus, kZero, {24, 12, 30, 50, 245, 0, 0, 0}},
    {"22 Xover Chorus", T::ModulSpeed, kQuadChorus, kZero, {2, 24, 16, 99, 245, 0, 0, 0}},
    {"23 Harmonic Chorus", T::ModulSpeed, kHarmonicChorus, kZero, {4, 0, 12, 0, 36, 99, 3, 0}},
    {"24 Symphonic Ens", T::FxBalance, kSymphonic, kZero, {92, 0, 0, 0, 0, 0, 0, 0}},
    {"25 Flanger 1", T::ModulSpeed, kFlanger, kZero, {5, 50, 20, 80, 0, 0, 0, 0}},
    {"26 Flanger 2", T::ModulSpeed, kFlanger, kZero, {24, 99, 42, 36, 0, 0, 0, 0}},
    {"27 Xover Flanger", T::ModulSpeed, kFlanger, kZero, {1, 60, 22, 80, 0, 0, 0, 0}},
    {"28 Exciter", T::FxBalance, kExciter, kZero, {60, 1, 0, 0, 0, 0, 3, 3}},
    {"29 Enhancer", T::FxBalance, kEnhancer, kZero, {28, 3, 85, 25, 0, 0, 0, 0}},
    {"30 Distortion", T::HotSpot, kDistortion, kZero, {107, 99, 7, 6, 0, 0, 0, 0}},
    {"31 Over Drive", T::HotSpot, kDistortion, kZero, {85, 70, 63, 8, 0, 0, 0, 0}},
    {"32 Phaser 1", T::ModulSpeed, kPhaser1, kZero, {90, 7, 3, 96, 98, 0, 0, 0}},
    {"33 Phaser 2", T::ModulSpeed, kPhaser2, kZero, {90, 7, 0, 90, 96, 0, 0, 0}},
    {"34 Rotary Spkr", T::None, kRotary, kZero, {2, 12, 25, 69, 0, 0, 0, 0}},
    {"35 Auto Pan", T::FxBalance, kAutoPan, kZero, {96, 6, 3, 96, 0, 0, 0, 0}},
    {"36 Tremolo", T::FxBalance, kTremolo, kZero, {99, 108, 1, 157, 0, 0, 0, 0}},
    {"37 Parametric EQ", T::FreqMiddle, kParametricEq, kZero, {15, 6, 50, 6, 50, 12, 6, 0}},
    {"38 Chorus/Delay", T::FxBalance, kChorusDelay, kZero, {24, 12, 75, 24, 60, 16, 0, 0}},
    {"39 Flanger/Delay", T::FxBalance, kFlangerDelay, kZero, {1, 4, 99, 80, 150, 30, 0, 0}},
    {"40 Delay/Hall", T::FxBalance, kDelayHall, kZero, {30, 0, 0, 0, 28, 0, 34, 68}},
    {"41 Delay/Room", T::FxBalance, kDelayRoom, kZero, {20, 0, 0, 0, 9, 0, 28, 0}},
    {"42 Delay/Chorus", T::FxBalance, kDelayChorus, kZero, {220, 0, 15, 50, 99, 12, 1, 0}},
    {"43 Delay/Flanger", T::FxBalance, kDelayFlanger, kFill43, {144, 1, 20, 60, 96, 6, 4, 181}},
    {"44 Delay/Distor", T::FxBalance, kDelayDistortion, kZero, {250, 0, 40, 105, 99, 7, 10, 0}},
    {"45 Delay/OverDr", T::FxBalance, kDelayDistortion, kZero, {94, 1, 50, 65, 90, 63, 20, 0}},
    {"46 Delay/Phaser", T::FxBalance, kDelayPhaser, kZero, {44, 1, 15, 60, 90, 22, 99, 0}},
    {"47 Delay/RotSpkr", T::FxBalance, kDelayRotary, kZero, {24, 1, 15, 10, 25, 69, 0, 0}},
}};
// clang-format on

}  // namespace

// A type number is its position in kTypes, and each list text starts with that number: 13 gives
// "13 Stereo Delay". An out-of-range number gives nullptr, which the listing shows as "?",
// ModulationCaption treats as no target, and EffectParameterChangeText turns into no text.
const EffectType* FindEffectType(int type) {
  if (type < 0 || type >= kEffectTypeCount) return nullptr;
  return &kTypes[static_cast<std::size_t>(type)];
}

// Matches on the row number, not the position in the array, by linear search, and returns the
// first match. A row the type does not have gives nullptr; for example, row 1 is absent from
// kEarly.
const EffectRow* FindEffectRow(const EffectType& type, int row) {
  for (const EffectRow& r : type.rows)
    if (r.row == row) return &r;
  return nullptr;
}

}  // namespace tb
