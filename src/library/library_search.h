// Finding entries in a large library: the name filter and the entries that are identical apart
// from their names.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "library/library.h"

namespace tb {

// The positions (0-based, in list order) whose shown name contains text, without regard to letter
// case. Empty text gives every position.
std::vector<std::uint32_t> FilterByName(const Library& library, std::string_view text);

struct DuplicateMarks {
  // For each entry: 0 when no other entry has the same bytes after the name, else its group number
  // (1, 2, ... in the order of each group's first entry).
  std::vector<std::uint32_t> group;
  std::size_t groups = 0;
  std::size_t marked = 0;  // entries in a group
};
// Programs and combinations compare everything after the 10-character name; effect entries their
// effect block (everything after the 80-character description).
DuplicateMarks FindDuplicates(const Library& library);

}  // namespace tb
