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
#include "module_over_jack.h"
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
    // A cable of 31250 baud behind the interface, waiting for each answer 300 ms, twice again.
    OutputSettings paced;
    paced.waitForAnswer = true;
    paced.answerTimeoutMs = 300;
    paced.retries = 2;
    ASSERT_FALSE(WriteOutputSettingsFile(m_dir / "output.ini", paced));
    // The module answers on global channel 1, with no pacing of its own beyond JACK's limits.
    const std::string why = m_rig.Start(
        m_dir,
        {"--jack", "--channel", "1", "--memory", (m_dir / "memory.03w").string(), "--save", (m_dir / "saved.03w").string()},
        [this](InterfaceSettings& s, MidiLink& link) {
          s.ChekStart = 0;  // no device inquiry: the test sends exactly what it means to
          link.MidiOutX().SetMonitor(&m_log, MonitorDirection::Out);
        });
    ASSERT_TRUE(why.empty()) << why;
    m_session->hooks.SetStatus = [this](int panel, const std::string& t) {
      m_status[panel] = t;
      if (t == kNoAnswerText) ++m_noAnswerReports;
    };
    ASSERT_EQ(m_link->GetOutputSettings(), paced) << "taken from the output's settings file";
    m_link->Enable_IO(m_rig.inPort, m_rig.outPort, 0);
    ASSERT_TRUE(m_boxes.empty()) << m_boxes.front();
    m_log.Clear();  // the device inquiry of START
    m_status.clear();
  }

  void TearDown() override {
    if (m_link) m_link->MidiOutX().SetMonitor(nullptr, MonitorDirection::Out);
    m_rig.Stop();
    m_jack.Stop();
    std::error_code ec;
    fs::remove_all(m_dir, ec);
  }

  bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    return m_rig.WaitFor(done, timeout);
  }
  std::size_t TimesSent(const Bytes& message) const {
    const auto entries = m_log.ReadAfter(0);
    return std::count_if(entries.begin(), entries.end(), [&](const MonitorEntryPtr& e) { return e->bytes == message; });
  }

  testing::JackServer m_jack;
  MonitorLog m_log;  // outlives the link that writes to it
  testing::ModuleOverJack m_rig;
  fs::path m_dir;
  testing::ChildProcess& m_module = m_rig.module;
  std::unique_ptr<Session>& m_session = m_rig.session;
  std::unique_ptr<MidiLink>& m_link = m_rig.link;
  std::map<int, std::string>& m_status = m_rig.status;
  std::vector<std::string>& m_boxes = m_rig.boxes;
  int m_noAnswerReports = 0;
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

TEST_F(PacedOverJack, RequestTheModuleIgnoresIsRetriedProbedReportedOnceAndTheQueueGoesOn) {
  // On channel 6 the module (on channel 1) takes no notice: no answer ever comes, though the module
  // is there and answers the probe (the device inquiry).
  const Bytes unanswered = BuildRequest(Request::Global, 5);
  const Bytes answered = BuildRequest(Request::Global, 0);
  m_session->Send(unanswered);
  m_session->Send(unanswered);
  m_session->Send(answered);
  ASSERT_TRUE(WaitFor([&] { return m_status[kStatMain] == " Global Setup received!"; }, 30s));
  EXPECT_EQ(TimesSent(unanswered), 12u) << "each sent, again twice, probed, then sent and again twice more";
  EXPECT_EQ(TimesSent(Bytes(ModuleProbe().begin(), ModuleProbe().end())), 2u) << "one probe each";
  EXPECT_EQ(TimesSent(answered), 1u);
  EXPECT_EQ(m_noAnswerReports, 1) << "one report while the module stays silent";
  EXPECT_TRUE(m_link->MidiOutX().Flush(2s)) << "nothing left waiting";
}

}  // namespace
}  // namespace tb
