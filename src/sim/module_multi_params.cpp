/*
 * Holds sixteen multi parts and applies a parameter number by splitting it: number / 16 picks a
 * row, whose member pointer and range choose the field and the values it allows, and number % 16
 * picks the part. Example: 35 is row 2 (pan) for part 3, and a value of 16 is refused.
 */
#include "sim/module_multi_params.h"

namespace tb::sim {

namespace {
struct Row {
  int ModulePart::*field;
  int min;
  int max;
};
// Row r of the parameter numbers (16 × r + part).
constexpr std::array<Row, 7> kRows = {{{&ModulePart::program, 0, 229},
                                       {&ModulePart::volume, 0, 127},
                                       {&ModulePart::pan, 0, 15},
                                       {&ModulePart::transpose, -24, 24},
                                       {&ModulePart::detune, -50, 50},
                                       {&ModulePart::bend, -12, 12},
                                       {&ModulePart::pSwitch, 0, 1}}};
constexpr int kGmDrumKit = 229;
constexpr int kDrumPart = 9;
}  // namespace

// Part index 9 starts on program 229 while every other part keeps the default program.
ModuleMultiParts::ModuleMultiParts() { m_parts[kDrumPart].program = kGmDrumKit; }

bool ModuleMultiParts::Apply(int number, int value) {
  if (number < 0 || number > kLastMultiPartParameter) return false;
  const Row& row = kRows[static_cast<std::size_t>(number / kModuleParts)];
  if (value < row.min || value > row.max) return false;
  m_parts[static_cast<std::size_t>(number % kModuleParts)].*row.field = value;
  return true;
}

}  // namespace tb::sim
