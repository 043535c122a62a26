#include "midi/paced_sender.h"

#include <algorithm>
#include <utility>

namespace tb {

namespace {
using Clock = std::chrono::steady_clock;
// A write that comes later than planned by no more than this keeps to the plan (a sleep that
// overshot is made up on the next gap); later than this, the cable has been idle and the plan
// starts again from the moment of writing. The interface never holds more than this much extra.
constexpr auto kCatchUp = std::chrono::milliseconds(1);
}  // namespace

std::vector<std::span<const Byte>> SplitPieces(std::span<const Byte> message, std::size_t pieceSize,
                                               std::size_t maxPiece) {
  const std::size_t size = std::max<std::size_t>(1, std::min(pieceSize, maxPiece));
  std::vector<std::span<const Byte>> pieces;
  for (std::size_t at = 0; at < message.size(); at += size)
    pieces.push_back(message.subspan(at, std::min(size, message.size() - at)));
  return pieces;
}

std::chrono::microseconds CableTime(std::size_t bytes, int lineRate) {
  if (lineRate <= 0) return std::chrono::microseconds(0);
  return std::chrono::microseconds(bytes * 10 * 1'000'000 / static_cast<std::size_t>(lineRate));
}

std::vector<PlannedPiece> PlanPieces(std::span<const Byte> message, const OutputSettings& s, std::size_t maxPiece) {
  const bool sysEx = !message.empty() && message.front() == 0xF0;
  const std::size_t piece = std::max<std::size_t>(1, std::min(s.pieceSize, maxPiece));
  const auto pieces = SplitPieces(message, sysEx ? piece : std::max<std::size_t>(1, message.size()), maxPiece);
  // The interface's buffer needs the pause only when a message has filled it: a run of short
  // messages written at the cable's rate never does.
  const bool pause = sysEx && s.pauseMs > 0 && message.size() >= piece;
  std::vector<PlannedPiece> plan;
  plan.reserve(pieces.size());
  for (const auto bytes : pieces)
    plan.push_back({bytes, CableTime(bytes.size(), s.lineRate),
                    pause ? std::chrono::microseconds(std::chrono::milliseconds(s.pauseMs)) : std::chrono::microseconds(0)});
  return plan;
}

PacedSender::PacedSender(OutputConnection& out) : m_out(out), m_thread([this] { Run(); }) {}

PacedSender::~PacedSender() {
  {
    std::lock_guard lock(m_mutex);
    m_stop = true;
    m_noMoreWaits = true;
    m_abandonWait = true;
  }
  m_wake.notify_all();
  m_thread.join();
}

void PacedSender::Enqueue(Bytes message, const OutputSettings& settings) {
  {
    std::lock_guard lock(m_mutex);
    m_progress.total += message.size();
    m_queue.push_back({std::move(message), settings});
  }
  m_wake.notify_one();
}

bool PacedSender::Flush(std::chrono::milliseconds timeout) {
  std::unique_lock lock(m_mutex);
  return m_idle.wait_for(lock, timeout, [this] { return m_queue.empty() && !m_busy; });
}

std::size_t PacedSender::Pending() const {
  std::lock_guard lock(m_mutex);
  return m_queue.size() + (m_busy ? 1 : 0);
}

bool PacedSender::SendingSysEx() const {
  std::lock_guard lock(m_mutex);
  return m_busySysEx || std::any_of(m_queue.begin(), m_queue.end(), [](const Job& j) { return j.sysEx(); });
}

SendProgress PacedSender::Progress() const {
  std::lock_guard lock(m_mutex);
  return m_progress;
}

std::size_t PacedSender::CancelSysEx() {
  std::size_t dropped = 0;
  {
    std::lock_guard lock(m_mutex);
    dropped = std::erase_if(m_queue, [this](const Job& j) {
      if (!j.sysEx()) return false;
      m_progress.total -= j.message.size();
      return true;
    });
    if (m_answer.Awaiting()) {
      m_abandonWait = true;
      ++dropped;
    }
  }
  m_wake.notify_all();
  return dropped;
}

void PacedSender::SetHeld(bool held) {
  {
    std::lock_guard lock(m_mutex);
    m_held = held;
  }
  m_wake.notify_all();
}

bool PacedSender::AwaitingAnswer() const {
  std::lock_guard lock(m_mutex);
  return m_answer.Awaiting();
}

std::size_t PacedSender::Waiting() const {
  std::lock_guard lock(m_mutex);
  if (!m_held && !m_answer.Stalled()) return 0;
  return m_queue.size() + (m_busy ? 1 : 0);
}

void PacedSender::StopWaitingForAnswers() {
  {
    std::lock_guard lock(m_mutex);
    m_noMoreWaits = true;
    m_abandonWait = true;
  }
  m_wake.notify_all();
}

void PacedSender::AnswerArrived(std::span<const Byte> message) {
  bool answered = false;
  {
    std::lock_guard lock(m_mutex);
    answered = m_answer.Received(message);
  }
  if (answered) m_wake.notify_all();
}

void PacedSender::ForgetQueue() {
  if (m_progress.sent < m_progress.total) m_cut = m_progress;
  m_queue.clear();
  m_progress = {};
}

SendProgress PacedSender::TakeCut() {
  std::lock_guard lock(m_mutex);
  return std::exchange(m_cut, {});
}

void PacedSender::Sleep(Clock::time_point until, std::unique_lock<std::mutex>& lock, bool answerEnds) {
  // Woken early (work arrived), it sleeps on: only the end of a wait for an answer cuts it short.
  while (m_wake.wait_until(lock, until) != std::cv_status::timeout) {
    // A probed module that answered sends the message again at once (its deadline moved up).
    if (answerEnds && (m_abandonWait || m_held || !m_answer.Awaiting() || m_answer.Deadline() < until)) return;
  }
}

bool PacedSender::WriteJob(const Job& job, std::unique_lock<std::mutex>& lock) {
  for (const auto& piece : PlanPieces(job.message, job.settings, m_out.MaxPiece())) {
    lock.unlock();
    const bool gone = m_out.Gone();
    const auto now = Clock::now();
    if (!gone) m_out.Write(piece.bytes);
    lock.lock();
    if (gone) {
      ForgetQueue();
      return false;
    }
    m_progress.sent += piece.bytes.size();
    // The gap is kept also while closing: the interface must not be flooded with the last pieces.
    const auto start = now - m_nextWrite > kCatchUp ? now : m_nextWrite;
    m_nextWrite = start + piece.Gap();
    Sleep(m_nextWrite, lock, false);
  }
  return true;
}

void PacedSender::AwaitAnswer(const Job& job, std::unique_lock<std::mutex>& lock) {
  m_answer.Sent(Clock::now());
  for (;;) {
    if (m_held && m_answer.Awaiting()) {
      // The device is gone: nothing is sent until it is back, then the message goes again.
      m_wake.wait(lock, [this] { return !m_held || m_abandonWait || !m_answer.Awaiting(); });
      m_answer.Revive();
    }
    if (m_abandonWait) {
      m_answer.Abandon();
      break;
    }
    const AnswerWait::Step step = m_answer.Check(Clock::now());
    if (m_answer.TakeReport() && onNoAnswer) {
      lock.unlock();
      onNoAnswer();
      lock.lock();
    }
    if (step == AnswerWait::Step::Waiting) {
      Sleep(m_answer.Deadline(), lock, true);
      continue;
    }
    if (step != AnswerWait::Step::Resend && step != AnswerWait::Step::Probe) break;
    const auto probe = ModuleProbe();
    const Job sent = step == AnswerWait::Step::Resend ? job : Job{Bytes(probe.begin(), probe.end()), job.settings};
    m_progress.total += sent.message.size();
    if (onResend) {
      lock.unlock();
      onResend(sent.message);
      lock.lock();
    }
    if (!WriteJob(sent, lock)) break;  // the transport went away meanwhile
    m_answer.Sent(Clock::now());
  }
}

void PacedSender::Run() {
  std::unique_lock lock(m_mutex);
  for (;;) {
    m_wake.wait(lock, [this] { return m_stop || (!m_queue.empty() && !m_held); });
    if (m_stop && m_held) ForgetQueue();  // closing while the device is gone: nothing would arrive
    if (m_queue.empty()) break;  // stopping, and everything has gone out
    Job job = std::move(m_queue.front());
    m_queue.pop_front();
    m_busy = true;
    m_busySysEx = job.sysEx();
    std::optional<ExpectedAnswer> expected;
    if (job.settings.waitForAnswer && !m_abandonWait) expected = ExpectedAnswerFor(job.message);
    if (expected)
      m_answer.Begin(*expected, std::chrono::milliseconds(job.settings.answerTimeoutMs), job.settings.lineRate,
                     job.settings.retries);
    if (WriteJob(job, lock) && expected) AwaitAnswer(job, lock);
    m_answer.Abandon();
    if (!m_noMoreWaits) m_abandonWait = false;  // a cancel ends only the wait it found
    m_busy = false;
    m_busySysEx = false;
    if (m_queue.empty()) {
      m_progress = {};
      m_idle.notify_all();
    }
  }
  m_busy = false;
  m_idle.notify_all();
}

}  // namespace tb
