#include "midi/rtmidi_backend.h"

#include "midi/jack_watch.h"

#include <rtmidi/RtMidi.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

#if defined(__SANITIZE_ADDRESS__)
#define TB_LEAK_CHECKER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TB_LEAK_CHECKER 1
#endif
#endif
#ifdef TB_LEAK_CHECKER
#include <sanitizer/lsan_interface.h>
#endif

namespace tb {

namespace {

constexpr const char* kAlsaSequencerDevice = "/dev/snd/seq";

RtMidi::Api ToRt(MidiApi api) { return api == MidiApi::Jack ? RtMidi::UNIX_JACK : RtMidi::LINUX_ALSA; }

void ForwardError(RtMidiError::Type type, const std::string& text, void* user) {
  if (type == RtMidiError::WARNING || type == RtMidiError::DEBUG_WARNING) return;
  auto* report = static_cast<std::function<void(const std::string&)>*>(user);
  if (report && *report) (*report)(text);
}

// Lets the JACK server run this many cycles after a port closed: RtMidi 5 frees a JACK output's
// ring buffer in its destructor while the server's thread may still be inside a process callback
// that saw the port open (it reads that buffer). A callback begun before the close ends within
// its cycle; after these, every callback sees the port closed and the object can go.
constexpr int kCloseCycles = 3;
constexpr std::chrono::milliseconds kCloseLimit{1000};

// Closes an RtMidi object, or lets it go without closing when its JACK server is gone. With
// `drain` (a port that was connected) the server first runs its callbacks past the close.
template <typename Port>
void Dispose(std::unique_ptr<Port>& port, const std::shared_ptr<JackWatch>& watch, bool drain = false) {
  if (watch && watch->Gone()) {
    // libjack has freed (or will free) its client; closing would crash. Let go on purpose.
    [[maybe_unused]] Port* abandoned = port.release();
#ifdef TB_LEAK_CHECKER
    __lsan_ignore_object(abandoned);
#endif
    return;
  }
  try {
    port->closePort();
  } catch (const RtMidiError&) {
  }
  if (drain && port->getCurrentApi() == RtMidi::UNIX_JACK) {
    if (!(watch && watch->WaitForCycles(kCloseCycles, kCloseLimit)))
      std::this_thread::sleep_for(std::chrono::milliseconds(30));  // unwatched: a few periods of the usual sizes
  }
  port.reset();
}

template <typename Port>
std::vector<std::string> PortNames(Port& port) {
  std::vector<std::string> names;
  try {
    const unsigned count = port.getPortCount();
    for (unsigned i = 0; i < count; ++i) names.push_back(port.getPortName(i));
  } catch (const RtMidiError&) {
  }
  return names;
}

template <typename Port>
std::optional<unsigned> FindPort(Port& port, const std::string& name) {
  const auto names = PortNames(port);
  const auto it = std::find(names.begin(), names.end(), name);
  if (it == names.end()) return std::nullopt;
  return static_cast<unsigned>(it - names.begin());
}

// Lets the JACK server run a few cycles: it takes a new connection into its graph at the start of
// a later cycle (what is sent before that is lost), and what RtMidi was handed reaches the server
// only in its next cycle (a port closed before then loses it). The watch counts the server's
// cycles (a busy machine may run them late); without it, a few periods of the usual sizes.
constexpr int kSettleCycles = 3;
constexpr std::chrono::milliseconds kSettleLimit{1000};
constexpr std::chrono::milliseconds kSettleUnwatched{30};

void SettleConnection(MidiApi api, const std::shared_ptr<JackWatch>& watch) {
  if (api != MidiApi::Jack) return;
  if (watch && watch->Watching()) {
    watch->WaitForCycles(kSettleCycles, kSettleLimit);
    return;
  }
  std::this_thread::sleep_for(kSettleUnwatched);
}

// Closes the port of an RtMidi object and opens it again on the device of that name (its port went
// away and is back). The object, its callback and its client stay.
template <typename Port>
bool ReopenPort(Port& port, const std::string& device, const std::string& ourPort, std::string& error) {
  try {
    port.closePort();
    const auto index = FindPort(port, device);
    if (!index) {
      error = "The MIDI device \"" + device + "\" is not there.";
      return false;
    }
    port.openPort(*index, ourPort);
    return true;
  } catch (const RtMidiError& e) {
    error = e.getMessage();
    return false;
  }
}

class RtInput final : public InputConnection {
 public:
  RtInput(MidiApi api, const std::string& client, InputSink sink, std::shared_ptr<JackWatch> watch)
      : m_api(api), m_sink(std::move(sink)), m_report(m_sink.error), m_watch(std::move(watch)),
        m_in(std::make_unique<RtMidiIn>(ToRt(api), client)) {
    m_in->setErrorCallback(&ForwardError, &m_report);
    m_in->ignoreTypes(false, false, false);  // the port object filters by itself
    m_in->setCallback(&RtInput::OnMessage, this);
    if (m_watch) m_listener = m_watch->Listen(m_report);
  }
  ~RtInput() override {
    if (m_watch) m_watch->Unlisten(m_listener);
    // The callback is not cancelled first: RtMidi does that without a lock against its thread, and
    // this object, which the callback reaches, outlives m_in.
    Dispose(m_in, m_watch, true);
  }
  RtMidiIn& In() { return *m_in; }
  void SetDevice(const std::string& name) { m_device = name; }
  bool Reattach(std::string& error) override {
    if (Gone()) return false;
    if (!ReopenPort(*m_in, m_device, "MIDI IN", error)) return false;
    SettleConnection(m_api, m_watch);
    return true;
  }
  bool Gone() const override { return m_watch && m_watch->Gone(); }

