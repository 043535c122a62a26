/*
 * Tests the wait for a module's reply to an outgoing SysEx message. ExpectedAnswerFor maps a
 * message to the function bytes that answer it, whether an identity reply is wanted, and the reply
 * length; IsAnswer then judges incoming messages against that. AnswerWait is driven in a fixed
 * order: Begin with the expectation, timeout, baud rate and retry count, then Sent after each
 * transmission, then Check polled with the current time. Check returns Waiting, Resend, Probe,
 * Answered, GiveUp or Idle. Received, Revive and Abandon feed events in, while TakeReport, Stalled
 * and Attempts expose its state.
 */
#include "midi/answer_wait.h"

#include <gtest/gtest.h>

#include <optional>

namespace tb {
namespace {

using namespace std::chrono_literals;
using Step = AnswerWait::Step;

// Builds a message of the given length that starts F0 42 30 30, carries the function byte, is
// zero-filled and ends in F7.
Bytes Dump(Byte function, std::size_t length) {
  Bytes m(length, 0x00);
  m[0] = 0xF0, m[1] = 0x42, m[2] = 0x30, m[3] = 0x30, m[4] = function;
  m.back() = 0xF7;
  return m;
}

struct ExpectCase {
  const char* name;
  Bytes message;
  std::optional<ExpectedAnswer> expected;
};

TEST(ExpectedAnswer, ForEachKindOfMessage) {
  const ExpectCase cases[] = {
      {"program request", {0xF0, 0x42, 0x30, 0x30, 0x10, 0xF7}, ExpectedAnswer{{0x40}, false, 203}},
      {"all data request, channel 4", {0xF0, 0x42, 0x33, 0x30, 0x0F, 0x00, 0xF7}, ExpectedAnswer{{0x50}, false, 35310}},
      {"program bank request", {0xF0, 0x42, 0x30, 0x30, 0x1C, 0x00, 0xF7}, ExpectedAnswer{{0x4C}, false, 19665}},
      {"multi request", {0xF0, 0x42, 0x30, 0x30, 0x06, 0x00, 0xF7}, ExpectedAnswer{{0x55}, false, 41}},
      {"program dump", Dump(0x40, 203), ExpectedAnswer{{0x23, 0x24}, false, 6}},
      {"multi dump", Dump(0x55, 41), ExpectedAnswer{{0x23, 0x24}, false, 6}},
      {"combination write", {0xF0, 0x42, 0x30, 0x30, 0x1A, 0x02, 0x63, 0xF7}, ExpectedAnswer{{0x21, 0x22}, false, 6}},
      {"device inquiry", {0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7}, ExpectedAnswer{{}, true, 15}},
      {"parameter change", {0xF0, 0x42, 0x30, 0x30, 0x41, 0x02, 0x01, 0x7F, 0x7F, 0xF7}, std::nullopt},
      {"mode change", {0xF0, 0x42, 0x30, 0x30, 0x4E, 0x02, 0x00, 0xF7}, std::nullopt},
      {"note on", {0x90, 0x3C, 0x40}, std::nullopt},
      {"another model's request", {0xF0, 0x42, 0x30, 0x19, 0x10, 0xF7}, std::nullopt},
      {"request without its end", {0xF0, 0x42, 0x30, 0x30, 0x10, 0x00}, std::nullopt},
  };
  // The request cases differ only in function byte and payload; non-SysEx input, another model's
  // byte and a missing final F7 all give no expectation.
  for (const auto& c : cases) EXPECT_EQ(ExpectedAnswerFor(c.message), c.expected) << c.name;
}

TEST(ExpectedAnswer, WhatCountsAsTheAnswer) {
  const ExpectedAnswer dump{{0x23, 0x24}, false, 6};
  EXPECT_TRUE(IsAnswer(dump, Bytes{0xF0, 0x42, 0x30, 0x30, 0x23, 0xF7}));
  EXPECT_TRUE(IsAnswer(dump, Bytes{0xF0, 0x42, 0x35, 0x30, 0x24, 0xF7})) << "an error answers too, on any channel";
  EXPECT_TRUE(IsAnswer(dump, Bytes{0xF0, 0x42, 0x30, 0x30, 0x26, 0xF7})) << "the format error answers anything";
  EXPECT_FALSE(IsAnswer(dump, Bytes{0xF0, 0x42, 0x30, 0x30, 0x21, 0xF7}));
  EXPECT_FALSE(IsAnswer(dump, Bytes{0xF0, 0x43, 0x30, 0x30, 0x23, 0xF7})) << "another maker";
  const ExpectedAnswer request{{0x40}, false, 203};
  EXPECT_TRUE(IsAnswer(request, Dump(0x40, 203)));
  EXPECT_FALSE(IsAnswer(request, Dump(0x49, 153)));
  const ExpectedAnswer inquiry{{}, true, 15};
  EXPECT_TRUE(IsAnswer(inquiry, Bytes{0xF0, 0x7E, 0x05, 0x06, 0x02, 0x42, 0x2B, 0, 2, 0, 1, 0, 1, 3, 0xF7}));
  EXPECT_FALSE(IsAnswer(inquiry, Bytes{0xF0, 0x42, 0x30, 0x30, 0x23, 0xF7}));
}

const Bytes kLoadDone{0xF0, 0x42, 0x30, 0x30, 0x23, 0xF7};
const ExpectedAnswer kDumpAnswer{{0x23, 0x24}, false, 6};
const AnswerWait::Clock::time_point t0{};

TEST(AnswerWait, TheAnswersOwnCableTimeIsAddedToTheTimeout) {
  AnswerWait wait;
  // Timeout 2000 ms, 31250 baud and no retries, so the first time-out yields Probe rather than
  // Resend.
  wait.Begin(ExpectedAnswer{{0x50}, false, 35310}, 2000ms, 31250, 0);
  wait.Sent(t0);
  // 35310 bytes of ten bits at 31250 baud: 11299.2 ms on the cable.
  EXPECT_EQ(wait.Check(t0 + 13299ms), Step::Waiting);
  EXPECT_EQ(wait.Check(t0 + 13300ms), Step::Probe);
}

TEST(AnswerWait, SilentModuleIsRetriedThenProbedUntilItAnswersAndReportedOnce) {
  const Bytes identityReply{0xF0, 0x7E, 0x03, 0x06, 0x02, 0x42, 0x19, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0xF7};
  AnswerWait wait;
  // Baud 0 adds no cable time, so each time-out falls exactly 100 ms after the last Sent.
  wait.Begin(kDumpAnswer, 100ms, 0, 2);
  EXPECT_EQ(wait.Check(t0 + 5s), Step::Waiting) << "the time runs only once the message is out";
  wait.Sent(t0);
  EXPECT_EQ(wait.Check(t0 + 99ms), Step::Waiting);
  EXPECT_FALSE(wait.TakeReport());
  // The time is counted from the latest Sent call, not from Begin.
  EXPECT_EQ(wait.Check(t0 + 100ms), Step::Resend);
  EXPECT_TRUE(wait.TakeReport()) << "reported at the first time-out";
  wait.Sent(t0 + 150ms);
  EXPECT_EQ(wait.Check(t0 + 249ms), Step::Waiting);
  EXPECT_EQ(wait.Check(t0 + 250ms), Step::Resend);
  wait.Sent(t0 + 300ms);
  EXPECT_FALSE(wait.Stalled());
  // The retries are spent: the wait does not give up, it probes the module at the same interval.
  EXPECT_EQ(wait.Check(t0 + 400ms), Step::Probe);
  EXPECT_TRUE(wait.Stalled());
  wait.Sent(t0 + 400ms);
  EXPECT_EQ(wait.Check(t0 + 499ms), Step::Waiting);
  EXPECT_EQ(wait.Check(t0 + 500ms), Step::Probe);
  // Only sends of the message are counted, three so far; the probes are not.
  EXPECT_EQ(wait.Attempts(), 3);
  EXPECT_FALSE(wait.TakeReport()) << "not again for the retries or the probes";
  EXPECT_FALSE(wait.Received(Bytes{0x90, 0x3C, 0x40})) << "not the module's";
  // The module answers the probe: the message goes out again at once, with its retries anew.
  EXPECT_TRUE(wait.Received(identityReply));
  // Attempts rises to 4 because the resend after the probe answer counts as a new send.
  EXPECT_EQ(wait.Check(t0 + 510ms), Step::Resend);
  EXPECT_FALSE(wait.Stalled());
  EXPECT_EQ(wait.Attempts(), 4);
  wait.Sent(t0 + 520ms);
  EXPECT_EQ(wait.Check(t0 + 620ms), Step::Resend) << "the retries start again";
  wait.Sent(t0 + 620ms);
  EXPECT_TRUE(wait.Received(kLoadDone));
  EXPECT_EQ(wait.Check(t0 + 630ms), Step::Answered);
  EXPECT_EQ(wait.Check(t0 + 10s), Step::Idle);

  // A module that answers the probe but never the message itself: given up, the queue goes on.
  wait.Begin(kDumpAnswer, 100ms, 0, 0);
  wait.Sent(t0);
  EXPECT_EQ(wait.Check(t0 + 100ms), Step::Probe);
  wait.Sent(t0 + 100ms);
  EXPECT_TRUE(wait.Received(identityReply));
  EXPECT_EQ(wait.Check(t0 + 110ms), Step::Resend);
  wait.Sent(t0 + 110ms);
  // Retries are 0, so once the module has answered a probe, the next time-out on the message
  // itself ends the wait instead of probing again.
  EXPECT_EQ(wait.Check(t0 + 210ms), Step::GiveUp);
  EXPECT_EQ(wait.Check(t0 + 10s), Step::Idle);

  // The next message to a silent module is reported ...
  wait.Begin(kDumpAnswer, 100ms, 0, 0);
  wait.Sent(t0 + 11s);
  EXPECT_EQ(wait.Check(t0 + 12s), Step::Probe);
  // The report flag is cleared by Begin, so each new message to a silent module reports once more.
  EXPECT_TRUE(wait.TakeReport());
  // ... and a late answer to the message itself while the module is probed ends the wait.
  wait.Sent(t0 + 12s);
  EXPECT_TRUE(wait.Received(kLoadDone));
  EXPECT_EQ(wait.Check(t0 + 12s), Step::Answered);
}

TEST(AnswerWait, ReviveSendsTheMessageAgainAtOnce) {
  AnswerWait wait;
  wait.Begin(kDumpAnswer, 60s, 0, 0);
  wait.Sent(t0);
  wait.Revive();  // the device came back
  // Revive makes the next Check return Resend without waiting out the 60 s timeout.
  EXPECT_EQ(wait.Check(t0 + 1ms), Step::Resend);
  EXPECT_EQ(wait.Attempts(), 2);
  EXPECT_FALSE(wait.TakeReport()) << "a device that came back is no silence";
}

TEST(AnswerWait, AnswerCountsWhileTheMessageOrItsResendIsGoingOut) {
  AnswerWait wait;
  wait.Begin(kDumpAnswer, 100ms, 0, 1);
  EXPECT_FALSE(wait.Received(Bytes{0xF0, 0x42, 0x30, 0x30, 0x21, 0xF7})) << "not this message's answer";
  // The answer is recorded even though Sent has not yet been called, and it holds until the next
  // Check.
  EXPECT_TRUE(wait.Received(kLoadDone)) << "a quick module answers before the last gap is over";
  wait.Sent(t0);
  EXPECT_EQ(wait.Check(t0 + 1s), Step::Answered);

  wait.Begin(kDumpAnswer, 100ms, 0, 1);
  wait.Sent(t0);
  EXPECT_EQ(wait.Check(t0 + 100ms), Step::Resend);
  // A reply between the Resend step and its Sent still counts, and the later Sent does not wipe
  // it.
  EXPECT_TRUE(wait.Received(kLoadDone));
  wait.Sent(t0 + 200ms);
  EXPECT_EQ(wait.Check(t0 + 1s), Step::Answered);
  // After Answered nothing is awaited, so Received rejects even a matching reply.
  EXPECT_FALSE(wait.Received(kLoadDone)) << "an answer nobody waits for";
}

TEST(AnswerWait, AbandonedWaitEndsAtOnce) {
  AnswerWait wait;
  wait.Begin(kDumpAnswer, 60s, 0, 10);
  wait.Sent(t0);
  wait.Abandon();
  EXPECT_EQ(wait.Check(t0 + 61s), Step::Idle);
  EXPECT_FALSE(wait.Awaiting());
}

}  // namespace
}  // namespace tb
