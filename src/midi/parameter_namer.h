// A parameter change carries only numbers, and what a number means depends on the module's mode and
// on the record that mode edits. The context below is logged with every message; a namer that
// knows the editors' tables turns a parameter change and its context into the name and the value
// text the editors show. The MIDI layer only asks: it knows no tables.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace tb {

struct ParameterContext {
  int mode = -1;     // the session's DeviceMode (-1 before start-up)
  int oscMode = 0;   // the oscillator mode of the program edit buffer (record byte 10)
  // The two effect types of the record the mode edits (program, combination or multi set-up).
  std::array<int, 2> effectTypes{};

  // Four bytes in one word, so that the log holds the current context in one atomic. The mode
  // keeps -1..254, the other three their low byte.
  std::uint32_t Packed() const;
  static ParameterContext Unpacked(std::uint32_t packed);
  bool operator==(const ParameterContext&) const = default;
};

struct ParameterText {
  std::string name;                  // "VDA1 OSCILLATOR Level", "INST 3 PROGRAM"
  std::optional<std::string> value;  // as the editor shows it; nothing where only the number is known
};

class ParameterNamer {
 public:
  virtual ~ParameterNamer() = default;
  // A parameter change (function 0x41) logged in `context`; nothing where the number means nothing
  // in that context.
  virtual std::optional<ParameterText> Parameter(const ParameterContext& context, int parameter, int value) const = 0;
  // A drum kit parameter change (function 0x53) of entry 0..119; nothing for an unknown entry or
  // parameter.
  virtual std::optional<ParameterText> DrumParameter(int entry, int parameter, int value) const = 0;
};

inline std::uint32_t ParameterContext::Packed() const {
  const auto byte = [](int v) { return static_cast<std::uint32_t>(v) & 0xFFu; };
  return byte(mode + 1) | byte(oscMode) << 8 | byte(effectTypes[0]) << 16 | byte(effectTypes[1]) << 24;
}

inline ParameterContext ParameterContext::Unpacked(std::uint32_t packed) {
  ParameterContext c;
  c.mode = static_cast<int>(packed & 0xFFu) - 1;
  c.oscMode = static_cast<int>((packed >> 8) & 0xFFu);
  c.effectTypes = {static_cast<int>((packed >> 16) & 0xFFu), static_cast<int>(packed >> 24)};
  return c;
}

}  // namespace tb
