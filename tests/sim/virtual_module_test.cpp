/*
 * Exercises the simulated module and checks it against the editor's own code. It covers the 7-bit
 * packing, answers to requests, taking and acknowledging dumps, write requests and program changes
 * through bank select, parameter changes and where effect balances land, plus an editor store
 * filled from the module's all-data answer. Most checks send bytes to Receive and compare the
 * returned answers or the module's memory and edit buffers. Random records come from fixed seeds,
 * so every run sends the same data.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <random>

#include "core/gm_bank.h"
#include "core/packing.h"
#include "core/sysex_messages.h"
#include "midi/dispatcher.h"
#include "sim/module_codec.h"
#include "sim/virtual_module.h"

namespace tb {
namespace {

// The same n and seed always give the same bytes; the cast keeps the low 8 bits of each draw.
Bytes Random(std::size_t n, unsigned seed) {
  std::mt19937 gen(seed);
  Bytes b(n);
  for (auto& x : b) x = static_cast<Byte>(gen());
  return b;
}

// Fails the test unless exactly one answer came back, and gives an empty message when there was
// none, so callers can index or compare without reading past the end.
Bytes One(const std::vector<Bytes>& answers) {
  EXPECT_EQ(answers.size(), 1u);
  return answers.empty() ? Bytes{} : answers.front();
}

// The module's packing is its own; it must agree with the editor's.
TEST(VirtualModule, PackingAgreesWithTheEditor) {
  // Each size is also its own seed, so every length gets different data.
  for (const std::size_t n : {7u, 21u, 29u, 128u, 172u, 840u, 12800u, 17200u, 30890u}) {
    const Bytes data = Random(n, static_cast<unsigned>(n));
    const Bytes packed = sim::Pack7(data);
    EXPECT_EQ(packed, PackDump(data)) << n;
    EXPECT_EQ(sim::Unpack7(packed, n), data) << n;
  }
  // 0x80 and 0xFF carry high bits at positions 0 and 6 of the group, so the leading byte is 0x01 |
  // 0x40 = 0x41; the data bytes keep their low 7 bits, so 0x80 becomes 0 and 0xFF becomes 0x7F.
  EXPECT_EQ(sim::Pack7(Bytes{0x80, 1, 2, 3, 4, 5, 0xFF}), (Bytes{0x41, 0, 1, 2, 3, 4, 5, 0x7F}));
}

// answer is the function byte expected at index 4 of the reply, and length is the reply's full
// size in bytes.
struct RequestCase {
  Request request;
  Byte answer;
  std::size_t length;
};

class Requests : public ::testing::TestWithParam<RequestCase> {};

TEST_P(Requests, AreAnsweredWithTheDumpOnTheModulesChannel) {
  VirtualModule module(9);
  const Bytes answer = One(module.Receive(BuildRequest(GetParam().request, 9)));
  ASSERT_EQ(answer.size(), GetParam().length);
  // Byte 2 is 0x30 plus the channel, so channel 9 gives 0x39.
  EXPECT_EQ(answer[2], 0x39);
  EXPECT_EQ(answer[4], GetParam().answer);
  EXPECT_TRUE(IsModuleMessage(answer));
  // The same request addressed to channel 8 must get no reply at all.
  EXPECT_TRUE(module.Receive(BuildRequest(GetParam().request, 8)).empty()) << "another channel is ignored";
}

INSTANTIATE_TEST_SUITE_P(Sim, Requests,
                         ::testing::Values(RequestCase{Request::CurrentProgram, 0x40, 203},
                                           RequestCase{Request::CurrentCombi, 0x49, 153},
                                           RequestCase{Request::Multi, 0x55, 41},
                                           RequestCase{Request::DrumKits, 0x52, 967},
                                           RequestCase{Request::Global, 0x51, 31},
                                           RequestCase{Request::AllData, 0x50, 35310},
                                           RequestCase{Request::ProgramBank, 0x4C, 19665},
                                           RequestCase{Request::CombiBank, 0x4D, 14636},
                                           RequestCase{Request::CardDrumNames, 0x47, 8},
                                           RequestCase{Request::CardMultisoundNames, 0x45, 8}),
                         [](const auto& info) {
                           // Names each case by its answer byte, so 0x4C becomes "Answer4C".
                           char name[16];
                           std::snprintf(name, sizeof name, "Answer%02X", info.param.answer);
                           return std::string(name);
                         });

TEST(VirtualModule, DumpsAreTakenAndAcknowledged) {
  VirtualModule module;
  // Function 0x23 on channel 0 is the acknowledgement each accepted dump gets.
  const Bytes ack = {0xF0, 0x42, 0x30, 0x30, 0x23, 0xF7};
  const Bytes image = Random(kAllDataImageSize, 1);
  EXPECT_EQ(One(module.Receive(BuildAllDataDump(0, image))), ack);
  EXPECT_EQ(module.Memory(), image);

  std::vector<Bytes> bank;
  for (unsigned i = 0; i < 100; ++i) bank.push_back(Random(kProgramRecordSize, 100 + i));
  EXPECT_EQ(One(module.Receive(BuildProgramBankDump(0, bank))), ack);
  EXPECT_EQ(module.ProgramAt(42), bank[42]);
  // Asking for the bank back must return a message byte for byte equal to the dump that was sent.
  EXPECT_EQ(One(module.Receive(BuildRequest(Request::ProgramBank, 0))), BuildProgramBankDump(0, bank));

  const Bytes global = Random(kGlobalRecordSize, 2);
  const Bytes drums = Random(kDrumKitRecordSize, 3);
  const Bytes multi = Random(kMultiRecordSize, 4);
  for (const Bytes& dump : {BuildGlobalDump(0, global), BuildDrumKitsDump(0, drums), BuildMultiDump(0, multi)})
    EXPECT_EQ(One(module.Receive(dump)), ack);
  EXPECT_EQ(*GlobalFromDump(One(module.Receive(BuildRequest(Request::Global, 0)))), global);
  EXPECT_EQ(*DrumKitsFromDump(One(module.Receive(BuildRequest(Request::DrumKits, 0)))), drums);
  EXPECT_EQ(*MultiFromDump(One(module.Receive(BuildRequest(Request::Multi, 0)))), multi);

  Bytes shortDump = BuildGlobalDump(0, global);
  // Dropping one byte makes the dump one short. The reply is 0x26 instead of the acknowledgement,
  // and the global data stored before must survive it.
  shortDump.erase(shortDump.begin() + 8);
  EXPECT_EQ(One(module.Receive(shortDump)), (Bytes{0xF0, 0x42, 0x30, 0x30, 0x26, 0xF7}));
  EXPECT_EQ(*GlobalFromDump(One(module.Receive(BuildRequest(Request::Global, 0)))), global);
}

TEST(VirtualModule, WriteRequestStoresTheEditBuffer) {
  VirtualModule module(3);
  const Bytes program = Random(kProgramRecordSize, 7);
  const Bytes combi = Random(kCombiRecordSize, 8);
  module.Receive(BuildProgramDump(3, program));
  module.Receive(BuildCombiDump(3, combi));
  // 0x21 acknowledges the write, and the program from the edit buffer then sits in slot 99.
  EXPECT_EQ(One(module.Receive(BuildProgramWrite(3, 0, 99))), (Bytes{0xF0, 0x42, 0x33, 0x30, 0x21, 0xF7}));
  EXPECT_EQ(module.ProgramAt(99), program);
  EXPECT_EQ(One(module.Receive(BuildCombiWrite(3, 0, 5)))[4], 0x21);
  EXPECT_EQ(module.CombiAt(5), combi);
  const Bytes before = module.Memory();
  // A write into bank 2 is acknowledged yet leaves the memory image as it was.
  EXPECT_EQ(One(module.Receive(BuildProgramWrite(3, 2, 10)))[4], 0x21) << "bank C is not the memory";
  EXPECT_EQ(module.Memory(), before);
  // Slot 0x64 is 100, one past the last slot used above, and it is refused with 0x22.
  EXPECT_EQ(One(module.Receive(Bytes{0xF0, 0x42, 0x33, 0x30, 0x11, 0x00, 0x64, 0xF7}))[4], 0x22) << "slot 100";
  // A program change picks a program into the edit buffer.
  module.Receive(Bytes{0xC3, 99});
  EXPECT_EQ(module.ProgramEditBuffer(), program);
}

// Bank select (controller 0 high, 32 low) on the global channel chooses the bank a program change
// takes from: 0 the memory, 2 and 3 the banks kept beside it (C and D in the editor).
TEST(VirtualModule, ProgramChangeTakesFromTheSelectedBank) {
  VirtualModule module(3);
  const Bytes inMemory = Random(kProgramRecordSize, 21), inC = Random(kProgramRecordSize, 22),
              inD = Random(kProgramRecordSize, 23), combiInD = Random(kCombiRecordSize, 24);
  // Sends a dump into the edit buffer and then stores it with the write request, which must be
  // acknowledged with 0x21.
  auto write = [&](const Bytes& dump, const Bytes& writeRequest) {
    module.Receive(dump);
    EXPECT_EQ(One(module.Receive(writeRequest)), (Bytes{0xF0, 0x42, 0x33, 0x30, 0x21, 0xF7}));
  };
  write(BuildProgramDump(3, inMemory), BuildProgramWrite(3, 0, 10));
  write(BuildProgramDump(3, inC), BuildProgramWrite(3, 2, 10));
  write(BuildProgramDump(3, inD), BuildProgramWrite(3, 3, 10));
  write(BuildCombiDump(3, combiInD), BuildCombiWrite(3, 3, 10));
  EXPECT_EQ(module.ProgramAt(10), inMemory) << "banks 2 and 3 leave the memory alone";
  EXPECT_EQ(One(module.Receive(BuildProgramWrite(3, 1, 10)))[4], 0x22) << "the GM bank cannot be written";
  EXPECT_EQ(One(module.Receive(BuildProgramWrite(3, 4, 10)))[4], 0x22) << "no bank 4";

  struct Case {
    const char* what;
    std::vector<Bytes> select;
    const Bytes* expected;  // the edit buffer after program change 10
  };
  // The cases run in order and bank select state carries over between them. High 1 and low 2 make
  // 1 * 128 + 2 = 130, which is ignored, so the earlier bank 0 stays. Clearing the high part then
  // recombines 0 with the low 2 still held, which selects bank C.
  const Case cases[] = {
      {"bank C", {{0xB3, 32, 2}}, &inC},
      {"bank D", {{0xB3, 0, 0}, {0xB3, 32, 3}}, &inD},
      {"back to the memory", {{0xB3, 32, 0}}, &inMemory},
      {"another channel's bank select", {{0xB2, 32, 2}}, &inMemory},
      {"a bank the module does not have", {{0xB3, 0, 1}, {0xB3, 32, 2}}, &inMemory},  // 130: unchanged
      {"the high part cleared again", {{0xB3, 0, 0}}, &inC},
  };
  for (const Case& c : cases) {
    for (const Bytes& m : c.select) EXPECT_TRUE(module.Receive(m).empty());
    module.Receive(Bytes{0xC3, 10});
    EXPECT_EQ(module.ProgramEditBuffer(), *c.expected) << c.what;
  }

  // In combination mode the program change picks a combination of the same bank.
  module.Receive(BuildModeChange(3, 0));
  // Bank 3 selects D, so program change 10 loads D's combination. The program buffer keeps inC
  // from the last case above.
  module.Receive(Bytes{0xB3, 32, 3});
  module.Receive(Bytes{0xC3, 10});
  EXPECT_EQ(module.CombiEditBuffer(), combiInD);
  EXPECT_EQ(module.ProgramEditBuffer(), inC);
}

// Banks nothing was written into answer initialised records; bank 1 holds the General MIDI programs.
TEST(VirtualModule, UnwrittenBanksAndTheGeneralMidiBank) {
  VirtualModule module(3);
  const Bytes inC = Random(kProgramRecordSize, 31);
  module.Receive(BuildProgramDump(3, inC));
  module.Receive(BuildProgramWrite(3, 2, 10));
  const auto changeTo = [&](int bank, Byte slot) {
    module.Receive(Bytes{0xB3, 32, static_cast<Byte>(bank)});
    module.Receive(Bytes{0xC3, slot});
  };
  changeTo(2, 11);
  // Slot 11 of bank 2 was never written, though slot 10 was, so it holds an initialised program.
  EXPECT_EQ(module.ProgramEditBuffer(), MakeInitProgram()) << "the rest of a bank written into";
  changeTo(3, 10);
  EXPECT_EQ(module.ProgramEditBuffer(), MakeInitProgram()) << "a bank never written";
  changeTo(1, 0);
  EXPECT_EQ(module.ProgramEditBuffer(), GmRecord(0));
  changeTo(1, 127);
  EXPECT_EQ(module.ProgramEditBuffer(), GmRecord(127));
  changeTo(2, 10);
  EXPECT_EQ(module.ProgramEditBuffer(), inC);
  module.Receive(BuildModeChange(3, 0));
  changeTo(3, 99);
  EXPECT_EQ(module.CombiEditBuffer(), MakeInitCombi());
}

TEST(VirtualModule, ModeInquiryParametersAndCard) {
  VirtualModule module(2);
  // The module answers a mode change with function 0x4E carrying the new mode.
  EXPECT_EQ(One(module.Receive(BuildModeChange(2, 4))), (Bytes{0xF0, 0x42, 0x32, 0x30, 0x4E, 0x04, 0x00, 0xF7}));
  EXPECT_EQ(module.Mode(), 4);
  EXPECT_EQ(One(module.Receive(BuildDeviceInquiry())),
            (Bytes{0xF0, 0x7E, 0x02, 0x06, 0x02, 0x42, 0x2B, 0x00, 0x02, 0x00, 1, 0, 1, 3, 0xF7}));
  // Parameter changes get no reply but are logged. Each entry holds whether it was a drum change,
  // the entry, the parameter and the value.
  EXPECT_TRUE(module.Receive(BuildParameterChange(2, 130, -1)).empty());
  EXPECT_TRUE(module.Receive(BuildDrumParameterChange(2, 61, 3, -5)).empty());
  EXPECT_EQ(module.ParameterLog(), (std::vector<VirtualModule::ParameterChange>{{false, 0, 130, -1}, {true, 61, 3, -5}}));
  EXPECT_TRUE(CardNamesFromMessage(One(module.Receive(BuildRequest(Request::CardDrumNames, 2)))).empty());
  module.SetCard({"Piano", "Strings"}, {"Kick"});
  // Card names come back padded with spaces to ten characters.
  EXPECT_EQ(CardNamesFromMessage(One(module.Receive(BuildRequest(Request::CardMultisoundNames, 2)))),
            (std::vector<std::string>{"Piano     ", "Strings   "}));
  // An empty message, another maker's ID (0x41), a cut-off SysEx and a note-on must all go
  // unanswered.
  for (const Bytes& junk : {Bytes{}, Bytes{0xF0, 0x41, 0x32, 0x30, 0x10, 0xF7}, Bytes{0xF0, 0x42, 0x32}, Bytes{0x90, 1, 2}})
    EXPECT_TRUE(module.Receive(junk).empty());
}

// Where a balance parameter lands, by the unit's type: one balance (both bytes), two balances
// (parameter 7 the second byte, 8 the main byte, the same for Dual Delay, Delay/Hall and
// Delay/Room as for the rest), or the delay-distortion balance beside its fixed 100. Program
// numbering (FX1 from 160, FX2 from 171) and combination numbering (121, 132) alike.
TEST(VirtualModule, EffectBalanceParametersLandByTheUnitsType) {
  // fx1 holds bytes 2 and 3 and fx2 holds bytes 4 and 5, in that byte order; each array pairs the
  // second and main balance differently.
  struct Case {
    int type;
    int index;
    std::array<int, 2> fx1;  // block bytes 2 (second), 3 (main) after FX1's change
    std::array<int, 2> fx2;  // block bytes 4 (main), 5 (second) after FX2's change
  };
  const Case cases[] = {
      {1, 7, {50, 50}, {50, 50}},    {37, 7, {50, 50}, {50, 50}},   {15, 7, {50, 80}, {80, 50}},
      {15, 8, {80, 50}, {50, 80}},   {40, 7, {50, 80}, {80, 50}},   {41, 7, {50, 80}, {80, 50}},
      {41, 8, {80, 50}, {50, 80}},   {42, 7, {50, 80}, {80, 50}},   {43, 8, {80, 50}, {50, 80}},
      {46, 7, {50, 80}, {80, 50}},   {47, 8, {80, 50}, {50, 80}},   {44, 7, {50, 100}, {50, 100}},
      {45, 7, {50, 100}, {50, 100}},
  };
  const auto blockOf = [](const Bytes& record, std::ptrdiff_t at) {
    return Bytes(record.begin() + at, record.begin() + at + 29);
  };
  for (const bool combination : {false, true}) {
    for (const Case& c : cases) {
      for (int u = 0; u < 2; ++u) {
        Bytes block = MakeInitEffects();
        // Byte 0 is FX1's type and byte 1 FX2's. All four balance bytes start at 80, so any byte
        // the change to 50 reaches shows up.
        block[static_cast<std::size_t>(u)] = static_cast<Byte>(c.type);
        for (const std::size_t b : {2u, 3u, 4u, 5u}) block[b] = 80;
        // The delay-distortion types keep 100 in the unit's main byte, and the test expects it
        // unchanged.
        if (c.type == 44 || c.type == 45) block[u == 0 ? 3 : 5] = 100;
        VirtualModule module(0);
        if (combination) {
          Bytes combi = MakeInitCombi();
          std::copy(block.begin(), block.end(), combi.begin() + 11);
          module.Receive(BuildModeChange(0, 1));
          module.Receive(BuildCombiDump(0, combi));
        } else {
          Bytes program = MakeInitProgram();
          std::copy(block.begin(), block.end(), program.begin() + 143);
          module.Receive(BuildProgramDump(0, program));
        }
        // For example, FX2 in combination mode with index 8 is 121 + 11 + 8 = 140, while FX1 in
        // program mode with index 7 is 160 + 7 = 167.
        const int number = (combination ? 121 : 160) + (u == 1 ? 11 : 0) + c.index;
        // The same change is sent twice, so a write that toggled or added up instead of setting
        // would fail the expectation.
        for (int twice = 0; twice < 2; ++twice) module.Receive(BuildParameterChange(0, number, 50));
        const Bytes now =
            combination ? blockOf(module.CombiEditBuffer(), 11) : blockOf(module.ProgramEditBuffer(), 143);
        const std::array<int, 2>& expected = u == 0 ? c.fx1 : c.fx2;
        const std::size_t first = u == 0 ? 2 : 4;
        EXPECT_EQ((std::array<int, 2>{now[first], now[first + 1]}), expected)
            << "type " << c.type << " parameter " << number << (combination ? " (combination)" : " (program)");
        // Puts the original values back into the unit's two balance bytes, so any other difference
        // from the starting block fails.
        Bytes others = now;
        others[first] = block[first];
        others[first + 1] = block[first + 1];
        EXPECT_EQ(others, block) << "type " << c.type << ": nothing but the unit's balance bytes changes";
      }
    }
  }
}

// The editor's receive side on the module's answers: the store ends up equal to the module.
TEST(VirtualModule, EditorStoreMatchesTheModuleAfterAnAllDataRequest) {
  VirtualModule module(0);
  ASSERT_TRUE(module.LoadMemory(Random(kAllDataImageSize, 11)));
  Session session;
  session.DeviceMode = kModeProgram;
  // Each answer to the all-data request must be taken by the editor as all-data.
  for (const Bytes& answer : module.Receive(BuildRequest(Request::AllData, 0)))
    EXPECT_EQ(ReceiveMessage(session, answer), DispatchResult::AllData);
  EXPECT_EQ(session.store.BuildAllDataImage(), module.Memory());
  // A dump the module made must load back. A 100-byte image is too short and is refused.
  EXPECT_TRUE(module.LoadMemory(module.MemoryDump()));
  EXPECT_FALSE(module.LoadMemory(Bytes(100, 0)));
}

}  // namespace
}  // namespace tb
