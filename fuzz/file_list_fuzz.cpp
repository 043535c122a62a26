// Any bytes as a remembered list file: every entry is a usable path, taken once, the list stays
// within its limit, and what is written reads back to the same list.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <set>

#include "files/remembered_lists.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const tb::ListReadResult read = tb::ParseRememberedList(tb::Bytes(data, data + size));
  if (read.entries.size() > tb::kMaxRememberedEntries) __builtin_trap();
  std::set<std::string> seen;
  for (const std::string& e : read.entries) {
    if (e.empty() || e.size() > tb::kMaxListLineLength || !seen.insert(e).second) __builtin_trap();
    if (std::any_of(e.begin(), e.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }))
      __builtin_trap();
  }
  const std::string text = tb::RememberedListText(read.entries);
  const tb::ListReadResult again = tb::ParseRememberedList(tb::Bytes(text.begin(), text.end()));
  if (again.entries != read.entries || again.leftOut != 0) __builtin_trap();
  return 0;
}
