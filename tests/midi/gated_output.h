// A real-transport output for tests: paced like one, and every write waits until the test lets it
// through, so a test decides exactly how far a send has come. A write waits at most 10 s, so a
// failing test cannot hang.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "midi/midi_backend.h"

namespace tb::testing {

class Gate {
 public:
  // Lets n more writes through.
  void Allow(std::size_t n) {
    std::lock_guard lock(m_mutex);
    m_allowed += n;
    m_cv.notify_all();
  }
  void Open() { Allow(SIZE_MAX / 2); }
  // The transport goes away for good.
  void SetGone() {
    std::lock_guard lock(m_mutex);
    m_gone = true;
  }
  bool Gone() const {
    std::lock_guard lock(m_mutex);
    return m_gone;
  }
  bool WaitForWrites(std::size_t n, std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
    std::unique_lock lock(m_mutex);
    return m_cv.wait_for(lock, timeout, [&] { return m_writes.size() >= n; });
  }
  // Waits until n writes have begun (the n-th may still wait at the gate): everything the sender
  // does after write n - 1 is done by then.
  bool WaitForAttempts(std::size_t n, std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
    std::unique_lock lock(m_mutex);
    return m_cv.wait_for(lock, timeout, [&] { return m_attempts >= n; });
  }
  std::vector<Bytes> Writes() const {
    std::lock_guard lock(m_mutex);
    return m_writes;
  }
  void Write(std::span<const Byte> bytes) {
    std::unique_lock lock(m_mutex);
    ++m_attempts;
    m_cv.notify_all();
    m_cv.wait_for(lock, std::chrono::seconds(10), [&] { return m_allowed > 0; });
    if (m_allowed > 0) --m_allowed;
    m_writes.emplace_back(bytes.begin(), bytes.end());
    m_cv.notify_all();
  }

 private:
  mutable std::mutex m_mutex;
  std::condition_variable m_cv;
  std::vector<Bytes> m_writes;
  std::size_t m_allowed = 0;
  std::size_t m_attempts = 0;
  bool m_gone = false;
};

class GatedOutput final : public OutputConnection {
 public:
  GatedOutput(std::shared_ptr<Gate> gate, std::size_t maxPiece) : m_gate(std::move(gate)), m_max(maxPiece) {}
  void Write(std::span<const Byte> bytes) override { m_gate->Write(bytes); }
  std::size_t MaxPiece() const override { return m_max; }
  bool Paced() const override { return true; }
  bool Gone() const override { return m_gate->Gone(); }

 private:
  std::shared_ptr<Gate> m_gate;
  std::size_t m_max;
};

// A MIDI system with one such output, "Slow", and no inputs.
class GatedBackend final : public MidiBackend {
 public:
  explicit GatedBackend(std::size_t maxPiece = 16379) : m_max(maxPiece) {}
  std::string Name() const override { return "gated"; }
  std::vector<std::string> InputNames() override { return {}; }
  std::vector<std::string> OutputNames() override { return {"Slow"}; }
  std::unique_ptr<InputConnection> OpenInput(const std::string&, InputSink, std::string& error) override {
    error = "no inputs";
    return nullptr;
  }
  std::unique_ptr<OutputConnection> OpenOutput(const std::string&, std::string&) override {
    return std::make_unique<GatedOutput>(gate, m_max);
  }
  std::shared_ptr<Gate> gate = std::make_shared<Gate>();

 private:
  std::size_t m_max;
};

// The writes joined into one byte string.
inline Bytes Joined(const std::vector<Bytes>& writes) {
  Bytes all;
  for (const Bytes& w : writes) all.insert(all.end(), w.begin(), w.end());
  return all;
}

}  // namespace tb::testing
