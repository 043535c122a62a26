// The virtual module offered as a MIDI device: "Virtual 03R/W" in both port lists. What the output
// sends goes to the module at once; its answers arrive at every open input of this device.
#pragma once

#include <mutex>
#include <vector>

#include "midi/midi_backend.h"
#include "sim/virtual_module.h"

namespace tb {

inline constexpr const char* kVirtualDeviceName = "Virtual 03R/W";

class VirtualModuleBackend final : public MidiBackend {
 public:
  explicit VirtualModuleBackend(VirtualModule& module) : m_module(module) {}
  ~VirtualModuleBackend() override;

  std::string Name() const override { return "virtual"; }
  std::vector<std::string> InputNames() override { return {kVirtualDeviceName}; }
  std::vector<std::string> OutputNames() override { return {kVirtualDeviceName}; }
  std::unique_ptr<InputConnection> OpenInput(const std::string& name, InputSink sink, std::string& error) override;
  std::unique_ptr<OutputConnection> OpenOutput(const std::string& name, std::string& error) override;

  VirtualModule& Module() { return m_module; }

 private:
  class Input;
  class Output;
  friend class Input;
  friend class Output;
  void Deliver(const Bytes& message);
  void Remove(Input* input);

  VirtualModule& m_module;
  std::mutex m_mutex;  // guards m_inputs
  std::vector<Input*> m_inputs;
};

}  // namespace tb
