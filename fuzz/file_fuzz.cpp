// Any bytes read as a device data or library file by every reader the command line uses: as they
// come, and fitted to the exact length (and frame) of one file form so that every form sees random
// data. Every combination read is decoded and listed by the combination editor, and its encoded
// record decodes to itself. The same bytes are also read as a card-name file.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "cli/device_content.h"
#include "editors/combination/combi_editor_model.h"
#include "core/session.h"
#include "core/sysex_messages.h"
#include "core/value_tables.h"
#include "patchview/listing.h"

namespace {

struct Form {
  const char* extension;
  std::size_t length;  // 0: a whole number of entries of entrySize
  tb::Byte function;   // 0: a raw file, no message frame
  std::size_t entrySize = 0;
};
constexpr Form kForms[] = {
    {"03w", tb::kAllDataImageSize, 0},
    {"syx", tb::kAllDataDumpLength, tb::fn::kAllDataDump},
    {"03b", tb::kProgramBankDumpLength, tb::fn::kProgramBankDump},
    {"03a", tb::kCombiBankDumpLength, tb::fn::kCombiBankDump},
    {"03p", tb::kProgramDumpLength, tb::fn::kProgramDump},
    {"03c", tb::kCombiDumpLength, tb::fn::kCombiDump},
    {"03g", tb::kGlobalDumpLength, tb::fn::kGlobalDump},
    {"03d", tb::kDrumKitsDumpLength, tb::fn::kDrumKitsDump},
    {"drk", tb::kDrumKitFileSize, 0},
    {"03m", tb::kMultiSetupFileSize, 0},
    {"3pl", 0, 0, tb::kProgramRecordSize},
    {"3cl", 0, 0, tb::kCombiRecordSize},
    {"kfx", 0, 0, tb::kEffectClipEntrySize},
};

tb::Bytes Fitted(const Form& form, const std::uint8_t* payload, std::size_t size) {
  const std::size_t length = form.length ? form.length : form.entrySize * (size % 5);
  tb::Bytes file(length);
  for (std::size_t i = 0; i < length; ++i) file[i] = size ? payload[i % size] : tb::Byte{0};
  if (form.function && length >= 6) {
    const tb::Byte frame[] = {0xF0, 0x42, 0x30, 0x30, form.function};
    std::copy(std::begin(frame), std::end(frame), file.begin());
    file.back() = 0xF7;
  }
  return file;
}

void ReadAndList(const tb::Bytes& bytes, const char* extension) {
  const tb::DeviceContent c = tb::ReadDeviceContent(bytes, extension);
  if (c.programs) (void)tb::BankListing("P", *c.programs, "\n");
  if (c.combis) (void)tb::LibraryListing("C", 'C', *c.combis, "\n");
  if (c.effects) (void)tb::LibraryListing("F", 'F', *c.effects, "\n");
  for (const auto* kits : {&c.drumKits, &c.drumKit}) {
    if (!*kits) continue;
    std::vector<tb::Bytes> entries;
    for (std::size_t k = 0; (k + 1) * 7 <= (*kits)->size(); ++k)
      entries.emplace_back((*kits)->begin() + static_cast<long>(k * 7), (*kits)->begin() + static_cast<long>(k * 7 + 7));
    (void)tb::DrumEntriesListing("D", entries, tb::RomDrumSoundNames(), "\n");
  }
  if (!c.combis) return;
  for (std::size_t n = 0; n < c.combis->size() && n < 2; ++n) {
    tb::Session session;
    if (c.programs && c.programs->size() == tb::kBankSize) session.store.ReplaceProgramBank(tb::kBankA, *c.programs);
    const std::string listing = tb::CombiDecodeListing(session, (*c.combis)[n]);
    if (std::count(listing.begin(), listing.end(), '\n') != 113) __builtin_trap();
    tb::CombiEditorModel model(session);
    model.DecodeCombination((*c.combis)[n]);
    const tb::Bytes once = model.EncodeCombination(session.store.combination.Name());
    model.DecodeCombination(once);
    if (once.size() != tb::kCombiRecordSize || model.EncodeCombination(session.store.combination.Name()) != once)
      __builtin_trap();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const tb::Bytes bytes(data, data + size);
  static const char* kExtensions[] = {"", "03w", "syx", "3pl", "3cl", "kfx", "drk"};
  ReadAndList(bytes, kExtensions[size % 7]);
  if (size >= 1) {
    const Form& form = kForms[data[0] % std::size(kForms)];
    ReadAndList(Fitted(form, data + 1, size - 1), form.extension);
  }
  // The same bytes as a card-name file.
  static const std::filesystem::path dir = [] {
    auto d = std::filesystem::temp_directory_path() / "tonebench-fuzz-cards";
    std::filesystem::create_directories(d);
    return d;
  }();
  {
    std::ofstream f(dir / tb::kMultisoundCardFile, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  tb::ValueTables tables;
  tables.BuildMultisoundNames(dir);
  if (tables.MultisoundNames().size() < static_cast<std::size_t>(tb::kRomMultisoundCount)) __builtin_trap();
  return 0;
}
