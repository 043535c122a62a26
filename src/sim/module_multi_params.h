// The module's sixteen multi parts and how it takes their parameter changes in multi mode:
// numbers 0..111, sixteen to a row (program, volume, pan, transpose, detune, bend range, P).
#pragma once

#include <array>

namespace tb::sim {

struct ModulePart {
  int program = 101;  // 0 off, 1..100 memory A00..A99, 101..229 GM 1..129
  int volume = 100;
  int pan = 15;
  int transpose = 0;
  int detune = 0;
  int bend = 2;
  int pSwitch = 1;
  bool operator==(const ModulePart&) const = default;
};

inline constexpr int kModuleParts = 16;
inline constexpr int kLastMultiPartParameter = 111;

class ModuleMultiParts {
 public:
  ModuleMultiParts();
  // Takes a change of number 0..111; a number outside, or a value outside the row's range, changes
  // nothing and returns false.
  bool Apply(int number, int value);
  const ModulePart& Part(int part) const { return m_parts.at(static_cast<std::size_t>(part)); }

 private:
  std::array<ModulePart, kModuleParts> m_parts;
};

}  // namespace tb::sim
