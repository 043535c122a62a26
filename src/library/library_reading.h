// What a library takes from a file: library files of the kind (whole entries; a short tail is left
// out and reported), an all-data image's bank A, and, for the source pane, bank dump files and the
// effects of an all-data image.
#pragma once

#include <string>
#include <string_view>

#include "library/library_file.h"

namespace tb {

struct LibraryRead {
  bool loaded = false;
  Bytes entries;              // whole entries back to back
  std::size_t leftover = 0;   // bytes at the end that make no whole entry (left out)
  std::string message;        // what the user is told (empty when nothing needs saying)
};

// "No Programs Loaded!", "No Combinations Loaded!", "No Effects Loaded!".
const char* NothingLoadedText(LibraryKind kind);
// The note on a file whose length is not a whole number of entries.
std::string LeftoverText(LibraryKind kind, std::size_t entries, std::size_t leftover);

// Loading a file as the library: a whole multiple of the entry size (above 0; an empty effect
// library is an empty list) or an all-data image's bank A (programs and combinations). Anything
// else (a bank dump, a .syx file, a damaged library) loads nothing and says so; the source pane
// still takes the whole entries of a damaged library file of the kind.
LibraryRead ReadLibraryData(LibraryKind kind, Bytes data);

// Filling the source pane from a file. Programs: library files, an all-data image's bank A, a
// program bank dump (19665 bytes, function 0x4C). Combinations: the same with 14636 and 0x4D.
// Effects: an all-data image gives its 100 program effects then its 100 combination effects; an
// effect library file its entries. Other lengths load nothing, except a file with the kind's own
// extension (libraryExtension true), whose whole entries load with the rest reported.
LibraryRead ReadSourceData(LibraryKind kind, const Bytes& data, bool libraryExtension);

// A drop or paste of records of the kind back to back: whole multiples above 0 only.
bool AcceptsRecords(LibraryKind kind, std::size_t length);

// Whether a file dropped on the window itself (not on a grid) is loaded as the library: only the
// combination librarian takes such drops, and only files named ".5cl", ".05a", ".05r" or ".05w"
// (any letter case).
bool TakesWindowDrop(LibraryKind kind, std::string_view fileName);

}  // namespace tb
