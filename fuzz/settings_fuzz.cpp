// Any text as the MIDI settings file: every value read lies in its range, and what is written
// reads back to the same values.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "midi/interface_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const tb::InterfaceSettings s = tb::ParseSettings(text);
  const bool inRange = s.ChKbd >= 0 && s.ChKbd <= 1 && s.CheckThru >= 0 && s.CheckThru <= 1 && s.CheKK >= 0 &&
                       s.CheKK <= 1 && s.ChekStart >= 0 && s.ChekStart <= 1 && s.GlobalChannel >= 0 &&
                       s.GlobalChannel <= 15 && s.RmController >= 0 && s.RmController <= 127 &&
                       s.LmController >= 0 && s.LmController <= 127 && s.keyboardLayout >= 0 &&
                       s.keyboardLayout <= 1 && s.graphicsOption >= 0 && s.graphicsOption <= 1 &&
                       s.line1.size() <= tb::kCarriedLineLimit && s.line2.size() <= tb::kCarriedLineLimit;
  if (!inRange) __builtin_trap();
  // Carried lines keep their text unless it holds a line break or ends in CR, which a line cannot.
  const bool carriable = s.line1.find('\n') == std::string::npos && s.line2.find('\n') == std::string::npos &&
                         (s.line1.empty() || s.line1.back() != '\r') && (s.line2.empty() || s.line2.back() != '\r');
  if (carriable && !(tb::ParseSettings(tb::FormatSettings(s)) == s)) __builtin_trap();
  return 0;
}
