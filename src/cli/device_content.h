// What a device data or library file holds, read the way the program reads it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/records.h"
#include "files/device_file.h"

namespace tb {

struct DeviceContent {
  FileKind kind = FileKind::Unknown;
  std::size_t size = 0;
  std::optional<Bytes> image;                // all-data (from an image or a dump)
  std::optional<std::vector<Bytes>> programs;  // program bank, program library, or bank A of all data
  std::optional<std::vector<Bytes>> combis;
  std::optional<std::vector<Bytes>> effects;   // effect library entries
  std::optional<Bytes> global;
  std::optional<Bytes> drumKits;   // 840 bytes (both kits)
  std::optional<Bytes> drumKit;    // 420 bytes (one kit, from a .drk file)
  std::optional<Bytes> multi;      // 29 bytes
  std::optional<Bytes> multiSetup;  // 141 bytes
};

// Reads what data holds. extension: the file's ending without the dot.
DeviceContent ReadDeviceContent(const Bytes& data, const std::string& extension);

}  // namespace tb
