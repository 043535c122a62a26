// Expected global records and dumps for the global settings' undo tests, written out from the
// dump's layout rather than through the code under test.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <utility>

#include "core/records.h"

namespace tb::global_fixture {

// A 21-byte global record of zeros with the given bytes set.
inline Bytes Record(std::initializer_list<std::pair<std::size_t, Byte>> bytes) {
  Bytes r(21, 0);
  for (const auto& [at, value] : bytes) r[at] = value;
  return r;
}

// The global dump: F0 42 30 30 51 00, three groups of a byte with the top bits of the next seven
// (bit i for the i-th) and the seven bytes without them, F7.
inline Bytes Dump(const Bytes& record) {
  Bytes d = {0xF0, 0x42, 0x30, 0x30, 0x51, 0x00};
  for (std::size_t g = 0; g < 3; ++g) {
    Byte top = 0;
    for (std::size_t i = 0; i < 7; ++i) top = static_cast<Byte>(top | ((record[7 * g + i] >> 7) << i));
    d.push_back(top);
    for (std::size_t i = 0; i < 7; ++i) d.push_back(record[7 * g + i] & 0x7F);
  }
  d.push_back(0xF7);
  return d;
}

}  // namespace tb::global_fixture
