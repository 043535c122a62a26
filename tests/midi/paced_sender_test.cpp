/*
 * Tests PacedSender, which cuts outgoing MIDI messages into pieces no larger than both the
 * configured piece size and the transport's MaxPiece, and plans a cable time and a pause for each
 * piece. It writes the pieces in order in the background on an OutputConnection. Enqueue adds a
 * message with its settings, Flush waits up to a limit for the queue to empty, and CancelSysEx
 * drops queued SysEx. With waitForAnswer set, the next message is held until AnswerArrived brings
 * a matching reply, with retries and then probes while the module stays silent. The gated output
 * lets tests block writes, count write attempts and mark the transport gone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include "gated_output.h"
#include "midi/paced_sender.h"

namespace tb {
namespace {

using Clock = std::chrono::steady_clock;

// Records every write with the time it was made, under a mutex, because the sender writes while
// the test thread runs. It caps pieces at the given size and reports Paced() as true.
class RecordingOutput final : public OutputConnection {
 public:
  explicit RecordingOutput(std::size_t max) : m_max(max) {}
  void Write(std::span<const Byte> bytes) override {
    std::lock_guard lock(m);
    writes.emplace_back(bytes.begin(), bytes.end());
    times.push_back(Clock::now());
  }
  std::size_t MaxPiece() const override { return m_max; }
  bool Paced() const override { return true; }
  std::mutex m;
  std::vector<Bytes> writes;
  std::vector<Clock::time_point> times;

 private:
  std::size_t m_max;
};

// A SysEx of n bytes with F0 first, F7 last and filler between; n needs to be at least 2 for both
// markers to survive.
Bytes SysEx(std::size_t n) {
  Bytes b(n, 0x11);
  b.front() = 0xF0;
  b.back() = 0xF7;
  return b;
}

// The smaller limit wins: min(20000, 16379) = 16379 gives pieces of 16379, 16379 and 2552 bytes.
// With 256, 137 full pieces plus 238 bytes make 138. A size of 0 gives one byte per piece, 35310
// pieces.
TEST(PacedSender, SplitsByTheSmallerOfSettingAndTransportLimit) {
  const Bytes dump = SysEx(35310);
  const auto pieces = SplitPieces(dump, 20000, 16379);
  ASSERT_EQ(pieces.size(), 3u);
  EXPECT_EQ(pieces[0].size(), 16379u);
  EXPECT_EQ(pieces[0].front(), 0xF0);
  EXPECT_EQ(pieces[2].size(), 35310u - 2 * 16379u);
  EXPECT_EQ(pieces[2].back(), 0xF7);
  EXPECT_EQ(SplitPieces(dump, 256, 16379).size(), 138u);
  EXPECT_EQ(SplitPieces(dump, 0, 16379).size(), 35310u) << "a piece size of 0 still makes progress";
}

struct PlanCase {
  const char* name;
  Bytes message;
  OutputSettings settings;
  std::size_t maxPiece;
  // per piece: bytes, cable time and pause in microseconds
  std::vector<std::array<long long, 3>> pieces;
};

// The settings here are piece size, pause in ms and line rate in baud. At 31250 baud each byte
// costs 320 µs of cable time (10 bytes → 3200, 256 → 81920). A pause comes only when the message
// reaches the effective piece size, and then after every piece including the last: 255 bytes get
// none, while 256 get 2000 µs. A channel message is never paused even with piece size 1, and a
// line rate of 0 gives zero cable time.
TEST(PacedSender, PauseOnlyWhereAMessageFillsAPiece) {
  const OutputSettings cable{256, 2, 31250};
  const PlanCase cases[] = {
      {"parameter change: its cable time only", {0xF0, 0x42, 0x30, 0x30, 0x41, 0x02, 0x01, 0x7F, 0x7F, 0xF7}, cable,
       16379, {{10, 3200, 0}}},
      {"multi dump shorter than a piece", SysEx(41), cable, 16379, {{41, 13120, 0}}},
      {"one byte short of a piece", SysEx(255), cable, 16379, {{255, 81600, 0}}},
      {"exactly one piece", SysEx(256), cable, 16379, {{256, 81920, 2000}}},
      {"long SysEx: pause between its pieces and after the last",
       SysEx(600), cable, 16379, {{256, 81920, 2000}, {256, 81920, 2000}, {88, 28160, 2000}}},
      {"the transport's limit makes the pieces", SysEx(250), OutputSettings{1000, 2, 31250}, 100,
       {{100, 32000, 2000}, {100, 32000, 2000}, {50, 16000, 2000}}},
      {"a channel message is never paused", {0x90, 0x3C, 0x40}, OutputSettings{1, 9, 31250}, 16379, {{3, 960, 0}}},
      {"no line rate: only pauses", SysEx(300), OutputSettings{256, 12, 0}, 16379, {{256, 0, 12000}, {44, 0, 12000}}},
  };
  for (const auto& c : cases) {
    const auto plan = PlanPieces(c.message, c.settings, c.maxPiece);
    ASSERT_EQ(plan.size(), c.pieces.size()) << c.name;
    for (std::size_t i = 0; i < plan.size(); ++i) {
      EXPECT_EQ(static_cast<long long>(plan[i].bytes.size()), c.pieces[i][0]) << c.name << " piece " << i;
      EXPECT_EQ(plan[i].cable.count(), c.pieces[i][1]) << c.name << " piece " << i;
      EXPECT_EQ(plan[i].pause.count(), c.pieces[i][2]) << c.name << " piece " << i;
      // The next piece waits for whichever ends later, not for both one after the other.
      EXPECT_EQ(plan[i].Gap().count(), std::max(c.pieces[i][1], c.pieces[i][2])) << c.name << " piece " << i;
    }
  }
}

// With a 100-byte transport limit, the 250-byte dump goes as 100, 100 and 50 bytes, and the note
// makes the fourth write. Each gap is checked against 29 ms, a millisecond under the 30 ms pause.
// The note also waits out the pause after the dump's last piece.
TEST(PacedSender, WritesInOrderInPiecesWithTheirGaps) {
  RecordingOutput out(100);
  {
    // The sender is destroyed at the end of this block, so it no longer touches out when the
    // recorded writes are checked.
    PacedSender sender(out);
    sender.Enqueue(SysEx(250), OutputSettings{1000, 30, 0});
    sender.Enqueue(Bytes{0x90, 0x40, 0x64}, OutputSettings{1000, 30, 0});
    ASSERT_TRUE(sender.Flush(std::chrono::seconds(5)));
    EXPECT_EQ(sender.Pending(), 0u);
  }
  ASSERT_EQ(out.writes.size(), 4u);
  EXPECT_EQ(out.writes[0].size(), 100u);
  EXPECT_EQ(out.writes[2].size(), 50u);
  EXPECT_EQ(out.writes[2].back(), 0xF7);
  EXPECT_EQ(out.writes[3], (Bytes{0x90, 0x40, 0x64}));
  for (std::size_t i = 1; i < out.times.size(); ++i)
    EXPECT_GE(out.times[i] - out.times[i - 1], std::chrono::milliseconds(29)) << "gap before write " << i;
}

// A transfer under way: three dumps and a note-off between them.
class Transfer : public ::testing::Test {
 protected:
  // Queues 250 + 3 + 150 + 120 = 523 bytes. With a piece size of 100 these make 3 + 1 + 2 + 2 = 8
  // writes, none of which gets past the gate until a test lets it.
  Transfer() {
    sender.Enqueue(first, kSettings);
    sender.Enqueue(noteOff, kSettings);
    sender.Enqueue(SysEx(150), kSettings);
    sender.Enqueue(SysEx(120), kSettings);
  }
  ~Transfer() override { gate->Open(); }  // lets a failed test end

  // Piece size 100 with no pause and no line rate, so only the gate sets the pace.
  static constexpr OutputSettings kSettings{100, 0, 0};
  const Bytes first = SysEx(250);
  const Bytes noteOff = {0x80, 0x3C, 0x00};
  std::shared_ptr<testing::Gate> gate = std::make_shared<testing::Gate>();
  testing::GatedOutput out{gate, 100};
  PacedSender sender{out};
};

// Allow(1) lets one write through, and WaitForAttempts(2) returns once the second write is blocked
// at the gate. At that point exactly the first 100 bytes count as sent.
TEST_F(Transfer, CancelEndsItAtAMessageBoundaryAndChannelMessagesStillGo) {
  gate->Allow(1);
  ASSERT_TRUE(gate->WaitForAttempts(2));
  EXPECT_TRUE(sender.SendingSysEx());
  EXPECT_EQ(sender.Progress(), (SendProgress{100, 250 + 3 + 150 + 120}));

  // Cancelling drops only the SysEx not yet started. The dump being written and the note-off stay,
  // so the total falls to 250 + 3 = 253.
  sender.CancelSysEx();
  EXPECT_EQ(sender.Progress(), (SendProgress{100, 253})) << "the dropped dumps leave the total";
  EXPECT_TRUE(sender.SendingSysEx()) << "the dump being written is not done yet";
  gate->Open();
  ASSERT_TRUE(sender.Flush(std::chrono::seconds(10)));

  const auto writes = gate->Writes();
  ASSERT_EQ(writes.size(), 4u);
  // Joined concatenates the first three writes so they can be compared with the whole dump.
  EXPECT_EQ(testing::Joined({writes.begin(), writes.begin() + 3}), first) << "the first dump went out whole";
  EXPECT_EQ(writes[3], noteOff);
  EXPECT_FALSE(sender.SendingSysEx());
  // Once everything is written, the progress goes back to empty.
  EXPECT_EQ(sender.Progress(), SendProgress{});
}

// As in the previous test, the second piece is blocked at the gate when the transport is marked
// gone. Opening the gate lets that one write finish, and the remaining six pieces are dropped.
TEST_F(Transfer, TransportGoneDropsTheRestAndClosingReturns) {
  gate->Allow(1);
  ASSERT_TRUE(gate->WaitForAttempts(2));
  gate->SetGone();
  gate->Open();
  ASSERT_TRUE(sender.Flush(std::chrono::seconds(10)));
  // The piece already on its way when the transport went is written; nothing after it.
  EXPECT_EQ(gate->Writes().size(), 2u) << "of 8 pieces";
  EXPECT_EQ(sender.Pending(), 0u);
  // How much of the transfer went out is kept for the notice, once.
  EXPECT_EQ(sender.TakeCut(), (SendProgress{200, 250 + 3 + 150 + 120}));
  EXPECT_EQ(sender.TakeCut(), SendProgress{});
}

// Closing while a dump is still on its way finishes it, and what waits behind it, however long
// that takes: here about three seconds, more than a closing used to wait.
TEST(PacedSender, ClosingFinishesEveryMessageWhole) {
  auto gate = std::make_shared<testing::Gate>();
  gate->Open();
  testing::GatedOutput out(gate, 100);
  const Bytes dump = SysEx(400);
  const Bytes note = {0x90, 0x3C, 0x40};
  {
    PacedSender sender(out);
    sender.Enqueue(dump, OutputSettings{100, 700, 0});
    sender.Enqueue(note, OutputSettings{100, 700, 0});
    // Waiting for the second attempt makes sure the dump has started before the sender's
    // destructor runs at the end of the block.
    ASSERT_TRUE(gate->WaitForAttempts(2));
  }
  const auto writes = gate->Writes();
  ASSERT_EQ(writes.size(), 5u);
  EXPECT_EQ(testing::Joined({writes.begin(), writes.begin() + 4}), dump);
  EXPECT_EQ(writes[4], note);
}

}  // namespace
}  // namespace tb

namespace tb {
namespace {

// An output that waits for the module's answers, over a gate that is open.
class WaitingOutput : public ::testing::Test {
 protected:
  // The callbacks count silent-module reports and resends. The counters are atomic because the
  // test reads them while the sender runs.
  WaitingOutput() {
    gate->Open();
    sender.onNoAnswer = [this] { ++reports; };
    sender.onResend = [this](const Bytes&) { ++resends; };
  }
  // Settings that wait for an answer: 256-byte pieces, no pause or line rate, and the given
  // timeout in ms and number of retries.
  static OutputSettings Waiting(int timeoutMs, int retries) {
    OutputSettings s{256, 0, 0};
    s.waitForAnswer = true;
    s.answerTimeoutMs = timeoutMs;
    s.retries = retries;
    return s;
  }

  const Bytes request{0xF0, 0x42, 0x30, 0x30, 0x1C, 0x00, 0xF7};
  const Bytes note{0x90, 0x3C, 0x40};
  std::shared_ptr<testing::Gate> gate = std::make_shared<testing::Gate>();
  testing::GatedOutput out{gate, 16379};
  std::atomic<int> reports{0};
  std::atomic<int> resends{0};
  PacedSender sender{out};
};

TEST_F(WaitingOutput, NextMessageWaitsForTheAnswer) {
  // A 20 s timeout keeps the wait from ending on its own while the test runs.
  sender.Enqueue(request, Waiting(20000, 2));
  sender.Enqueue(note, Waiting(20000, 2));
  // Once the sender awaits the answer it has passed the point where it would write the note.
  for (int i = 0; i < 2000 && !sender.AwaitingAnswer(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  ASSERT_TRUE(sender.AwaitingAnswer()) << "the request's answer is never awaited";
  EXPECT_EQ(gate->Writes().size(), 1u) << "the note waits behind the request";
  sender.AnswerArrived(Bytes{0xF0, 0x42, 0x30, 0x30, 0x23, 0xF7});  // not what a request draws
  // The matching answer ends the wait, and the note follows.
  sender.AnswerArrived(Bytes{0xF0, 0x42, 0x30, 0x30, 0x4C, 0x00, 0xF7});
  ASSERT_TRUE(sender.Flush(std::chrono::seconds(10)));
  EXPECT_EQ(gate->Writes(), (std::vector<Bytes>{request, note}));
  EXPECT_EQ(reports, 0);
  EXPECT_EQ(resends, 0);
}

TEST_F(WaitingOutput, SilentModuleKeepsTheQueueUntilItAnswersAgain) {
  const Bytes probe(ModuleProbe().begin(), ModuleProbe().end());
  const Bytes edit{0xF0, 0x42, 0x30, 0x30, 0x41, 0x00, 0x00, 0x05, 0x00, 0xF7};
  // With a 30 ms timeout and one retry, the request and its resend go unanswered. The sender then
  // reports once and keeps sending the probe.
  sender.Enqueue(request, Waiting(30, 1));
  sender.Enqueue(edit, Waiting(30, 1));
  sender.Enqueue(note, Waiting(30, 1));
  // The request, its retry, then probes: the edit and the note behind it are never sent meanwhile.
  ASSERT_TRUE(gate->WaitForWrites(4));
  EXPECT_EQ(reports, 1) << "one report while the module stays silent";
  EXPECT_EQ(sender.Waiting(), 3u) << "the request and the two behind it";
  auto writes = gate->Writes();
  EXPECT_EQ((std::vector<Bytes>{writes.begin(), writes.begin() + 4}), (std::vector<Bytes>{request, request, probe, probe}));
  // The queue stays blocked, so Flush runs out of time and returns false.
  EXPECT_FALSE(sender.Flush(std::chrono::milliseconds(100)));

  // The module answers the probe: the request goes again, and once answered the rest follows, once.
  sender.AnswerArrived(Bytes{0xF0, 0x7E, 0x03, 0x06, 0x02, 0x42, 0x19, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0xF7});
  for (int i = 0; i < 2000 && gate->Writes().back() != request; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  ASSERT_EQ(gate->Writes().back(), request) << "the request did not go again";
  sender.AnswerArrived(Bytes{0xF0, 0x42, 0x30, 0x30, 0x4C, 0x00, 0xF7});
  ASSERT_TRUE(sender.Flush(std::chrono::seconds(10)));
  writes = gate->Writes();
  ASSERT_GE(writes.size(), 3u);
  EXPECT_EQ((std::vector<Bytes>{writes.end() - 3, writes.end()}), (std::vector<Bytes>{request, edit, note}));
  // The edit was never written while the module was silent, so it appears exactly once.
  EXPECT_EQ(std::count(writes.begin(), writes.end(), edit), 1);
  EXPECT_EQ(sender.Waiting(), 0u);
  EXPECT_EQ(reports, 1);
}

TEST_F(WaitingOutput, DroppingWhatWaitsLetsChannelMessagesGo) {
  const Bytes edit{0xF0, 0x42, 0x30, 0x30, 0x41, 0x00, 0x00, 0x05, 0x00, 0xF7};
  // With no retries, an unanswered request is followed straight by a probe.
  sender.Enqueue(request, Waiting(20, 0));
  sender.Enqueue(edit, Waiting(20, 0));
  sender.Enqueue(note, Waiting(20, 0));
  ASSERT_TRUE(gate->WaitForWrites(2));  // the request and a probe: the module is silent
  // CancelSysEx returns how many SysEx messages it dropped: the awaited request and the queued
  // edit. The note remains and is written.
  EXPECT_EQ(sender.CancelSysEx(), 2u) << "the request and the edit";
  ASSERT_TRUE(sender.Flush(std::chrono::seconds(10)));
  const auto writes = gate->Writes();
  EXPECT_EQ(writes.back(), note);
  EXPECT_EQ(std::count(writes.begin(), writes.end(), edit), 0);
}

// SetHeld(true) stops all writing: the awaited request and both edits stay queued, Waiting counts
// all three, and Flush times out. SetHeld(false) writes the request again before anything else,
// and its answer releases the edits, each once.
TEST(PacedSenderHeld, DeviceGoneHoldsTheQueueAndItsReturnSendsItInOrderOnce) {
  auto gate = std::make_shared<testing::Gate>();
  gate->Open();
  testing::GatedOutput out(gate, 16379);
  OutputSettings waiting{256, 0, 0};
  waiting.waitForAnswer = true;
  waiting.answerTimeoutMs = 60000;
  const OutputSettings plain{256, 0, 0};
  const Bytes request{0xF0, 0x42, 0x30, 0x30, 0x10, 0xF7};
  const Bytes edit1{0xF0, 0x42, 0x30, 0x30, 0x41, 0x00, 0x00, 0x01, 0x00, 0xF7};
  const Bytes edit2{0xF0, 0x42, 0x30, 0x30, 0x41, 0x00, 0x00, 0x02, 0x00, 0xF7};
  PacedSender sender(out);
  sender.Enqueue(request, waiting);
  ASSERT_TRUE(gate->WaitForWrites(1));
  sender.SetHeld(true);  // the module's port went while its answer was awaited
  sender.Enqueue(edit1, plain);
  sender.Enqueue(edit2, plain);
  EXPECT_FALSE(sender.Flush(std::chrono::milliseconds(100)));
  EXPECT_EQ(gate->Writes().size(), 1u);
  EXPECT_EQ(sender.Waiting(), 3u);
  sender.SetHeld(false);  // it is back: the request goes again at once, then the edits once each
  ASSERT_TRUE(gate->WaitForWrites(2));
  sender.AnswerArrived(Bytes{0xF0, 0x42, 0x30, 0x30, 0x40, 0xF7});
  ASSERT_TRUE(sender.Flush(std::chrono::seconds(10)));
  EXPECT_EQ(gate->Writes(), (std::vector<Bytes>{request, request, edit1, edit2}));

  // Held without a wait for answers: nothing starts until the device is back.
  sender.SetHeld(true);
  sender.Enqueue(edit1, plain);
  EXPECT_FALSE(sender.Flush(std::chrono::milliseconds(50)));
  EXPECT_EQ(sender.Waiting(), 1u);
  sender.SetHeld(false);
  ASSERT_TRUE(sender.Flush(std::chrono::seconds(10)));
  // Request, request, edit1, edit2, then edit1 again make 5 writes.
  EXPECT_EQ(gate->Writes().size(), 5u);
}

// With a minute's timeout and 10 retries only the cancel can end this wait, and the request is
// never resent.
TEST_F(WaitingOutput, CancelEndsTheWait) {
  sender.Enqueue(request, Waiting(60000, 10));
  ASSERT_TRUE(gate->WaitForWrites(1));
  sender.CancelSysEx();
  ASSERT_TRUE(sender.Flush(std::chrono::seconds(10))) << "the cancel ended the wait";
  EXPECT_EQ(gate->Writes().size(), 1u);
}

TEST_F(WaitingOutput, ClosingOutputWaitsForNoAnswerAnyMore) {
  sender.Enqueue(request, Waiting(60000, 10));
  ASSERT_TRUE(gate->WaitForWrites(1));
  // From here the sender waits neither for the current answer nor for any later one, even though
  // the settings still ask for it. So nothing is resent, and both later messages go straight out.
  sender.StopWaitingForAnswers();
  sender.Enqueue(request, Waiting(60000, 10));
  sender.Enqueue(note, Waiting(60000, 10));
  ASSERT_TRUE(sender.Flush(std::chrono::seconds(10)));
  EXPECT_EQ(gate->Writes(), (std::vector<Bytes>{request, request, note}));
  EXPECT_EQ(resends, 0);
}

TEST(PacedSenderClosing, FinishesTheQueueWithoutWaitingForAnswers) {
  auto gate = std::make_shared<testing::Gate>();
  gate->Open();
  testing::GatedOutput out(gate, 16379);
  OutputSettings waiting{256, 0, 0};
  waiting.waitForAnswer = true;
  waiting.answerTimeoutMs = 60000;
  const Bytes request{0xF0, 0x42, 0x30, 0x30, 0x10, 0xF7};
  const Bytes note{0x80, 0x3C, 0x00};
  {
    // The sender's destructor runs with the request's answer still awaited; the note must still be
    // written after it.
    PacedSender sender(out);
    sender.Enqueue(request, waiting);
    sender.Enqueue(note, waiting);
    ASSERT_TRUE(gate->WaitForWrites(1));
  }  // a minute's wait would show as a test time-out
  EXPECT_EQ(gate->Writes(), (std::vector<Bytes>{request, note}));
}

}  // namespace
}  // namespace tb
