// The editor's paced output over JACK to tonebench-module: an all-data dump at the 31250-baud rate
// arrives whole, and a request the module leaves unanswered is sent again the set number of times,
// reported once, and does not hold the queue for good. Fails where no JACK server can run (see
// jack_required.h).
#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <filesystem>
#include <random>

#include "core/sysex_messages.h"
#include "files/file_io.h"
#include "jack_required.h"
#include "midi/midi_link.h"
#include "midi/monitor_log.h"
#include "midi/output_settings_file.h"
#include "midi/rtmidi_backend.h"

namespace tb {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

Bytes Random(std::size_t n, unsigned seed) {
  std::mt19937 gen(seed);
  Bytes b(n);
  for (auto& x : b) x = static_cast<Byte>(gen() & 0xFF);
  return b;
}

class PacedOverJack : public ::testing::Test {
 protected:
  void SetUp() override {
    TB_START_JACK_OR_FAIL(m_jack);
    m_dir = fs::temp_directory_path() / ("tb_jack_paced_" + std::to_string(::getpid()));
    fs::create_directories(m_dir);
    ASSERT_FALSE(WriteFileAtomic(m_dir / "memory.03w", Random(kAllDataImageSize, 5)));
    // The module answers on global channel 1, with no pacing of its own beyond JACK's limits.
    ASSERT_TRUE(m_module.Start({TB_MODULE_EXE, "--jack", "--channel", "1", "--memory", (m_dir / "memory.03w").string(),
                                "--save", (m_dir / "saved.03w").string()},
                               true));
    const auto ready = m_module.ReadLine(15s);
    ASSERT_TRUE(ready && ready->rfind("ready JACK", 0) == 0) << "tonebench-module did not start";

    m_backend = RtMidiBackend::Create("Tonebench", {MidiApi::Jack});
    ASSERT_TRUE(m_backend);
    m_devices = std::make_unique<MidiDevices>(std::vector<MidiBackend*>{m_backend.get()});
    int in = -1, out = -1;
    const auto until = std::chrono::steady_clock::now() + 15s;
    while ((in < 0 || out < 0) && std::chrono::steady_clock::now() < until) {
      m_devices->Refresh();
      in = Find(m_devices->InputNames(), ":out");
      out = Find(m_devices->OutputNames(), ":in");
      if (in < 0 || out < 0) std::this_thread::sleep_for(100ms);
    }
    ASSERT_GE(in, 0);
    ASSERT_GE(out, 0);

    // A cable of 31250 baud behind the interface, waiting for each answer 300 ms, twice again.
    OutputSettings paced;
    paced.waitForAnswer = true;
    paced.answerTimeoutMs = 300;
    paced.retries = 2;
    ASSERT_FALSE(WriteOutputSettingsFile(m_dir / "output.ini", paced));
    InterfaceSettings s;
    s.inPort = in;
    s.outPort = out + 1;
    s.ChekStart = 0;  // no device inquiry: the test sends exactly what it means to
    m_session = std::make_unique<Session>(m_dir);
    m_session->hooks.SetStatus = [this](int panel, const std::string& t) {
      m_status[panel] = t;
      if (t == kNoAnswerText) ++m_noAnswerReports;
    };
    m_link = std::make_unique<MidiLink>(*m_session, *m_devices);
    m_link->view.MessageBox = [this](const std::string& t) { m_boxes.push_back(t); };
    for (MidiPort* p : std::initializer_list<MidiPort*>{&m_link->MidiInX(), &m_link->MidiOutX()})
      p->SetWake([this] { m_wake.notify_all(); });
    m_link->MidiOutX().SetMonitor(&m_log, MonitorDirection::Out);
    ASSERT_FALSE(WriteSettingsFile(m_link->SettingsPath(), s));
    m_link->Load();
    ASSERT_EQ(m_link->GetOutputSettings(), paced) << "taken from the output's settings file";
    m_link->Enable_IO(in, out + 1, 0);
    ASSERT_TRUE(m_boxes.empty()) << m_boxes.front();
    m_log.Clear();  // the device inquiry of START
    m_status.clear();
  }

