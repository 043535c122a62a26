// Any bytes cut into messages and handed to the virtual module, in every mode: it answers or
// ignores each, never reads outside a message, and its program edit buffer keeps its length.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

#include "sim/virtual_module.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tb::VirtualModule module;
  const std::span<const std::uint8_t> all(data, size);
  std::size_t at = 0;
  while (at < size) {
    // The first byte of each piece gives its length.
    const std::size_t length = std::min<std::size_t>(data[at] % 24, size - at - 1);
    ++at;
    const auto message = all.subspan(at, length);
    at += length;
    module.Receive(message);
    // The same bytes as a parameter change and a mode change.
    if (length >= 4) {
      const tb::Byte change[] = {0xF0, 0x42, 0x30, 0x30, 0x41, tb::Byte(message[0] & 0x7F), tb::Byte(message[1] & 1),
                                 tb::Byte(message[2] & 0x7F), tb::Byte(message[3] & 0x7F), 0xF7};
      module.Receive(change);
      const tb::Byte mode[] = {0xF0, 0x42, 0x30, 0x30, 0x4E, tb::Byte(message[0] % 6), 0, 0xF7};
      module.Receive(mode);
    }
    if (module.ProgramEditBuffer().size() != 172) __builtin_trap();
  }
  return 0;
}
