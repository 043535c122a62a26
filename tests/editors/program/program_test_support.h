// A session with a recording MIDI output and a recording program editor view.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "core/session.h"
#include "core/sysex_messages.h"
#include "editors/program/program_editor_model.h"

namespace tb::testing {

class RecordingOutput : public MidiOutput {
 public:
  // Keeps every message in the order it was sent, for the tests to decode.
  void send(const Bytes& message) override { sent.push_back(message); }
  std::vector<Bytes> sent;
};

// What a window would show, slot by slot, plus a count of every call.
class ViewRecorder : public ProgramEditorView, public ProgramSummaryView {
 public:
  struct Shown {
    int value = 0;
    std::string text;
  };
  void ShowName(std::string_view name) override {
    this->name = std::string(name);
    ++calls;
  }
  // The map keeps only the latest value and text, and slotCalls also counts LED calls, so a test
  // can tell whether a slot was touched at all.
  void ShowSlot(int osc, int slot, int value, std::string_view text) override {
    slots[{osc, slot}] = {value, std::string(text)};
    ++slotCalls[{osc, slot}];
    ++calls;
  }
  void ShowLed(int osc, int slot, bool on) override {
    leds[{osc, slot}] = on;
    ++slotCalls[{osc, slot}];
    ++calls;
  }
  void EnableOsc2Multisound(bool enabled) override {
    osc2Enabled = enabled;
    ++calls;
  }
  void ShowEffects(const EffectSummary& e) override {
    effects = e;
    ++calls;
  }
  void DrawEnvelope(EnvelopeId id, const EnvelopePicture& p) override {
    envelopes[id] = p;
    ++envelopeDraws[id];
    ++calls;
  }
  // Summary updates are counted in summaryCalls; calls counts only the editor view's methods.
  void ShowProgramSummary(const ProgramSummary& s) override {
    summary = s;
    ++summaryCalls;
  }
  // Resetting by assignment clears every map and counter at once.
  void Clear() { *this = ViewRecorder(); }
  std::string Text(int osc, int slot) const {
    const auto it = slots.find({osc, slot});
    // The placeholder text here, and -9999 in Value, mark a slot that was never shown, apart from
    // any real text or value.
    return it == slots.end() ? "<not shown>" : it->second.text;
  }
  int Value(int osc, int slot) const {
    const auto it = slots.find({osc, slot});
    return it == slots.end() ? -9999 : it->second.value;
  }
  bool Led(int osc, int slot) const {
    const auto it = leds.find({osc, slot});
    return it != leds.end() && it->second;
  }

  std::string name;
  std::map<std::pair<int, int>, Shown> slots;
  std::map<std::pair<int, int>, bool> leds;
  std::map<std::pair<int, int>, int> slotCalls;
  std::map<EnvelopeId, EnvelopePicture> envelopes;
  std::map<EnvelopeId, int> envelopeDraws;
  bool osc2Enabled = false;
  EffectSummary effects;
  ProgramSummary summary;
  int summaryCalls = 0;
  int calls = 0;
};

// A parameter change as sent: number and value decoded from the message.
struct Change {
  int parameter;
  int value;
  bool operator==(const Change&) const = default;
};

// Each message must be ten bytes with the parameter-change function at byte 4. The number is two
// 7-bit bytes, low first, and the value comes from bytes 7 and 8, so 86, 0x00 and 0x74, 0x7F
// decode to {86, -12}.
inline std::vector<Change> Changes(const std::vector<Bytes>& sent) {
  std::vector<Change> out;
  for (const Bytes& m : sent) {
    EXPECT_EQ(m.size(), 10u);
    EXPECT_EQ(m[4], fn::kParameterChange);
    // Malformed messages are reported by the checks above and skipped rather than indexed.
    if (m.size() != 10) continue;
    out.push_back({m[5] | (m[6] << 7), DecodeValue14(m[7], m[8])});
  }
  return out;
}

// Lets gtest print a Change as {parameter, value} in failure messages.
inline void PrintTo(const Change& c, std::ostream* os) { *os << "{" << c.parameter << ", " << c.value << "}"; }

// Members are built in declaration order, so session exists before model takes it; one recorder
// serves as both the editor view and the summary view.
class ProgramModelTest : public ::testing::Test {
 protected:
  ProgramModelTest() : model(session) {
    session.SetOutput(&output);
    session.DeviceMode = kModeProgram;
    model.SetView(&view);
    model.SetSummaryView(&view);
  }

  // A plain record: name, all parameters 0, the initial effect block.
  static Bytes Record(const std::string& name = "TEST PROG ") {
    // The initial effect block is copied over the effect area, so summaries and encodings start
    // from known effect bytes.
    Bytes r = MakeInitProgram();
    SetRecordName(r, name);
    const Bytes fx = MakeInitEffects();
    std::copy(fx.begin(), fx.end(), r.begin() + kProgramEffectOffset);
    return r;
  }

  // Clearing after the decode leaves only what the next setter sends and shows.
  void Load(const Bytes& r) {
    model.DecodeProgram(r);
    output.sent.clear();
    view.Clear();
  }

  std::vector<Change> Sent() const { return Changes(output.sent); }

  Session session;
  RecordingOutput output;
  ViewRecorder view;
  ProgramEditorModel model;
};

// Draws from the caller's engine, so a fixed seed repeats the same bytes.
inline Bytes RandomBytes(std::mt19937& rng, std::size_t n) {
  std::uniform_int_distribution<int> byte(0, 255);
  Bytes b(n);
  for (Byte& x : b) x = static_cast<Byte>(byte(rng));
  return b;
}

}  // namespace tb::testing
