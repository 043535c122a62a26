// The module's output port object over a real transport: a JACK server with the dummy backend and
// a plain JACK client that records every event arriving at its MIDI input, one event per write.
#include <gtest/gtest.h>
#include <jack/jack.h>
#include <jack/midiport.h>

#include <condition_variable>
#include <mutex>
#include <random>

#include "jack_required.h"
#include "midi/midi_ports.h"
#include "midi/rtmidi_backend.h"

namespace tb {
namespace {

using namespace std::chrono_literals;

class JackReader {
 public:
  ~JackReader() { Close(); }
  // Before the server stops: a client of a stopped server cannot be closed.
  void Close() {
    if (m_client) jack_client_close(m_client);
    m_client = nullptr;
  }
  bool Open() {
    m_client = jack_client_open("tb-reader", JackNoStartServer, nullptr);
    if (!m_client) return false;
    m_port = jack_port_register(m_client, "in", JACK_DEFAULT_MIDI_TYPE, JackPortIsInput, 0);
    return m_port && jack_set_process_callback(m_client, &JackReader::Process, this) == 0 &&
           jack_activate(m_client) == 0;
  }
  std::string PortName() const { return jack_port_name(m_port); }
  // Waits until an event satisfies done (or the time is up); returns every event so far.
  std::vector<Bytes> WaitFor(const std::function<bool(const Bytes&)>& done, std::chrono::seconds timeout = 30s) {
    std::unique_lock lock(m_mutex);
    m_arrived.wait_for(lock, timeout, [&] { return std::any_of(m_events.begin(), m_events.end(), done); });
    return m_events;
  }

 private:
  static int Process(jack_nframes_t frames, void* user) {
    auto* self = static_cast<JackReader*>(user);
    void* buffer = jack_port_get_buffer(self->m_port, frames);
    const std::uint32_t count = jack_midi_get_event_count(buffer);
    std::lock_guard lock(self->m_mutex);
    for (std::uint32_t i = 0; i < count; ++i) {
      jack_midi_event_t event;
      if (jack_midi_event_get(&event, buffer, i) == 0) self->m_events.emplace_back(event.buffer, event.buffer + event.size);
    }
    if (count > 0) self->m_arrived.notify_all();
    return 0;
  }

  jack_client_t* m_client = nullptr;
  jack_port_t* m_port = nullptr;
  std::mutex m_mutex;
  std::condition_variable m_arrived;
  std::vector<Bytes> m_events;
};

Bytes SysEx(std::size_t n) {
  std::mt19937 gen(static_cast<unsigned>(n));
  Bytes b(n);
  for (auto& x : b) x = static_cast<Byte>(gen() & 0x7F);
  b.front() = 0xF0;
  b.back() = 0xF7;
  return b;
}

const Bytes kNoteOn = {0x90, 0x3C, 0x64};

class PortOverJack : public ::testing::Test {
 protected:
  void SetUp() override {
    TB_START_JACK_OR_FAIL(m_jack);
    ASSERT_TRUE(m_reader.Open());
    m_backend = RtMidiBackend::Create("Tonebench", {MidiApi::Jack});
    ASSERT_TRUE(m_backend);
    m_devices = std::make_unique<MidiDevices>(std::vector<MidiBackend*>{m_backend.get()});
    m_devices->Refresh();
    const auto& names = m_devices->OutputNames();
    const auto it = std::find(names.begin(), names.end(), m_reader.PortName());
    ASSERT_NE(it, names.end());
    m_out = std::make_unique<MidiOutPort>(*m_devices, "tag");
    m_out->onError = [](const std::string& text) { ADD_FAILURE() << text; };
    m_out->SetDeviceID(static_cast<int>(it - names.begin()));
    ASSERT_TRUE(m_out->Open()) << m_out->LastError();
    m_out->Start();
  }
  void TearDown() override {
    m_out.reset();
    m_devices.reset();
    m_backend.reset();
    m_reader.Close();
    m_jack.Stop();
  }

  testing::JackServer m_jack;
  JackReader m_reader;
  std::unique_ptr<RtMidiBackend> m_backend;
  std::unique_ptr<MidiDevices> m_devices;
  std::unique_ptr<MidiOutPort> m_out;
};

struct PieceCase {
  const char* name;
  OutputSettings settings;
  std::size_t messageSize;
  std::size_t largestPiece;
};

void PrintTo(const PieceCase& c, std::ostream* os) { *os << c.name; }

class PiecesOverJack : public PortOverJack, public ::testing::WithParamInterface<PieceCase> {};

// A dump goes out in pieces no longer than the setting (and JACK's limit), the first starting F0 and
// the last ending F7, joined equal to the dump; a note played meanwhile arrives whole, after it.
TEST_P(PiecesOverJack, DumpInPiecesAndANoteBetweenStaysWhole) {
  const PieceCase& c = GetParam();
  m_out->SetSettings(c.settings);
  const Bytes dump = SysEx(c.messageSize);
  m_out->send(dump);
  m_out->SendShort(0x90, 0x3C, 0x64);
  const auto events = m_reader.WaitFor([](const Bytes& e) { return e == kNoteOn; });
  ASSERT_FALSE(events.empty());
  ASSERT_EQ(events.back(), kNoteOn) << "the note arrived, last";
  const std::vector<Bytes> pieces(events.begin(), events.end() - 1);
  ASSERT_GE(pieces.size(), 2u);
  EXPECT_EQ(pieces.size(), (c.messageSize + c.largestPiece - 1) / c.largestPiece);
  Bytes joined;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    EXPECT_LE(pieces[i].size(), c.largestPiece) << "piece " << i;
    EXPECT_EQ(pieces[i].front() == 0xF0, i == 0) << "piece " << i;
    EXPECT_EQ(pieces[i].back() == 0xF7, i + 1 == pieces.size()) << "piece " << i;
    joined.insert(joined.end(), pieces[i].begin(), pieces[i].end());
  }
  EXPECT_EQ(joined, dump);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, PiecesOverJack,
    ::testing::Values(PieceCase{"CableDefaults", OutputSettings{}, 1500, 256},
                      PieceCase{"PiecesOf1000", OutputSettings{1000, 2, 0}, 3000, 1000},
                      PieceCase{"AllDataAboveJacksLimit", OutputSettings{20000, 15, 0}, 35310, 16379}),
    [](const ::testing::TestParamInfo<PieceCase>& info) { return std::string(info.param.name); });

// Closing the output while a dump of some seconds on the cable is under way: it arrives whole, and
// the note behind it too.
TEST_F(PortOverJack, ClosingDuringADumpFinishesIt) {
  const Bytes dump = SysEx(8000);  // about 2.7 s at 31250 baud
  m_out->send(dump);
  m_out->SendShort(0x90, 0x3C, 0x64);
  m_out->Close();
  const auto events = m_reader.WaitFor([](const Bytes& e) { return e == kNoteOn; });
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.back(), kNoteOn);
  Bytes joined;
  for (auto it = events.begin(); it + 1 < events.end(); ++it) joined.insert(joined.end(), it->begin(), it->end());
  EXPECT_EQ(joined, dump);
}

}  // namespace
}  // namespace tb
