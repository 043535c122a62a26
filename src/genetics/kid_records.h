// What is done to the kids and the Top Offspring programs after breeding: their list lines,
// renaming, one parameter changed in all kids, effect blocks laid over all kids.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/random_source.h"
#include "core/records.h"

namespace tb {

inline constexpr std::size_t kKidNameStem = 8;       // "Rename All": 8 characters and the position
inline constexpr std::size_t kLineNameColumn = 4;     // a line's name starts at its fifth character

// The position written with two digits below 10 ("07", "42", "123").
std::string TwoDigitPosition(std::size_t position);
// A line of `Kids`, `TheBest` or a parent list: position, two blanks, the first 10 characters.
std::string RecordLine(std::size_t position, const Bytes& record);
std::vector<std::string> RecordLines(const std::vector<Bytes>& records);

// The text the rename box opens with: the line from its fifth character, trailing blanks removed.
std::string RenameStartText(std::string_view line);
// One record renamed: the text padded or cut to 10 characters becomes its first 10 bytes.
void RenameOne(Bytes& record, std::string_view text);
// "Rename All": the text padded or cut to 8 characters, followed by each kid's position in two digits.
void RenameAll(std::vector<Bytes>& kids, std::string_view text);

// "Do" of "Change Kids Parameter": the scroll value v of byte k, in the byte's form, written into
// byte k of every kid. Nothing happens for a byte outside 0..141.
void ChangeKidsParameter(std::vector<Bytes>& kids, int k, int v);

// "Paste Effect to All": the last 29 bytes of the effect clipboard entry become every kid's
// effect block. False (nothing changed) while the clipboard holds fewer than 29 bytes.
bool PasteEffectToAll(std::vector<Bytes>& kids, const Bytes& effectClipboard);
// "Apply FX Wiz to Kids": every kid takes the effect block of a program of the mother's list at a
// random position Int(100 × r) (taken modulo a shorter list). False while the list is empty.
bool ApplyFxWizToKids(std::vector<Bytes>& kids, const std::vector<Bytes>& motherList, RandomSource& random);

}  // namespace tb
