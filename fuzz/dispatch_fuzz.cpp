// Any bytes handed to the receive loop as one message, also framed as a module message.
#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "core/session.h"
#include "midi/dispatcher.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::filesystem::path dir = [] {
    auto d = std::filesystem::temp_directory_path() / "tonebench-fuzz-dispatch";
    std::filesystem::create_directories(d);
    return d;
  }();
  tb::Session session(dir);
  session.DeviceMode = size > 0 ? data[0] % 4 : 0;
  tb::Bytes message(data, data + size);
  tb::ReceiveMessage(session, message);
  // The same payload inside a module frame reaches every row of the table.
  if (size >= 2) {
    tb::Bytes framed = {0xF0, 0x42, 0x30, 0x30};
    framed.insert(framed.end(), data + 1, data + size);
    framed.push_back(0xF7);
    tb::DispatchMessage(session, framed);
  }
  const tb::Bytes image = session.store.BuildAllDataImage();
  if (image.size() != tb::kAllDataImageSize) __builtin_trap();
  return 0;
}
