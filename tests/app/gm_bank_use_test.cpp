// Programs taken from bank G: into the editor unchanged, written anywhere but bank G, and the
// same programs on the module after a bank select.
#include <gtest/gtest.h>

#include "app/main_commands.h"
#include "core/gm_bank.h"
#include "core/sysex_messages.h"
#include "midi/message_set.h"
#include "midi/recording_output.h"
#include "sim/virtual_module.h"

namespace tb {
namespace {

// Each case starts from the default banks plus a filled bank G, with bank G as the current program
// bank.
class GmBankUse : public ::testing::Test {
 protected:
  void SetUp() override {
    s.SetOutput(&out);
    InitStartupRecords(s);
    s.store.SetDefaults();
    // Fills bank G so that EditFromBank and ProgramBank(kBankG) find its records.
    s.store.EnsureGmBank();
    s.CurrentProgramBank = kBankG;
  }
  Session s;
  RecordingOutput out;
};

TEST_F(GmBankUse, AProgramTakenFromBankGCarriesItsBytesUnchanged) {
  // Slots 0, 40 and 128 are the first, a middle and the last of the 129 lines bank G lists. Each
  // must reach the editor as the bank G record, and be sent as a single dump on channel 0.
  for (int slot : {0, 40, 128}) {
    out.sent.clear();
    s.CurrentProgramNumber = slot;
    ASSERT_TRUE(EditFromBank(s)) << slot;
    const Bytes gm = GmRecord(slot).value();
    EXPECT_EQ(s.store.CurrentProgram(), gm) << slot;
    ASSERT_EQ(out.sent.size(), 1u);
    EXPECT_EQ(out.sent[0], BuildProgramDump(0, gm)) << slot;
  }
}

TEST_F(GmBankUse, WritingAProgramFromBankGNeverWritesIntoBankG) {
  const std::vector<Bytes> bankG = s.store.ProgramBank(kBankG);
  s.CurrentProgramNumber = 56;
  ASSERT_TRUE(EditFromBank(s));
  const Bytes trumpet = GmRecord(56).value();
  struct Case {
    int asked;
    int written;
  };
  // Asking for bank G writes into bank A, while the other banks are written as asked. The target
  // bank is renewed before each write, so that the check sees only this write.
  for (const Case c : {Case{kBankA, kBankA}, Case{kBankC, kBankC}, Case{kBankD, kBankD}, Case{kBankG, kBankA}}) {
    s.store.NewProgramBank(c.written);
    WriteToModule(s, c.asked, 7);
    EXPECT_EQ(s.store.ProgramAt(c.written, 7), trumpet) << c.asked;
    EXPECT_EQ(out.sent.back(), BuildProgramWrite(0, c.written, 7)) << c.asked;
    EXPECT_EQ(s.CurrentProgramBank, c.written) << c.asked;
  }
  // Bank G is compared whole with the copy taken before any write.
  EXPECT_EQ(s.store.ProgramBank(kBankG), bankG);
}

TEST(GmBankOnTheModule, BankSelectOnePlaysTheSameRecords) {
  VirtualModule module(0);
  // Control change 0 with value 0, then control change 32 with value 1: the same bank select value
  // that SelectProgram sends for bank G in main_commands_test.
  module.Receive(Bytes{0xB0, 0, 0});
  module.Receive(Bytes{0xB0, 32, 1});
  for (Byte program : {0, 33, 127}) {
    module.Receive(Bytes{0xC0, program});
    EXPECT_EQ(module.ProgramEditBuffer(), GmRecord(program).value()) << int(program);
  }
}

}  // namespace
}  // namespace tb
