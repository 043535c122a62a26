// A real-transport output for benchmarks that takes every piece at once: the time a send takes is
// all the pacing's.
#pragma once

#include <mutex>

#include "midi/midi_backend.h"

namespace tb::bench {

// Counts the bytes written to any of its outputs instead of sending them anywhere; benchmarks read
// Bytes() before and after a send to learn how many bytes went out.
class CableBackend final : public MidiBackend {
 public:
  std::string Name() const override { return "cable"; }
  std::vector<std::string> InputNames() override { return {}; }
  std::vector<std::string> OutputNames() override { return {"cable out"}; }
  // Offers no inputs, so opening one always fails with an error text and no connection.
  std::unique_ptr<InputConnection> OpenInput(const std::string&, InputSink, std::string& error) override {
    error = "none";
    return nullptr;
  }
  std::unique_ptr<OutputConnection> OpenOutput(const std::string&, std::string&) override {
    return std::make_unique<Output>(*this);
  }
  std::size_t Bytes() {
    std::lock_guard lock(m_mutex);
    return m_bytes;
  }

 private:
  class Output final : public OutputConnection {
   public:
    explicit Output(CableBackend& b) : m_b(b) {}
    // Each write adds its size to the backend's one total under the backend's mutex; the output
    // holds a reference, so it must not outlive the backend.
    void Write(std::span<const Byte> bytes) override {
      std::lock_guard lock(m_b.m_mutex);
      m_b.m_bytes += bytes.size();
    }
    std::size_t MaxPiece() const override { return 16379; }
    bool Paced() const override { return true; }

   private:
    CableBackend& m_b;
  };
  std::mutex m_mutex;
  std::size_t m_bytes = 0;
};

}  // namespace tb::bench
