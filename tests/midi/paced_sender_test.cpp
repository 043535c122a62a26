#include <gtest/gtest.h>

#include <chrono>
#include <mutex>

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

TEST(PacedSender, ClosingDropsWhatCannotGoOutInTime) {
  RecordingOutput out(10);
  const auto start = Clock::now();
  {
    PacedSender sender(out);
    for (int i = 0; i < 1000; ++i) sender.Enqueue(SysEx(20), OutputSettings{10, 50, 0});
  }
  EXPECT_LT(out.writes.size(), 2000u);
  EXPECT_LT(Clock::now() - start, std::chrono::seconds(10)) << "closing does not wait for the whole queue";
}

}  // namespace
}  // namespace tb
