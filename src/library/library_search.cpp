/*
 * Searches a Library's names for the filter and groups entries whose bytes after the name part are
 * identical. Both read the library through Count, Name and Entry without changing it. The
 * duplicate search keys a hash map with views into the library's own buffer, so the library must
 * not change during the call.
 */
#include "library/library_search.h"

#include <algorithm>
#include <string>
#include <unordered_map>

namespace tb {

namespace {
// ASCII letters only; Latin-1 capitals at 0x80 and above stay as they are, so the search is not
// case-blind for them.
char LowerChar(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }
}  // namespace

std::vector<std::uint32_t> FilterByName(const Library& library, std::string_view text) {
  const std::size_t n = library.Count();
  std::vector<std::uint32_t> rows;
  std::string needle(text);
  std::transform(needle.begin(), needle.end(), needle.begin(), LowerChar);
  const std::size_t nameLength = NameLength(library.Kind());
  // A needle longer than the name part can never match, so it gives an empty list; only empty text
  // gives every position.
  if (needle.empty() || needle.size() > nameLength) {
    if (needle.empty()) {
      rows.resize(n);
      for (std::size_t i = 0; i < n; ++i) rows[i] = static_cast<std::uint32_t>(i);
    }
    return rows;
  }
  std::string name(nameLength, ' ');
  for (std::size_t i = 0; i < n; ++i) {
    const auto bytes = library.Name(i);
    for (std::size_t c = 0; c < nameLength; ++c) {
      const auto b = bytes[c];
      // Control bytes become blanks before matching, the same way DisplayName shows them. So a
      // blank in the typed text matches them, and the match covers the full name length, trailing
      // blanks included.
      name[c] = (b < 0x20 || b == 0x7F) ? ' ' : LowerChar(static_cast<char>(b));
    }
    if (name.find(needle) != std::string::npos) rows.push_back(static_cast<std::uint32_t>(i));
  }
  return rows;
}

DuplicateMarks FindDuplicates(const Library& library) {
  const std::size_t n = library.Count();
  const std::size_t skip = NameLength(library.Kind());
  DuplicateMarks marks;
  marks.group.assign(n, 0);
  // Each distinct body maps to the first entry that has it; a second one opens a group.
  std::unordered_map<std::string_view, std::size_t> first;
  first.reserve(n);
  for (std::size_t i = 0; i < n; ++i) {
    const auto body = library.Entry(i).subspan(skip);
    const std::string_view key(reinterpret_cast<const char*>(body.data()), body.size());
    // try_emplace keeps the earliest position for each body. Later equal bodies find it instead of
    // inserting.
    const auto [it, inserted] = first.try_emplace(key, i);
    if (inserted) continue;
    const std::size_t f = it->second;
    // A group number is given when a body's second occurrence is met, which is why the first entry
    // is counted into marked only then.
    if (marks.group[f] == 0) {
      marks.group[f] = static_cast<std::uint32_t>(++marks.groups);
      ++marks.marked;
    }
    marks.group[i] = marks.group[f];
    ++marks.marked;
  }
  // Number the groups in the order of their first entries.
  std::vector<std::uint32_t> renumber(marks.groups + 1, 0);
  std::uint32_t next = 0;
  // Renumbers into entry order. For bodies A, B, B, A, B gets group 1 at position 2 and A gets
  // group 2 at position 3. This pass turns entry 0's group into 1 and entry 1's into 2.
  for (auto& g : marks.group) {
    if (g == 0) continue;
    if (renumber[g] == 0) renumber[g] = ++next;
    g = renumber[g];
  }
  return marks;
}

}  // namespace tb
