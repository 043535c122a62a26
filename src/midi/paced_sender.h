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

// Writes queued messages on a thread of its own, in order, in pieces, with the gaps above.
class PacedSender {
 public:
  explicit PacedSender(OutputConnection& out);
  ~PacedSender();  // gives the queue a moment to empty, then drops what is left
  PacedSender(const PacedSender&) = delete;
  PacedSender& operator=(const PacedSender&) = delete;

  void Enqueue(Bytes message, const OutputSettings& settings);
  // Waits until everything queued has been written; false when the time ran out.
  bool Flush(std::chrono::milliseconds timeout);
  std::size_t Pending() const;
  // Drops whatever is still queued (the piece being written is finished).
  void Drop();

  static constexpr std::chrono::milliseconds kCloseDrain{2000};

 private:
  struct Job {
    Bytes message;
    OutputSettings settings;
  };
  void Run();

  OutputConnection& m_out;
  mutable std::mutex m_mutex;
  std::condition_variable m_wake;  // work arrived, or stop
  std::condition_variable m_idle;  // the queue ran empty
  std::deque<Job> m_queue;
  bool m_busy = false;
  bool m_stop = false;
  std::thread m_thread;
};

}  // namespace tb
