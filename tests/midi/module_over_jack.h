// Test support: tonebench-module on a running JACK server (see jack_server.h) and the editor's MIDI
// link connected to its ports, as the JACK end-to-end tests use them.
#pragma once

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "jack_server.h"
#include "midi/midi_link.h"
#include "midi/rtmidi_backend.h"

namespace tb::testing {

// The module's port with that ending (JACK numbers the module's clients "03RW-module-NN").
inline int FindModulePort(const std::vector<std::string>& names, const std::string& ending) {
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::string& n = names[i];
    if (n.rfind("03RW-module", 0) == 0 && n.size() > ending.size() && n.ends_with(ending)) return static_cast<int>(i);
  }
  return -1;
}

class ModuleOverJack {
 public:
  ~ModuleOverJack() { Stop(); }

  // Starts tonebench-module with moduleArgs (after the program's path), waits for its ports and
  // opens a link on them for a session in dir (the link's settings file is written there); the
  // link's message boxes and status texts are recorded. prepare may change the settings and the
  // link before the link loads them. Returns why it failed, or an empty text.
  std::string Start(const std::filesystem::path& dir, const std::vector<std::string>& moduleArgs,
                    const std::function<void(InterfaceSettings&, MidiLink&)>& prepare = {}) {
    using namespace std::chrono_literals;
    std::vector<std::string> argv{TB_MODULE_EXE};
    argv.insert(argv.end(), moduleArgs.begin(), moduleArgs.end());
    if (!module.Start(argv, true)) return "tonebench-module could not be started";
    const auto ready = module.ReadLine(15s);
    if (!ready || ready->rfind("ready JACK", 0) != 0) return "tonebench-module did not start";

    backend = RtMidiBackend::Create("Tonebench", {MidiApi::Jack});
    if (!backend) return "no JACK client for the editor";
    devices = std::make_unique<MidiDevices>(std::vector<MidiBackend*>{backend.get()});
    int in = -1, out = -1;
    // The module's ports show once its client is up; a busy machine may take some seconds.
    const auto until = std::chrono::steady_clock::now() + 15s;
    while ((in < 0 || out < 0) && std::chrono::steady_clock::now() < until) {
      devices->Refresh();
      in = FindModulePort(devices->InputNames(), ":out");
      out = FindModulePort(devices->OutputNames(), ":in");
      if (in < 0 || out < 0) std::this_thread::sleep_for(100ms);
    }
    if (in < 0 || out < 0) return "the module's ports did not show";

    session = std::make_unique<Session>(dir);
    session->hooks.SetStatus = [this](int panel, const std::string& t) { status[panel] = t; };
    link = std::make_unique<MidiLink>(*session, *devices);
    link->view.MessageBox = [this](const std::string& t) { boxes.push_back(t); };
    for (MidiPort* p : std::initializer_list<MidiPort*>{&link->MidiInX(), &link->MidiOutX()})
      p->SetWake([this] { wake.notify_all(); });
    link->MidiOutX().SetSettings(OutputSettings{kJackMaxWrite, 15, 0});
    inPort = in;
    outPort = out + 1;  // position 0 is the default output
    InterfaceSettings s;
    s.inPort = inPort;
    s.outPort = outPort;
    if (prepare) prepare(s, *link);
    if (WriteSettingsFile(link->SettingsPath(), s)) return "the link's settings could not be written";
    link->Load();  // opens the ports and sends the device inquiry
    return {};
  }

  // Delivers the ports' events on this thread (the test's user-interface thread), and calls each
  // (the window system's events, say), until done or the time is up.
  bool WaitFor(const std::function<bool()>& done,
               std::chrono::milliseconds timeout = std::chrono::seconds(10),
               const std::function<void()>& each = {}) {
    const auto until = std::chrono::steady_clock::now() + timeout;
    std::mutex m;
    for (;;) {
      link->MidiInX().DeliverEvents();
      link->MidiOutX().DeliverEvents();
      if (each) each();
      if (done()) return true;
      if (std::chrono::steady_clock::now() > until) return false;
      std::unique_lock lock(m);
      wake.wait_for(lock, std::chrono::milliseconds(20));
    }
  }

  // Raises the events the ports hold now: after a Flush every error of what was sent is among them,
  // so a test can assert that nothing was reported.
  void DeliverEvents() {
    link->MidiInX().DeliverEvents();
    link->MidiOutX().DeliverEvents();
  }

  // The link first, then the module.
  void Stop() {
    link.reset();
    devices.reset();
    backend.reset();
    module.Stop();
  }

  ChildProcess module;
  std::unique_ptr<RtMidiBackend> backend;
  std::unique_ptr<MidiDevices> devices;
  std::unique_ptr<Session> session;
  std::unique_ptr<MidiLink> link;
  std::condition_variable wake;
  std::map<int, std::string> status;
  std::vector<std::string> boxes;
  int inPort = -1, outPort = -1;  // the module's ports as the settings file numbers them
};

}  // namespace tb::testing
