/*
 * Tests DispatchMessage and ReceiveMessage, which route incoming system-exclusive messages into a
 * Session. Dumps land in s.store, status texts go to the panels StatusRecorder captures, and
 * anything sent back is captured by RecordingOutput. Hooks in s.hooks let the tests observe mode
 * switches, list refreshes and identity replies. Each test gets a fresh Session with its own
 * temporary data folder and the recording output attached, and starts in program mode.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/packing.h"
#include "core/sysex_messages.h"
#include "files/file_io.h"
#include "midi/dispatcher.h"
#include "recording_output.h"

namespace tb {
namespace {

namespace fs = std::filesystem;

class Dispatcher : public ::testing::Test {
 protected:
  Dispatcher() {
    // The folder name combines the process id and the test name, so concurrent runs and different
    // tests never share files. Leftovers are removed before the folder is created.
    m_dir = fs::temp_directory_path() /
            ("tb-dispatch-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(m_dir);
    fs::create_directories(m_dir);
    s.SetDataDir(m_dir);
    s.SetOutput(&out);
    status.Attach(s);
    s.DeviceMode = kModeProgram;
  }
  ~Dispatcher() override { fs::remove_all(m_dir); }

  fs::path m_dir;
  Session s;
  RecordingOutput out;
  StatusRecorder status;
};

// Gives deterministic filler so records can be told apart: for i = 2 and seed 1 the byte is 2 * 37
// + 1 = 75.
Bytes Pattern(std::size_t n, unsigned seed) {
  Bytes b(n);
  for (std::size_t i = 0; i < n; ++i) b[i] = static_cast<Byte>((i * 37 + seed) & 0xFF);
  return b;
}

TEST_F(Dispatcher, ProgramDumpBecomesTheCurrentProgramFromAnyChannel) {
  Bytes program = Pattern(172, 1);
  SetRecordName(program, "Piano 1");
  Bytes dump = BuildProgramDump(0, program);
  // Byte 2 was built for channel 0 and is overwritten with 0x3F, to show that program dumps are
  // taken on any channel.
  dump[2] = 0x3F;
  int decodes = 0;
  s.store.program.Listen([&](const RecordChange&) {
    ++decodes;
    EXPECT_TRUE(s.LoadingRecord);
  });
  EXPECT_EQ(DispatchMessage(s, dump), DispatchResult::Program);
  EXPECT_EQ(s.store.CurrentProgram(), program);
  EXPECT_EQ(decodes, 1);
  // The name is padded to ten characters: "Piano 1" gets three spaces before " - received!".
  EXPECT_EQ(status.Last(kStatMain), " PRG : Piano 1    - received!");
  EXPECT_FALSE(s.LoadingRecord);
}

TEST_F(Dispatcher, WrongLengthOrForeignFrameChangesNothingAndShowsNothing) {
  const Bytes before = s.store.CurrentProgram();
  Bytes longer = BuildProgramDump(0, Pattern(172, 2));
  longer.insert(longer.end() - 1, 0x00);
  Bytes foreign = BuildProgramDump(0, Pattern(172, 2));
  foreign[1] = 0x43;
  Bytes unterminated = BuildProgramDump(0, Pattern(172, 2));
  unterminated.back() = 0x00;
  // The rejected frames are one byte too long, a different maker byte, no terminator, empty, a
  // lone 0xF0, and a header that ends without a function byte or 0xF7.
  for (const Bytes& m : {longer, foreign, unterminated, Bytes{}, Bytes{0xF0}, Bytes{0xF0, 0x42, 0x30, 0x30, 0x40}}) {
    EXPECT_EQ(DispatchMessage(s, m), DispatchResult::Ignored);
  }
  EXPECT_EQ(s.store.CurrentProgram(), before);
  // Ignored messages put no text on any panel.
  EXPECT_TRUE(status.texts.empty());
}

TEST_F(Dispatcher, EveryDumpRowStoresItsDataAndShowsItsText) {
  struct Case {
    Bytes message;
    DispatchResult result;
    const char* text;
  };
  const Bytes global = Pattern(21, 3), drums = Pattern(840, 4), multi = Pattern(29, 5);
  Bytes combi = Pattern(128, 6);
  SetRecordName(combi, "Strings");
  const std::vector<Case> cases = {
      {BuildGlobalDump(0, global), DispatchResult::Global, " Global Setup received!"},
      {BuildDrumKitsDump(0, drums), DispatchResult::DrumKits, " Drum Kits Data received!"},
      {BuildMultiDump(0, multi), DispatchResult::Multi, " Multi Set Data received!"},
      {BuildCombiDump(0, combi), DispatchResult::Combi, " CMB : Strings    - received!"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DispatchMessage(s, c.message), c.result);
    EXPECT_EQ(status.Last(kStatMain), c.text);
  }
  EXPECT_EQ(s.store.GlobalRecord(), global);
  EXPECT_EQ(s.store.DrumKitRecord(), drums);
  EXPECT_EQ(s.store.MultiRecord(), multi);
  EXPECT_EQ(s.store.CurrentCombi(), combi);
}

TEST_F(Dispatcher, BankAndAllDataDumpsFillBankAResetProgressAndRefreshTheList) {
  int refreshes = 0;
  s.hooks.RefreshProgramList = [&] { ++refreshes; };
  // Bank G is filled with 129 programs first, to show that a bank dump empties it.
  s.store.ReplaceProgramBank(kBankG, Bank(129, MakeInitProgram()));
  // Progress is started before each dump to show that a completed dump stops it.
  s.progress.Start(75);
  std::vector<Bytes> bank;
  for (unsigned i = 0; i < 100; ++i) bank.push_back(Pattern(172, i));
  EXPECT_EQ(DispatchMessage(s, BuildProgramBankDump(0, bank)), DispatchResult::ProgramBank);
  EXPECT_EQ(s.store.ProgramBank(kBankA), bank);
  EXPECT_EQ(s.store.ProgramCount(kBankG), 0u);
  EXPECT_FALSE(s.progress.Running());
  EXPECT_EQ(refreshes, 1);
  EXPECT_EQ(status.Last(kStatMain), " Program Bank received!");

  const Bytes image = Pattern(kAllDataImageSize, 9);
  s.progress.Start(150);
  // An all-data dump on channel 7 is also accepted, and its image comes back unchanged from
  // BuildAllDataImage.
  EXPECT_EQ(DispatchMessage(s, BuildAllDataDump(7, image)), DispatchResult::AllData);
  EXPECT_EQ(s.store.BuildAllDataImage(), image);
  EXPECT_FALSE(s.progress.Running());
  EXPECT_EQ(refreshes, 2);
  EXPECT_EQ(status.Last(kStatMain), " 03W ALL Data received!");
}

TEST_F(Dispatcher, AcknowledgementsGoToTheSecondPanel) {
  struct Case {
    Byte function;
    const char* text;
  };
  // Acknowledgement function bytes produce these texts on the kStatAck panel, not on the main one.
  for (const auto& c : {Case{0x23, " 03W - received OK"}, Case{0x21, " WRITE COMPLETED"}, Case{0x22, " WRITE ERROR"},
                        Case{0x24, " DATA LOAD ERROR"}}) {
    DispatchMessage(s, Bytes{0xF0, 0x42, 0x30, 0x30, c.function, 0xF7});
    EXPECT_EQ(status.Last(kStatAck), c.text);
  }
  status.texts.clear();
  // Function 0x26 is not an acknowledgement this dispatcher shows, so nothing is recorded.
  DispatchMessage(s, Bytes{0xF0, 0x42, 0x30, 0x30, 0x26, 0xF7});
  EXPECT_TRUE(status.texts.empty());
}

TEST_F(Dispatcher, ModeReplySwitchesWithoutEchoingAModeChange) {
  std::vector<std::pair<int, bool>> switches;
  // The hook records the mode together with LoadingRecord at call time. Both entries are true, so
  // the switch happens while loading and nothing is sent back: out.sent stays empty.
  s.hooks.Change_K_Mode = [&](int mode) { switches.emplace_back(mode, s.LoadingRecord); };
  s.DeviceMode = kModeCombi;
  // In these replies 0x03 switches to program mode, 0x01 to combi mode and 0x04 to multi mode,
  // while 0x05 is skipped.
  EXPECT_EQ(DispatchMessage(s, Bytes{0xF0, 0x42, 0x30, 0x30, 0x4E, 0x03, 0x00, 0xF7}), DispatchResult::ModeReply);
  DispatchMessage(s, Bytes{0xF0, 0x42, 0x30, 0x30, 0x4E, 0x05, 0x00, 0xF7});  // drum kit: not acted on
  DispatchMessage(s, Bytes{0xF0, 0x42, 0x30, 0x30, 0x4E, 0x01, 0x00, 0xF7});
  EXPECT_EQ(switches, (std::vector<std::pair<int, bool>>{{kModeProgram, true}, {kModeCombi, true}}));
  EXPECT_TRUE(out.sent.empty());
  EXPECT_FALSE(s.LoadingRecord);
  // Without a main window the mode is set directly.
  s.hooks.Change_K_Mode = nullptr;
  DispatchMessage(s, Bytes{0xF0, 0x42, 0x30, 0x30, 0x4E, 0x04, 0x00, 0xF7});
  EXPECT_EQ(s.DeviceMode, kModeMulti);
}

TEST_F(Dispatcher, CardDrumNamesAreSavedReloadedAndTheMultisoundNamesAsked) {
  // Function 0x47 carries drum names. The second name holds a tab, to check how names are cleaned
  // before saving.
  const Bytes m = BuildCardNamesMessage(0, 0x47, {"Kick A", "Snare\tB"});
  EXPECT_EQ(DispatchMessage(s, m), DispatchResult::CardDrumNames);
  const auto file = ReadFileBytes(m_dir / "drumcrd.nam");
  ASSERT_TRUE(file.data);
  const std::string text(file.data->begin(), file.data->end());
  // Each name is saved padded to ten characters with a CRLF ending, and the tab becomes a space.
  EXPECT_EQ(text, "Kick A    \r\nSnare B   \r\n");
  ASSERT_EQ(s.tables.DrumSoundNames().size(), 117u);
  EXPECT_EQ(s.tables.DrumSoundNames()[116], " C116  Snare B   ");
  // After the drum names a request with function 0x16 is sent for the multisound names.
  EXPECT_EQ(out.sent.back(), (Bytes{0xF0, 0x42, 0x30, 0x30, 0x16, 0x00, 0xF7}));
  EXPECT_EQ(status.Last(kStatMain), " Requesting CARD PCM Multisound Names...");

  // An empty multisound list still writes the file, which is left with zero bytes.
  EXPECT_EQ(DispatchMessage(s, BuildCardNamesMessage(0, 0x45, {})), DispatchResult::CardMultisoundNames);
  EXPECT_EQ(fs::file_size(m_dir / "multicrd.nam"), 0u);
  EXPECT_EQ(s.tables.MultisoundNames().size(), 255u);
  EXPECT_EQ(status.Last(kStatMain), " PCM CARD Multisound Names received!");
}

TEST_F(Dispatcher, CardNamesThatCannotBeKeptAreNotReportedAsReceived) {
  // The folder is never created, so the names files cannot be written.
  s.SetDataDir(m_dir / "gone");  // the names files cannot be written there
  for (const Byte function : {Byte{0x47}, Byte{0x45}}) {
    status.texts.clear();
    DispatchMessage(s, BuildCardNamesMessage(0, function, {"Kick A"}));
    // No panel may say "received!" when the save failed.
    for (const auto& [panel, text] : status.texts) EXPECT_EQ(text.find("received!"), std::string::npos) << text;
    EXPECT_EQ(status.Last(kStatMain).find(function == 0x47 ? " PCM CARD Drum Names not saved: "
                                                           : " PCM CARD Multisound Names not saved: "),
              0u)
        << status.Last(kStatMain);
  }
  // The multisound names are still asked for after the drum names.
  EXPECT_EQ(out.sent.size(), 1u);
  // The drum table stays at 115, so names that could not be saved are not added.
  EXPECT_EQ(s.tables.DrumSoundNames().size(), 115u);
}

TEST_F(Dispatcher, ReceiveLoopDropsShortMessagesAndHandsUniversalOnesToTheInquiry) {
  int inquiries = 0;
  s.hooks.DeviceInq = [&](const Bytes&) { ++inquiries; };
  // A five-byte message is too short and is dropped before dispatch.
  EXPECT_EQ(ReceiveMessage(s, Bytes{0xF0, 0x42, 0x30, 0x30, 0xF7}), DispatchResult::Ignored);
  // A universal message with 0x7E as its second byte is passed to the DeviceInq hook rather than
  // dispatched as a dump.
  ReceiveMessage(s, Bytes{0xF0, 0x7E, 0x00, 0x06, 0x02, 0x42, 0x2B, 0x00, 0x02, 0x00, 0x01, 0x00, 0x00, 0x00, 0xF7});
  EXPECT_EQ(inquiries, 1);
}

}  // namespace
}  // namespace tb
