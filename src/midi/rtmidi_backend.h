// The computer's MIDI system through RtMidi: ALSA where it exists, otherwise JACK.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "midi/midi_backend.h"

namespace tb {

// The largest single write JACK carries through RtMidi (its ring buffer of 16384 bytes less the
// length field); a larger one is dropped without notice.
inline constexpr std::size_t kJackMaxWrite = 16379;
inline constexpr std::size_t kAlsaMaxWrite = 4096;

enum class MidiApi { Alsa, Jack };
class JackWatch;

class RtMidiBackend final : public MidiBackend {
 public:
  // Tries the systems in order and returns the first that can be used (ALSA fails where there is
  // no sequencer; JACK can be used even before its server runs). Null when none can be had.
  static std::unique_ptr<RtMidiBackend> Create(const std::string& clientName,
                                               const std::vector<MidiApi>& order = {MidiApi::Alsa, MidiApi::Jack});
  ~RtMidiBackend() override;

  std::string Name() const override;
  MidiApi Api() const { return m_api; }
  // Device names; our own ports (those of clients named like this program) are left out.
  std::vector<std::string> InputNames() override;
  std::vector<std::string> OutputNames() override;
  void Enumerate(std::vector<std::string>& inputs, std::vector<std::string>& outputs) override;
  std::unique_ptr<InputConnection> OpenInput(const std::string& name, InputSink sink, std::string& error) override;
  std::unique_ptr<OutputConnection> OpenOutput(const std::string& name, std::string& error) override;

  // Ports that other programs connect to (the module's side): a named input and output of our own.
  std::unique_ptr<InputConnection> OpenOwnInput(const std::string& portName, InputSink sink, std::string& error);
  std::unique_ptr<OutputConnection> OpenOwnOutput(const std::string& portName, std::string& error);

  std::size_t MaxWrite() const { return m_api == MidiApi::Jack ? kJackMaxWrite : kAlsaMaxWrite; }
  // True once the JACK server this backend used has stopped (until the next enumeration or open).
  bool ServerGone() const;

 private:
  struct Probes;
  RtMidiBackend(MidiApi api, std::string clientName, std::unique_ptr<Probes> probes);
  std::vector<std::string> Filter(std::vector<std::string> names) const;
  // After the JACK server stopped: lets its objects go and starts watching afresh; makes the probes
  // once a server runs.
  void Recover();
  // Recovers from a stopped server; false (with the reason in error) when none can be reached.
  bool ReadyToOpen(std::string& error);
  bool ServerReachable() const;

  MidiApi m_api;
  std::string m_clientName;
  std::unique_ptr<Probes> m_probes;
  std::shared_ptr<JackWatch> m_watch;  // JACK only; made on first use
};

}  // namespace tb
