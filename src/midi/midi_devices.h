// The MIDI devices of every backend in one numbering: the port lists of the Midi Setup window.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "midi/midi_backend.h"

namespace tb {

// A device as a port was opened on it: its system and its name (numbers change as devices come
// and go; the name stays).
struct MidiDeviceRef {
  MidiBackend* backend = nullptr;
  std::string name;
  bool operator==(const MidiDeviceRef&) const = default;
};

class MidiDevices {
 public:
  // Backends in list order (the real MIDI system first, the virtual module last). Not owned.
  // The devices are enumerated by the first Refresh (or the first opening), not here.
  explicit MidiDevices(std::vector<MidiBackend*> backends);

  // Enumerates the devices again.
  void Refresh();
  const std::vector<std::string>& InputNames() const { return m_inputNames; }
  const std::vector<std::string>& OutputNames() const { return m_outputNames; }
  // The device that output device number -1 stands for: the first output (-1 when there is none).
  int DefaultOutput() const { return m_outputs.empty() ? -1 : 0; }
  // The name of an output device number (-1 the default output), "" when there is none.
  std::string OutputName(int device) const;

  // Open a device; `opened` tells which it was.
  std::unique_ptr<InputConnection> OpenInput(int device, InputSink sink, std::string& error,
                                             MidiDeviceRef* opened = nullptr);
  std::unique_ptr<OutputConnection> OpenOutput(int device, std::string& error,  // -1: the default
                                               MidiDeviceRef* opened = nullptr);

  // Whether the system lists the device now (asked afresh; the numbering here does not change).
  static bool InputPresent(const MidiDeviceRef& device);
  static bool OutputPresent(const MidiDeviceRef& device);

 private:
  struct Entry {
    MidiBackend* backend;
    std::string name;
  };
  std::vector<MidiBackend*> m_backends;
  std::vector<Entry> m_inputs;
  std::vector<Entry> m_outputs;
  std::vector<std::string> m_inputNames;
  std::vector<std::string> m_outputNames;
  bool m_enumerated = false;
};

}  // namespace tb
