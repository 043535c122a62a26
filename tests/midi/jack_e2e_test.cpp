// The editor's MIDI link and tonebench-module as separate JACK clients on a JACK server with the
// dummy backend. They fail where no JACK server can run (see jack_required.h).
#include <gtest/gtest.h>

#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>

#include "core/sysex_messages.h"
#include "editors/drums/drum_kit_model.h"
#include "files/file_io.h"
#include "jack_required.h"
#include "module_over_jack.h"
#include "midi/jack_watch.h"
#include "midi/message_set.h"
#include "midi/midi_link.h"
#include "midi/rtmidi_backend.h"

namespace tb {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr int kModuleChannel = 4;  // the module's global channel, 1-based as on its command line

Bytes Random(std::size_t n, unsigned seed) {
  std::mt19937 gen(seed);
  Bytes b(n);
  for (auto& x : b) x = static_cast<Byte>(gen());
  return b;
}

class OverJack : public ::testing::Test {
 protected:
  void SetUp() override {
    TB_START_JACK_OR_FAIL(m_jack);
    m_dir = fs::temp_directory_path() / ("tb_jack_" + std::to_string(::getpid()));
    fs::create_directories(m_dir);
    m_memory = Random(kAllDataImageSize, 77);
    ASSERT_FALSE(WriteFileAtomic(m_dir / "memory.03w", m_memory));
    const std::string why = m_rig.Start(m_dir, {"--jack", "--channel", std::to_string(kModuleChannel), "--memory",
                                                (m_dir / "memory.03w").string(), "--save", (m_dir / "saved.03w").string()});
    ASSERT_TRUE(why.empty()) << why;
    ASSERT_TRUE(m_boxes.empty()) << m_boxes.front();
  }

  void TearDown() override {
    m_rig.Stop();
    m_jack.Stop();
    std::error_code ec;
    fs::remove_all(m_dir, ec);
  }

  bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds timeout = 10s) {
    return m_rig.WaitFor(done, timeout);
  }
  bool WaitForStatus(int panel, const std::string& text) {
    return WaitFor([&] { return m_status[panel] == text; });
  }

  testing::JackServer m_jack;
  testing::ModuleOverJack m_rig;
  fs::path m_dir;
  Bytes m_memory;
  testing::ChildProcess& m_module = m_rig.module;
  std::unique_ptr<Session>& m_session = m_rig.session;
  std::unique_ptr<MidiLink>& m_link = m_rig.link;
  std::map<int, std::string>& m_status = m_rig.status;
  std::vector<std::string>& m_boxes = m_rig.boxes;
};

TEST_F(OverJack, DeviceInquirySetsTheGlobalChannel) {
  ASSERT_TRUE(WaitFor([&] { return !m_link->FrameText().empty(); }));
  EXPECT_EQ(m_link->FrameText(), "Korg 03WR/W ROM 1.0 Soft Ver.1.3");
  EXPECT_EQ(m_session->GlobalChannel, kModuleChannel - 1);
  EXPECT_EQ(m_link->LabelGlb(), "Global Chn: 4");
}

TEST_F(OverJack, AllDataComesBackWholeAndEqualToTheModulesMemory) {
  ASSERT_TRUE(WaitFor([&] { return m_session->GlobalChannel == kModuleChannel - 1; }));
  m_session->DeviceMode = kModeProgram;
  RequestAllData(*m_session);
  ASSERT_TRUE(WaitForStatus(kStatMain, " 03W ALL Data received!"));
  EXPECT_EQ(m_session->store.BuildAllDataImage(), m_memory);
  EXPECT_EQ(m_link->MidiInX().Dropped(), 0u);
}

TEST_F(OverJack, ProgramBankSentAndRequestedComesBackIdenticalAndIsSaved) {
  ASSERT_TRUE(WaitFor([&] { return m_session->GlobalChannel == kModuleChannel - 1; }));
  m_session->DeviceMode = kModeProgram;
  Bank bank;
  for (unsigned i = 0; i < kBankSize; ++i) bank.push_back(Random(kProgramRecordSize, 500 + i));
  m_session->store.ReplaceProgramBank(kBankA, bank);
  SendBank(*m_session);
  ASSERT_TRUE(WaitForStatus(kStatAck, " 03W - received OK"));
  m_session->store.NewProgramBank(kBankA);
  RequestBank(*m_session);
  ASSERT_TRUE(WaitForStatus(kStatMain, " Program Bank received!"));
  EXPECT_EQ(m_session->store.ProgramBank(kBankA), bank);

  // The module keeps it: stopped, it saves its memory.
  m_link.reset();
  ASSERT_EQ(m_module.Stop(), 0);
  const auto saved = ReadFileBytes(m_dir / "saved.03w");
  ASSERT_TRUE(saved.data);
  ASSERT_EQ(saved.data->size(), kAllDataImageSize);
  EXPECT_TRUE(std::equal(saved.data->begin() + kAllDataProgramOffset, saved.data->begin() + kAllDataMultiOffset,
                         m_session->store.BuildAllDataImage().begin() + kAllDataProgramOffset));
}

