// Any bytes from a MIDI port, split anywhere: every message handed on is whole and well-formed,
// and the input port built on the parser queues only such messages.
#include <cstddef>
#include <cstdint>
#include <span>

#include "midi/midi_stream.h"

namespace {

bool WellFormed(const tb::Bytes& m) {
  if (m.empty()) return false;
  if (m.front() == 0xF0) {
    if (m.size() < 2 || m.back() != 0xF7 || m.size() > tb::MidiStreamParser::kMaxSysEx + 1) return false;
    for (std::size_t i = 1; i + 1 < m.size(); ++i)
      if (m[i] >= 0x80) return false;
    return true;
  }
  if (m.front() < 0x80 || m.size() != tb::ShortMessageLength(m.front())) return false;
  for (std::size_t i = 1; i < m.size(); ++i)
    if (m[i] >= 0x80) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::span<const tb::Byte> bytes(data + 1, size - 1);
  const std::size_t cut = size > 1 ? data[0] % size : 0;  // feed in two pieces, split anywhere
  for (const auto mode : {tb::MidiStreamParser::Mode::Receive, tb::MidiStreamParser::Mode::Send}) {
    tb::MidiStreamParser parser(mode);
    auto check = [](tb::Bytes&& m) {
      if (!WellFormed(m)) __builtin_trap();
    };
    parser.Feed(bytes.first(std::min(cut, bytes.size())), check);
    parser.Feed(bytes.subspan(std::min(cut, bytes.size())), check);
  }
  return 0;
}
