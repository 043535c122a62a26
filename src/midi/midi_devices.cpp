/*
 * Merges the device lists of several backends into one numbering, with inputs and outputs kept
 * apart. A device number is a position in the combined list, and each entry remembers the backend
 * and name it came from. Refresh rebuilds both lists and the name copies the window shows. Opening
 * a device enumerates first if nothing has been enumerated yet, then hands the name to that
 * device's own backend. The presence checks ask the backend afresh and leave the numbering alone.
 */
#include "midi/midi_devices.h"

#include <algorithm>

namespace tb {

MidiDevices::MidiDevices(std::vector<MidiBackend*> backends) : m_backends(std::move(backends)) {}

// Backends are walked in list order and null ones are skipped, so with two backends listing 2 and
// 1 outputs, the second backend's output gets number 2.
void MidiDevices::Refresh() {
  m_inputs.clear();
  m_outputs.clear();
  m_enumerated = true;
  for (MidiBackend* backend : m_backends) {
    if (!backend) continue;
    std::vector<std::string> inputs, outputs;
    backend->Enumerate(inputs, outputs);
    for (auto& name : inputs) m_inputs.push_back({backend, std::move(name)});
    for (auto& name : outputs) m_outputs.push_back({backend, std::move(name)});
  }
  m_inputNames.clear();
  m_outputNames.clear();
  for (const auto& e : m_inputs) m_inputNames.push_back(e.name);
  for (const auto& e : m_outputs) m_outputNames.push_back(e.name);
}

std::string MidiDevices::OutputName(int device) const {
  // -1 resolves to the first output; with no outputs it stays -1 and the range check returns "".
  if (device == -1) device = DefaultOutput();
  if (device < 0 || device >= static_cast<int>(m_outputs.size())) return {};
  return m_outputs[static_cast<std::size_t>(device)].name;
}

std::unique_ptr<InputConnection> MidiDevices::OpenInput(int device, InputSink sink, std::string& error,
                                                        MidiDeviceRef* opened) {
  // A number is only meaningful against an enumeration, so the first opening enumerates if Refresh
  // was never called.
  if (!m_enumerated) Refresh();
  if (device < 0 || device >= static_cast<int>(m_inputs.size())) {
    error = "There is no MIDI input device " + std::to_string(device) + ".";
    return nullptr;
  }
  const Entry& e = m_inputs[static_cast<std::size_t>(device)];
  // The reference is filled before the backend tries to open, so it names the device even when
  // opening fails.
  if (opened) *opened = {e.backend, e.name};
  return e.backend->OpenInput(e.name, std::move(sink), error);
}

std::unique_ptr<OutputConnection> MidiDevices::OpenOutput(int device, std::string& error, MidiDeviceRef* opened) {
  if (!m_enumerated) Refresh();
  if (device == -1) device = DefaultOutput();
  if (device < 0 || device >= static_cast<int>(m_outputs.size())) {
    error = "There is no MIDI output device " + std::to_string(device) + ".";
    return nullptr;
  }
  const Entry& e = m_outputs[static_cast<std::size_t>(device)];
  if (opened) *opened = {e.backend, e.name};
  return e.backend->OpenOutput(e.name, error);
}

// Matches names exactly against a fresh list from the backend; a reference without a backend is
// never present.
bool MidiDevices::InputPresent(const MidiDeviceRef& device) {
  if (!device.backend) return false;
  const auto names = device.backend->InputNames();
  return std::find(names.begin(), names.end(), device.name) != names.end();
}

bool MidiDevices::OutputPresent(const MidiDeviceRef& device) {
  if (!device.backend) return false;
  const auto names = device.backend->OutputNames();
  return std::find(names.begin(), names.end(), device.name) != names.end();
}

}  // namespace tb
