// Any bytes read as a device data or library file by every reader the command line uses.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "cli/device_content.h"
#include "core/value_tables.h"
#include "patchview/listing.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const tb::Bytes bytes(data, data + size);
  static const char* kExtensions[] = {"", "03w", "syx", "3pl", "3cl", "kfx", "drk"};
  const char* ext = kExtensions[size % 7];
  const tb::DeviceContent c = tb::ReadDeviceContent(bytes, ext);
  if (c.programs) (void)tb::BankListing("P", *c.programs, "\n");
  if (c.combis) (void)tb::LibraryListing("C", 'C', *c.combis, "\n");
  if (c.effects) (void)tb::LibraryListing("F", 'F', *c.effects, "\n");
  if (c.drumKits) {
    std::vector<tb::Bytes> entries;
    for (std::size_t k = 0; k < 120; ++k)
      entries.emplace_back(c.drumKits->begin() + static_cast<long>(k * 7), c.drumKits->begin() + static_cast<long>(k * 7 + 7));
    (void)tb::DrumEntriesListing("D", entries, tb::RomDrumSoundNames(), "\n");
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
