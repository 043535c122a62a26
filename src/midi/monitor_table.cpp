/*
 * Mirrors the monitor log for a table view. Poll pulls the entries logged after the last serial
 * seen and keeps them all in m_all; m_shown holds pointers to the ones the filter accepts, so it
 * is a subsequence of m_all in the same order. Every removal or insertion of shown rows is
 * bracketed by listener calls. Changing the filter, namer or contents resets the whole view, and
 * the text and save helpers read only the shown rows.
 */
#include "midi/monitor_table.h"

#include <algorithm>
#include <array>

namespace tb {

// The direction is checked first; a message from an accepted direction passes only if its kind, as
// KindOf gives it, is accepted too.
bool MonitorFilter::Accepts(const MonitorEntry& e) const {
  const bool direction = e.direction == MonitorDirection::In    ? in
                         : e.direction == MonitorDirection::Out ? out
                                                                : keyboard;
  if (!direction) return false;
  switch (KindOf(e.bytes)) {
    case MessageKind::SysEx: return sysEx;
    case MessageKind::Channel: return channel;
    case MessageKind::Other: return other;
  }
  // Reached only for a kind outside the enum's three values.
  return false;
}

std::size_t MonitorTable::Poll(std::size_t maxBatch) {
  // While paused m_lastSerial stays put, so the first poll after resuming reads what the log still
  // holds past it; entries the log dropped meanwhile are never seen.
  if (m_paused) return 0;
  auto batch = m_log.ReadAfter(m_lastSerial, std::min(maxBatch, MonitorLog::kMaxEntries));
  if (batch.empty()) return 0;
  m_lastSerial = batch.back()->serial;

  // The oldest go first, so that the table never holds more than the log's limit.
  const std::size_t limit = MonitorLog::kMaxEntries;
  // Entries over the limit come off the front: with 9,990 held and 20 new, drop is 10.
  const std::size_t drop = m_all.size() + batch.size() > limit ? m_all.size() + batch.size() - limit : 0;
  std::size_t shownDropped = 0;
  // Because m_shown keeps m_all's order, walking the first drop entries of m_all and matching them
  // by pointer against m_shown's front counts the shown rows that leave with them.
  for (std::size_t i = 0; i < drop && shownDropped < m_shown.size(); ++i)
    if (m_shown[shownDropped] == m_all[i].get()) ++shownDropped;
  if (shownDropped && m_listener) m_listener->RowsRemoving(0, shownDropped);
  m_shown.erase(m_shown.begin(), m_shown.begin() + static_cast<std::ptrdiff_t>(shownDropped));
  if (shownDropped && m_listener) m_listener->RowsRemoved();
  m_all.erase(m_all.begin(), m_all.begin() + static_cast<std::ptrdiff_t>(drop));

  // Counted before inserting, so RowsInserting can announce the exact range appended after the
  // current shown rows.
  std::size_t accepted = 0;
  for (const auto& e : batch)
    if (m_filter.Accepts(*e)) ++accepted;
  if (accepted && m_listener) m_listener->RowsInserting(m_shown.size(), accepted);
  for (auto& e : batch) {
    if (m_filter.Accepts(*e)) m_shown.push_back(e.get());
    m_all.push_back(std::move(e));
  }
  if (accepted && m_listener) m_listener->RowsInserted();
  return batch.size();
}

void MonitorTable::SetFilter(const MonitorFilter& filter) {
  if (filter == m_filter) return;
  if (m_listener) m_listener->Resetting();
  m_filter = filter;
  m_shown.clear();
  for (const auto& e : m_all)
    if (m_filter.Accepts(*e)) m_shown.push_back(e.get());
  if (m_listener) m_listener->Reset();
}

void MonitorTable::SetNamer(const ParameterNamer* namer) {
  if (namer == m_namer) return;
  if (m_listener) m_listener->Resetting();
  m_namer = namer;
  if (m_listener) m_listener->Reset();
}

std::string MonitorTable::Summary(const MonitorEntry& e) const {
  return MessageSummary(e.bytes, e.direction == MonitorDirection::In, m_namer, e.context);
}

void MonitorTable::Clear() {
  if (m_listener) m_listener->Resetting();
  m_log.Clear();
  // Serials keep counting across a log clear, so the next poll starts after the last serial given
  // out rather than from 0.
  m_lastSerial = m_log.LastSerial();
  m_shown.clear();
  m_all.clear();
  if (m_listener) m_listener->Reset();
}

std::string MonitorTimeText(std::int64_t micros) {
  // Negative times read as 0. For example, 5,007,000 microseconds gives 5007 milliseconds, a
  // fraction "7" padded to "007", and so "5.007".
  if (micros < 0) micros = 0;
  const std::int64_t millis = micros / 1000;
  std::string fraction = std::to_string(millis % 1000);
  fraction.insert(0, 3 - fraction.size(), '0');
  return std::to_string(millis / 1000) + "." + fraction;
}

std::string MonitorDirectionText(MonitorDirection direction) {
  switch (direction) {
    case MonitorDirection::In: return "In";
    case MonitorDirection::Out: return "Out";
    case MonitorDirection::Keyboard: return "Kbd";
  }
  return "";
}

std::string MonitorTable::HeaderText(MonitorColumn column) {
  static const std::array<const char*, kColumnCount> kHeaders = {"Time", "Dir", "Length", "Message", "Bytes"};
  // A column outside the five gives an empty header.
  return column >= 0 && column < kColumnCount ? kHeaders[static_cast<std::size_t>(column)] : "";
}

std::string MonitorTable::Text(std::size_t row, MonitorColumn column) const {
  if (row >= m_shown.size()) return "";
  const MonitorEntry& e = *m_shown[row];
  switch (column) {
    case kColTime: return MonitorTimeText(e.micros);
    case kColDirection: return MonitorDirectionText(e.direction);
    case kColLength: return std::to_string(e.bytes.size());
    case kColSummary: return Summary(e);
    case kColHex: return HexText(e.bytes, kHexColumnBytes);
    default: return "";
  }
}

Bytes MonitorTable::SyxBytes() const {
  std::size_t total = 0;
  for (const MonitorEntry* e : m_shown) total += e->bytes.size();
  Bytes out;
  // The sizes are summed first so that the concatenated buffer is allocated once.
  out.reserve(total);
  for (const MonitorEntry* e : m_shown) out.insert(out.end(), e->bytes.begin(), e->bytes.end());
  return out;
}

std::string MonitorTable::PlainText() const {
  std::string out;
  for (const MonitorEntry* e : m_shown) {
    out += MonitorTimeText(e->micros);
    out += '\t';
    out += MonitorDirectionText(e->direction);
    out += '\t';
    out += std::to_string(e->bytes.size());
    out += '\t';
    out += Summary(*e);
    out += '\t';
    out += HexText(e->bytes);
    out += '\n';
  }
  return out;
}

}  // namespace tb
