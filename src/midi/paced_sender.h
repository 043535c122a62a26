// Sending whole messages over a real transport: long SysEx in pieces, with a gap after each.
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <span>
#include <thread>
#include <vector>

#include "core/records.h"
#include "midi/midi_backend.h"

namespace tb {

// Settings of an output. The defaults suit a module on a 31250-baud cable behind an interface with
// a small buffer: pieces of 256 bytes, each followed by its time on the cable and a short pause.
struct OutputSettings {
  std::size_t pieceSize = 256;  // a long SysEx goes out in pieces of at most this many bytes
  int pauseMs = 5;              // pause after every piece of SysEx (so also between messages)
  int lineRate = 31250;         // bits per second of the cable the gap allows for; 0: none

  bool operator==(const OutputSettings&) const = default;
};

// The pieces a message goes out in: at most pieceSize (and at most maxPiece) bytes each.
std::vector<std::span<const Byte>> SplitPieces(std::span<const Byte> message, std::size_t pieceSize,
                                               std::size_t maxPiece);
// The gap after writing a piece of `bytes` bytes: its time on the cable, plus the pause for SysEx.
std::chrono::microseconds GapAfter(std::size_t bytes, bool sysEx, const OutputSettings& settings);

// How far the sending has come: bytes written of the bytes handed over since the sender was last
// idle (both 0 while idle).
struct SendProgress {
  std::size_t sent = 0;
  std::size_t total = 0;
  bool operator==(const SendProgress&) const = default;
};

// Writes queued messages on a thread of its own, in order, in pieces, with the gaps above. A
// message that has begun is always finished: nothing ever leaves half a message on the cable.
class PacedSender {
 public:
  explicit PacedSender(OutputConnection& out);
  // Writes everything still queued, then ends (at once when the transport has gone away).
  ~PacedSender();
  PacedSender(const PacedSender&) = delete;
  PacedSender& operator=(const PacedSender&) = delete;

  void Enqueue(Bytes message, const OutputSettings& settings);
  // Waits until everything queued has been written; false when the time ran out.
  bool Flush(std::chrono::milliseconds timeout);
  // Messages queued or being written.
  std::size_t Pending() const;
  // True while a SysEx message is being written or waits.
  bool SendingSysEx() const;
  SendProgress Progress() const;
  // Ends a transfer at the next message boundary: the SysEx messages that wait are dropped, the one
  // being written is finished, and channel messages (note-offs among them) still go out.
  void CancelSysEx();

 private:
  struct Job {
    Bytes message;
    OutputSettings settings;
    bool sysEx() const { return !message.empty() && message.front() == 0xF0; }
  };
  void Run();
  void WriteJob(const Job& job, std::unique_lock<std::mutex>& lock);
  void ForgetQueue();  // the transport is gone: nothing can be delivered any more

  OutputConnection& m_out;
  mutable std::mutex m_mutex;
  std::condition_variable m_wake;  // work arrived, or stop
  std::condition_variable m_idle;  // the queue ran empty
  std::deque<Job> m_queue;
  bool m_busy = false;
  bool m_busySysEx = false;
  bool m_stop = false;  // finish the queue, then end
  SendProgress m_progress;
  std::thread m_thread;
};

}  // namespace tb
