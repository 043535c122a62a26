// A MIDI system looked for on a worker thread. Finding ALSA's sequencer or JACK's server and
// listing their devices takes several milliseconds (libjack sleeps while it looks for a server);
// the program builds its windows meanwhile. The first use waits for the worker.
#pragma once

#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "midi/midi_backend.h"

namespace tb {

class BackgroundBackend final : public MidiBackend {
 public:
  // Makes the system (null when there is none); called once, on the worker thread.
  using Factory = std::function<std::unique_ptr<MidiBackend>()>;
  // Whether there is a system to find now (a few file checks).
  using Presence = std::function<bool()>;
  // Starts the worker: it makes the system and lists its devices once. With a presence check that
  // says no, nothing is made now; the system is made at the first use that finds one present.
  explicit BackgroundBackend(Factory factory, Presence present = {});
  // Waits for the worker.
  ~BackgroundBackend() override;
  BackgroundBackend(const BackgroundBackend&) = delete;
  BackgroundBackend& operator=(const BackgroundBackend&) = delete;

  // The system the worker found, or null; waits for the worker.
  MidiBackend* System();

  std::string Name() const override;
  std::vector<std::string> InputNames() override;
  std::vector<std::string> OutputNames() override;
  // The first enumeration gives the lists the worker made; later ones ask the system again.
  void Enumerate(std::vector<std::string>& inputs, std::vector<std::string>& outputs) override;
  std::unique_ptr<InputConnection> OpenInput(const std::string& name, InputSink sink, std::string& error) override;
  std::unique_ptr<OutputConnection> OpenOutput(const std::string& name, std::string& error) override;

 private:
  struct Found {
    std::unique_ptr<MidiBackend> system;
    std::vector<std::string> inputs;
    std::vector<std::string> outputs;
  };
  static Found Find(const Factory& factory);
  void Wait() const;

  Factory m_factory;
  Presence m_present;
  bool m_deferred = false;  // nothing was present at start and nothing has been made since
  mutable std::future<Found> m_worker;
  mutable Found m_found;
  mutable bool m_listsTaken = false;
};

}  // namespace tb
