#include "midi/paced_sender.h"

#include <algorithm>

namespace tb {

std::vector<std::span<const Byte>> SplitPieces(std::span<const Byte> message, std::size_t pieceSize,
                                               std::size_t maxPiece) {
  const std::size_t size = std::max<std::size_t>(1, std::min(pieceSize, maxPiece));
  std::vector<std::span<const Byte>> pieces;
  for (std::size_t at = 0; at < message.size(); at += size)
    pieces.push_back(message.subspan(at, std::min(size, message.size() - at)));
  return pieces;
}

std::chrono::microseconds GapAfter(std::size_t bytes, bool sysEx, const OutputSettings& s) {
  std::chrono::microseconds gap{0};
  if (s.lineRate > 0) gap += std::chrono::microseconds(bytes * 10 * 1'000'000 / static_cast<std::size_t>(s.lineRate));
  if (sysEx && s.pauseMs > 0) gap += std::chrono::milliseconds(s.pauseMs);
  return gap;
}

PacedSender::PacedSender(OutputConnection& out) : m_out(out), m_thread([this] { Run(); }) {}

PacedSender::~PacedSender() {
  {
    std::lock_guard lock(m_mutex);
    m_stop = true;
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

void PacedSender::CancelSysEx() {
  std::lock_guard lock(m_mutex);
  std::erase_if(m_queue, [this](const Job& j) {
    if (!j.sysEx()) return false;
    m_progress.total -= j.message.size();
    return true;
  });
}

void PacedSender::ForgetQueue() {
  m_queue.clear();
  m_progress = {};
}

void PacedSender::WriteJob(const Job& job, std::unique_lock<std::mutex>& lock) {
  const bool sysEx = job.sysEx();
  const auto pieces = SplitPieces(job.message, sysEx ? job.settings.pieceSize : job.message.size(), m_out.MaxPiece());
  for (const auto piece : pieces) {
    lock.unlock();
    const bool gone = m_out.Gone();
    if (!gone) m_out.Write(piece);
    lock.lock();
    if (gone) {
      ForgetQueue();
      return;
    }
    m_progress.sent += piece.size();
    // The gap is kept also while closing: the interface must not be flooded with the last pieces.
    const auto gap = GapAfter(piece.size(), sysEx, job.settings);
    if (gap.count() > 0) {
      const auto until = std::chrono::steady_clock::now() + gap;
      while (m_wake.wait_until(lock, until) != std::cv_status::timeout) {
      }
    }
  }
}

void PacedSender::Run() {
  std::unique_lock lock(m_mutex);
  for (;;) {
    m_wake.wait(lock, [this] { return m_stop || !m_queue.empty(); });
    if (m_queue.empty()) break;  // stopping, and everything has gone out
    Job job = std::move(m_queue.front());
    m_queue.pop_front();
    m_busy = true;
    m_busySysEx = job.sysEx();
    WriteJob(job, lock);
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