TEST_F(OverJack, WriteRequestIsConfirmedAndLandsInTheSlot) {
  ASSERT_TRUE(WaitFor([&] { return m_session->GlobalChannel == kModuleChannel - 1; }));
  m_session->DeviceMode = kModeProgram;
  const Bytes program = Random(kProgramRecordSize, 9);
  m_session->store.SetCurrentProgram(program);
  WriteToModule(*m_session, kBankA, 7);
  ASSERT_TRUE(WaitForStatus(kStatAck, " WRITE COMPLETED"));
  m_session->store.NewProgramBank(kBankA);
  RequestBank(*m_session);
  ASSERT_TRUE(WaitForStatus(kStatMain, " Program Bank received!"));
  EXPECT_EQ(m_session->store.ProgramAt(kBankA, 7), program);
}

}  // namespace
}  // namespace tb

namespace tb {
namespace {

TEST_F(OverJack, PeersThatDisappearLeaveTheProgramRunning) {
  ASSERT_TRUE(WaitFor([&] { return m_session->GlobalChannel == kModuleChannel - 1; }));
  m_session->DeviceMode = kModeProgram;
  m_module.Stop();  // the module goes away while our ports are open
  SendBank(*m_session);
  RequestAllData(*m_session);
  // Sending to a peer that is gone neither hangs nor reports anything; nobody answers.
  ASSERT_TRUE(m_link->MidiOutX().Flush(10s));
  m_rig.DeliverEvents();
  EXPECT_NE(m_status[kStatMain], " 03W ALL Data received!");
  EXPECT_TRUE(m_boxes.empty());
  m_jack.Stop();  // and then the whole MIDI system: each open port says so once
  m_link->Test();
  m_link->MidiOutX().Flush(2s);
  EXPECT_TRUE(WaitFor([&] { return m_boxes.size() >= 2; }, 3s));
  m_link->Test();
  ASSERT_TRUE(m_link->MidiOutX().Flush(2s));
  m_rig.DeliverEvents();
  const std::string in = m_link->MidiInX().Tag() + "\r\n";
  const std::string out = m_link->MidiOutX().Tag() + "\r\n";
  // The output's notice may also tell how much of a message it cut went out (the test message,
  // when the server's end reached the output while it was queued).
  ASSERT_EQ(m_boxes.size(), 2u);
  std::set<std::string> boxes;
  for (std::string b : m_boxes) {
    if (const auto cut = b.find("\r\nA send was cut short: "); cut != std::string::npos && b.starts_with(out)) {
      EXPECT_EQ(b.substr(cut), "\r\nA send was cut short: 0 of 6 bytes went out.");
      b.resize(cut);
    }
    boxes.insert(b);
  }
  EXPECT_EQ(boxes, (std::set<std::string>{in + kJackServerGone, out + kJackServerGone}));
  m_boxes.clear();
  m_link->MIDI_x_ACTIVATE();  // the devices are gone: opening fails and says so
  EXPECT_EQ(m_boxes, (std::vector<std::string>{in + kInterfaceFailed, out + kInterfaceFailed}));
  m_link->MIDI_x_DEACTIVATE();
}

}  // namespace
}  // namespace tb

