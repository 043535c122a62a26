/*
 * Decides what bytes a library or its source pane takes from a file, and returns them with a
 * message for the user. ReadLibraryData accepts only exact libraries and all-data images.
 * ReadSourceData also accepts bank dumps, the effects of an image, and the whole entries of a
 * damaged file with the kind's extension. The unnamed helpers build the LibraryRead results and
 * cut banks out of an all-data image; the callers have already checked that the image has
 * kAllDataImageSize bytes.
 */
#include "library/library_reading.h"

#include "core/sysex_messages.h"
#include "files/file_io.h"

namespace tb {

namespace {
constexpr std::size_t kFunctionByteOffset = 4;
constexpr Byte kProgramBankFunction = 0x4C;
constexpr Byte kCombiBankFunction = 0x4D;
constexpr std::string_view kCombiWindowDropEndings[] = {".5cl", ".05a", ".05r", ".05w"};

const char* EntryWord(LibraryKind kind, bool plural) {
  switch (kind) {
    case LibraryKind::Program: return plural ? "programs" : "program";
    case LibraryKind::Combi: return plural ? "combinations" : "combination";
    case LibraryKind::Effect: return plural ? "effect entries" : "effect entry";
  }
  return "";
}

// A loaded result carries no message, so the caller has nothing to report on a clean load.
LibraryRead Loaded(Bytes entries) {
  LibraryRead r;
  r.loaded = true;
  r.entries = std::move(entries);
  return r;
}

LibraryRead Refused(LibraryKind kind) {
  LibraryRead r;
  r.message = NothingLoadedText(kind);
  return r;
}

// Rounds down to whole entries. For example, 400 bytes with a 172-byte entry keep 344 bytes (2
// entries), and the 56-byte rest is reported by LeftoverText.
LibraryRead WholeEntries(LibraryKind kind, const Bytes& data) {
  const std::size_t size = EntrySize(kind);
  const std::size_t whole = data.size() - data.size() % size;
  LibraryRead r = Loaded(Bytes(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(whole)));
  r.leftover = data.size() - whole;
  if (r.leftover) r.message = LeftoverText(kind, whole / size, r.leftover);
  return r;
}

// No bounds check of its own: only called after the data length equals kAllDataImageSize.
Bytes AllDataBank(LibraryKind kind, const Bytes& image) {
  const std::size_t offset = kind == LibraryKind::Combi ? kAllDataCombiOffset : kAllDataProgramOffset;
  const std::size_t length = EntrySize(kind) * kBankSize;
  return Bytes(image.begin() + static_cast<std::ptrdiff_t>(offset),
               image.begin() + static_cast<std::ptrdiff_t>(offset + length));
}

// All program records are handled first, then all combination records, each at its bank position
// i. So the result is 2 × kBankSize effect entries, with programs in the first half.
Bytes AllDataEffects(const Bytes& image) {
  Bytes out;
  out.reserve(2 * kBankSize * kEffectClipEntrySize);
  for (const bool combination : {false, true}) {
    const std::size_t offset = combination ? kAllDataCombiOffset : kAllDataProgramOffset;
    const std::size_t size = combination ? kCombiRecordSize : kProgramRecordSize;
    for (std::size_t i = 0; i < kBankSize; ++i) {
      const auto from = image.begin() + static_cast<std::ptrdiff_t>(offset + i * size);
      const Bytes entry = EffectEntryFromRecord(Bytes(from, from + static_cast<std::ptrdiff_t>(size)), i, combination);
      out.insert(out.end(), entry.begin(), entry.end());
    }
  }
  return out;
}
}  // namespace

const char* NothingLoadedText(LibraryKind kind) {
  switch (kind) {
    case LibraryKind::Program: return "No Programs Loaded!";
    case LibraryKind::Combi: return "No Combinations Loaded!";
    case LibraryKind::Effect: return "No Effects Loaded!";
  }
  return "";
}

std::string LeftoverText(LibraryKind kind, std::size_t entries, std::size_t leftover) {
  // Plural follows the count, so 1 gives "1 program loaded." and 0 or 2 give "programs".
  const std::string loaded = std::to_string(entries) + " " + EntryWord(kind, entries != 1) + " loaded. ";
  if (leftover == 1)
    return loaded + "The last byte of the file makes no whole " + EntryWord(kind, false) + " and was left out.";
  return loaded + "The last " + std::to_string(leftover) + " bytes of the file make no whole " +
         EntryWord(kind, false) + " and were left out.";
}

LibraryRead ReadLibraryData(LibraryKind kind, Bytes data) {
  const std::size_t size = EntrySize(kind);
  const std::size_t n = data.size();
  // Whole multiples load as they are; zero bytes loads only for effects, as an empty list. The
  // data is moved in, not copied.
  if (n % size == 0 && (n > 0 || kind == LibraryKind::Effect)) return Loaded(std::move(data));
  if (n == kAllDataImageSize && kind != LibraryKind::Effect) return Loaded(AllDataBank(kind, data));
  return Refused(kind);
}

LibraryRead ReadSourceData(LibraryKind kind, const Bytes& data, bool libraryExtension) {
  const std::size_t size = EntrySize(kind);
  const std::size_t n = data.size();
  // This is checked first only for files without the library extension. An effect source pane then
  // gets the image's effect entries instead of refusing an image it cannot read as entries.
  if (n == kAllDataImageSize && !libraryExtension)
    return Loaded(kind == LibraryKind::Effect ? AllDataEffects(data) : AllDataBank(kind, data));
  if (n > 0 && n % size == 0) return Loaded(data);
  // The function byte is read only after the exact dump length matched. If ProgramBankFromDump
  // fails, the file falls through to the later tests and is refused in the end.
  if (kind == LibraryKind::Program && n == kProgramBankDumpLength && data[kFunctionByteOffset] == kProgramBankFunction) {
    if (auto bank = ProgramBankFromDump(data)) return Loaded(JoinRecords(*bank));
  }
  if (kind == LibraryKind::Combi && n == kCombiBankDumpLength && data[kFunctionByteOffset] == kCombiBankFunction) {
    if (auto bank = CombiBankFromDump(data)) return Loaded(JoinRecords(*bank));
  }
  // Catches an all-data image that carries the library extension, which skipped the first test.
  if (n == kAllDataImageSize && kind != LibraryKind::Effect) return Loaded(AllDataBank(kind, data));
  // Exact multiples were taken above, so n > size means at least one whole entry plus a leftover
  // tail. Files shorter than one entry are refused.
  if (libraryExtension && n > size) return WholeEntries(kind, data);
  return Refused(kind);
}

bool AcceptsRecords(LibraryKind kind, std::size_t length) {
  const std::size_t size = EntrySize(kind);
  return length > 0 && length % size == 0;
}

bool TakesWindowDrop(LibraryKind kind, std::string_view fileName) {
  if (kind != LibraryKind::Combi) return false;
  for (const std::string_view ending : kCombiWindowDropEndings)
    if (EndsWithNoCase(fileName, ending)) return true;
  return false;
}

}  // namespace tb
