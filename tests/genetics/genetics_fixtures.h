// Parent programs for the breeding tests.
#pragma once

#include <gtest/gtest.h>

#include "core/records.h"
#include "genetics/gene_table.h"

namespace tb {

// A program whose bred bytes all lie inside their breeding ranges and need none of the fixes
// applied after each kid: single mode, ROM banks, wave bytes in form, waveshape table <= 59.
// offset shifts the values so that two parents differ.
inline Bytes InRangeProgram(int offset, const std::string& name) {
  Bytes r(kProgramRecordSize, 0);
  for (int k = 10; k < kBredByteCount; ++k) {
    const GeneRange g = BredRange(k);
    const int span = std::min(g.max - g.min + 1, 100);
    r[static_cast<std::size_t>(k)] = ByteOfValue(g.min + (k * 7 + offset) % span);
  }
  r[10] = 0;       // SINGLE
  r[11] = 1;       // MONO, hold off
  r[13] = 0;       // ROM banks
  r[16] = 0;
  r[29] = 0x21;    // SAW UP, OSC1
  r[41] = 0x82;    // SAW DOWN, key sync
  r[92] = 0x03;    // SQUARE
  r[82] = 40;
  r[133] = 12;
  for (std::size_t j = kProgramEffectOffset; j < kProgramRecordSize; ++j) r[j] = static_cast<Byte>(j + offset);
  SetRecordName(r, name);
  return r;
}

}  // namespace tb
