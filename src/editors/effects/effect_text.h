// The texts shown beside the effect rows, the dynamic-modulation captions and source names.
#pragma once

#include <optional>
#include <string>
#include <string_view>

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

}  // namespace tb
