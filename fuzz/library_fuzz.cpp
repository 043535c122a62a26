// Library files, source files and list files of any content: read, then edited, sorted and searched.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "library/library.h"
#include "library/library_lists.h"
#include "library/library_reading.h"
#include "library/library_search.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const tb::Bytes bytes(data, data + size);
  // The same bytes are tried as each of the three library kinds, both as library data and as
  // source data with either flag.
  for (const auto kind : {tb::LibraryKind::Program, tb::LibraryKind::Combi, tb::LibraryKind::Effect}) {
    tb::LibraryRead read = tb::ReadLibraryData(kind, bytes);
    tb::ReadSourceData(kind, bytes, false);
    tb::ReadSourceData(kind, bytes, true);
    // Only a read that loaded gives entries to edit.
    if (!read.loaded) continue;
    tb::Library lib(kind);
    lib.Replace(std::move(read.entries));
    // n is taken before filtering and sorting, so the edits below use the count as loaded.
    const std::size_t n = lib.Count();
    tb::FindDuplicates(lib);
    tb::FilterByName(lib, std::string_view(reinterpret_cast<const char*>(data), size < 4 ? size : 4));
    lib.Sort();
    if (n > 1) {
      // With two or more entries, a chosen one swaps with the last, the last moves to the front
      // and is renamed with the whole input, and removal is asked for indexes including n + 5,
      // beyond the end.
      lib.Swap(data[0] % n, n - 1);
      lib.Move(n - 1, 0);
      lib.Rename(0, std::string_view(reinterpret_cast<const char*>(data), size));
      lib.RemoveAt({0, n - 1, n + 5});
    }
    lib.Insert(data[0], bytes);
  }
  tb::ParseListFile(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
