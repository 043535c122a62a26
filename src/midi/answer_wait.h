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

// Timing of the answer to one message at a time.
class AnswerWait {
 public:
  using Clock = std::chrono::steady_clock;
  enum class Step {
    Idle,      // nothing is awaited
    Waiting,   // the answer may still come
    Answered,  // it came: the queue goes on
    Resend,    // the time ran out: send the message again, then Begin() anew
    GiveUp,    // the time ran out after the last retry: the queue goes on without it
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
  // Where the wait stands at `now`. Answered, Resend and GiveUp are returned once each; after
  // Resend the caller sends again (an answer meanwhile still counts) and calls Sent().
  Step Check(Clock::time_point now);
  // Stops waiting (the transfer was cancelled or the output is closing).
  void Abandon() { m_step = Step::Idle; }
  Clock::time_point Deadline() const { return m_deadline; }
  bool Awaiting() const { return m_step == Step::Waiting; }
  // True once when a message first goes unanswered; not again until the module has answered.
  bool TakeReport();
  int Attempts() const { return m_attempts; }

 private:
  ExpectedAnswer m_expected;
  Step m_step = Step::Idle;
  Clock::time_point m_deadline{};
  Clock::duration m_window{};
  int m_retriesLeft = 0;
  int m_attempts = 0;
  bool m_silent = false;    // a message went unanswered and no answer has come since
  bool m_reportDue = false;
};

}  // namespace tb
