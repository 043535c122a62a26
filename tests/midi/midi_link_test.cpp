/*
 * Checks MidiLink, which opens MIDI ports for a Session from its settings file and moves messages
 * between the module, a keyboard input and the output. Each test gets its own temporary directory
 * for the settings file. The device lists come from two backends: a FakeBackend that records
 * writes and can fail, vanish or inject bytes, and a VirtualModule on channel 5 behind its own
 * backend. Message boxes and status texts are captured through hooks. Nothing is delivered until
 * Pump, so tests inject or send, pump, then check what was written, what the session holds and
 * what the user was told.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/sysex_messages.h"
#include "fake_backend.h"
#include "midi/message_set.h"
#include "midi/midi_link.h"
#include "midi/virtual_backend.h"

namespace tb {
namespace {

namespace fs = std::filesystem;
using testing::FakeBackend;

// Load sends this inquiry to the output. The virtual module answers it with the identity reply
// that sets the global channel.
const Bytes kInquiry = {0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7};

// Devices: inputs "In A", "In B", "Virtual 03R/W"; outputs "Out A", "Virtual 03R/W"; so cbo is
// "Default - Out A", "Out A", "Virtual 03R/W".
class Link : public ::testing::Test {
 protected:
  // m_dir and devices are declared before session and link. MakeDir can therefore assign m_dir,
  // and the link is built over constructed objects.
  Link() : session(MakeDir()), link(session, devices) {
    link.view.MessageBox = [this](const std::string& t) { boxes.push_back(t); };
    session.hooks.SetStatus = [this](int panel, const std::string& t) { status[panel] = t; };
  }
  ~Link() override {
    // The error_code overload keeps a failed removal from throwing in the destructor.
    std::error_code ec;
    fs::remove_all(m_dir, ec);
  }
  fs::path MakeDir() {
    // The directory is named after the test so no two tests share a settings file, and it is
    // emptied first in case an earlier run left files behind.
    m_dir = fs::temp_directory_path() / ("tb_link_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(m_dir);
    fs::create_directories(m_dir);
    return m_dir;
  }
  // A true result from WriteSettingsFile fails the test before Load reads the file.
  void WriteIni(InterfaceSettings s) { ASSERT_FALSE(WriteSettingsFile(m_dir / "Toneben.ini", s)); }
  std::string IniText() {
    std::ifstream in(m_dir / "Toneben.ini", std::ios::binary);
    // The file is read in binary so the CRLF line ends reach the comparison unchanged.
    return {std::istreambuf_iterator<char>(in), {}};
  }
  // Queued events are delivered for the module input, then the keyboard input, then the output.
  void Pump() {
    link.MidiInX().DeliverEvents();
    link.MIDIkbd().DeliverEvents();
    link.MidiOutX().DeliverEvents();
  }
  std::vector<Bytes> WrittenTo(const std::string& out) {
    // Writes for one port are kept in the order the fake recorded them.
    std::vector<Bytes> w;
    for (const auto& [name, bytes] : fake.written)
      if (name == out) w.push_back(bytes);
    return w;
  }

  fs::path m_dir;
  FakeBackend fake{{"In A", "In B"}, {"Out A"}};
  VirtualModule module{5};
  VirtualModuleBackend virtualBackend{module};
  MidiDevices devices{{&fake, &virtualBackend}};
  Session session;
  MidiLink link;
  std::vector<std::string> boxes;
  std::map<int, std::string> status;
};

TEST_F(Link, FreshStartWritesDefaultsOpensInputZeroAndDefaultOutputAndAsks) {
  link.Load();
  // With no file present, Load writes the defaults as CRLF lines, shows no box and opens input 0.
  EXPECT_EQ(IniText(), "[Korg editor]\r\n\r\n\r\n0\r\n0\r\n0\r\n0\r\n0\r\n1\r\n1\r\n0\r\n0\r\n0\r\n0\r\n0\r\n");
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(link.cbi(), (std::vector<std::string>{"In A", "In B", "Virtual 03R/W"}));
  EXPECT_EQ(link.cbo(), (std::vector<std::string>{"Default - Out A", "Out A", "Virtual 03R/W"}));
  EXPECT_TRUE(fake.InputOpen("In A"));
  // DeviceID -1 is the "Default - Out A" entry at position 0 of cbo. Position 1 gives DeviceID 0,
  // as Enable_IO shows below.
  EXPECT_EQ(link.MidiOutX().DeviceID(), -1);
  EXPECT_EQ(link.MidiOutX().State(), kPortStarted);
  EXPECT_EQ(WrittenTo("Out A"), std::vector<Bytes>{kInquiry});
  // Filter is set for 0xF8, 0xFE and 0xF9 on the module input.
  EXPECT_TRUE(link.MidiInX().Filter(0xF8) && link.MidiInX().Filter(0xFE) && link.MidiInX().Filter(0xF9));
  EXPECT_FALSE(link.EnableIOEnabled());
  EXPECT_TRUE(link.DisableIOEnabled());
}

TEST_F(Link, InquiryOfTheVirtualModuleSetsTheChannelAndLaterRequestsCarryIt) {
  InterfaceSettings s;
  // Position 2 in both lists is the virtual module.
  s.inPort = 2;
  s.outPort = 2;
  WriteIni(s);
  link.Load();
  EXPECT_EQ(link.FrameText(), "");
  // One Pump delivers the inquiry and the reply. Channel 5 is shown one-based as 6. The labels
  // carry only the first ten characters of the identity text.
  Pump();
  EXPECT_EQ(session.GlobalChannel, 5);
  EXPECT_EQ(link.LabelGlb(), "Global Chn: 6");
  EXPECT_EQ(link.FrameText(), "Korg 03WR/W ROM 1.0 Soft Ver.1.3");
  EXPECT_EQ(link.Labelin(), "Midi IN - Korg 03WR/");
  EXPECT_EQ(link.MidiOutX().Tag(), "MIDI OUT - Sysex  - Korg 03WR/");

  // The module answers only its own channel (0x35), so the dump proves the request carried it.
  session.DeviceMode = kModeProgram;
  // The request and the all-data reply both travel during Pump. The stored image then equals the
  // module's memory, and the module ignored no message.
  RequestAllData(session);
  Pump();
  EXPECT_EQ(status[kStatMain], " 03W ALL Data received!");
  EXPECT_EQ(session.store.BuildAllDataImage(), module.Memory());
  EXPECT_EQ(module.Ignored(), 0u);
}

// The keyboard set to the module's own input is unticked and left closed without a box. In B still
// opens as the module input.
TEST_F(Link, SameDeviceForModuleAndKeyboardUnticksTheKeyboard) {
  InterfaceSettings s;
  s.inPort = 1;
  s.keyboardPort = 1;
  s.ChKbd = 1;
  WriteIni(s);
  link.Load();
  EXPECT_EQ(link.Settings().ChKbd, 0);
  EXPECT_EQ(link.MIDIkbd().State(), kPortClosed);
  EXPECT_TRUE(fake.InputOpen("In B"));
  EXPECT_TRUE(boxes.empty());
}

// Positions 7 and -2 are out of range for inputs and outputs, so each falls back to 0 with a box
// naming the fallback. Keyboard position 9 just unticks the keyboard without a box.
TEST_F(Link, SavedPositionsThatAreGoneFallBackToTheFirstEntry) {
  InterfaceSettings s;
  s.inPort = 7;
  s.outPort = -2;
  s.keyboardPort = 9;
  s.ChKbd = 1;
  WriteIni(s);
  link.Load();
  EXPECT_EQ(boxes, (std::vector<std::string>{"MIDI IN - Sysex\r\nMidi IN Interface not set! Default to In A",
                                             "MIDI OUT -  Sysex\r\nMidi OUT Interface not set! Default to Default - Out A"}));
  EXPECT_EQ(link.Settings().inPort, 0);
  EXPECT_EQ(link.Settings().outPort, 0);
  EXPECT_EQ(link.Settings().ChKbd, 0);
  EXPECT_FALSE(session.LoadingRecord);
}

TEST_F(Link, PortThatCannotBeOpenedIsReportedAndTheOthersAreTried) {
  // Only In A fails to open. It gets one box, and the output and the keyboard input In B are still
  // opened.
  fake.failing.insert("In A");
  InterfaceSettings s;
  s.keyboardPort = 1;
  s.ChKbd = 1;
  WriteIni(s);
  link.Load();
  EXPECT_EQ(boxes, std::vector<std::string>{"MIDI IN - Sysex\r\nInterface could not be set!"});
  EXPECT_TRUE(fake.OutputOpen("Out A"));
  EXPECT_TRUE(fake.InputOpen("In B"));
}

TEST_F(Link, TransportErrorIsShownOnceWithTheTag) {
  link.Load();
  // Two identical errors before one Pump give a single box: the port's tag, CRLF, then the error
  // text.
  fake.InjectOutputError("Out A", "device unplugged");
  fake.InjectOutputError("Out A", "device unplugged");
  Pump();
  EXPECT_EQ(boxes, std::vector<std::string>{"MIDI OUT -  Sysex\r\ndevice unplugged"});
}

// A module program stopped and started again: its ports go and come back under the same names.
TEST_F(Link, DeviceThatGoesIsToldOnceHeldForAndConnectedAgainWhenItIsBack) {
  fake.paced = true;
  link.Load();
  // Flush returns true once the queue has gone out within the time given; here the startup inquiry
  // is cleared first.
  ASSERT_TRUE(link.MidiOutX().Flush(std::chrono::seconds(5)));
  const auto before = fake.Written().size();
  fake.SetDevices({"In B"}, {});
  // Both ports vanish. Two WatchDevices calls still give one box per port.
  link.WatchDevices();
  link.WatchDevices();
  EXPECT_EQ(boxes, (std::vector<std::string>{
                       "MIDI IN - Sysex\r\nThe device \"In A\" has gone. It is connected again when it is back.",
                       "MIDI OUT -  Sysex\r\nThe device \"Out A\" has gone. It is connected again when it is back; "
                       "what is sent meanwhile waits for it."}))
      << "told once for each port";
  const Bytes edit1{0xF0, 0x42, 0x30, 0x30, 0x41, 0x00, 0x00, 0x01, 0x00, 0xF7};
  const Bytes edit2{0xF0, 0x42, 0x30, 0x30, 0x41, 0x00, 0x00, 0x02, 0x00, 0xF7};
  link.MidiOutX().send(edit1);
  link.MidiOutX().send(edit2);
  // With the output gone, the two edits stay queued and a short Flush cannot finish.
  EXPECT_FALSE(link.MidiOutX().Flush(std::chrono::milliseconds(50)));
  // The next watch reports the number waiting on the main panel.
  link.WatchDevices();
  EXPECT_EQ(status[kStatMain], " 2 messages wait for the module (Midi > Drop Waiting Messages)");
  EXPECT_EQ(fake.Written().size(), before) << "nothing goes to a device that is gone";

  // With both devices back, WatchDevices reattaches both ports under their old names and names the
  // output in the status. The flush then sends the two edits once, in order.
  fake.SetDevices({"In A", "In B"}, {"Out A"});
  link.WatchDevices();
  EXPECT_EQ(fake.reattached, (std::vector<std::string>{"In A", "Out A"}));
  EXPECT_EQ(status[kStatMain], " \"Out A\" is connected again");
  ASSERT_TRUE(link.MidiOutX().Flush(std::chrono::seconds(5)));
  const auto written = fake.Written();
  // Only writes made after the count taken before the devices vanished are compared.
  EXPECT_EQ((std::vector<std::pair<std::string, Bytes>>{written.begin() + static_cast<long>(before), written.end()}),
            (std::vector<std::pair<std::string, Bytes>>{{"Out A", edit1}, {"Out A", edit2}}))
      << "what waited went out in order, once";
  EXPECT_EQ(boxes.size(), 2u);
}

TEST_F(Link, WaitingMessagesAreDroppedWhenTheUserSaysSo) {
  fake.paced = true;
  link.Load();
  ASSERT_TRUE(link.MidiOutX().Flush(std::chrono::seconds(5)));  // the device inquiry has gone
  fake.SetDevices({"In A", "In B"}, {});
  link.WatchDevices();
  link.MidiOutX().send(Bytes{0xF0, 0x42, 0x30, 0x30, 0x41, 0x00, 0x00, 0x01, 0x00, 0xF7});
  link.MidiOutX().send(Bytes{0x80, 0x3C, 0x00});
  // The first DropWaiting removes only the SysEx edit. The note-off stays queued, so the second
  // call drops nothing and explains why, and the note-off is the last message written once the
  // output returns.
  link.DropWaiting();
  EXPECT_EQ(status[kStatMain], " 1 message dropped");
  link.DropWaiting();
  EXPECT_EQ(status[kStatMain], " Only notes and controllers wait; they go out when the device is back")
      << "the note-off is not dropped";
  fake.SetDevices({"In A", "In B"}, {"Out A"});
  link.WatchDevices();
  ASSERT_TRUE(link.MidiOutX().Flush(std::chrono::seconds(5)));
  EXPECT_EQ(fake.Written().back(), (std::pair<std::string, Bytes>{"Out A", Bytes{0x80, 0x3C, 0x00}}));
}

// One thru case: whether channel thru is on, the bytes injected on the keyboard input, and the
// messages expected on Out A.
struct ThruCase {
  const char* name;
  bool channelThru;
  Bytes in;
  std::vector<Bytes> out;
};

// Each parameter runs on a fresh Link fixture.
class KeyboardThru : public Link, public ::testing::WithParamInterface<ThruCase> {};

// The keyboard is In B and the play channel hook returns 2. The writes are cleared after Load so
// the inquiry is not counted.
TEST_P(KeyboardThru, PassesChannelMessagesOnTheirOwnOrThePlayChannel) {
  InterfaceSettings s;
  s.keyboardPort = 1;
  s.ChKbd = 1;
  s.CheckThru = GetParam().channelThru;
  WriteIni(s);
  link.hooks.PlayChannel = [] { return 2; };
  link.Load();
  fake.written.clear();
  fake.Inject("In B", GetParam().in);
  Pump();
  EXPECT_EQ(WrittenTo("Out A"), GetParam().out);
}

// A running-status pair arrives as two full three-byte note-ons. Program change and channel
// pressure keep two bytes, each moved to channel 2. SysEx and system bytes are not passed.
INSTANTIATE_TEST_SUITE_P(
    Midi, KeyboardThru,
    ::testing::Values(ThruCase{"NoteOnMovesToPlayChannel", false, {0x94, 0x3C, 0x64}, {{0x92, 0x3C, 0x64}}},
                      ThruCase{"ChannelThruKeepsChannel", true, {0x94, 0x3C, 0x64}, {{0x94, 0x3C, 0x64}}},
                      ThruCase{"TwoByteKindsKeepTheirLength", false, {0xC5, 0x07, 0xD9, 0x40}, {{0xC2, 0x07}, {0xD2, 0x40}}},
                      ThruCase{"SystemAndSysExAreNotPassed", false, {0xF0, 0x42, 0xF7, 0xF8, 0xF2, 0x01, 0x02}, {}},
                      ThruCase{"RunningStatusArrivesWhole", false, {0x90, 0x3C, 0x64, 0x3E, 0x64}, {{0x92, 0x3C, 0x64}, {0x92, 0x3E, 0x64}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Thru is on with global channel 3. Each note-on 0x93 feeds the meter with its velocity, the drum
// calibration with note, velocity and status, and the key zone with note and velocity.
TEST_F(Link, KeyboardThruFeedsMeterDrumSetupAndKeyZone) {
  InterfaceSettings s;
  s.keyboardPort = 1;
  s.ChKbd = 1;
  s.CheckThru = 1;
  s.GlobalChannel = 3;
  WriteIni(s);
  std::vector<int> meter;
  std::vector<std::array<int, 3>> calib;
  std::vector<std::pair<int, int>> kval;
  link.hooks.ShowThruValue = [&](int v) { meter.push_back(v); };
  link.hooks.DrumKeySetupActive = [] { return true; };
  link.hooks.Calib = [&](int n, int v, int st) { calib.push_back({n, v, st}); };
  link.hooks.KeyZoneOpen = [] { return true; };
  link.hooks.Set_Kval = [&](int k, int v) { kval.emplace_back(k, v); };
  link.Load();
  fake.Inject("In B", {0x93, 0x30, 0x50, 0x93, 0x32, 0x51});
  Pump();
  EXPECT_EQ(meter, (std::vector<int>{0x50, 0x51}));
  EXPECT_EQ(calib, (std::vector<std::array<int, 3>>{{0x30, 0x50, 0x93}, {0x32, 0x51, 0x93}}));
  EXPECT_EQ(kval, (std::vector<std::pair<int, int>>{{0x30, 0x50}, {0x32, 0x51}}));
  // One batch: every note-on of the global channel in order; note-offs, other channels and other
  // kinds between them are passed on but do not set zones.
  kval.clear();
  fake.written.clear();
  // In this batch the note-off 0x83, the channel-4 note-on 0x94 and the controller 0xB3 are
  // written but set no zones. All six messages reach Out A, and only the three 0x93 note-ons reach
  // Set_Kval, in order.
  fake.Inject("In B", {0x93, 0x3C, 0x40, 0x83, 0x30, 0x00, 0x94, 0x3D, 0x41, 0xB3, 0x07, 0x64, 0x93, 0x24, 0x7F,
                       0x93, 0x43, 0x10});
  Pump();
  EXPECT_EQ(kval, (std::vector<std::pair<int, int>>{{0x3C, 0x40}, {0x24, 0x7F}, {0x43, 0x10}}));
  EXPECT_EQ(WrittenTo("Out A").size(), 6u);
  // With the zone window closed nothing reaches it.
  kval.clear();
  // The same note with the zone window closed reaches no zone.
  link.hooks.KeyZoneOpen = [] { return false; };
  fake.Inject("In B", {0x93, 0x30, 0x50});
  Pump();
  EXPECT_TRUE(kval.empty());
}

// With thru off, the calibration gets the pad's own status 0x99, while the note is written on the
// play channel as 0x92.
TEST_F(Link, DrumSetupLearnsTheChannelThePadSentOnWithThruOff) {
  InterfaceSettings s;
  s.keyboardPort = 1;
  s.ChKbd = 1;
  s.CheckThru = 0;
  WriteIni(s);
  std::vector<std::array<int, 3>> calib;
  link.hooks.PlayChannel = [] { return 2; };
  link.hooks.DrumKeySetupActive = [] { return true; };
  link.hooks.Calib = [&](int n, int v, int st) { calib.push_back({n, v, st}); };
  link.Load();
  fake.Inject("In B", {0x99, 0x26, 0x64});
  Pump();
  EXPECT_EQ(calib, (std::vector<std::array<int, 3>>{{0x26, 0x64, 0x99}}));
  ASSERT_FALSE(WrittenTo("Out A").empty());
  EXPECT_EQ(WrittenTo("Out A").back(), (Bytes{0x92, 0x26, 0x64}));  // played on the play channel
}

TEST_F(Link, StartWritesTheSettingsAndStopClosesEverything) {
  InterfaceSettings s;
  // With both flags 0, Load leaves the module input closed and the Enable button available.
  s.ChekStart = 0;
  s.CheKK = 0;
  WriteIni(s);
  link.Load();
  EXPECT_EQ(link.MidiInX().State(), kPortClosed);
  EXPECT_TRUE(link.EnableIOEnabled());
  session.GlobalChannel = 7;
  // Position 1 in each list opens In B and Out A, the latter as DeviceID 0. The settings written
  // back include both positions and the session's global channel 7.
  link.Enable_IO(1, 1, 0);
  EXPECT_TRUE(fake.InputOpen("In B"));
  EXPECT_EQ(link.MidiOutX().DeviceID(), 0);
  EXPECT_FALSE(link.EnableIOEnabled());
  const InterfaceSettings saved = ParseSettings(IniText());
  EXPECT_EQ(saved.CheKK, 1);
  EXPECT_EQ(saved.inPort, 1);
  EXPECT_EQ(saved.outPort, 1);
  EXPECT_EQ(saved.GlobalChannel, 7);
  // Disable_IO closes both ports and makes Enable available again.
  link.Disable_IO(1, 1, 0);
  EXPECT_FALSE(fake.InputOpen("In B"));
  EXPECT_FALSE(fake.OutputOpen("Out A"));
  EXPECT_TRUE(link.EnableIOEnabled());
}

TEST_F(Link, KeyboardTickSendsAllNotesOffThenReopens) {
  link.Load();
  fake.written.clear();
  // Ticking the keyboard sends control 123 with value 0 on each of the sixteen channels before
  // anything else, then opens In B.
  link.ChKbd_Click(true, 0, 1, 1);
  const auto w = WrittenTo("Out A");
  ASSERT_GE(w.size(), 16u);
  for (int ch = 0; ch < 16; ++ch) EXPECT_EQ(w[static_cast<std::size_t>(ch)], (Bytes{Byte(0xB0 + ch), 123, 0}));
  EXPECT_TRUE(fake.InputOpen("In B"));
  fake.written.clear();
  {
    // Unticking while a record loads writes nothing and clears the keyboard setting.
    LoadingGuard loading(session);
    link.ChKbd_Click(false, 0, 1, 1);
  }
  EXPECT_TRUE(fake.written.empty());
  EXPECT_EQ(link.Settings().ChKbd, 0);
}

TEST_F(Link, MessagesWaitWhileEventsAreOff) {
  InterfaceSettings s;
  s.inPort = 2;
  s.outPort = 2;
  WriteIni(s);
  link.Load();
  // With events off, the reply waits in the input queue as one message and the channel stays 0.
  // Turning them back on and pumping delivers it.
  link.SetInputEventsEnabled(false);
  Pump();
  EXPECT_EQ(session.GlobalChannel, 0);
  EXPECT_EQ(link.MidiInX().Count(), 1u);
  link.SetInputEventsEnabled(true);
  Pump();
  EXPECT_EQ(session.GlobalChannel, 5);
}

}  // namespace
}  // namespace tb

namespace tb {
namespace {

// Output settings have their own file, created only when they are set. A false result from
// SetOutputSettings means they were saved. They apply to the output at once and leave the main
// settings file unchanged, even after WriteIni. A fresh Session and MidiLink over the same
// directory read them back on Load.
TEST_F(Link, OutputSettingsLiveInTheirOwnFileAndLeaveTheSettingsFileAlone) {
  link.Load();
  const std::string ini = IniText();
  EXPECT_FALSE(fs::exists(m_dir / "output.ini")) << "nothing is written before the user sets something";
  EXPECT_EQ(link.GetOutputSettings(), OutputSettings{});

  OutputSettings s{512, 9, 38400};
  s.waitForAnswer = true;
  s.retries = 4;
  EXPECT_FALSE(link.SetOutputSettings(s));
  EXPECT_EQ(link.MidiOutX().Settings(), s);
  EXPECT_EQ(IniText(), ini);
  link.WriteIni();
  EXPECT_EQ(IniText(), ini) << "the settings file keeps its fifteen lines";

  Session again(m_dir);
  MidiLink next(again, devices);
  next.Load();
  EXPECT_EQ(next.GetOutputSettings(), s);
}

TEST_F(Link, OutputSettingsThatCannotBeWrittenAreReportedAndStillUsed) {
  // A directory at the output file's path makes saving fail. SetOutputSettings returns true, the
  // output still uses the new values, and the main status starts with the "Settings not saved: "
  // prefix, which rfind at position 0 tests.
  fs::create_directories(m_dir / "output.ini" / "in the way");
  OutputSettings s{128, 0, 0};
  EXPECT_TRUE(link.SetOutputSettings(s));
  EXPECT_EQ(link.MidiOutX().Settings(), s);
  EXPECT_EQ(status[kStatMain].rfind(" Settings not saved: ", 0), 0u) << status[kStatMain];
}

}  // namespace
}  // namespace tb