namespace tb {
namespace {

// Drum kit edits reach the module one parameter change at a time; its kits then equal the editor's.
TEST_F(OverJack, DrumKitEditsMakeTheModulesKitsEqualTheEditors) {
  ASSERT_TRUE(WaitFor([&] { return m_session->GlobalChannel == kModuleChannel - 1; }));
  m_session->Send(BuildRequest(Request::DrumKits, m_session->GlobalChannel));
  ASSERT_TRUE(WaitForStatus(kStatMain, " Drum Kits Data received!"));
  PlayState play;
  DrumKitModel kits(*m_session, play);
  std::mt19937 gen(5);
  for (int kit : {drum::kKit1, drum::kKit2}) {
    kits.Activate_Form(kit);
    for (int key = 0; key < drum::kKeysPerKit; key += 12) {
      const int v = static_cast<int>(gen() % 199) - 99;
      kits.SetTune(key, v);
      kits.SetLevel(key, -v);
      kits.SetDecay(key, v / 2);
      kits.SetPan(key, static_cast<int>(gen() % 16));
      kits.SetGroup(key, static_cast<int>(gen() % 10));
      kits.SetSound(key, static_cast<int>(gen() % 115));
    }
  }
  const Bytes edited = m_session->store.DrumKitRecord();
  m_session->store.SetDrumKitRecord(Bytes(kDrumKitRecordSize, 0));
  m_status.clear();
  m_session->Send(BuildRequest(Request::DrumKits, m_session->GlobalChannel));
  ASSERT_TRUE(WaitForStatus(kStatMain, " Drum Kits Data received!"));
  const Bytes back = m_session->store.DrumKitRecord();
  for (std::size_t i = 0; i < back.size(); ++i) EXPECT_EQ(back[i], edited[i]) << "entry " << i / 7 << " byte " << i % 7;
  EXPECT_NE(edited, Bytes(m_memory.begin() + kAllDataDrumOffset, m_memory.begin() + kAllDataCombiOffset));
}

}  // namespace
}  // namespace tb

namespace tb {
namespace {

std::string Hex(const Bytes& message) {
  std::string line = "got";
  char hex[4];
  for (const Byte b : message) {
    std::snprintf(hex, sizeof hex, " %02X", b);
    line += hex;
  }
  return line;
}

// The module program is stopped mid-session and started again: the link notices both, holds what
// the user does meanwhile and, once the module is back, delivers every edit to it in order, once.
TEST(OverJackRestart, EditsMadeWhileTheModuleIsAwayReachItInOrderOnce) {
  testing::JackServer jack;
  TB_START_JACK_OR_FAIL(jack);
  const fs::path dir = fs::temp_directory_path() / ("tb_jack_restart_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const std::vector<std::string> args{"--jack", "--log"};
  testing::ModuleOverJack rig;
  const std::string why = rig.Start(dir, args);
  ASSERT_TRUE(why.empty()) << why;
  const auto watch = [&] { rig.link->WatchDevices(); };
  const std::string inquiry = Hex(Bytes{0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7});
  std::optional<std::string> line;
  while ((line = rig.module.ReadLine(10s)) && *line != inquiry) {
  }
  ASSERT_TRUE(line) << "the module never got the device inquiry";

  rig.module.Stop();  // the module program ends (a JACK server in sync mode does not survive a SIGKILL'd client)
  ASSERT_TRUE(rig.WaitFor([&] { return rig.boxes.size() >= 2; }, 10s, watch)) << "the ports' devices went unnoticed";
  EXPECT_NE(rig.boxes.back().find("has gone. It is connected again when it is back"), std::string::npos);

  std::vector<std::string> expected;
  for (int value = 0; value < 5; ++value) {
    const Bytes edit = BuildParameterChange(0, 25, 70 + value);
    rig.link->MidiOutX().send(edit);
    expected.push_back(Hex(edit));
  }
  rig.WaitFor([] { return false; }, 300ms, watch);
  EXPECT_EQ(rig.link->MidiOutX().Waiting(), 5u);

  std::vector<std::string> argv{TB_MODULE_EXE};
  argv.insert(argv.end(), args.begin(), args.end());
  ASSERT_TRUE(rig.module.Start(argv, true));
  const auto ready = rig.module.ReadLine(15s);
  ASSERT_TRUE(ready && ready->rfind("ready JACK", 0) == 0);
  ASSERT_TRUE(rig.WaitFor([&] { return rig.link->MidiOutX().Waiting() == 0 && !rig.link->MidiOutX().Busy(); }, 15s,
                          watch))
      << "the link did not connect again";
  EXPECT_EQ(rig.status[kStatMain].find("is connected again"), rig.status[kStatMain].size() - 18);

  std::vector<std::string> got;
  while (got.size() < expected.size() + 1 && (line = rig.module.ReadLine(got.size() < expected.size() ? 10s : 1s)))
    got.push_back(*line);
  EXPECT_EQ(got, expected) << "every edit once, in order, and nothing else";
  EXPECT_EQ(rig.boxes.size(), 2u) << "the return is no trouble";
  rig.Stop();
  jack.Stop();
  std::error_code ec;
  fs::remove_all(dir, ec);
}

}  // namespace
}  // namespace tb
