/*
 * Maps each library kind to its entry size and file extension, and turns library file bytes into
 * separate entries and back. For program and combination libraries, a raw all-data image also
 * counts as a library: its bank of kBankSize records is sliced from the kind's offset.
 * EffectEntryFromRecord builds one effect entry from a program or combination record: a
 * fixed-length text description followed by the record's effect block. The reading and source-pane
 * code uses it to turn an all-data image into effect entries.
 */
#include "library/library_file.h"

#include "core/value_tables.h"

namespace tb {

std::size_t EntrySize(LibraryKind kind) {
  switch (kind) {
    case LibraryKind::Program: return kProgramRecordSize;
    case LibraryKind::Combi: return kCombiRecordSize;
    case LibraryKind::Effect: return kEffectClipEntrySize;
  }
  return kProgramRecordSize;
}

const char* LibraryExtension(LibraryKind kind) {
  switch (kind) {
    case LibraryKind::Program: return "3pl";
    case LibraryKind::Combi: return "3cl";
    case LibraryKind::Effect: return "kfx";
  }
  return "";
}

// Only for programs and combinations is the test for a whole multiple made before the all-data
// length test. So an image whose length was also a multiple of the entry size would be read as
// plain entries. For effects, a zero-length file passes the test and gives an empty list.
std::optional<std::vector<Bytes>> ReadLibraryEntries(LibraryKind kind, const Bytes& data) {
  const std::size_t size = EntrySize(kind);
  const std::size_t n = data.size();
  if (kind == LibraryKind::Effect) {
    if (n % size != 0) return std::nullopt;
    return SliceRecords(data, size, n / size);
  }
  if (n > 0 && n % size == 0) return SliceRecords(data, size, n / size);
  if (n == kAllDataImageSize) {
    const std::size_t offset = kind == LibraryKind::Program ? kAllDataProgramOffset : kAllDataCombiOffset;
    return SliceRecords(std::span<const Byte>(data).subspan(offset), size, kBankSize);
  }
  return std::nullopt;
}

Bytes JoinLibraryEntries(const std::vector<Bytes>& entries) { return JoinRecords(entries); }

Bytes EffectEntryFromRecord(const Bytes& record, std::size_t position, bool combination) {
  const std::size_t fxOffset = combination ? kCombiEffectOffset : kProgramEffectOffset;
  // The offset is clamped to the record's size, so a record too short to reach its effect part
  // gives an empty tail rather than a range starting past the end.
  Bytes block = FitRecord(Bytes(record.begin() + static_cast<std::ptrdiff_t>(std::min(fxOffset, record.size())),
                                record.end()),
                          kEffectBlockSize);
  std::string text = combination ? "FXC: " : "FXP: ";
  // Positions below 10 get a leading zero (3 gives "03"), and positions below 100 get two blanks
  // after them (42 gives "42  "). From 100 on, one blank keeps the columns aligned ("100 ").
  text += position < 10 ? "0" + std::to_string(position) : std::to_string(position);
  text += position < 100 ? "  " : " ";
  text += FitName(RecordName(record));
  static const int kPlacementIndex[4] = {0, 1, 2, 0};
  // The high nibble of block[8], taken modulo 4, picks a row of kPlacementIndex. For example, 0x35
  // gives 3, which gives placement name 0.
  text += " " + EffectPlacementNames()[static_cast<std::size_t>(kPlacementIndex[(block[8] / 16) % 4])];
  text += " FX1:" + TableText(EffectTypeNames(), block[0]);
  text += " FX2:" + TableText(EffectTypeNames(), block[1]);
  // Pads with blanks or cuts to the description length, so the effect block always starts at the
  // same offset whatever the name and type texts came to.
  text.resize(kEffectDescriptionLength, ' ');
  Bytes entry(text.begin(), text.end());
  entry.insert(entry.end(), block.begin(), block.end());
  return entry;
}

}  // namespace tb
