// A session with a recording MIDI output and a combination editor model with a recording view.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/session.h"
#include "editors/combination/combi_editor_model.h"

namespace tb::testing {

// Keeps every message in send order, so tests can inspect it or replay it into a module.
class CombiRecordingOutput : public MidiOutput {
 public:
  void send(const Bytes& message) override { sent.push_back(message); }
  std::vector<Bytes> sent;
};

// Keeps the latest value and text shown for each (instrument, field) pair, and counts the calls,
// so tests can tell what is on screen and how often it was redrawn.
class CombiViewRecorder : public CombiEditorView {
 public:
  struct Shown {
    int value = 0;
    std::string text;
  };
  void ShowName(std::string_view n) override { name = std::string(n); }
  // Each call overwrites the stored value but increments the count.
  void ShowField(int i, CombiField f, int value, std::string_view text) override {
    fields[{i, f}] = {value, std::string(text)};
    ++fieldCalls[{i, f}];
  }
  void ShowCurrent(int i) override { current = i; }
  void ShowEffects(const EffectSummary& e) override {
    effects = e;
    ++effectCalls;
  }
  // Returns "<not shown>" for a field that was never shown, so a missing update fails as a text
  // mismatch.
  std::string Text(int i, CombiField f) const {
    const auto it = fields.find({i, f});
    return it == fields.end() ? "<not shown>" : it->second.text;
  }
  // -9999 marks a field that was never shown, a value no real field takes.
  int Value(int i, CombiField f) const {
    const auto it = fields.find({i, f});
    return it == fields.end() ? -9999 : it->second.value;
  }
  // Zero when the field was never shown.
  int Calls(int i, CombiField f) const {
    const auto it = fieldCalls.find({i, f});
    return it == fieldCalls.end() ? 0 : it->second;
  }

  std::string name;
  std::map<std::pair<int, CombiField>, Shown> fields;
  std::map<std::pair<int, CombiField>, int> fieldCalls;
  int current = -1;
  EffectSummary effects;
  int effectCalls = 0;
};

// A parameter change as the module reads it.
struct Change {
  int parameter;
  int vl;
  int vh;
  // The defaulted equality lets EXPECT_EQ compare lists of changes, and the stream operator below
  // prints them on failure.
  bool operator==(const Change&) const = default;
};
inline std::ostream& operator<<(std::ostream& os, const Change& c) {
  return os << "{" << c.parameter << ", " << c.vl << ", " << c.vh << "}";
}

class CombiModelTest : public ::testing::Test {
 public:
  // Wires the output and both views and sets combination mode before any test body runs.
  CombiModelTest() {
    session.SetOutput(&output);
    session.DeviceMode = kModeCombi;
    model.SetView(&view);
    model.SetSummaryView(&summary);
  }

  // Every instrument ON, channel i, program i, with zones and switches that differ.
  static Bytes Record() {
    // Starts from the init combination and overwrites the name and all eight 11-byte instrument
    // blocks.
    Bytes r = MakeInitCombi();
    const std::string name = "LAYERS  01";
    // The ten characters overwrite the first ten bytes of the record.
    std::copy(name.begin(), name.end(), r.begin());
    for (int i = 0; i < 8; ++i) {
      // Instrument i's block starts at byte 40 + 11 * i; for example, instrument 2 starts at 62.
      Byte* e = r.data() + 40 + 11 * i;
      e[0] = static_cast<Byte>(i);
      e[1] = static_cast<Byte>(90 + i);
      // Odd instruments store a negative value as 256 minus it: i = 3 gives 253, which is -3.
      e[2] = static_cast<Byte>(i % 2 ? 256 - i : i);  // transpose +0, -1, +2, -3 ...
      // The same sign pattern in steps of five: i = 1 gives 251 (-5), i = 2 gives 10.
      e[3] = static_cast<Byte>(i % 2 ? 256 - 5 * i : 5 * i);
      e[4] = static_cast<Byte>(i);
      e[5] = static_cast<Byte>(100 + i);
      e[6] = static_cast<Byte>(10 + i);
      e[7] = static_cast<Byte>(120 - i);
      e[8] = static_cast<Byte>(2 + i);
      e[9] = static_cast<Byte>(i);
      e[10] = static_cast<Byte>(i);
    }
    return r;
  }


 protected:
  // Clearing after the decode means Sent() and output.sent show only what the test itself
  // triggers.
  void Load(const Bytes& record) {
    model.DecodeCombination(record);
    output.sent.clear();
  }
  // Keeps only messages 10 bytes long with 0x41 at index 4. The parameter number joins two 7-bit
  // bytes: m[5] = 10 and m[6] = 1 would give 10 + 128 = 138.
  std::vector<Change> Sent() const {
    std::vector<Change> out;
    for (const Bytes& m : output.sent)
      if (m.size() == 10 && m[4] == 0x41) out.push_back({m[5] | (m[6] << 7), m[7], m[8]});
    return out;
  }

  Session session;
  CombiRecordingOutput output;
  CombiViewRecorder view;
  CombiViewRecorder summary;
  // Declared after session, so session is already constructed when the model receives it.
  CombiEditorModel model{session};
};

}  // namespace tb::testing
