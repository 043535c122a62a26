/*
 * Turns the raw bytes of a file into a DeviceContent. ClassifyFile picks the kind from the bytes
 * and the extension, and each kind fills only the optionals it carries; the rest stay empty, so
 * callers must test them. All-data images and dumps both go through FromImage, which cuts the
 * global record, drum kits, combination bank, program bank and multi from fixed offsets in the
 * image. An Unknown kind returns with only kind and size set.
 */
#include "cli/device_content.h"

#include "core/sysex_messages.h"
#include "library/library_file.h"

namespace tb {

namespace {
// Cuts kBankSize records of the given size, starting at offset in the image.
std::vector<Bytes> BankOf(const Bytes& image, std::size_t offset, std::size_t size) {
  return SliceRecords(std::span<const Byte>(image).subspan(offset), size, kBankSize);
}

void FromImage(DeviceContent& c, const Bytes& image) {
  c.image = image;
  c.global = Bytes(image.begin(), image.begin() + kGlobalRecordSize);
  // The drum kit bytes run from their offset up to the combination bank's offset, so the two
  // regions meet with no gap.
  c.drumKits = Bytes(image.begin() + kAllDataDrumOffset, image.begin() + kAllDataCombiOffset);
  c.combis = BankOf(image, kAllDataCombiOffset, kCombiRecordSize);
  c.programs = BankOf(image, kAllDataProgramOffset, kProgramRecordSize);
  // The multi takes everything from its offset to the end of the image.
  c.multi = Bytes(image.begin() + kAllDataMultiOffset, image.end());
}
}  // namespace

DeviceContent ReadDeviceContent(const Bytes& data, const std::string& extension) {
  DeviceContent c;
  c.size = data.size();
  c.kind = ClassifyFile(data, extension);
  switch (c.kind) {
    case FileKind::AllDataImage: FromImage(c, data); break;
    // The dump is decoded to the image bytes first and then cut exactly like an image file.
    case FileKind::AllDataDump: FromImage(c, *AllDataFromDump(data)); break;
    case FileKind::ProgramBankDump: c.programs = ProgramBankFromDump(data); break;
    case FileKind::CombiBankDump: c.combis = CombiBankFromDump(data); break;
    // A single-record dump is wrapped as a one-element list, so callers can treat it like a bank
    // or a library.
    case FileKind::ProgramDump: c.programs = std::vector<Bytes>{*ProgramFromDump(data)}; break;
    case FileKind::CombiDump: c.combis = std::vector<Bytes>{*CombiFromDump(data)}; break;
    case FileKind::GlobalDump: c.global = GlobalFromDump(data); break;
    case FileKind::DrumKitsDump: c.drumKits = DrumKitsFromDump(data); break;
    case FileKind::DrumKit: c.drumKit = data; break;
    case FileKind::MultiSetup:
      c.multiSetup = data;
      // The whole set-up file is kept in multiSetup, while multi holds only its first
      // kMultiRecordSize bytes.
      c.multi = Bytes(data.begin(), data.begin() + kMultiRecordSize);
      break;
    case FileKind::ProgramLibrary: c.programs = ReadLibraryEntries(LibraryKind::Program, data); break;
    case FileKind::CombiLibrary: c.combis = ReadLibraryEntries(LibraryKind::Combi, data); break;
    case FileKind::EffectLibrary: c.effects = ReadLibraryEntries(LibraryKind::Effect, data); break;
    case FileKind::Unknown: break;
  }
  return c;
}

}  // namespace tb
