#include <gtest/gtest.h>

#include <chrono>
#include <mutex>

#include "gated_output.h"
#include "midi/paced_sender.h"

namespace tb {
namespace {

using Clock = std::chrono::steady_clock;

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

Bytes SysEx(std::size_t n) {
  Bytes b(n, 0x11);
  b.front() = 0xF0;
  b.back() = 0xF7;
  return b;
}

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

TEST(PacedSender, GapIsCableTimePlusPauseForSysEx) {
  const OutputSettings cable;  // 256 bytes, 5 ms, 31250 baud
  EXPECT_EQ(GapAfter(256, true, cable), std::chrono::microseconds(81920 + 5000));
  EXPECT_EQ(GapAfter(3, false, cable), std::chrono::microseconds(960));
  EXPECT_EQ(GapAfter(16379, true, OutputSettings{16379, 12, 0}), std::chrono::milliseconds(12));
}

TEST(PacedSender, WritesInOrderInPiecesWithTheirGaps) {
  RecordingOutput out(100);
  {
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
  Transfer() {
    sender.Enqueue(first, kSettings);
    sender.Enqueue(noteOff, kSettings);
    sender.Enqueue(SysEx(150), kSettings);
    sender.Enqueue(SysEx(120), kSettings);
  }
  ~Transfer() override { gate->Open(); }  // lets a failed test end

  static constexpr OutputSettings kSettings{100, 0, 0};
  const Bytes first = SysEx(250);
  const Bytes noteOff = {0x80, 0x3C, 0x00};
  std::shared_ptr<testing::Gate> gate = std::make_shared<testing::Gate>();
  testing::GatedOutput out{gate, 100};
  PacedSender sender{out};
};

TEST_F(Transfer, CancelEndsItAtAMessageBoundaryAndChannelMessagesStillGo) {
  gate->Allow(1);
  ASSERT_TRUE(gate->WaitForAttempts(2));
  EXPECT_TRUE(sender.SendingSysEx());
  EXPECT_EQ(sender.Progress(), (SendProgress{100, 250 + 3 + 150 + 120}));

  sender.CancelSysEx();
  EXPECT_EQ(sender.Progress(), (SendProgress{100, 253})) << "the dropped dumps leave the total";
  EXPECT_TRUE(sender.SendingSysEx()) << "the dump being written is not done yet";
  gate->Open();
  ASSERT_TRUE(sender.Flush(std::chrono::seconds(10)));

  const auto writes = gate->Writes();
  ASSERT_EQ(writes.size(), 4u);
  EXPECT_EQ(testing::Joined({writes.begin(), writes.begin() + 3}), first) << "the first dump went out whole";
  EXPECT_EQ(writes[3], noteOff);
  EXPECT_FALSE(sender.SendingSysEx());
  EXPECT_EQ(sender.Progress(), SendProgress{});
}

TEST_F(Transfer, TransportGoneDropsTheRestAndClosingReturns) {
  gate->Allow(1);
  ASSERT_TRUE(gate->WaitForAttempts(2));
  gate->SetGone();
  gate->Open();
  ASSERT_TRUE(sender.Flush(std::chrono::seconds(10)));
  // The piece already on its way when the transport went is written; nothing after it.
  EXPECT_EQ(gate->Writes().size(), 2u) << "of 8 pieces";
  EXPECT_EQ(sender.Pending(), 0u);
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
    ASSERT_TRUE(gate->WaitForAttempts(2));
  }
  const auto writes = gate->Writes();
  ASSERT_EQ(writes.size(), 5u);
  EXPECT_EQ(testing::Joined({writes.begin(), writes.begin() + 4}), dump);
  EXPECT_EQ(writes[4], note);
}

}  // namespace
}  // namespace tb
