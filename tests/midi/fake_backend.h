// A scripted MIDI system for tests: named devices, opening that can fail, bytes and errors pushed
// into open inputs, and a record of everything written to the outputs.
#pragma once

#include <algorithm>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "midi/midi_backend.h"

namespace tb::testing {

// Each open connection registers itself in m_openInputs or m_openOutputs when made and removes
// itself when destroyed, so InputOpen and OutputOpen track live connection objects. The
// connections keep a reference to this backend, so it must outlive them.
class FakeBackend final : public MidiBackend {
 public:
  FakeBackend(std::vector<std::string> inputs, std::vector<std::string> outputs)
      : m_inputs(std::move(inputs)), m_outputs(std::move(outputs)) {}

  std::string Name() const override { return "fake"; }
  std::vector<std::string> InputNames() override { return m_inputs; }
  std::vector<std::string> OutputNames() override { return m_outputs; }

  std::unique_ptr<InputConnection> OpenInput(const std::string& name, InputSink sink, std::string& error) override {
    // Only names in failing are refused; a name missing from the device lists still opens.
    if (failing.count(name)) {
      error = "busy";
      return nullptr;
    }
    return std::make_unique<Input>(*this, name, std::move(sink));
  }
  std::unique_ptr<OutputConnection> OpenOutput(const std::string& name, std::string& error) override {
    if (failing.count(name)) {
      error = "busy";
      return nullptr;
    }
    auto out = std::make_unique<Output>(*this, name);
    // A raw pointer is stored; Output's destructor erases it, so the map never keeps a pointer
    // past the connection's life.
    m_openOutputs[name] = out.get();
    return out;
  }

  void Inject(const std::string& input, const Bytes& bytes) {
    // Bytes are delivered at once on the caller's thread. An unopened input or an empty callback
    // makes this do nothing.
    if (auto it = m_openInputs.find(input); it != m_openInputs.end() && it->second.bytes) it->second.bytes(bytes);
  }
  void InjectInputError(const std::string& input, const std::string& text) {
    if (auto it = m_openInputs.find(input); it != m_openInputs.end() && it->second.error) it->second.error(text);
  }
  void InjectOutputError(const std::string& output, const std::string& text) {
    if (auto it = m_openOutputs.find(output); it != m_openOutputs.end() && it->second->onError) it->second->onError(text);
  }
  bool InputOpen(const std::string& name) const { return m_openInputs.count(name) > 0; }
  bool OutputOpen(const std::string& name) const { return m_openOutputs.count(name) > 0; }
  // Devices that go away or come back (a module program stopped and started again).
  void SetDevices(std::vector<std::string> inputs, std::vector<std::string> outputs) {
    m_inputs = std::move(inputs);
    m_outputs = std::move(outputs);
  }
  // What was written, taken under the lock a paced output's thread writes under.
  std::vector<std::pair<std::string, Bytes>> Written() const {
    std::lock_guard lock(m_writeMutex);
    return written;
  }

  std::set<std::string> failing;
  // Each Output copies this flag when it is opened, so later changes leave existing outputs as
  // they were.
  bool paced = false;  // outputs opened from now on are written on a sender's thread
  std::vector<std::pair<std::string, Bytes>> written;  // output name, one write
  std::vector<std::string> reattached;                 // device names connected again

 private:
  class Input final : public InputConnection {
   public:
    Input(FakeBackend& b, std::string name, InputSink sink) : m_b(b), m_name(std::move(name)) {
      // The sink is stored under the device name, which is how Inject finds it.
      m_b.m_openInputs[m_name] = std::move(sink);
    }
    ~Input() override { m_b.m_openInputs.erase(m_name); }
    bool Reattach(std::string& error) override { return m_b.Reattach(m_name, m_b.m_inputs, error); }

   private:
    FakeBackend& m_b;
    std::string m_name;
  };
  class Output final : public OutputConnection {
   public:
    Output(FakeBackend& b, std::string name) : m_b(b), m_name(std::move(name)), m_paced(b.paced) {}
    ~Output() override { m_b.m_openOutputs.erase(m_name); }
    void Write(std::span<const Byte> bytes) override {
      std::lock_guard lock(m_b.m_writeMutex);
      m_b.written.emplace_back(m_name, Bytes(bytes.begin(), bytes.end()));
    }
    // Paced outputs accept pieces of at most 4096 bytes; unpaced ones report SIZE_MAX, which means
    // no limit.
    std::size_t MaxPiece() const override { return m_paced ? 4096 : SIZE_MAX; }
    bool Paced() const override { return m_paced; }
    bool Reattach(std::string& error) override { return m_b.Reattach(m_name, m_b.m_outputs, error); }

   private:
    FakeBackend& m_b;
    std::string m_name;
    bool m_paced;
  };

  // Reattaching checks the current lists set by SetDevices, so a device removed there, or one
  // listed in failing, fails with "busy".
  bool Reattach(const std::string& name, const std::vector<std::string>& listed, std::string& error) {
    if (failing.count(name) || std::find(listed.begin(), listed.end(), name) == listed.end()) {
      error = "busy";
      return false;
    }
    // The same mutex as Write and Written, so a paced sender's thread and the test can both touch
    // reattached.
    std::lock_guard lock(m_writeMutex);
    reattached.push_back(name);
    return true;
  }

  std::vector<std::string> m_inputs, m_outputs;
  std::map<std::string, InputSink> m_openInputs;
  std::map<std::string, Output*> m_openOutputs;
  // Mutable so that the const Written() can lock it.
  mutable std::mutex m_writeMutex;
};

}  // namespace tb::testing