 private:
  static void OnMessage(double, std::vector<unsigned char>* message, void* user) {
    auto* self = static_cast<RtInput*>(user);
    if (message && !message->empty() && self->m_sink.bytes) self->m_sink.bytes(*message);
  }

  MidiApi m_api;
  InputSink m_sink;
  std::function<void(const std::string&)> m_report;
  std::shared_ptr<JackWatch> m_watch;
  int m_listener = -1;
  std::unique_ptr<RtMidiIn> m_in;
  std::string m_device;
};

class RtOutput final : public OutputConnection {
 public:
  RtOutput(MidiApi api, const std::string& client, std::size_t maxPiece, std::shared_ptr<JackWatch> watch)
      : m_api(api), m_watch(std::move(watch)), m_out(std::make_unique<RtMidiOut>(ToRt(api), client)), m_max(maxPiece) {
    m_report = [this](const std::string& text) {
      if (onError) onError(text);
    };
    m_out->setErrorCallback(&ForwardError, &m_report);
    if (m_watch) m_listener = m_watch->Listen(m_report);
  }
  ~RtOutput() override {
    if (m_watch) m_watch->Unlisten(m_listener);
    // The last message written (of a transfer, on a busy machine) must reach the server first.
    if (m_written && !(m_watch && m_watch->Gone())) SettleConnection(m_api, m_watch);
    Dispose(m_out, m_watch, true);
  }
  void Write(std::span<const Byte> bytes) override {
    if (m_watch && m_watch->Gone()) return;
    m_written = true;
    std::lock_guard lock(m_portMutex);
    try {
      m_out->sendMessage(bytes.data(), bytes.size());
    } catch (const RtMidiError& e) {
      if (onError) onError(e.getMessage());
    }
  }
  void SetDevice(const std::string& name) { m_device = name; }
  bool Reattach(std::string& error) override {
    if (Gone()) return false;
    {
      std::lock_guard lock(m_portMutex);
      if (!ReopenPort(*m_out, m_device, "MIDI OUT", error)) return false;
    }
    SettleConnection(m_api, m_watch);
    return true;
  }
  std::size_t MaxPiece() const override { return m_max; }
  bool Paced() const override { return true; }
  bool Gone() const override { return m_watch && m_watch->Gone(); }
  RtMidiOut& Out() { return *m_out; }

