// The texts shown beside the effect rows, the dynamic-modulation captions and source names.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "editors/effects/effect_block.h"
#include "editors/effects/effect_types.h"

namespace tb {

// The text of row value n in a shown form; nothing where the form has no text for n (a table
// entry that does not exist, seconds past 9.9, a balance outside 0..100).
std::optional<std::string> EffectValueText(EffectShow show, int n);
// The same, with "?" where there is no text.
std::string EffectValueTextOr(EffectShow show, int n);

// The caption of a unit's dynamic-modulation strip for a type (six trailing spaces).
std::string_view ModulationCaption(int type);

inline constexpr int kSourceCount = 7;       // "NONE" .. "VDA-EG"
inline constexpr int kSourceListCount = 14;  // the list adds seven entries "."
// The source's name, or its number where it has none.
std::string SourceText(int source);

// Placement texts "SERIAL" .. "PARALLEL3"; the number past them.
std::string PlacementText(int placement);

// The mix label for slider value v (-1 OFF, 0..100): "OFF", "LEFT" and "RIGHT" at -1, 0 and 100,
// otherwise 100 - v "/" v.
std::string MixText(int v);

// The names the undo menu and the MIDI monitor give the block's items: "EFFECT 1 TYPE",
// "EFFECT 2 ON/OFF", "EFFECT 1 SOURCE", "EFFECT 2 INTENSITY", "MIX 3", "MIX 4", "PLACEMENT"; and a
// row: "EFFECT 1 " and its label in capitals ("EFFECT 1 DELAY TIME 1").
std::string EffectItemName(EffectParam what, int unitOrMix);
std::string EffectRowName(int unit, const EffectRow& row);

// A parameter change of an effect block as the effect window shows it: the item's or row's name
// and the value's text (nothing where the value has none).
struct EffectParameterText {
  std::string name;
  std::optional<std::string> value;
};
// mode: the DeviceMode that numbers the parameters (0 program, 1 combination, 2 multi); types: the
// two units' types, which give the rows. Nothing for a number that is no effect parameter in the
// mode, or a row index the unit's type does not show.
std::optional<EffectParameterText> EffectParameterChangeText(int mode, const std::array<int, 2>& types, int parameter,
                                                             int value);

}  // namespace tb
