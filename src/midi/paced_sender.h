// Sending whole messages over a real transport: long SysEx in pieces, each followed by its time on
// the cable and, where the interface's buffer needs it, a pause; optionally holding the queue
// until the module has answered.
#pragma once

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <span>
#include <thread>
#include <vector>

#include "core/records.h"
#include "midi/answer_wait.h"
#include "midi/midi_backend.h"

namespace tb {

// Settings of an output. The defaults suit a module on a 31250-baud cable behind an interface with
// a small buffer: pieces of 256 bytes, each followed by its time on the cable; a pause for the
// interface's buffer after every piece of a SysEx that fills a piece.
struct OutputSettings {
  std::size_t pieceSize = 256;  // a long SysEx goes out in pieces of at most this many bytes
  int pauseMs = 2;              // pause after each full piece (and each piece of a long SysEx)
  int lineRate = 31250;         // bits per second of the cable the gap allows for; 0: none
  bool waitForAnswer = false;   // hold the queue until the module answers what it answers
  int answerTimeoutMs = 2000;   // no answer within this time: sent again, or given up
  int retries = 2;              // sent again at most this many times

  bool operator==(const OutputSettings&) const = default;
};

// The pieces a message goes out in: at most pieceSize (and at most maxPiece) bytes each.
std::vector<std::span<const Byte>> SplitPieces(std::span<const Byte> message, std::size_t pieceSize,
                                               std::size_t maxPiece);
// The time `bytes` bytes take on the cable (ten bits each); 0 without a line rate.
std::chrono::microseconds CableTime(std::size_t bytes, int lineRate);

// One piece as it is written: its bytes, then a wait until both its time on the cable and the
// pause since it was written have passed (Gap), so bulk sends go at the cable's rate while an
// interface still gets its pause.
struct PlannedPiece {
  std::span<const Byte> bytes;
  std::chrono::microseconds cable{0};
  std::chrono::microseconds pause{0};
  std::chrono::microseconds Gap() const { return std::max(cable, pause); }
};
// How a message goes out. A SysEx that fills at least one piece gets the pause after every piece
// (between its pieces and after its last); a shorter message, and any channel message, only its
// time on the cable, so a run of parameter changes goes out at the cable's own rate.
std::vector<PlannedPiece> PlanPieces(std::span<const Byte> message, const OutputSettings& settings,
                                     std::size_t maxPiece);

// How far the sending has come: bytes written of the bytes handed over since the sender was last
// idle (both 0 while idle).
struct SendProgress {
  std::size_t sent = 0;
  std::size_t total = 0;
  bool operator==(const SendProgress&) const = default;
};

// Writes queued messages on a thread of its own, in order, in pieces, with the gaps above. A
// message that has begun is always finished: nothing ever leaves half a message on the cable.
// With waitForAnswer, a message the module answers holds the queue until AnswerArrived() brings
// its answer; without one in time it is sent again (at most `retries` times), then the module is
// probed until it answers (AnswerWait), and the queue waits meanwhile. While the device is gone
// (SetHeld) nothing is written and the queue waits too. Closing and CancelSysEx() stop a wait at
// once.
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
  // What went out of the transfer the transport's end cut short (total 0: none was cut); asking
  // forgets it.
  SendProgress TakeCut();
  // Ends a transfer at the next message boundary: the SysEx messages that wait are dropped, the one
  // being written is finished, and channel messages (note-offs among them) still go out. Returns
  // how many messages were dropped (a message whose answer was awaited counts).
  std::size_t CancelSysEx();

  // The device is gone (true) or back (false). While held no message starts; a message whose
  // answer was awaited goes out again once the device is back.
  void SetHeld(bool held);
  // True while a message's answer is awaited (what queues behind it is not written meanwhile).
  bool AwaitingAnswer() const;
  // Messages that wait because the module does not answer or its device is gone (0 otherwise):
  // what the user may drop with CancelSysEx.
  std::size_t Waiting() const;

  // Waits for answers end for good (the output is closing): what is queued still goes out.
  void StopWaitingForAnswers();

  // A complete message from the module (any thread).
  void AnswerArrived(std::span<const Byte> message);
  // Called on the sender's thread: a message went unanswered (once while the module stays
  // silent), and a message the sender writes by itself (a resend or the probe). Set before the
  // first Enqueue.
  std::function<void()> onNoAnswer;
  std::function<void(const Bytes& message)> onResend;

 private:
  struct Job {
    Bytes message;
    OutputSettings settings;
    bool sysEx() const { return !message.empty() && message.front() == 0xF0; }
  };
  void Run();
  // False when the transport has gone away (the queue is then forgotten).
  bool WriteJob(const Job& job, std::unique_lock<std::mutex>& lock);
  void ForgetQueue();  // the transport is gone: nothing can be delivered any more
  void AwaitAnswer(const Job& job, std::unique_lock<std::mutex>& lock);
  // Waits until `until`, or until the wait is ended (an answer, closing, cancelling).
  void Sleep(std::chrono::steady_clock::time_point until, std::unique_lock<std::mutex>& lock, bool answerEnds);

  OutputConnection& m_out;
  mutable std::mutex m_mutex;
  std::condition_variable m_wake;  // work arrived, or stop
  std::condition_variable m_idle;  // the queue ran empty
  std::deque<Job> m_queue;
  bool m_busy = false;
  bool m_busySysEx = false;
  bool m_stop = false;  // finish the queue, then end
  bool m_abandonWait = false;  // closing or cancelled: no answer is waited for
  bool m_noMoreWaits = false;  // closing: none will be waited for again
  bool m_held = false;         // the device is gone: nothing starts
  SendProgress m_progress;
  SendProgress m_cut;  // the transfer the transport's end cut short
  AnswerWait m_answer;
  // When the cable is free again (plus the pause): the next piece is not written before.
  std::chrono::steady_clock::time_point m_nextWrite{};
  std::thread m_thread;
};

}  // namespace tb