 private:
  MidiApi m_api;
  std::shared_ptr<JackWatch> m_watch;
  int m_listener = -1;
  std::unique_ptr<RtMidiOut> m_out;
  std::size_t m_max;
  std::atomic<bool> m_written{false};  // set on the sending thread
  std::function<void(const std::string&)> m_report;
  std::mutex m_portMutex;  // a write and a reopening of the port never overlap
  std::string m_device;
};

// Runs an opening; RtMidi's errors become the error text and no connection.
template <typename Open>
auto Attempt(std::string& error, Open open) -> decltype(open()) {
  try {
    return open();
  } catch (const RtMidiError& e) {
    error = e.getMessage();
    return nullptr;
  }
}

}  // namespace

struct RtMidiBackend::Probes {
  Probes(MidiApi api, const std::string& client)
      : in(std::make_unique<RtMidiIn>(ToRt(api), client)), out(std::make_unique<RtMidiOut>(ToRt(api), client)) {
    in->setErrorCallback(&ForwardError, nullptr);
    out->setErrorCallback(&ForwardError, nullptr);
  }
  void Dispose(const std::shared_ptr<JackWatch>& watch) {
    tb::Dispose(in, watch);
    tb::Dispose(out, watch);
  }
  std::unique_ptr<RtMidiIn> in;
  std::unique_ptr<RtMidiOut> out;
};

std::unique_ptr<RtMidiBackend> RtMidiBackend::Create(const std::string& clientName, const std::vector<MidiApi>& order) {
  std::vector<RtMidi::Api> compiled;
  RtMidi::getCompiledApi(compiled);
  for (const MidiApi api : order) {
    if (std::find(compiled.begin(), compiled.end(), ToRt(api)) == compiled.end()) continue;
    // Without the sequencer's device there is no ALSA MIDI; trying costs a read of ALSA's whole
    // configuration first.
    std::error_code noDevice;
    if (api == MidiApi::Alsa && !std::filesystem::exists(kAlsaSequencerDevice, noDevice)) continue;
    try {
      // JACK is watched: its probes wait until a server runs (an RtMidi object made without a
      // server is never fully freed). ALSA's probes show at once whether there is a sequencer.
      std::unique_ptr<Probes> probes;
      if (api != MidiApi::Jack || !JackWatch::Supported()) probes = std::make_unique<Probes>(api, clientName);
      return std::unique_ptr<RtMidiBackend>(new RtMidiBackend(api, clientName, std::move(probes)));
    } catch (const RtMidiError&) {
      // this system is not there (no ALSA sequencer): try the next
    }
  }
  return nullptr;
}

RtMidiBackend::RtMidiBackend(MidiApi api, std::string clientName, std::unique_ptr<Probes> probes)
    : m_api(api), m_clientName(std::move(clientName)), m_probes(std::move(probes)) {
  // JACK's server is looked for on first use (every use looks again while none is found).
}

RtMidiBackend::~RtMidiBackend() {
  if (m_probes) m_probes->Dispose(m_watch);
}

bool RtMidiBackend::ServerReachable() const {
  return m_api != MidiApi::Jack || !JackWatch::Supported() || (m_watch && m_watch->Watching() && !m_watch->Gone());
}

void RtMidiBackend::Recover() {
  if (m_api != MidiApi::Jack || !JackWatch::Supported()) return;
  if (!m_watch) {
    m_watch = std::make_shared<JackWatch>(m_clientName);
  } else if (m_watch->Gone()) {
    // Everything of the dead server is let go; a new server (if any) gets new clients.
    if (m_probes) m_probes->Dispose(m_watch);
    m_probes.reset();
    m_watch = std::make_shared<JackWatch>(m_clientName);
  } else if (!m_watch->Watching()) {
    m_watch = std::make_shared<JackWatch>(m_clientName);  // the server may have started since
  }
  if (!m_probes && ServerReachable()) {
    try {
      m_probes = std::make_unique<Probes>(m_api, m_clientName);
    } catch (const RtMidiError&) {
    }
  }
}

bool RtMidiBackend::ServerGone() const { return m_watch && m_watch->Gone(); }

std::string RtMidiBackend::Name() const { return m_api == MidiApi::Jack ? "JACK" : "ALSA"; }

std::vector<std::string> RtMidiBackend::Filter(std::vector<std::string> names) const {
  std::erase_if(names, [&](const std::string& n) { return n.rfind(m_clientName, 0) == 0; });
  return names;
}

std::vector<std::string> RtMidiBackend::InputNames() {
  Recover();
  return m_probes ? Filter(PortNames(*m_probes->in)) : std::vector<std::string>{};
}
std::vector<std::string> RtMidiBackend::OutputNames() {
  Recover();
  return m_probes ? Filter(PortNames(*m_probes->out)) : std::vector<std::string>{};
}
void RtMidiBackend::Enumerate(std::vector<std::string>& inputs, std::vector<std::string>& outputs) {
  Recover();
  inputs = m_probes ? Filter(PortNames(*m_probes->in)) : std::vector<std::string>{};
  outputs = m_probes ? Filter(PortNames(*m_probes->out)) : std::vector<std::string>{};
}

bool RtMidiBackend::ReadyToOpen(std::string& error) {
  Recover();
  if (ServerReachable()) return true;
  error = kJackNotRunning;
  return false;
}

std::unique_ptr<InputConnection> RtMidiBackend::OpenInput(const std::string& name, InputSink sink, std::string& error) {
  return Attempt(error, [&]() -> std::unique_ptr<InputConnection> {
    if (!ReadyToOpen(error)) return nullptr;
    auto input = std::make_unique<RtInput>(m_api, m_clientName, std::move(sink), m_watch);
    const auto index = FindPort(input->In(), name);
    if (!index) {
      error = "The MIDI input \"" + name + "\" is no longer there.";
      return nullptr;
    }
    input->In().openPort(*index, "MIDI IN");
    input->SetDevice(name);
    SettleConnection(m_api, m_watch);
    return input;
  });
}

std::unique_ptr<OutputConnection> RtMidiBackend::OpenOutput(const std::string& name, std::string& error) {
  return Attempt(error, [&]() -> std::unique_ptr<OutputConnection> {
    if (!ReadyToOpen(error)) return nullptr;
    auto output = std::make_unique<RtOutput>(m_api, m_clientName, MaxWrite(), m_watch);
    const auto index = FindPort(output->Out(), name);
    if (!index) {
      error = "The MIDI output \"" + name + "\" is no longer there.";
      return nullptr;
    }
    output->Out().openPort(*index, "MIDI OUT");
    output->SetDevice(name);
    SettleConnection(m_api, m_watch);
    return output;
  });
}

std::unique_ptr<InputConnection> RtMidiBackend::OpenOwnInput(const std::string& portName, InputSink sink,
                                                             std::string& error) {
  return Attempt(error, [&]() -> std::unique_ptr<InputConnection> {
    if (!ReadyToOpen(error)) return nullptr;
    auto input = std::make_unique<RtInput>(m_api, m_clientName, std::move(sink), m_watch);
    input->In().openVirtualPort(portName);
    return input;
  });
}

std::unique_ptr<OutputConnection> RtMidiBackend::OpenOwnOutput(const std::string& portName, std::string& error) {
  return Attempt(error, [&]() -> std::unique_ptr<OutputConnection> {
    if (!ReadyToOpen(error)) return nullptr;
    auto output = std::make_unique<RtOutput>(m_api, m_clientName, MaxWrite(), m_watch);
    output->Out().openVirtualPort(portName);
    return output;
  });
}

}  // namespace tb
