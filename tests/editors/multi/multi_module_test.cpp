/*
 * Sends the multi model's messages to a simulated module and checks that the module's sixteen
 * parts end up holding the model's channel values. ModuleOutput takes the place of the session's
 * output, so every message reaches the module as soon as it is sent. A final test on the module
 * alone shows which incoming changes it refuses.
 */
#include <gtest/gtest.h>

#include "core/sysex_messages.h"
#include "multi_fixture.h"
#include "sim/virtual_module.h"

namespace tb {
namespace {

struct ModuleOutput : MidiOutput {
  VirtualModule module;
  void send(const Bytes& message) override { module.Receive(message); }
};

// Compares all seven values of each part with the model's channel.
void ExpectModuleAgrees(const VirtualModule& module, const MultiModel& model) {
  for (int c = 0; c < 16; ++c) {
    const MultiChannel& ch = model.Channel(c);
    const sim::ModulePart& part = module.MultiParts().Part(c);
    EXPECT_EQ((std::array{part.program, part.volume, part.pan, part.transpose, part.detune, part.bend, part.pSwitch}),
              (std::array{ch.program, ch.volume, ch.pan, ch.transpose, ch.detune, ch.bend, ch.pSwitch}))
        << "part " << c;
  }
}

class MultiModuleTest : public MultiTest {
 protected:
  MultiModuleTest() {
    session.SetOutput(&module);
    // This mode change must come first: the last test shows that without it the module leaves its
    // parts alone.
    module.module.Receive(BuildModeChange(0, 4));
  }
  ModuleOutput module;
};

TEST_F(MultiModuleTest, ModulePartsFollowEveryEdit) {
  model.SetMultiChannel(MultiField::Trn, 3, -5);
  model.SetMultiChannel(MultiField::Prg, 9, 0);
  model.SetMultiChannel(MultiField::Prg, 10, 229);
  model.SetMultiChannel(MultiField::Prg, 11, 128);
  model.SetMultiChannel(MultiField::Det, 15, -50);
  model.SetMultiChannel(MultiField::Bn, 0, -12);
  model.SetMultiChannel(MultiField::Pan, 6, 99);
  model.TogglePSwitch(2);
  ExpectModuleAgrees(module.module, model);
  EXPECT_EQ(module.module.MultiParts().Part(3).transpose, -5);
}

TEST_F(MultiModuleTest, SendAllBringsAFreshModuleToTheLoadedSetUp) {
  Bytes file = model.SetupBytes();
  file[0] = 5;  // effect 1: Large Room
  // Each channel gets a different in-range value for every field; negative transpose, detune and
  // bend values are stored as bytes.
  for (int c = 0; c < 16; ++c) {
    Byte* ch = &file[static_cast<std::size_t>(29 + 7 * c)];
    ch[0] = static_cast<Byte>(c * 14);
    ch[1] = static_cast<Byte>(127 - c);
    ch[2] = static_cast<Byte>(c);
    ch[3] = static_cast<Byte>(c - 8);
    ch[4] = static_cast<Byte>(3 * c - 20);
    ch[5] = static_cast<Byte>(c - 6);
    ch[6] = static_cast<Byte>(c % 2);
  }
  ASSERT_TRUE(model.LoadMultiSetup(file));
  // Taken counts received messages; only the mode change has arrived so far.
  EXPECT_EQ(module.module.Taken(), 1u) << "loading sends nothing";
  model.SendAllMulti();
  ExpectModuleAgrees(module.module, model);
  const Bytes& memory = module.module.Memory();
  // The dump lands in the module's memory from kAllDataMultiOffset onward.
  EXPECT_EQ(Bytes(memory.begin() + kAllDataMultiOffset, memory.end()), session.store.MultiRecord());
}

TEST(ModuleMultiParts, OtherModesAndOutOfRangeValuesLeaveThePartsAlone) {
  VirtualModule module;  // program mode at power-on
  module.Receive(BuildParameterChange(0, 16, 5));
  EXPECT_EQ(module.MultiParts().Part(0).volume, 100);
  module.Receive(BuildModeChange(0, 4));
  // Pan 16 and transpose −25 lie just past their ranges, and parameter 112 is beyond the part
  // fields, so part 1 stays at its defaults.
  module.Receive(BuildParameterChange(0, 32, 16));
  module.Receive(BuildParameterChange(0, 48, -25));
  module.Receive(BuildParameterChange(0, 112, 3));  // an effect parameter, not a part
  EXPECT_EQ(module.MultiParts().Part(0), sim::ModulePart{});
  EXPECT_EQ(module.MultiParts().Part(9).program, 229);
}

}  // namespace
}  // namespace tb
