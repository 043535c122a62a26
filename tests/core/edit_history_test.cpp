#include "core/edit_history.h"

#include <gtest/gtest.h>

namespace tb {
namespace {

// A state of bytes that records what Restore sent.
class FakeTarget : public UndoTarget {
 public:
  explicit FakeTarget(Bytes s) : state(std::move(s)) {}
  Bytes Snapshot() const override { return state; }
  void Restore(const Bytes& from, const Bytes& to) override {
    restores.push_back({from, to});
    state = to;
  }
  std::string Describe(const Bytes& before, const Bytes& after) const override {
    const EditChange c = DiffSnapshots(nullptr, before, after);
    return "BYTE " + std::to_string(c.offset);
  }
  Bytes state;
  std::vector<std::pair<Bytes, Bytes>> restores;
};

struct EditRecorderTest : ::testing::Test {
  EditRecorderTest() {
    recorder.StepReady = [this](EditStep s) {
      if (s.gesture != 0 && !steps.empty() && steps.back().gesture == s.gesture)
        steps.back() = std::move(s);
      else
        steps.push_back(std::move(s));
    };
    recorder.ScheduleCommit = [this] { ++scheduled; };
    recorder.Attach(a);
    recorder.Attach(b);
  }
  void Edit(FakeTarget& t, std::size_t at, Byte v) {
    t.state.at(at) = v;
    recorder.Touched();
  }
  FakeTarget a{Bytes{1, 2, 3, 4, 5}};
  FakeTarget b{Bytes{9, 9}};
  EditRecorder recorder;
  std::vector<EditStep> steps;
  int scheduled = 0;
};

TEST(EditDiff, KeepsOnlyTheChangedMiddleAndSplicesBack) {
  struct Case {
    Bytes before, after;
    std::size_t offset, tail;
    Bytes middleBefore, middleAfter;
  };
  const std::vector<Case> cases = {
      {{1, 2, 3, 4}, {1, 7, 3, 4}, 1, 2, {2}, {7}},
      {{1, 2, 3}, {1, 2, 3, 4, 5}, 3, 0, {}, {4, 5}},        // grown at the end
      {{1, 2, 3, 4, 5}, {1, 5}, 1, 1, {2, 3, 4}, {}},         // shrunk in the middle
      {{5, 5, 5}, {5, 5, 5, 5}, 3, 0, {}, {5}},               // repeats do not overlap both ends
  };
  for (const auto& c : cases) {
    const EditChange ch = DiffSnapshots(reinterpret_cast<UndoTarget*>(1), c.before, c.after);
    EXPECT_EQ(ch.offset, c.offset);
    EXPECT_EQ(ch.tail, c.tail);
    EXPECT_EQ(ch.before, c.middleBefore);
    EXPECT_EQ(ch.after, c.middleAfter);
    EXPECT_EQ(SpliceChange(c.after, ch, true), c.before);
    EXPECT_EQ(SpliceChange(c.before, ch, false), c.after);
  }
  EXPECT_EQ(DiffSnapshots(nullptr, {1, 2}, {1, 2}).target, nullptr);
}

TEST(EditDiff, SpliceIntoAStateThatShrankUnderneathStaysInBounds) {
  const EditChange ch = DiffSnapshots(reinterpret_cast<UndoTarget*>(1), {1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 9, 6});
  EXPECT_EQ(SpliceChange(Bytes{1, 2}, ch, true), (Bytes{1, 2, 5}));
  EXPECT_EQ(SpliceChange(Bytes{}, ch, true), (Bytes{5}));
}

TEST_F(EditRecorderTest, OneUserActionIsOneStepNamedByItsTargetAndUndoRestoresAndRedoes) {
  Edit(a, 2, 30);
  Edit(a, 3, 40);
  EXPECT_EQ(scheduled, 1);  // one commit per user action
  recorder.Commit();
  ASSERT_EQ(steps.size(), 1u);
  EXPECT_EQ(steps[0].name, "BYTE 2");
  ASSERT_EQ(steps[0].changes.size(), 1u);
  EXPECT_EQ(steps[0].changes[0].before, (Bytes{3, 4}));

  recorder.Apply(steps[0], true);
  EXPECT_EQ(a.state, (Bytes{1, 2, 3, 4, 5}));
  ASSERT_EQ(a.restores.size(), 1u);
  EXPECT_EQ(a.restores[0].first, (Bytes{1, 2, 30, 40, 5}));
  EXPECT_TRUE(b.restores.empty());
  recorder.Apply(steps[0], false);
  EXPECT_EQ(a.state, (Bytes{1, 2, 30, 40, 5}));
  // Sends made while restoring are not edits, and the restored state is the new starting point.
  recorder.Touched();
  recorder.Commit();
  EXPECT_EQ(steps.size(), 1u);
}

TEST_F(EditRecorderTest, ATouchWithoutAChangeMakesNoStep) {
  recorder.Touched();  // a request, a played note's SysEx
  recorder.Commit();
  EXPECT_TRUE(steps.empty());
}

TEST_F(EditRecorderTest, AGestureIsOneStepFromWhereItBegan) {
  recorder.BeginGesture();
  for (Byte v : {10, 11, 12}) {
    Edit(a, 0, v);
    recorder.Commit();
  }
  recorder.EndGesture();
  ASSERT_EQ(steps.size(), 1u);
  EXPECT_EQ(steps[0].changes[0].before, (Bytes{1}));
  EXPECT_EQ(steps[0].changes[0].after, (Bytes{12}));
  // The next gesture is a step of its own.
  recorder.BeginGesture();
  Edit(a, 0, 20);
  recorder.EndGesture();
  ASSERT_EQ(steps.size(), 2u);
  EXPECT_EQ(steps[1].changes[0].before, (Bytes{12}));
}

TEST_F(EditRecorderTest, ALoadIsAStepOfItsOwnThatUndoCanRestore) {
  Edit(a, 0, 7);
  recorder.Commit();
  b.state = {1, 1, 1};  // a received record replaces b
  recorder.Loaded("Receive ORGAN 2");
  recorder.Loaded("Receive ORGAN 2");  // nothing changed since: no second step
  Edit(a, 1, 8);
  recorder.Commit();
  ASSERT_EQ(steps.size(), 3u);
  EXPECT_EQ(steps[1].name, "Receive ORGAN 2");
  EXPECT_EQ(steps[2].changes[0].before, (Bytes{2}));  // the edit after the load holds only itself
  recorder.Apply(steps[2], true);
  recorder.Apply(steps[1], true);
  EXPECT_EQ(b.state, (Bytes{9, 9}));
  EXPECT_EQ(a.state, (Bytes{7, 2, 3, 4, 5}));
}

TEST_F(EditRecorderTest, ALoadInsideAGestureEndsTheGesturesStep) {
  recorder.BeginGesture();
  Edit(a, 0, 50);
  recorder.Commit();
  b.state = {0};
  recorder.Loaded("Paste");
  Edit(a, 0, 51);
  recorder.EndGesture();
  ASSERT_EQ(steps.size(), 3u);
  EXPECT_NE(steps[2].gesture, steps[0].gesture);
  EXPECT_EQ(steps[2].changes[0].before, (Bytes{50}));
}

// A script of user actions: 'a' / 'b' type a letter in name box A / B (the next byte of a),
// 'e' the box loses the focus, 't' another kind of edit (of b), 'P' / 'R' a mouse button goes down /
// up, 'u' undo of the newest step, 'l' a load. Each action is followed by its commit.
struct TypingCase {
  const char* script;
  std::size_t steps;
};

class TypingRuns : public EditRecorderTest, public ::testing::WithParamInterface<TypingCase> {
 protected:
  void Run(const char* script) {
    std::size_t letter = 0;
    for (const char* c = script; *c; ++c) {
      switch (*c) {
        case 'a':
        case 'b':
          a.state.at(letter % a.state.size()) = static_cast<Byte>(100 + letter);
          ++letter;
          recorder.NameTyped(*c == 'a' ? "A" : "B");
          break;
        case 'e': recorder.EndTyping(); break;
        case 't': Edit(b, 0, static_cast<Byte>(b.state[0] + 1)); break;
        case 'P': recorder.BeginGesture(); break;
        case 'R': recorder.EndGesture(); break;
        case 'u': recorder.Apply(steps.back(), true); break;
        case 'l':
          b.state.push_back(7);
          recorder.Loaded("Load KIT.drk");
          break;
      }
      recorder.Commit();
    }
  }
};

TEST_P(TypingRuns, ConsecutiveTypingInOneBoxIsOneStep) {
  Run(GetParam().script);
  EXPECT_EQ(steps.size(), GetParam().steps) << GetParam().script;
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, TypingRuns,
    ::testing::Values(TypingCase{"aaa", 1},
                      TypingCase{"aaeaa", 2},     // the focus left the box between
                      TypingCase{"aataa", 3},     // another edit between
                      TypingCase{"aabb", 2},      // another box
                      TypingCase{"aPRaa", 1},     // a click inside the box to place the cursor
                      TypingCase{"aPttR", 2},     // a drag during the typing is one step of its own
                      TypingCase{"aPttRa", 3},
                      TypingCase{"aaua", 2},      // typing after undo starts afresh
                      TypingCase{"aala", 3}),     // so does typing after a load
    [](const ::testing::TestParamInfo<TypingCase>& i) { return "Case" + std::to_string(i.index); });

TEST_F(EditRecorderTest, ARunOfTypingUndoesToTheWholeOldNameAndRedoesTheWholeNewOne) {
  for (Byte v : {70, 71, 72}) {
    a.state[v - 70] = v;
    recorder.NameTyped("A");
    recorder.Commit();
  }
  recorder.EndTyping();
  ASSERT_EQ(steps.size(), 1u);
  ASSERT_EQ(steps[0].changes.size(), 1u);
  EXPECT_EQ(steps[0].changes[0].before, (Bytes{1, 2, 3}));
  EXPECT_EQ(steps[0].changes[0].after, (Bytes{70, 71, 72}));
  recorder.Apply(steps[0], true);
  EXPECT_EQ(a.state, (Bytes{1, 2, 3, 4, 5}));
  recorder.Apply(steps[0], false);
  EXPECT_EQ(a.state, (Bytes{70, 71, 72, 4, 5}));
}

TEST_F(EditRecorderTest, UndoAfterTheStateChangedUnderneathStaysInBoundsAndADetachedTargetIsSkipped) {
  Edit(a, 4, 6);
  recorder.Commit();
  a.state = {1};  // shrank without a load being told
  recorder.Apply(steps[0], true);
  EXPECT_EQ(a.state, (Bytes{1, 5}));
  recorder.Detach(a);
  recorder.Apply(steps[0], false);
  EXPECT_EQ(a.state, (Bytes{1, 5}));
}

}  // namespace
}  // namespace tb
