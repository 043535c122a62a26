#include "sim/module_drum_edits.h"

namespace tb {

namespace {
// Where a parameter lives in a key: byte, bit mask of the field, shift of the field.
struct DrumField {
  int parameter;
  std::size_t byte;
  Byte mask;
  int shift;
};
constexpr DrumField kFields[] = {
    {1, 0, 0xFF, 0},  // drum sound
    {3, 3, 0xFF, 0},  // tune
    {4, 4, 0xFF, 0},  // level
    {5, 5, 0xFF, 0},  // decay
    {6, 2, 0x0F, 0},  // pan: low nibble
    {7, 2, 0xF0, 4},  // exclusive group: high nibble
};
constexpr std::size_t kKeyBytes = 7;
constexpr int kKeys = 120;
}  // namespace

bool ApplyDrumParameter(std::span<Byte> kits, int entry, int parameter, int value) {
  if (entry < 0 || entry >= kKeys || kits.size() < kKeys * kKeyBytes) return false;
  for (const DrumField& f : kFields) {
    if (f.parameter != parameter) continue;
    Byte& b = kits[static_cast<std::size_t>(entry) * kKeyBytes + f.byte];
    const Byte field = static_cast<Byte>((static_cast<unsigned>(value) << f.shift) & f.mask);
    b = static_cast<Byte>((b & ~f.mask) | field);
    return true;
  }
  return false;
}

}  // namespace tb