  void TearDown() override {
    if (m_link) m_link->MidiOutX().SetMonitor(nullptr, MonitorDirection::Out);
    m_link.reset();
    m_devices.reset();
    m_backend.reset();
    m_module.Stop();
    m_jack.Stop();
    std::error_code ec;
    fs::remove_all(m_dir, ec);
  }

  static int Find(const std::vector<std::string>& names, const std::string& ending) {
    for (std::size_t i = 0; i < names.size(); ++i)
      if (names[i].rfind("03RW-module", 0) == 0 && names[i].ends_with(ending)) return static_cast<int>(i);
    return -1;
  }

  // Delivers the ports' events on this thread (the test's user-interface thread) until done.
  bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    const auto until = std::chrono::steady_clock::now() + timeout;
    std::mutex m;
    for (;;) {
      m_link->MidiInX().DeliverEvents();
      m_link->MidiOutX().DeliverEvents();
      if (done()) return true;
      if (std::chrono::steady_clock::now() > until) return false;
      std::unique_lock lock(m);
      m_wake.wait_for(lock, 20ms);
    }
  }
  std::size_t TimesSent(const Bytes& message) const {
    const auto entries = m_log.ReadAfter(0);
    return std::count_if(entries.begin(), entries.end(), [&](const MonitorEntryPtr& e) { return e->bytes == message; });
  }

  testing::JackServer m_jack;
  testing::ChildProcess m_module;
  fs::path m_dir;
  std::unique_ptr<RtMidiBackend> m_backend;
  std::unique_ptr<MidiDevices> m_devices;
  std::unique_ptr<Session> m_session;
  std::unique_ptr<MidiLink> m_link;
  MonitorLog m_log;
  std::condition_variable m_wake;
  std::map<int, std::string> m_status;
  int m_noAnswerReports = 0;
  std::vector<std::string> m_boxes;
};

TEST_F(PacedOverJack, AllDataDumpAtTheCableRateArrivesWhole) {
  const Bytes image = Random(kAllDataImageSize, 99);
  m_session->Send(BuildAllDataDump(0, image));
  // 35310 bytes at 31250 baud: about 11.3 s on the cable.
  ASSERT_TRUE(WaitFor([&] { return m_status[kStatAck] == " 03W - received OK"; }, 40s));
  EXPECT_EQ(m_noAnswerReports, 0);
  EXPECT_EQ(TimesSent(BuildAllDataDump(0, image)), 1u) << "answered, so sent once";

  m_link.reset();
  ASSERT_EQ(m_module.Stop(), 0);  // stopped, the module saves its memory
  const auto saved = ReadFileBytes(m_dir / "saved.03w");
  ASSERT_TRUE(saved.data);
  EXPECT_TRUE(*saved.data == image) << "the module's memory is the image, byte for byte";
}

TEST_F(PacedOverJack, UnansweredRequestIsRetriedReportedOnceAndTheQueueGoesOn) {
  // On channel 6 the module (on channel 1) takes no notice: no answer ever comes.
  const Bytes unanswered = BuildRequest(Request::Global, 5);
  const Bytes answered = BuildRequest(Request::Global, 0);
  m_session->Send(unanswered);
  m_session->Send(unanswered);
  m_session->Send(answered);
  ASSERT_TRUE(WaitFor([&] { return m_status[kStatMain] == " Global Setup received!"; }, 15s));
  EXPECT_EQ(TimesSent(unanswered), 6u) << "each sent once and again twice";
  EXPECT_EQ(TimesSent(answered), 1u);
  EXPECT_EQ(m_noAnswerReports, 1) << "one report while the module stays silent";
  EXPECT_TRUE(m_link->MidiOutX().Flush(2s)) << "nothing left waiting";
}

}  // namespace
}  // namespace tb
