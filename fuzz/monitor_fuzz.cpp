// The MIDI monitor's summaries of any bytes: as they come, inside a module frame, and cut or
// stretched to the exact length of a module message, so every decoded form sees random data; the
// framed message also named by the editors' tables in a context the input chooses. The summary must
// be one non-empty printable line (printable ASCII; a named one may also carry the UTF-8 of the
// tables, but no control character), and a saved text line stays one line.
#include <cstddef>
#include <cstdint>

#include "core/session.h"
#include "editors/parameter_names/editor_parameter_namer.h"
#include "midi/message_summary.h"
#include "midi/monitor_log.h"
#include "midi/monitor_table.h"

namespace {

constexpr std::size_t kLengths[] = {6, 7, 8, 10, 11, 15, 31, 41, 153, 203, 967, 14636, 19665, 35310};

void Check(const tb::Bytes& message) {
  const std::string s = tb::MessageSummary(message);
  if (s.empty()) __builtin_trap();
  for (const char c : s)
    if (c < 0x20 || c >= 0x7F) __builtin_trap();
}

void CheckNamed(const tb::Bytes& message, const tb::ParameterContext& context) {
  static const tb::Session session;
  static const tb::EditorParameterNamer namer(session);
  const std::string s = tb::MessageSummary(message, false, &namer, context);
  if (s.empty()) __builtin_trap();
  for (const char c : s)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const tb::Bytes raw(data, data + size);
  Check(raw);
  if (size >= 2) {
    // F0 42 3n 30, then the input from its second byte (the function byte first), stretched or cut
    // to one of the module's lengths, then F7.
    const std::size_t length = kLengths[data[0] % std::size(kLengths)];
    tb::Bytes framed = {0xF0, 0x42, static_cast<tb::Byte>(0x30 | (data[0] >> 4)), 0x30};
    for (std::size_t i = 0; framed.size() + 1 < length; ++i) framed.push_back(data[1 + i % (size - 1)] & 0x7F);
    framed.push_back(0xF7);
    Check(framed);
    CheckNamed(framed, tb::ParameterContext::Unpacked(static_cast<std::uint32_t>(data[0] % 6) |
                                                      static_cast<std::uint32_t>(data[size - 1]) << 16));
    // The same with the input's own bytes, high bits and all.
    tb::Bytes loose = {0xF0, 0x42, 0x30, 0x30};
    loose.insert(loose.end(), data + 1, data + size);
    Check(loose);
    loose.push_back(0xF7);
    Check(loose);
  }
  tb::MonitorLog log;
  tb::MonitorTable table(log);
  log.Append(tb::MonitorDirection::In, raw);
  table.Poll();
  std::size_t lines = 0;
  for (const char c : table.PlainText()) lines += c == '\n';
  if (lines != 1 || table.SyxBytes() != raw) __builtin_trap();
  return 0;
}
