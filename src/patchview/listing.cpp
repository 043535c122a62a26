/*
 * Builds plain-text listings of banks, libraries and drum kits. Each listing starts with the title
 * and two line ends. One line per entry follows, made of a two-digit number, two spaces and a name
 * cut from the start of the record and converted to UTF-8. A drum entry's first byte instead picks
 * its text from a name table. Finish turns any NUL left in the text into a space.
 */
#include "patchview/listing.h"

#include <algorithm>

namespace tb {

namespace {
std::string Head(std::string_view title, std::string_view lineEnd) {
  std::string text(title);
  text += lineEnd;
  text += lineEnd;
  return text;
}

std::string Finish(std::string text) {
  // Each NUL byte, wherever it occurs, becomes a space.
  std::replace(text.begin(), text.end(), '\0', ' ');
  return text;
}

// The first n bytes of a record, a name in one byte per character, as UTF-8 like the title.
std::string Prefix(const Bytes& entry, std::size_t n) {
  // A record shorter than n gives all of its bytes.
  return RecordTextToUtf8(
      std::string(entry.begin(), entry.begin() + static_cast<std::ptrdiff_t>(std::min(n, entry.size()))));
}
}  // namespace

// Numbers are padded to at least two digits: 3 gives "03", 12 gives "12" and 100 gives "100".
std::string ListingNumber(std::size_t n) { return (n < 10 ? "0" : "") + std::to_string(n); }

std::string BankListing(std::string_view title, const Bank& bank, std::string_view lineEnd) {
  std::string text = Head(title, lineEnd);
  // Any bank entries past kBankSize are not listed.
  for (std::size_t i = 0; i < bank.size() && i < kBankSize; ++i) {
    text += ListingNumber(i) + "  " + Prefix(bank[i], kNameLength);
    text += lineEnd;
  }
  return Finish(std::move(text));
}

std::string LibraryListing(std::string_view title, char kind, const std::vector<Bytes>& entries,
                           std::string_view lineEnd) {
  std::string text = Head(title, lineEnd);
  std::size_t length = 0;
  if (kind == kListProgramLibrary || kind == kListCombiLibrary) length = kNameLength;
  if (kind == kListEffectLibrary) length = kEffectDescriptionLength;
  // A kind other than the three library kinds gives only the heading.
  if (length == 0) return Finish(std::move(text));
  for (std::size_t i = 0; i < entries.size(); ++i) {
    text += ListingNumber(i) + "  " + Prefix(entries[i], length);
    text += lineEnd;
  }
  return Finish(std::move(text));
}

std::string DrumEntriesListing(std::string_view title, const std::vector<Bytes>& entries,
                               const TextTable& names, std::string_view lineEnd) {
  std::string text = Head(title, lineEnd);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    // Empty entries get no line, but later lines keep their own index, so the numbering shows the
    // gaps.
    if (entries[i].empty()) continue;
    const std::size_t sound = entries[i][0];
    // For example, entry 5 with sound 2 gives "05  " followed by names[2]. With 100 names, sound
    // 103 gives "C3" with no number in front.
    if (sound < names.size())
      text += ListingNumber(i) + "  " + names[sound];
    else
      text += "C" + std::to_string(sound - names.size());
    text += lineEnd;
  }
  return Finish(std::move(text));
}

std::string DrumKitListing(std::string_view title, const DeviceStore& store, std::size_t first,
                           const TextTable& names, std::string_view lineEnd) {
  std::vector<Bytes> entries;
  // Takes up to kDrumKitEntriesPerKit entries starting at first and never goes past
  // kDrumKitEntryCount. Numbering starts again at 00 for each kit.
  for (std::size_t k = first; k < first + kDrumKitEntriesPerKit && k < kDrumKitEntryCount; ++k)
    entries.push_back(store.DrumKitEntry(k));
  return DrumEntriesListing(title, entries, names, lineEnd);
}

}  // namespace tb
