// Any bytes as a remembered list file: every entry is a usable path, taken once, the list stays
// within its limit, and what is written reads back to the same list. The same lines as mount points
// for the drive box: the root comes first, every root shows on one line and is taken once, and a
// path's drive is one of the roots that holds it.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "files/drive_roots.h"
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

  std::vector<std::string> mounts;
  std::string line;
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == '\n') {
      mounts.push_back(line);
      line.clear();
    } else {
      line.push_back(static_cast<char>(data[i]));
    }
  }
  const std::vector<std::string> roots = tb::DriveRoots(mounts, line);
  if (roots.empty() || roots.front() != "/") __builtin_trap();
  if (std::set<std::string>(roots.begin(), roots.end()).size() != roots.size()) __builtin_trap();
  for (const std::string& r : roots)
    if (r.empty() || r.front() != '/' ||
        std::any_of(r.begin(), r.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }))
      __builtin_trap();
  for (const std::string& m : mounts) {
    const std::string drive = tb::DriveOfPath(roots, m);
    if (!drive.empty() && (std::find(roots.begin(), roots.end(), drive) == roots.end() || !m.starts_with(drive)))
      __builtin_trap();
  }
  return 0;
}
