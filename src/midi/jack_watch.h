// Notices that the JACK server went away. libjack frees every client of a dead server as soon as
// a new client is opened; closing one of those afterwards crashes. So once the server is gone the
// MIDI objects of that server are let go without closing, and the open ports are told.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace tb {

inline constexpr const char* kJackServerGone = "The JACK server has stopped.";
inline constexpr const char* kJackNotRunning = "The JACK server is not running.";

class JackWatch {
 public:
  // Opens a watching client of that name; without a running server (or without JACK support) it
  // watches nothing and Gone() stays false.
  explicit JackWatch(const std::string& clientName);
  ~JackWatch();
  JackWatch(const JackWatch&) = delete;
  JackWatch& operator=(const JackWatch&) = delete;

  // Whether this build can watch a JACK server at all.
  static bool Supported();
  bool Watching() const { return m_client != nullptr; }
  bool Gone() const { return m_gone->load(); }
  // The flag that Gone() reads, for objects that may outlive this watch.
  std::shared_ptr<std::atomic<bool>> GoneFlag() const { return m_gone; }

  // Waits until the server has run that many more process cycles (a new connection carries data
  // only from a later cycle on); false when nothing is watched, the server went or time ran out.
  bool WaitForCycles(int cycles, std::chrono::milliseconds timeout) const;

  // Told (on JACK's thread) when the server goes. Returns an id for Unlisten.
  int Listen(std::function<void(const std::string&)> listener);
  void Unlisten(int id);

 private:
  static void OnShutdown(void* self);
  static int OnProcess(std::uint32_t frames, void* self);

  void* m_client = nullptr;  // jack_client_t*
  std::atomic<std::uint64_t> m_cycles{0};
  std::shared_ptr<std::atomic<bool>> m_gone = std::make_shared<std::atomic<bool>>(false);
  std::mutex m_mutex;
  std::map<int, std::function<void(const std::string&)>> m_listeners;
  int m_next = 0;
};

}  // namespace tb
