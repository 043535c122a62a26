/*
 * Joins a VirtualModule to the MIDI backend interface, with no real port in between. Output::Write
 * hands the bytes to the module's Receive and delivers each answer to every registered Input
 * before it returns. OpenInput registers each Input under the mutex, and each Input's destructor
 * removes it again. Outputs are not tracked, and every name other than kVirtualDeviceName fails
 * with an error text.
 */
#include "midi/virtual_backend.h"

#include <algorithm>

namespace tb {

class VirtualModuleBackend::Input final : public InputConnection {
 public:
  Input(VirtualModuleBackend& backend, InputSink sink) : m_backend(backend), m_sink(std::move(sink)) {}
  // Unregistering here keeps Deliver from reaching a destroyed Input; the backend must outlive its
  // inputs.
  ~Input() override { m_backend.Remove(this); }
  void Deliver(const Bytes& message) {
    if (m_sink.bytes) m_sink.bytes(message);
  }

 private:
  VirtualModuleBackend& m_backend;
  InputSink m_sink;
};

class VirtualModuleBackend::Output final : public OutputConnection {
 public:
  explicit Output(VirtualModuleBackend& backend) : m_backend(backend) {}
  void Write(std::span<const Byte> bytes) override {
    // The answers arrive on the writing thread, inside this call.
    for (const Bytes& answer : m_backend.m_module.Receive(bytes)) m_backend.Deliver(answer);
  }
  // There is no size limit and no pacing, so a whole write reaches the module at once.
  std::size_t MaxPiece() const override { return SIZE_MAX; }
  bool Paced() const override { return false; }

 private:
  VirtualModuleBackend& m_backend;
};

VirtualModuleBackend::~VirtualModuleBackend() = default;

std::unique_ptr<InputConnection> VirtualModuleBackend::OpenInput(const std::string& name, InputSink sink,
                                                                 std::string& error) {
  if (name != kVirtualDeviceName) {
    error = "There is no virtual device \"" + name + "\".";
    return nullptr;
  }
  auto input = std::make_unique<Input>(*this, std::move(sink));
  std::lock_guard lock(m_mutex);
  // Registering under the lock keeps this list consistent with a Deliver running on another
  // thread.
  m_inputs.push_back(input.get());
  return input;
}

std::unique_ptr<OutputConnection> VirtualModuleBackend::OpenOutput(const std::string& name, std::string& error) {
  if (name != kVirtualDeviceName) {
    error = "There is no virtual device \"" + name + "\".";
    return nullptr;
  }
  return std::make_unique<Output>(*this);
}

void VirtualModuleBackend::Deliver(const Bytes& message) {
  std::lock_guard lock(m_mutex);
  // Every open input receives every answer.
  for (Input* input : m_inputs) input->Deliver(message);
}

void VirtualModuleBackend::Remove(Input* input) {
  std::lock_guard lock(m_mutex);
  std::erase(m_inputs, input);
}

}  // namespace tb
