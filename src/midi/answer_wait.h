// Waiting for the module's answer before the next message goes out: which messages the module
// answers, which received messages are those answers, and the timing rule (timeout, retries, one
// report while the module stays silent). No threads and no clock of its own: the caller hands in
// the time, so the rule can be driven step by step.
#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "core/records.h"

namespace tb {

// The status text shown when the module leaves a message unanswered.
inline constexpr const char* kNoAnswerText = "No answer from the module";

// What answers a message the module responds to.
struct ExpectedAnswer {
  std::vector<Byte> functions;  // function bytes of the module's messages that answer it
  bool identityReply = false;   // the device inquiry: a universal identity reply answers it
  std::size_t answerLength = 0; // bytes of the longest answer (its own time on the cable counts)

  bool operator==(const ExpectedAnswer&) const = default;
};

// The answer a message draws from the module: requests are answered by their dump, dumps by
// "data load completed" (or its error), write requests by "write completed" (or its error), the
// device inquiry by the identity reply. Nothing for messages the module takes silently
// (parameter changes, mode changes, channel messages).
std::optional<ExpectedAnswer> ExpectedAnswerFor(std::span<const Byte> message);
// True when `received` answers a message that expects `expected`. The module's format error
// answers anything.
bool IsAnswer(const ExpectedAnswer& expected, std::span<const Byte> received);

// What the sender writes to find out whether a silent module is there again: the device inquiry,
// which the module always answers.
std::span<const Byte> ModuleProbe();

// Timing of the answer to one message at a time. A module that stays silent after the retries is
// probed (ModuleProbe) at the same interval until it answers anything: while it does not, what
// queues behind the message waits (the user may drop it; closing abandons the wait). Once the
// module answers the probe, the message goes out again with its retries anew (it may have been
// lost while the module was away); left unanswered by a module that is there, it is given up and
// the queue goes on (a request on another channel, a message the module ignores).
class AnswerWait {
 public:
  using Clock = std::chrono::steady_clock;
  enum class Step {
    Idle,      // nothing is awaited
    Waiting,   // the answer may still come
    Answered,  // it came: the queue goes on
    Resend,    // the time ran out, or a probed module answered: send the message again, then Sent()
    Probe,     // the retries are spent: send ModuleProbe(), then Sent()
    GiveUp,    // a module that answers probes left the message unanswered: the queue goes on
  };

  // The message is about to go out: from now on an answer to it counts (a quick module may answer
  // before the sender has waited out the last piece). It is awaited for `timeout` plus the
  // answer's own time on the cable at `lineRate` (0: no cable) from Sent(); at most `retries`
  // resends follow.
  void Begin(const ExpectedAnswer& expected, std::chrono::milliseconds timeout, int lineRate, int retries);
  // The message (or its resend) has gone out whole at `now`: the time runs from here.
  void Sent(Clock::time_point now);
  // A message arrived from the module; true when it is the awaited answer.
  bool Received(std::span<const Byte> message);
  // Where the wait stands at `now`. Answered, Resend, Probe and GiveUp are returned once each; after
  // Resend or Probe the caller sends and calls Sent() (an answer meanwhile still counts).
  Step Check(Clock::time_point now);
  // The module may be there again (its device came back): the message goes out again at once,
  // with its retries anew.
  void Revive();
  // Stops waiting (the transfer was cancelled or the output is closing).
  void Abandon() { m_step = Step::Idle; }
  Clock::time_point Deadline() const { return m_deadline; }
  bool Awaiting() const { return m_step == Step::Waiting; }
  // The retries are spent and the module is being probed.
  bool Stalled() const { return m_step == Step::Waiting && m_probing; }
  // True once when a message first goes unanswered; not again until the module has answered.
  bool TakeReport();
  int Attempts() const { return m_attempts; }

 private:
  ExpectedAnswer m_expected;
  Step m_step = Step::Idle;
  Clock::time_point m_deadline{};
  Clock::duration m_window{};
  int m_retries = 0;
  int m_retriesLeft = 0;
  int m_attempts = 0;
  bool m_probing = false;   // the retries are spent: the last thing sent was the probe
  bool m_revive = false;    // the message goes out again at the next Check
  bool m_present = false;   // the module answered a probe while this message waited
  bool m_silent = false;    // a message went unanswered and no answer has come since
  bool m_reportDue = false;
};

}  // namespace tb
