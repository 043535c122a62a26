// The 29-byte effect block of a program, a combination or the multi set-up, and its decoded form:
// the two units' types, on flags, rows, dynamic modulation, the placement and the two mixes.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "core/records.h"
#include "editors/effects/effect_types.h"

namespace tb {

// Offsets inside the block.
namespace fxb {
inline constexpr std::size_t kType[2] = {0, 1};
inline constexpr std::size_t kMainBalance[2] = {3, 4};
inline constexpr std::size_t kSecondBalance[2] = {2, 5};
inline constexpr std::size_t kMix[2] = {6, 7};
inline constexpr std::size_t kFlags = 8;
inline constexpr std::size_t kParams[2] = {9, 19};  // P0 of each unit
inline constexpr std::size_t kSource[2] = {17, 27};
inline constexpr std::size_t kIntensity[2] = {18, 28};
inline constexpr Byte kOnBits[2] = {3, 12};     // written
inline constexpr Byte kOnTestBit[2] = {1, 4};   // read
inline constexpr int kPlacementShift = 4;
inline constexpr Byte kFixedBalance = 100;      // the unused balance byte of types 44 and 45
inline constexpr int kMixEnd = 101;             // stored byte = 101 - position
}  // namespace fxb

inline constexpr int kIntensityMin = -15;
inline constexpr int kIntensityMax = 15;
inline constexpr int kMixMax = 100;
inline constexpr int kMixOffSlider = -1;

struct EffectUnit {
  int type = 0;          // the type the unit holds (a type byte past 47 leaves it as it was)
  int typeByte = 0;      // the type byte as last decoded
  bool on = false;
  std::array<int, kEffectRowCount> rows{};  // values as shown on the sliders, not clamped
  int source = 0;        // the dynamic-modulation source the list holds (a byte past 13 leaves it)
  int sourceByte = 0;    // the source byte as last decoded
  int intensity = 0;
};

struct EffectMix {
  bool off = true;
  int position = 0;  // 0 "LEFT" .. 100 "RIGHT" (a stored byte past 101 gives a negative position)
  int Slider() const { return off ? kMixOffSlider : position; }
};

struct EffectSettings {
  std::array<EffectUnit, 2> units{};
  int placement = 0;  // 0..3
  std::array<EffectMix, 2> mix{};
};

// Fills the decoded form from a block, in the editor's order: flags, types, parameter rows,
// dynamic modulation, balances, mixes. A type byte past the last type and a source byte past 13
// leave the unit's type or source as it was. Anything but 29 bytes changes nothing (false).
bool DecodeEffectBlock(const Bytes& block, EffectSettings& settings);
// The 29-byte block of the decoded form.
Bytes EncodeEffectBlock(const EffectSettings& settings);
// A block read from a file with every value brought into its range (bytes in range stay as they
// are): a type past the last becomes 0 (no effect), a source past 13 becomes 0, the flags keep
// only the placement and the on bits, mixes stop at "LEFT", intensities at -15..15, balances at
// 100, and each parameter row of the unit's type at the row's range. Brought to 29 bytes first.
Bytes LimitEffectBlock(Bytes block);

// Loads the type's default parameter bytes into the unit's rows through the decoding mapping.
// Balance rows take their values from the balance bytes the settings encode to before the
// change, so the balances, the source and the intensity stay as they were.
void ApplyTypeDefaults(EffectSettings& settings, int unit, int type);

// The value of the row of a unit's type (rows the type does not show give the held value).
const EffectRow* UnitRow(const EffectUnit& unit, int row);

// Parameter-change numbers. mode: the DeviceMode of the block's owner (0 program, 1 combination,
// 2 multi; combination and multi share their numbers).
enum class EffectParam { Type, On, Mix, Placement, Source, Intensity };
int EffectParameterNumber(int mode, EffectParam what, int unitOrMix);
int EffectRowParameterNumber(int mode, int unit, int index);
// The row parameter indexes a unit's numbers run through (0..8).
inline constexpr int kEffectParameterIndexCount = 9;
// What a parameter-change number is in a mode: one of the items above of a unit or mix, or the
// parameter index of a unit's row (no item). Nothing for a number that is no effect parameter there.
struct EffectParameterAt {
  std::optional<EffectParam> what;
  int unitOrMix = 0;
  int index = 0;
};
std::optional<EffectParameterAt> EffectParameterOf(int mode, int parameter);
// The mix's value in a parameter change (the slider's -1 OFF .. 100, plus 1) and back.
constexpr int MixSentValue(int slider) { return slider + 1; }
constexpr int MixSliderOfSent(int sent) { return sent - 1; }

// EffectClipEntry: the 80-character description and the block.
std::string EffectDescription(const EffectSettings& settings);
Bytes MakeEffectClipEntry(const EffectSettings& settings);
// The block of an entry (its last 29 bytes); nothing when the entry is shorter than 109 bytes.
std::optional<Bytes> EffectBlockOfEntry(const Bytes& entry);

}  // namespace tb
