// What the MIDI monitor window shows: the log's entries taken in batches, filtered by direction and
// kind, held while paused, with the texts of each column and the two save forms. The window's
// table model only hands these on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>

#include "midi/message_summary.h"
#include "midi/monitor_log.h"

namespace tb {

struct MonitorFilter {
  bool in = true, out = true, keyboard = true;
  bool sysEx = true, channel = true, other = true;
  bool Accepts(const MonitorEntry& entry) const;
  bool operator==(const MonitorFilter&) const = default;
};

// Told around every change of the shown rows, so a view can follow row by row.
class MonitorTableListener {
 public:
  virtual ~MonitorTableListener() = default;
  virtual void RowsRemoving(std::size_t first, std::size_t count) = 0;
  virtual void RowsRemoved() = 0;
  virtual void RowsInserting(std::size_t first, std::size_t count) = 0;
  virtual void RowsInserted() = 0;
  virtual void Resetting() = 0;
  virtual void Reset() = 0;
};

enum MonitorColumn : int { kColTime, kColDirection, kColLength, kColSummary, kColHex, kColumnCount };

class MonitorTable {
 public:
  // Bytes shown in the hex column (the saved text carries them all).
  static constexpr std::size_t kHexColumnBytes = 32;

  explicit MonitorTable(MonitorLog& log) : m_log(log) {}

  void SetListener(MonitorTableListener* listener) { m_listener = listener; }
  // How the summaries name parameter changes (nothing: by number). Not owned; it outlives the
  // table. Every row is told again.
  void SetNamer(const ParameterNamer* namer);

  // Takes what the log gained since the last poll, at most maxBatch entries (nothing while
  // paused). The table keeps at most MonitorLog::kMaxEntries entries, the oldest dropped. Returns
  // the number of entries taken.
  std::size_t Poll(std::size_t maxBatch = MonitorLog::kMaxEntries);

  // Paused: the rows stay as they are; the log goes on, and resuming shows what it still holds.
  void SetPaused(bool paused) { m_paused = paused; }
  bool Paused() const { return m_paused; }
  void SetFilter(const MonitorFilter& filter);
  const MonitorFilter& Filter() const { return m_filter; }
  // Forgets every row, here and in the log.
  void Clear();

  std::size_t RowCount() const { return m_shown.size(); }
  // Entries taken, shown or not.
  std::size_t EntryCount() const { return m_all.size(); }
  const MonitorEntry& Row(std::size_t row) const { return *m_shown[row]; }
  std::string Text(std::size_t row, MonitorColumn column) const;
  static std::string HeaderText(MonitorColumn column);

  // The save forms of the shown rows: ".syx", the bytes back to back; text, one line per row
  // (time, direction, length, summary as the table shows it and every byte in hex, separated by
  // tabs).
  Bytes SyxBytes() const;
  std::string PlainText() const;

 private:
  std::string Summary(const MonitorEntry& entry) const;

  MonitorLog& m_log;
  MonitorTableListener* m_listener = nullptr;
  const ParameterNamer* m_namer = nullptr;
  std::deque<MonitorEntryPtr> m_all;          // every entry taken, oldest first
  std::deque<const MonitorEntry*> m_shown;    // those the filter accepts, in the same order
  std::uint64_t m_lastSerial = 0;
  MonitorFilter m_filter;
  bool m_paused = false;
};

// "12.345": seconds with milliseconds.
std::string MonitorTimeText(std::int64_t micros);
// "In", "Out", "Kbd".
std::string MonitorDirectionText(MonitorDirection direction);

}  // namespace tb
