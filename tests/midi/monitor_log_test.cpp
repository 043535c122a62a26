/*
 * Tests MonitorLog, a shared record of MIDI traffic, together with MonitorTable, which polls it
 * into filtered rows for a view, and the taps by which ports append to it. The log numbers entries
 * with rising serials and keeps only the newest within an entry limit and a byte limit. It hands
 * out the entries after a serial, optionally capped to the newest few, while writers on several
 * threads append. The table tells a listener of every row change, can pause, clear and save its
 * shown rows, and names parameter changes with the context in effect when each was logged.
 */
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <thread>

#include "core/sysex_messages.h"
#include "fake_backend.h"
#include "gated_output.h"
#include "midi/midi_ports.h"
#include "midi/monitor_log.h"
#include "midi/monitor_table.h"

namespace tb {
namespace {

using testing::FakeBackend;

// A message that carries its number in its data bytes.
Bytes Numbered(Byte status, int i) { return {status, static_cast<Byte>(i & 0x7F), static_cast<Byte>((i >> 7) & 0x7F)}; }
// Numbered puts the low seven bits of i and the next seven into the two data bytes, so both stay
// below 0x80, and NumberOf joins them again. For 200 the bytes are 48 01, and 0x48 | 1 << 7 gives
// 200.
int NumberOf(const Bytes& m) { return m[1] | (m[2] << 7); }

TEST(MonitorLog, KeepsTheNewest10000AndReadsInBatches) {
  MonitorLog log;
  // Serials start at 1, so message i gets serial i + 1, and the first five messages are pushed
  // out.
  for (int i = 0; i < 10005; ++i) log.Append(MonitorDirection::In, Numbered(0x90, i));
  EXPECT_EQ(log.Size(), 10000u);
  const auto all = log.ReadAfter(0);
  ASSERT_EQ(all.size(), 10000u);
  EXPECT_EQ(all.front()->serial, 6u);
  EXPECT_EQ(NumberOf(all.front()->bytes), 5);
  EXPECT_EQ(all.back()->serial, 10005u);

  const auto batch = log.ReadAfter(10000, 3);  // five wait: the newest three
  ASSERT_EQ(batch.size(), 3u);
  // Of serials 10001 to 10005, the limit keeps 10003 to 10005 and skips the oldest two.
  EXPECT_EQ(batch.front()->serial, 10003u);
  EXPECT_TRUE(log.ReadAfter(10005).empty());

  log.Clear();
  EXPECT_EQ(log.Size(), 0u);
  log.Append(MonitorDirection::Out, {0xF8});
  EXPECT_EQ(log.ReadAfter(10005).at(0)->serial, 10006u) << "serials go on after Clear";
}

TEST(MonitorLog, WholeMemoryDumpsAreLimitedByTheirBytes) {
  MonitorLog log;
  const Bytes dump(kAllDataDumpLength, 0x00);
  for (int i = 0; i < 2000; ++i) log.Append(MonitorDirection::In, dump);
  // Here the byte limit, not the entry limit, decides the count: as many whole dumps as fit in
  // kMaxBytes.
  EXPECT_EQ(log.Size(), MonitorLog::kMaxBytes / kAllDataDumpLength);
}

TEST(MonitorLog, TwoThreadsAppendWhileTheWindowReads) {
  MonitorLog log;
  constexpr int kEach = 15000;
  auto writer = [&log](MonitorDirection d, Byte status) {
    for (int i = 0; i < kEach; ++i) log.Append(d, Numbered(status, i));
  };
  std::vector<MonitorEntryPtr> seen;
  std::uint64_t last = 0;
  std::thread a(writer, MonitorDirection::In, 0x90);
  std::thread b(writer, MonitorDirection::Out, 0x80);
  for (int polls = 0; polls < 200; ++polls) {
    // Reading only after the last serial seen means each entry is taken at most once across polls.
    for (auto& e : log.ReadAfter(last)) {
      last = e->serial;
      seen.push_back(e);
    }
  }
  a.join();
  b.join();
  // After both writers end, whatever is left is read.
  for (auto& e : log.ReadAfter(last)) seen.push_back(e);

  EXPECT_EQ(log.Size(), MonitorLog::kMaxEntries);
  // 15000 messages from each thread give serials up to 30000.
  EXPECT_EQ(log.LastSerial(), 2u * kEach);
  // What the reader saw is in order: serials rising, times never going back, and each thread's
  // messages in the order it sent them.
  int lastIn = -1, lastOut = -1;
  for (std::size_t i = 1; i < seen.size(); ++i) {
    ASSERT_GT(seen[i]->serial, seen[i - 1]->serial);
    ASSERT_GE(seen[i]->micros, seen[i - 1]->micros);
  }
  for (const auto& e : seen) {
    // Each direction belongs to one writer, so its numbers must rise.
    int& lastOfThread = e->direction == MonitorDirection::In ? lastIn : lastOut;
    ASSERT_EQ(e->bytes[0], e->direction == MonitorDirection::In ? 0x90 : 0x80);
    ASSERT_GT(NumberOf(e->bytes), lastOfThread);
    lastOfThread = NumberOf(e->bytes);
  }
  // The log holds the newest entries, consecutive; the last one is some thread's last message.
  const auto held = log.ReadAfter(0);
  ASSERT_EQ(held.size(), MonitorLog::kMaxEntries);
  // The newest 10000 of 30000 entries begin at serial 20001.
  EXPECT_EQ(held.front()->serial, 2u * kEach - MonitorLog::kMaxEntries + 1);
  // Whichever thread finished last wrote the last entry, with number 14999.
  EXPECT_EQ(NumberOf(held.back()->bytes), kEach - 1);
}

// ---- the shown table ---------------------------------------------------------------------------

struct Recorder : MonitorTableListener {
  std::vector<std::string> calls;
  // Only the notices sent before a change are recorded, as text such as "remove 0+5"; the notices
  // sent after are ignored.
  void RowsRemoving(std::size_t first, std::size_t count) override {
    calls.push_back("remove " + std::to_string(first) + "+" + std::to_string(count));
  }
  void RowsRemoved() override {}
  void RowsInserting(std::size_t first, std::size_t count) override {
    calls.push_back("insert " + std::to_string(first) + "+" + std::to_string(count));
  }
  void RowsInserted() override {}
  void Resetting() override { calls.push_back("reset"); }
  void Reset() override {}
};

const Bytes kParam = {0xF0, 0x42, 0x30, 0x30, 0x41, 0x18, 0x00, 0x23, 0x00, 0xF7};
// The table shows kNote as "Note on ch 1 C3 vel 100" and kClock as "Timing clock", which falls
// under the other kind.
const Bytes kNote = {0x90, 0x3C, 0x64};
const Bytes kClock = {0xF8};

TEST(MonitorTable, FiltersByDirectionAndKind) {
  MonitorLog log;
  MonitorTable table(log);
  log.Append(MonitorDirection::Out, kParam);
  log.Append(MonitorDirection::In, kNote);
  log.Append(MonitorDirection::Keyboard, kNote);
  log.Append(MonitorDirection::In, kClock);
  table.Poll();
  EXPECT_EQ(table.RowCount(), 4u);

  struct FilterCase {
    const char* what;
    MonitorFilter filter;
    std::vector<std::string> rows;  // direction and summary
  };
  // A default MonitorFilter passes every direction and kind, and a row shows only when both its
  // direction and its kind are on.
  MonitorFilter onlyOut;
  onlyOut.in = onlyOut.keyboard = false;
  MonitorFilter onlyChannel;
  onlyChannel.sysEx = onlyChannel.other = false;
  MonitorFilter inputChannel = onlyChannel;
  inputChannel.keyboard = false;
  MonitorFilter nothing;
  nothing.sysEx = nothing.channel = nothing.other = false;
  const std::vector<FilterCase> cases = {
      {"out only", onlyOut, {"Out Parameter change 24 = 35"}},
      {"channel only", onlyChannel, {"In Note on ch 1 C3 vel 100", "Kbd Note on ch 1 C3 vel 100"}},
      {"module input channel", inputChannel, {"In Note on ch 1 C3 vel 100"}},
      {"nothing", nothing, {}},
      {"everything", MonitorFilter{},
       {"Out Parameter change 24 = 35", "In Note on ch 1 C3 vel 100", "Kbd Note on ch 1 C3 vel 100", "In Timing clock"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new filter applies to rows already polled, with no further Poll.
    table.SetFilter(c.filter);
    std::vector<std::string> rows;
    for (std::size_t r = 0; r < table.RowCount(); ++r)
      rows.push_back(table.Text(r, kColDirection) + " " + table.Text(r, kColSummary));
    EXPECT_EQ(rows, c.rows);
  }
}

TEST(MonitorTable, PauseHoldsTheRowsAndResumeCatchesUp) {
  MonitorLog log;
  MonitorTable table(log);
  log.Append(MonitorDirection::Out, kParam);
  table.Poll();
  table.SetPaused(true);
  log.Append(MonitorDirection::In, kNote);
  // Poll returns how many rows it added; while paused, the note waits in the log.
  EXPECT_EQ(table.Poll(), 0u);
  EXPECT_EQ(table.RowCount(), 1u);
  table.SetPaused(false);
  // After resuming, Poll picks up the entry logged while paused.
  EXPECT_EQ(table.Poll(), 1u);
  ASSERT_EQ(table.RowCount(), 2u);
  EXPECT_EQ(table.Text(1, kColSummary), "Note on ch 1 C3 vel 100");

  // Clear empties the log as well as the table.
  table.Clear();
  EXPECT_EQ(table.RowCount(), 0u);
  EXPECT_EQ(log.Size(), 0u);
  log.Append(MonitorDirection::In, kClock);
  table.Poll();
  EXPECT_EQ(table.RowCount(), 1u) << "logging goes on after Clear";
}

TEST(MonitorTable, HoldsAtMost10000RowsAndTellsTheViewRowByRow) {
  MonitorLog log;
  MonitorTable table(log);
  Recorder recorder;
  table.SetListener(&recorder);
  MonitorFilter noClock;
  noClock.other = false;
  table.SetFilter(noClock);
  // The filter hides the three clocks, so 9995 rows show.
  for (int i = 0; i < 9998; ++i) log.Append(MonitorDirection::In, i < 3 ? kClock : Numbered(0x90, i));
  table.Poll();
  // Paused while the log goes on: the shown rows stay, though the log drops them.
  table.SetPaused(true);
  // These ten bring the log to 10008 entries, so its 10000 limit drops the oldest eight.
  for (int i = 0; i < 10; ++i) log.Append(MonitorDirection::Out, Numbered(0xB0, i));
  table.SetPaused(false);
  table.Poll();
  EXPECT_EQ(table.EntryCount(), 10000u);
  // The 8 oldest entries went: the 3 clocks, never shown, and 5 rows.
  EXPECT_EQ(table.RowCount(), 10000u);
  EXPECT_EQ(NumberOf(table.Row(0).bytes), 8);
  // The reset comes before any poll, and the first poll inserts all 9995 rows at once. The second
  // poll removes the five dropped rows from the top, then adds the ten new ones at 9990.
  EXPECT_EQ(recorder.calls, (std::vector<std::string>{"reset", "insert 0+9995", "remove 0+5", "insert 9990+10"}));
}

TEST(MonitorTable, SavesTheShownRowsAsSyxAndAsText) {
  MonitorLog log;
  MonitorTable table(log);
  log.Append(MonitorDirection::Out, kParam);
  log.Append(MonitorDirection::In, kNote);
  log.Append(MonitorDirection::In, kClock);
  table.Poll();
  MonitorFilter noOther;
  noOther.other = false;
  table.SetFilter(noOther);

  // The clock is filtered out, so the syx holds the parameter change and the note back to back, 10
  // + 3 bytes.
  EXPECT_EQ(table.SyxBytes(), (Bytes{0xF0, 0x42, 0x30, 0x30, 0x41, 0x18, 0x00, 0x23, 0x00, 0xF7, 0x90, 0x3C, 0x64}));
  std::istringstream text(table.PlainText());
  std::vector<std::string> lines;
  for (std::string line; std::getline(text, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 2u);
  // Each line starts with the time in seconds with three decimals, then a tab.
  const std::regex time("^[0-9]+\\.[0-9]{3}\t");
  EXPECT_TRUE(std::regex_search(lines[0], time)) << lines[0];
  EXPECT_EQ(lines[0].substr(lines[0].find('\t')), "\tOut\t10\tParameter change 24 = 35\tF0 42 30 30 41 18 00 23 00 F7");
  EXPECT_EQ(lines[1].substr(lines[1].find('\t')), "\tIn\t3\tNote on ch 1 C3 vel 100\t90 3C 64");

  // The text carries every byte of a long dump; the table's hex column only its start.
  log.Append(MonitorDirection::In, BuildAllDataDump(0, Bytes(kAllDataImageSize, 0)));
  table.Poll();
  // kHexColumnBytes bytes as two hex digits each with spaces between give kHexColumnBytes * 3 - 1
  // characters, and four more follow them.
  EXPECT_EQ(table.Text(2, kColHex).size(), MonitorTable::kHexColumnBytes * 3 - 1 + 4);
  EXPECT_NE(table.PlainText().find("\t35310\tAll data dump\tF0 42 30 30 50 00"), std::string::npos);
  const std::string all = table.PlainText();
  // The 21 characters made of a tab, 35310, a tab, "All data dump" and a tab are followed by 35310
  // two-digit bytes. A space sits between bytes and the line end comes after the last, so the
  // bytes take 35310 * 3 characters and the dump's line is the last.
  EXPECT_EQ(all.size(), all.find("\t35310\tAll data dump\t") + 21 + 35310 * 3) << "every byte, then the line end";
}

// Names a parameter change by the mode of its context and the first effect type, so a test sees
// which context a row was named with.
class ContextNamer : public ParameterNamer {
 public:
  std::optional<ParameterText> Parameter(const ParameterContext& c, int parameter, int value) const override {
    // Without a mode the namer gives nothing, and the row keeps its plain numbers.
    if (c.mode < 0) return std::nullopt;
    // A value of 0 gets no text, so the summary shows the number instead.
    return ParameterText{"P" + std::to_string(parameter) + " in mode " + std::to_string(c.mode) + " type " +
                             std::to_string(c.effectTypes[0]),
                         value == 0 ? std::nullopt : std::optional<std::string>("v" + std::to_string(value))};
  }
  // Drum parameters are never named here.
  std::optional<ParameterText> DrumParameter(int, int, int) const override { return std::nullopt; }
};

TEST(MonitorTable, NamesEachParameterChangeInTheContextItWasLoggedIn) {
  MonitorLog log;
  MonitorTable table(log);
  ContextNamer namer;
  Recorder recorder;
  table.SetListener(&recorder);
  const Bytes level = BuildParameterChange(0, 25, 77);
  ParameterContext combi;
  combi.mode = kModeCombi;
  combi.effectTypes = {13, 255};
  ParameterContext program;
  program.mode = kModeProgram;
  program.effectTypes = {1, 19};

  log.Append(MonitorDirection::Out, level);  // before start-up: no mode
  log.SetContext(combi);
  EXPECT_EQ(log.Context(), combi);
  log.Append(MonitorDirection::Out, level);
  log.SetContext(program);
  log.Append(MonitorDirection::In, BuildParameterChange(0, 25, 0));
  table.Poll();
  // This row was logged under the combi context, but with no namer it shows numbers only.
  EXPECT_EQ(table.Text(1, kColSummary), "Parameter change 25 = 77") << "without a namer, numbers";
  table.SetNamer(&namer);
  EXPECT_EQ(recorder.calls.back(), "reset") << "the view is told to draw every row again";

  ParameterContext drums;
  drums.mode = kModeDrumKit;
  log.SetContext(drums);  // the mode changes after logging: the rows keep what they meant
  const std::vector<std::string> named = {"Parameter change 25 = 77",
                                          "Parameter change 25 P25 in mode 1 type 13 = v77",
                                          "Parameter change 25 P25 in mode 0 type 1 = 0"};
  // Row 0 had no mode and stays plain, and row 1 uses the combi context's mode and first effect
  // type. Row 2 gets the program context's name but keeps 0 as a number.
  for (std::size_t r = 0; r < named.size(); ++r) EXPECT_EQ(table.Text(r, kColSummary), named[r]);
  // The saved text carries the same names.
  std::istringstream text(table.PlainText());
  std::vector<std::string> summaries;
  for (std::string line; std::getline(text, line);) {
    std::istringstream fields(line);
    std::string field;
    // Reading kColSummary + 1 fields leaves the summary in field.
    for (int i = 0; i <= kColSummary; ++i) std::getline(fields, field, '\t');  // time, direction, length, summary
    summaries.push_back(field);
  }
  EXPECT_EQ(summaries, named);
}

TEST(MonitorTable, TimeText) {
  // Only whole milliseconds are kept, so 999 µs shows as 0.000 and 1234567 as 1.234, and a
  // negative time shows as zero.
  const std::pair<std::int64_t, const char*> cases[] = {
      {0, "0.000"}, {999, "0.000"}, {1234567, "1.234"}, {61'000'000, "61.000"}, {-5, "0.000"}};
  for (const auto& [micros, text] : cases) EXPECT_EQ(MonitorTimeText(micros), text) << micros;
}

// ---- the taps in the ports ---------------------------------------------------------------------

class Taps : public ::testing::Test {
 protected:
  // Input 0 is "In A", input 1 is "Keys" and output 0 is "Out A".
  FakeBackend backend{{"In A", "Keys"}, {"Out A"}};
  MidiDevices devices{{&backend}};
  MonitorLog log;

  std::vector<std::string> Logged() {
    std::vector<std::string> out;
    // Each entry becomes its direction text and its bytes in hex.
    for (const auto& e : log.ReadAfter(0)) out.push_back(MonitorDirectionText(e->direction) + " " + HexText(e->bytes));
    return out;
  }
};

TEST_F(Taps, InputsLogWhatTheyQueueAndOutputsWhatTheyAreHanded) {
  MidiInPort in(devices, "in");
  MidiInPort keys(devices, "keys");
  MidiOutPort out(devices, "out");
  in.SetDeviceID(0);
  keys.SetDeviceID(1);
  out.SetDeviceID(0);
  ASSERT_TRUE(in.Open() && keys.Open() && out.Open());
  in.Start();
  keys.Start();
  out.Start();
  // F8 is filtered, so the clock inside the SysEx is neither queued nor logged.
  in.SetFilter(0xF8, true);
  in.SetMonitor(&log, MonitorDirection::In);
  keys.SetMonitor(&log, MonitorDirection::Keyboard);
  out.SetMonitor(&log, MonitorDirection::Out);

  backend.Inject("In A", {0xF0, 0x42, 0x30});  // a SysEx in two pieces, a clock inside: one entry
  backend.Inject("In A", {0xF8, 0x30, 0x21, 0xF7});
  backend.Inject("Keys", {0x90, 0x3C, 0x64, 0x3E, 0x64});  // running status: two messages
  out.send({0xF0, 0x42, 0x30, 0x30});  // a file sent in pieces: logged once it is whole
  out.send({0x21, 0xF7});
  // The program change is logged with its two bytes, as it is sent.
  out.SendShort(0xC0, 0x05, 0x00);
  EXPECT_EQ(Logged(), (std::vector<std::string>{"In F0 42 30 30 21 F7", "Kbd 90 3C 64", "Kbd 90 3E 64",
                                                "Out F0 42 30 30 21 F7", "Out C0 05"}));

  in.SetMonitor(nullptr, MonitorDirection::In);
  out.SetMonitor(nullptr, MonitorDirection::Out);
  backend.Inject("In A", {0xC0, 0x01});
  out.SendShort(0xC0, 0x06, 0x00);
  EXPECT_EQ(log.Size(), 5u) << "detached ports log nothing";
  // Both the SysEx and the later program change are queued.
  EXPECT_EQ(in.Count(), 2u) << "the input still queues";
}

TEST(PacedTap, AWholeDumpIsLoggedOnceWhenHandedOverNotPieceByPiece) {
  // The gated backend holds every write until its gate opens, so no piece has left when the log is
  // checked.
  testing::GatedBackend backend;
  MidiDevices devices{{&backend}};
  MonitorLog log;
  MidiOutPort out(devices, "out");
  out.SetDeviceID(0);
  ASSERT_TRUE(out.Open());
  out.Start();
  out.SetMonitor(&log, MonitorDirection::Out);
  OutputSettings quick;  // pieces without the cable's time, so the test need not wait for it
  quick.pieceSize = 4096;
  quick.pauseMs = 0;
  quick.lineRate = 0;
  out.SetSettings(quick);
  const Bytes dump = BuildAllDataDump(0, Bytes(kAllDataImageSize, 0x11));
  out.send(dump);
  const auto logged = log.ReadAfter(0);
  ASSERT_EQ(logged.size(), 1u) << "logged when handed over, before any piece has left";
  EXPECT_EQ(logged[0]->bytes, dump);
  backend.gate->Open();
  // Flush waits up to ten seconds for the paced pieces to leave.
  ASSERT_TRUE(out.Flush(std::chrono::seconds(10)));
  // With 4096-byte pieces the dump leaves in several writes.
  EXPECT_GT(backend.gate->Writes().size(), 1u);
  // The log still holds one entry, because the pieces themselves are not logged.
  EXPECT_EQ(log.Size(), 1u);
}

}  // namespace
}  // namespace tb
