#include <gtest/gtest.h>

#include "core/records.h"
#include "sim/virtual_module.h"

namespace tb {
namespace {

// Drum parameter changes as they arrive on the wire change the module's drum kits.
TEST(ModuleDrumEdits, DrumParameterChangesChangeTheKits) {
  struct Case {
    Bytes message;
    std::size_t entry, offset;
    Byte expected;
  };
  const Case cases[] = {
      {{0xF0, 0x42, 0x30, 0x30, 0x53, 0x00, 0x41, 0x04, 0x7D, 0x7F, 0xF7}, 65, 4, 253},  // level -3
      {{0xF0, 0x42, 0x30, 0x30, 0x53, 0x00, 0x00, 0x03, 0x0C, 0x00, 0xF7}, 0, 3, 12},    // tune +12
      {{0xF0, 0x42, 0x30, 0x30, 0x53, 0x00, 0x77, 0x01, 0x14, 0x00, 0xF7}, 119, 0, 20},  // sound 20
      {{0xF0, 0x42, 0x30, 0x30, 0x53, 0x00, 0x02, 0x06, 0x09, 0x00, 0xF7}, 2, 2, 0x39},  // pan 9, group 3 kept
      {{0xF0, 0x42, 0x30, 0x30, 0x53, 0x00, 0x02, 0x07, 0x05, 0x00, 0xF7}, 2, 2, 0x59},  // group 5, pan kept
  };
  VirtualModule module;
  Bytes kits = Bytes(kDrumKitRecordSize, 0);
  kits[2 * 7 + 2] = 0x30;
  Bytes image = module.Memory();
  std::copy(kits.begin(), kits.end(), image.begin() + kAllDataDrumOffset);
  ASSERT_TRUE(module.LoadMemory(image));
  for (const Case& c : cases) {
    EXPECT_TRUE(module.Receive(c.message).empty());
    EXPECT_EQ(module.Memory()[kAllDataDrumOffset + c.entry * 7 + c.offset], c.expected) << c.entry;
  }
  // An entry or parameter the module does not have changes nothing.
  const Bytes before = module.Memory();
  module.Receive(Bytes{0xF0, 0x42, 0x30, 0x30, 0x53, 0x00, 0x78, 0x03, 0x01, 0x00, 0xF7});
  module.Receive(Bytes{0xF0, 0x42, 0x30, 0x30, 0x53, 0x00, 0x01, 0x02, 0x01, 0x00, 0xF7});
  EXPECT_EQ(module.Memory(), before);
  EXPECT_EQ(module.ParameterLog().size(), std::size(cases) + 2);
}

}  // namespace
}  // namespace tb
