/*
 * Keeps a bounded log of monitored messages that several threads share. Append stamps each entry
 * with the next serial and the microseconds since the log was created, then trims the oldest
 * entries. ReadAfter lets a reader poll for whatever is newer than the last serial it saw.
 */
#include "midi/monitor_log.h"

namespace tb {

MonitorLog::MonitorLog() : m_start(Clock::now()) {}

void MonitorLog::Append(MonitorDirection direction, Bytes bytes) {
  auto entry = std::make_shared<MonitorEntry>();
  entry->direction = direction;
  entry->context = Context();
  entry->bytes = std::move(bytes);
  // Dropped entries are freed after the lock is released; once the log is full that is one a time.
  MonitorEntryPtr droppedOne;
  std::vector<MonitorEntryPtr> droppedMore;
  {
    std::lock_guard lock(m_mutex);
    entry->serial = ++m_serial;
    entry->micros = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - m_start).count();
    m_bytes += entry->bytes.size();
    m_entries.push_back(std::move(entry));
    // The byte limit never removes the last remaining entry, so a single message larger than
    // kMaxBytes is still kept.
    while (m_entries.size() > kMaxEntries || (m_bytes > kMaxBytes && m_entries.size() > 1)) {
      m_bytes -= m_entries.front()->bytes.size();
      if (droppedOne)
        droppedMore.push_back(std::move(m_entries.front()));
      else
        droppedOne = std::move(m_entries.front());
      m_entries.pop_front();
    }
  }
}

std::vector<MonitorEntryPtr> MonitorLog::ReadAfter(std::uint64_t after, std::size_t maxCount) const {
  std::lock_guard lock(m_mutex);
  std::vector<MonitorEntryPtr> out;
  if (m_entries.empty() || after >= m_serial) return out;
  // Serials are consecutive inside the log, so the first wanted entry is found by subtraction.
  const std::uint64_t first = m_entries.front()->serial;
  // Example: serials 40..49 are held and after is 44, so from is 5 and entries 45..49 are
  // returned; with maxCount 2, from becomes 8 and only 48 and 49 are returned.
  std::size_t from = after >= first ? static_cast<std::size_t>(after - first + 1) : 0;
  const std::size_t waiting = m_entries.size() - from;
  if (waiting > maxCount) from += waiting - maxCount;
  out.assign(m_entries.begin() + static_cast<std::ptrdiff_t>(from), m_entries.end());
  return out;
}

void MonitorLog::Clear() {
  // dropped is declared before the guard, so the entries are freed after the lock is released.
  // m_serial is kept, so the serials readers hold stay valid.
  std::deque<MonitorEntryPtr> dropped;
  std::lock_guard lock(m_mutex);
  dropped.swap(m_entries);
  m_bytes = 0;
}

std::size_t MonitorLog::Size() const {
  std::lock_guard lock(m_mutex);
  return m_entries.size();
}

std::uint64_t MonitorLog::LastSerial() const {
  std::lock_guard lock(m_mutex);
  return m_serial;
}

}  // namespace tb
