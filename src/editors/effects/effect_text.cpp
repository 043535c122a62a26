/*
 * Turns the numbers of an effect block into the texts the editor, its undo menu, the MIDI monitor
 * and the listing show. Row values are rendered according to the row's show form, with some forms
 * reading a value table and others computing from the number. Sources, placements and mix
 * positions get fixed names, or a number or nothing when out of range. EffectParameterChangeText
 * joins these: EffectParameterOf resolves a parameter number to a unit or mix and an item, and a
 * row item is looked up by index in the type's row table.
 */
#include "editors/effects/effect_text.h"

#include <array>
#include <cctype>

#include "core/value_tables.h"

namespace tb {

namespace {

// Shape rows run from -21 to 20, so adding 21 turns them into table positions 0..41.
constexpr int kShapeOffset = 21;
// A source byte is the position in this array.
constexpr std::array<std::string_view, kSourceCount> kSources = {"NONE",   "JS(+Y)", "JS(-Y)", "AFTH",
                                                                  "PEDAL1", "PEDAL2", "VDA-EG"};
constexpr std::array<std::string_view, 4> kPlacements = {"SERIAL", "PARALLEL", "PARALLEL2", "PARALLEL3"};

// Labels in the type table start with a space, so " Delay Time 1" becomes "DELAY TIME 1". A label
// of only spaces becomes empty, which EffectRowName replaces with a row number.
std::string Upper(std::string_view text) {
  std::string s(text);
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  const auto first = s.find_first_not_of(' ');
  const auto last = s.find_last_not_of(' ');
  return first == std::string::npos ? std::string() : s.substr(first, last - first + 1);
}

// The index is a long long, so a shape value plus kShapeOffset cannot overflow before the bounds
// check. A negative index or one past the table gives nothing.
std::optional<std::string> Entry(const TextTable& table, long long index) {
  if (index < 0 || static_cast<unsigned long long>(index) >= table.size()) return std::nullopt;
  return table[static_cast<std::size_t>(index)];
}

}  // namespace

// Worked values: Seconds 47 gives tenths 49 and "4.9", while -3 gives nothing. EarlyReflection 70
// gives "800 ms". DoubleMs 100 gives "200 ms". Balance 30 gives "70/30".
std::optional<std::string> EffectValueText(EffectShow show, int n) {
  const std::string number = std::to_string(n);
  switch (show) {
    case EffectShow::Plain: return number;
    case EffectShow::Ms: return number + " ms";
    case EffectShow::Percent: return number + " %";
    case EffectShow::Db: return number + " dB";
    case EffectShow::DoubleMs: return std::to_string(2 * n) + " ms";
    case EffectShow::EarlyReflection: return std::to_string(n * 10 + 100) + " ms";
    case EffectShow::Seconds: {
      const int tenths = n + 2;
      if (tenths < 0 || tenths > 99) return std::nullopt;
      return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
    }
    case EffectShow::Speed: return Entry(ModFrequencyNames(), n);
    case EffectShow::Shape: return Entry(ModWaveNames(), static_cast<long long>(n) + kShapeOffset);
    // Any nonzero value counts as TRI.
    case EffectShow::TriSin: return std::string(n != 0 ? "TRI" : "SIN");
    case EffectShow::Balance:
      if (n < 0 || n > 100) return std::nullopt;
      if (n == 0) return std::string("DRY");
      if (n == 100) return std::string("WET");
      return std::to_string(100 - n) + "/" + number;
  }
  // Reached only for a show value outside the enumerators listed above.
  return std::nullopt;
}

std::string EffectValueTextOr(EffectShow show, int n) { return EffectValueText(show, n).value_or("?"); }

// A type with no table entry gets the plain caption, the same as a type whose target is None.
std::string_view ModulationCaption(int type) {
  const EffectType* t = FindEffectType(type);
  switch (t ? t->target : EffectModTarget::None) {
    case EffectModTarget::None: return "Dynamic Modulation      ";
    case EffectModTarget::ModulSpeed: return "Dynamic Modulation - Modul Speed      ";
    case EffectModTarget::HotSpot: return "Dynamic Modulation - Hot Spot      ";
    case EffectModTarget::FreqMiddle: return "Dynamic Modulation - Freq Middle      ";
    case EffectModTarget::FxBalance: break;
  }
  // FxBalance breaks out of the switch and ends here.
  return "Dynamic Modulation - FX Balance      ";
}

// A source past the names, such as 9, is shown as "9".
std::string SourceText(int source) {
  if (source >= 0 && source < kSourceCount) return std::string(kSources[static_cast<std::size_t>(source)]);
  return std::to_string(source);
}

std::string PlacementText(int placement) {
  if (placement >= 0 && placement < static_cast<int>(kPlacements.size()))
    return std::string(kPlacements[static_cast<std::size_t>(placement)]);
  return std::to_string(placement);
}

// There is no range check here, so callers limit v first. EffectParameterChangeText checks
// kMixOffSlider..kMixMax.
std::string MixText(int v) {
  if (v == -1) return "OFF";
  if (v == 0) return "LEFT";
  if (v == 100) return "RIGHT";
  return std::to_string(100 - v) + "/" + std::to_string(v);
}

// Mix index i is shown as i + 3, so mix 0 is "MIX 3". The final return covers only values outside
// the enumerators.
std::string EffectItemName(EffectParam what, int i) {
  const std::string unit = "EFFECT " + std::to_string(i + 1) + " ";
  switch (what) {
    case EffectParam::Type: return unit + "TYPE";
    case EffectParam::On: return unit + "ON/OFF";
    case EffectParam::Source: return unit + "SOURCE";
    case EffectParam::Intensity: return unit + "INTENSITY";
    case EffectParam::Mix: return "MIX " + std::to_string(i + 3);
    case EffectParam::Placement: return "PLACEMENT";
  }
  return "EFFECTS";
}

// The row number is 0-based and shown 1-based ("ROW 1"), and only when the label is empty.
std::string EffectRowName(int unit, const EffectRow& row) {
  const std::string label = Upper(row.label);
  return "EFFECT " + std::to_string(unit + 1) + " " + (label.empty() ? "ROW " + std::to_string(row.row + 1) : label);
}

// A row change is matched on the row's index, not its row number, within the type held for that
// unit in types. Named items carry a value text only where the value is in range; intensity always
// gets one.
std::optional<EffectParameterText> EffectParameterChangeText(int mode, const std::array<int, 2>& types, int parameter,
                                                             int value) {
  const auto at = EffectParameterOf(mode, parameter);
  if (!at) return std::nullopt;
  const int i = at->unitOrMix;
  if (!at->what) {
    const EffectType* type = FindEffectType(types[static_cast<std::size_t>(i)]);
    if (!type) return std::nullopt;
    for (const EffectRow& row : type->rows)
      if (row.index == at->index) return EffectParameterText{EffectRowName(i, row), EffectValueText(row.show, value)};
    return std::nullopt;
  }
  EffectParameterText t{EffectItemName(*at->what, i), std::nullopt};
  switch (*at->what) {
    case EffectParam::Type:
      if (const EffectType* type = FindEffectType(value)) t.value = std::string(type->listText);
      break;
    case EffectParam::On:
      if (value == 0 || value == 1) t.value = value ? "ON" : "OFF";
      break;
    case EffectParam::Mix:
      if (const int slider = MixSliderOfSent(value); slider >= kMixOffSlider && slider <= kMixMax)
        t.value = MixText(slider);
      break;
    case EffectParam::Placement:
      if (value >= 0 && value < 4) t.value = PlacementText(value);
      break;
    case EffectParam::Source:
      if (value >= 0 && value < kSourceCount) t.value = SourceText(value);
      break;
    case EffectParam::Intensity: t.value = std::to_string(value); break;
  }
  return t;
}

}  // namespace tb
