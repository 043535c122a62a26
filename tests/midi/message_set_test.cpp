/*
 * Checks the functions that build and send module messages from a Session. The fixture wires the
 * session to a RecordingOutput that keeps every sent byte vector, and attaches a StatusRecorder to
 * the session's status panels. Each test drives a sending function and compares the recorded
 * bytes, the last status text, the progress state or the store contents. Every test starts in
 * program mode. Tests that need another mode set DeviceMode before the call. out.sent keeps
 * growing across calls within a test, so checks use sizes taken before a call or the last message.
 */
#include <gtest/gtest.h>

#include "core/sysex_messages.h"
#include "midi/message_set.h"
#include "recording_output.h"

namespace tb {
namespace {

class MessageSet : public ::testing::Test {
 protected:
  // The output and status recorder are attached before the mode is set, so each test begins with
  // nothing recorded and program mode selected.
  MessageSet() {
    s.SetOutput(&out);
    status.Attach(s);
    s.DeviceMode = kModeProgram;
  }
  Session s;
  RecordingOutput out;
  StatusRecorder status;
};

// The expected bytes trace parameter 130 = -1. Byte 2 is 0x30 plus the global channel, giving 0x33
// for 3, and 0x41 is the parameter-change function. 130 goes out as 0x02 0x01, the low seven bits
// first and then the next seven. -1 goes out as 0x7F 0x7F.
TEST_F(MessageSet, ParameterChangeUsesTheGlobalChannelAndIsSilentWhileLoading) {
  s.GlobalChannel = 3;
  SendParameterChange(s, 130, -1);
  ASSERT_EQ(out.sent.size(), 1u);
  EXPECT_EQ(out.sent[0], (Bytes{0xF0, 0x42, 0x33, 0x30, 0x41, 0x02, 0x01, 0x7F, 0x7F, 0xF7}));
  // While the guard lives, none of the four sending calls adds a message, so the count stays at
  // the single message sent before it.
  LoadingGuard loading(s);
  SendParameterChange(s, 1, 1);
  SendModeChange(s, 2);
  RequestCurrent(s);
  RequestBank(s);
  EXPECT_EQ(out.sent.size(), 1u);
}

TEST_F(MessageSet, RequestsFollowTheModeWithTheirStatusAndProgress) {
  // One row per mode: the function byte expected at index 4 of the request and the main-panel text
  // it leaves.
  struct Case {
    int mode;
    Byte function;
    const char* text;
  };
  // Each mode picks its own request function byte and its own status text. Every row is checked
  // against the last message sent, so the rows run in sequence.
  for (const auto& c : {Case{kModeProgram, 0x10, " Requesting Program"}, Case{kModeCombi, 0x19, " Requesting Combi"},
                        Case{kModeMulti, 0x06, " Requesting Multi"},
                        Case{kModeDrumKit, 0x0D, " Requesting Drum Kits"}}) {
    s.DeviceMode = c.mode;
    RequestCurrent(s);
    EXPECT_EQ(out.sent.back()[4], c.function);
    EXPECT_EQ(status.Last(kStatMain), c.text);
  }
  // A combination bank request is function 0x1D followed by a 0x00 byte, and it starts the
  // progress bar with a maximum of 50.
  s.DeviceMode = kModeCombi;
  RequestBank(s);
  EXPECT_EQ(out.sent.back(), (Bytes{0xF0, 0x42, 0x30, 0x30, 0x1D, 0x00, 0xF7}));
  EXPECT_EQ(s.progress.Maximum(), 50);
  EXPECT_TRUE(s.progress.Running());
  // In multi mode neither a bank request nor a bank send adds a message, as the count taken before
  // them shows.
  s.DeviceMode = kModeMulti;
  const auto before = out.sent.size();
  RequestBank(s);
  SendBank(s);
  EXPECT_EQ(out.sent.size(), before);
  // An all-data request in multi mode still sets its own status and starts progress with a maximum
  // of 150.
  RequestAllData(s);
  EXPECT_EQ(s.progress.Maximum(), 150);
  EXPECT_EQ(status.Last(kStatMain), " Requesting All Data...wait!");
}

// Progress accepts as many ticks as Start's maximum while still running. The tick past it, here
// the fourth for a maximum of 3, sets the value back to 0 and stops it.
TEST_F(MessageSet, ProgressRunsOutAndReturnsToZero) {
  s.progress.Start(3);
  for (int i = 0; i < 3; ++i) s.progress.Tick();
  EXPECT_EQ(s.progress.Value(), 3);
  EXPECT_TRUE(s.progress.Running());
  s.progress.Tick();
  EXPECT_EQ(s.progress.Value(), 0);
  EXPECT_FALSE(s.progress.Running());
}

// With EditOffline set, RequestCurrent sends nothing and decodes the stored bank C slot 7 record
// into the current program. The listener samples LoadingRecord during that decode, which shows the
// flag is raised then and lowered afterwards.
TEST_F(MessageSet, OffLineTakesTheSelectedRecordAndSendsNothing) {
  Bytes rec = MakeInitProgram();
  SetRecordName(rec, "Offline");
  s.store.ReplaceProgramAt(kBankC, 7, rec);
  s.CurrentProgramBank = kBankC;
  s.CurrentProgramNumber = 7;
  s.EditOffline = true;
  bool loadingDuringDecode = false;
  s.store.program.Listen([&](const RecordChange&) { loadingDuringDecode = s.LoadingRecord; });
  RequestCurrent(s);
  EXPECT_TRUE(out.sent.empty());
  EXPECT_EQ(s.store.CurrentProgram(), rec);
  EXPECT_TRUE(loadingDuringDecode);
  EXPECT_FALSE(s.LoadingRecord);
  EXPECT_EQ(status.Last(kStatMain), " OFF - LINE");
}

// Bank D is current, yet the single 19665-byte dump decodes to bank A's programs.
TEST_F(MessageSet, SendBankPacksBankAWhateverBankIsShown) {
  s.CurrentProgramBank = kBankD;
  SendBank(s);
  ASSERT_EQ(out.sent.size(), 1u);
  EXPECT_EQ(out.sent[0].size(), 19665u);
  EXPECT_EQ(ProgramBankFromDump(out.sent[0]), s.store.ProgramBank(kBankA));
  EXPECT_EQ(status.Last(kStatMain), " Done");
}

// r[20] = 99 marks the record so the sent dump can be matched byte for byte. The name comes
// through EditName after the listener is installed, so the Replaced counter only sees what
// SendCurrent itself does.
TEST_F(MessageSet, SendCurrentSendsTheProgramEditBufferAsItIsWithItsName) {
  int replaced = 0;
  Bytes r = MakeInitProgram();
  r[20] = 99;
  s.store.program.Replace(r);
  s.store.program.Listen([&](const RecordChange& c) { replaced += c.kind == RecordChange::Kind::Replaced; });
  s.store.program.EditName(FitName("Lead"), nullptr);
  SendCurrent(s);
  ASSERT_EQ(out.sent.size(), 1u);
  const auto sent = ProgramFromDump(out.sent[0]);
  ASSERT_TRUE(sent);
  EXPECT_EQ(RecordName(*sent), "Lead      ");
  EXPECT_EQ((*sent)[20], 99);
  EXPECT_EQ(s.store.CurrentProgram(), *sent);
  EXPECT_EQ(replaced, 0);  // sending changes no record
}

// A dump is resent only when its kind matches the device mode. A combination dump in program mode
// and a multi dump in drum kit mode are not sent. When it is sent, byte 2 is rewritten to 0x30
// plus the global channel, so the combination dump built on channel 9 goes out with 0x34 for
// channel 4.
TEST_F(MessageSet, ResendCurrentDumpOnlySendsTheDumpOfTheModeWithTheCurrentChannel) {
  const Bytes combi = BuildCombiDump(9, MakeInitCombi());
  ResendCurrentDump(s, combi);  // program mode: a combination dump is not sent
  EXPECT_TRUE(out.sent.empty());
  s.DeviceMode = kModeCombi;
  s.GlobalChannel = 4;
  ResendCurrentDump(s, combi);
  ASSERT_EQ(out.sent.size(), 1u);
  Bytes expected = combi;
  expected[2] = 0x34;
  EXPECT_EQ(out.sent[0], expected);
  s.DeviceMode = kModeMulti;
  const Bytes multi = BuildMultiDump(0, MakeInitEffects());
  ResendCurrentDump(s, multi);
  EXPECT_EQ(out.sent.back(), BuildMultiDump(4, MakeInitEffects()));
  s.DeviceMode = kModeDrumKit;
  ResendCurrentDump(s, multi);
  EXPECT_EQ(out.sent.size(), 2u);
}

// Bank C holds 99 records, so writing to slot 99 appends and the bank grows to 100. Two messages
// go out: first the 203-byte edit buffer, then a program write with bank byte 0x02 and slot byte
// 0x63, which is 99. The selection hook runs while LoadingRecord is raised, and the bank font hook
// receives bank C.
TEST_F(MessageSet, WriteToModuleAppendsAsTheLastRecordAndSelectsIt) {
  Bank shortBank(99, MakeInitProgram());
  s.store.ReplaceProgramBank(kBankC, shortBank);
  Bytes rec = MakeInitProgram();
  SetRecordName(rec, "Written");
  s.store.SetCurrentProgram(rec);
  s.store.program.EditName("Written   ", nullptr);
  int selected = -1, font = -1;
  bool loadingWhileSelecting = false;
  s.hooks.SelectProgramSlot = [&](int slot) {
    selected = slot;
    loadingWhileSelecting = s.LoadingRecord;
  };
  s.hooks.BankFont = [&](int bank) { font = bank; };
  WriteToModule(s, kBankC, 99);
  ASSERT_EQ(out.sent.size(), 2u);
  EXPECT_EQ(out.sent[0].size(), 203u);  // the edit buffer first
  EXPECT_EQ(out.sent[1], (Bytes{0xF0, 0x42, 0x30, 0x30, 0x11, 0x02, 0x63, 0xF7}));
  ASSERT_EQ(s.store.ProgramCount(kBankC), 100u);
  EXPECT_EQ(RecordName(s.store.ProgramAt(kBankC, 99)), "Written   ");
  EXPECT_EQ(s.CurrentProgramBank, kBankC);
  EXPECT_EQ(s.CurrentProgramNumber, 99);
  EXPECT_EQ(selected, 99);
  EXPECT_TRUE(loadingWhileSelecting);
  EXPECT_FALSE(s.LoadingRecord);
  EXPECT_EQ(font, kBankC);
}

// A write to the GM bank in combination mode sends function 0x1A with bank byte 0x00 and slot 5,
// and leaves bank A as the current combination bank.
TEST_F(MessageSet, WriteToTheGmBankGoesToBankA) {
  s.DeviceMode = kModeCombi;
  WriteToModule(s, kBankG, 5);
  EXPECT_EQ(out.sent.back(), (Bytes{0xF0, 0x42, 0x30, 0x30, 0x1A, 0x00, 0x05, 0xF7}));
  EXPECT_EQ(s.CurrentCombiBank, kBankA);
}

// RequestCardNames calls the unload hook and sends function 0x1F with a 0x00 byte, along with its
// own status text.
TEST_F(MessageSet, CardNameRequestUnloadsThePickersFirst) {
  bool unloaded = false;
  s.hooks.UnloadCardWindows = [&] { unloaded = true; };
  RequestCardNames(s);
  EXPECT_TRUE(unloaded);
  EXPECT_EQ(out.sent.back(), (Bytes{0xF0, 0x42, 0x30, 0x30, 0x1F, 0x00, 0xF7}));
  EXPECT_EQ(status.Last(kStatMain), " Requesting CARD PCM Drum Names...");
}

}  // namespace
}  // namespace tb
