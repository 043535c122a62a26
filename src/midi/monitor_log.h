// The MIDI monitor's log: every message in and out with its time, direction and bytes, at most
// kMaxEntries of them (the oldest are dropped). Appended from any thread, a backend's receive
// thread among them, with a short lock and a move (nothing is formatted on the way in); read by the
// monitor window in batches on its own thread. Each entry also keeps the parameter context of the
// moment it was logged (the module's mode and what it edits), which the user-interface side keeps
// current, so a parameter change is named by what it meant when it went out or came in.
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

#include "core/records.h"
#include "midi/parameter_namer.h"

namespace tb {

enum class MonitorDirection : std::uint8_t {
  In,        // from the module's input
  Out,       // handed to the output
  Keyboard,  // from the keyboard-controller input
};

struct MonitorEntry {
  std::uint64_t serial = 0;  // 1, 2, 3 ... in the order of logging; never reused, also not after Clear
  std::int64_t micros = 0;   // microseconds since the log was made
  MonitorDirection direction = MonitorDirection::In;
  ParameterContext context;  // as it was when the entry was logged
  Bytes bytes;
};
// Entries are shared, never changed once logged: the window keeps those it shows while the log moves on.
using MonitorEntryPtr = std::shared_ptr<const MonitorEntry>;

class MonitorLog {
 public:
  static constexpr std::size_t kMaxEntries = 10000;
  // Besides the count, the bytes held are limited, so that a long run of whole-memory dumps cannot
  // take hundreds of megabytes (the oldest entries go first, as for the count).
  static constexpr std::size_t kMaxBytes = 64u * 1024 * 1024;

  MonitorLog();
  MonitorLog(const MonitorLog&) = delete;
  MonitorLog& operator=(const MonitorLog&) = delete;

  // Any thread. Takes the bytes as they are (one whole message).
  void Append(MonitorDirection direction, Bytes bytes);
  // The entries logged after serial `after` that are still held, oldest first; when more than
  // maxCount wait, the newest maxCount of them.
  std::vector<MonitorEntryPtr> ReadAfter(std::uint64_t after, std::size_t maxCount = kMaxEntries) const;
  // Forgets every entry (serials go on counting).
  void Clear();
  // Any thread. The context entries logged from now on keep.
  void SetContext(const ParameterContext& context) { m_context.store(context.Packed(), std::memory_order_release); }
  ParameterContext Context() const { return ParameterContext::Unpacked(m_context.load(std::memory_order_acquire)); }

  std::size_t Size() const;
  std::uint64_t LastSerial() const;

 private:
  using Clock = std::chrono::steady_clock;

  const Clock::time_point m_start;
  mutable std::mutex m_mutex;
  std::deque<MonitorEntryPtr> m_entries;
  std::size_t m_bytes = 0;
  std::uint64_t m_serial = 0;
  std::atomic<std::uint32_t> m_context{ParameterContext{}.Packed()};
};

}  // namespace tb
