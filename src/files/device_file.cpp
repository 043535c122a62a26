/*
 * Tells a device file's kind from its extension, its length and, for the sysex dumps, its function
 * byte. The checks run in a fixed order. The library extensions come first, with a test that the
 * length is a whole multiple of the entry size. Next come the raw images, matched on length alone
 * whatever the extension. The dumps come last, and they need a matching function byte and an exact
 * length.
 */
#include "files/device_file.h"

#include <algorithm>
#include <cctype>

#include "core/sysex_messages.h"

namespace tb {

namespace {
std::string Lower(std::string_view s) {
  std::string r(s);
  // The cast to unsigned char keeps std::tolower defined for bytes above 127.
  std::transform(r.begin(), r.end(), r.begin(), [](unsigned char c) { return std::tolower(c); });
  return r;
}
}  // namespace

std::size_t LibraryEntrySize(FileKind kind) {
  switch (kind) {
    case FileKind::ProgramLibrary: return kProgramRecordSize;
    case FileKind::CombiLibrary: return kCombiRecordSize;
    case FileKind::EffectLibrary: return kEffectClipEntrySize;
    default: return 0;
  }
}

FileKind ClassifyFile(const Bytes& data, std::string_view extension) {
  const std::string ext = Lower(extension);
  const std::size_t n = data.size();
  // Example: a 344-byte ".3pl" file is two 172-byte program records. A 0-byte or a 300-byte ".3pl"
  // falls through to the tests below.
  if (ext == "3pl" && n > 0 && n % kProgramRecordSize == 0) return FileKind::ProgramLibrary;
  if (ext == "3cl" && n > 0 && n % kCombiRecordSize == 0) return FileKind::CombiLibrary;
  // Unlike the two tests above, this one has no n > 0 test, so an empty ".kfx" file counts as an
  // effect library.
  if (ext == "kfx" && n % kEffectClipEntrySize == 0) return FileKind::EffectLibrary;
  // The raw sizes are matched for any extension, before the function byte is looked at.
  if (n == kAllDataImageSize) return FileKind::AllDataImage;
  if (n == kDrumKitFileSize) return FileKind::DrumKit;
  if (n == kMultiSetupFileSize) return FileKind::MultiSetup;
  const auto function = FunctionByte(data);
  // Data with no function byte can only be Unknown from here on.
  if (!function) return FileKind::Unknown;
  struct Row {
    Byte function;
    std::size_t length;
    FileKind kind;
  };
  static constexpr Row kRows[] = {
      {fn::kAllDataDump, kAllDataDumpLength, FileKind::AllDataDump},
      {fn::kProgramBankDump, kProgramBankDumpLength, FileKind::ProgramBankDump},
      {fn::kCombiBankDump, kCombiBankDumpLength, FileKind::CombiBankDump},
      {fn::kProgramDump, kProgramDumpLength, FileKind::ProgramDump},
      {fn::kCombiDump, kCombiDumpLength, FileKind::CombiDump},
      {fn::kGlobalDump, kGlobalDumpLength, FileKind::GlobalDump},
      {fn::kDrumKitsDump, kDrumKitsDumpLength, FileKind::DrumKitsDump},
  };
  // The function byte and the length must both match. A program dump function byte with any length
  // other than its own gives Unknown.
  for (const Row& r : kRows)
    if (*function == r.function && n == r.length) return r.kind;
  return FileKind::Unknown;
}

std::string FileKindText(FileKind kind) {
  switch (kind) {
    case FileKind::AllDataImage: return "all-data image";
    case FileKind::AllDataDump: return "all-data dump";
    case FileKind::ProgramBankDump: return "program bank dump";
    case FileKind::CombiBankDump: return "combination bank dump";
    case FileKind::ProgramDump: return "program dump";
    case FileKind::CombiDump: return "combination dump";
    case FileKind::GlobalDump: return "global dump";
    case FileKind::DrumKitsDump: return "drum kits dump";
    case FileKind::DrumKit: return "drum kit";
    case FileKind::MultiSetup: return "multi set-up";
    case FileKind::ProgramLibrary: return "program library";
    case FileKind::CombiLibrary: return "combination library";
    case FileKind::EffectLibrary: return "effect library";
    case FileKind::Unknown: return "unknown";
  }
  // Reached only by a FileKind value outside the listed enumerators.
  return "unknown";
}

}  // namespace tb
