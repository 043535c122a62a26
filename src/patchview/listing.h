// The plain-text listing of the names in a bank, a drum kit or a library.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/device_store.h"
#include "core/value_tables.h"

namespace tb {

// Kind letters of a library listing.
inline constexpr char kListProgramLibrary = 'P';
inline constexpr char kListCombiLibrary = 'C';
inline constexpr char kListEffectLibrary = 'F';

// "00" .. "09", "10" .. "99", "100" ..
std::string ListingNumber(std::size_t n);

// Title, an empty line, one line per record: number, two spaces, first 10 characters.
// Banks list positions 0 to 99 only. Every NUL becomes a space. lineEnd is "\r\n" in the window.
std::string BankListing(std::string_view title, const Bank& bank, std::string_view lineEnd = "\r\n");
// A library of kind P, C or F (F lists the 80-character descriptions; any other kind only the title).
std::string LibraryListing(std::string_view title, char kind, const std::vector<Bytes>& entries,
                           std::string_view lineEnd = "\r\n");
// The 60 keys of a drum kit starting at entry first (0, 60; 120 and 180 exist in name only).
std::string DrumKitListing(std::string_view title, const DeviceStore& store, std::size_t first,
                           const TextTable& drumSoundNames, std::string_view lineEnd = "\r\n");
// The same over raw entries (a .drk file or a drum kits dump), entry k of the kit at entries[k].
std::string DrumEntriesListing(std::string_view title, const std::vector<Bytes>& entries,
                               const TextTable& drumSoundNames, std::string_view lineEnd = "\r\n");

}  // namespace tb
