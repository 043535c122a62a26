// The large envelope editors: handle and line positions, dragging, and what a release sends.
#include "editors/program/envelope_editor.h"

#include "program_test_support.h"

namespace tb {
namespace {

using testing::Change;

// Pitch EG: SL 20, AT 30, AL 50, DT 10, RT 40, RL -10 (record offsets 21..26).
// Oscillator 1 filter EG: AT 10, AL 80, DT 20, BP 40, ST 30, SL 20, RT 5, RL -30 (offsets 57..64).
// Oscillator 2 amplifier EG: AT 10, AL 99, DT 20, BP 50, ST 30, SL 40, RT 60 (offsets 122..128).
class EnvelopeEditorTest : public testing::ProgramModelTest {
 protected:
  // Each value goes through StoredByteOf before it lands at its offset, so the put lists are
  // written as shown values; the one Load at the end gives every test the same store.
  EnvelopeEditorTest() {
    Bytes r = Record();
    const auto put = [&r](int offset, std::initializer_list<int> values) {
      for (const int v : values) r[static_cast<std::size_t>(offset++)] = StoredByteOf(v);
    };
    put(21, {20, 30, 50, 10, 40, -10});
    put(57, {10, 80, 20, 40, 30, 20, 5, -30});
    put(91 + 31, {10, 99, 20, 50, 30, 40, 60});
    Load(r);
  }
  // Builds an editor for one envelope kind and oscillator and loads it from the model's store, so
  // its handles and lines reflect the fixture's values.
  EnvelopeEditor Loaded(EnvelopeKind kind, int osc) {
    EnvelopeEditor e(kind, osc);
    e.Load(model.Store());
    return e;
  }
};

std::vector<int> Lefts(const EnvelopeDrawing& d) {
  return {d.handles[0].left, d.handles[1].left, d.handles[2].left, d.handles[3].left};
}
std::vector<int> Tops(const EnvelopeDrawing& d) {
  return {d.handles[0].top, d.handles[1].top, d.handles[2].top, d.handles[3].top};
}

// The expected tops fit top = 96 - level (SL 20 gives 76, AL 50 gives 46, RL -10 gives 106), and
// the lefts add times to the start's 5: 5 + AT 30 = 35, then + DT 10 = 45. Each line point is 3
// right of and 6 below its handle's left and top, e.g. (8, 82) from (5, 76).
TEST_F(EnvelopeEditorTest, PitchHandlesAndLinesFollowTheShownValues) {
  const EnvelopeDrawing d = Loaded(EnvelopeKind::Pitch, 0).Drawing();
  EXPECT_EQ(d.scaleWidth, 405);
  EXPECT_EQ(d.scaleHeight, 205);
  EXPECT_EQ(Lefts(d), (std::vector<int>{5, 35, 45, 290}));
  EXPECT_EQ(Tops(d), (std::vector<int>{76, 46, 96, 106}));
  // 105 x 120 twips in a 4005 x 2355 twip area scaled 405 x 205.
  EXPECT_NEAR(d.handles[0].width, 10.618, 0.001);
  EXPECT_NEAR(d.handles[0].height, 10.446, 0.001);
  // The pitch drawing has no segments 1 and 4, and its last segment runs on to x 500, past the
  // scale width of 405.
  EXPECT_EQ(d.lines, (std::vector<EnvelopeSegment>{{2, 8, 82, 38, 52},
                                                   {3, 38, 52, 48, 102},
                                                   {5, 256, 102, 296, 112},
                                                   {6, 296, 112, 500, 112}}));
  // The time axis sits at y 102, the line height of level 0 (96 + 6).
  EXPECT_EQ(d.axisX, (EnvelopeSegment{0, 0, 102, 405, 102}));
  EXPECT_EQ(d.axisY, (EnvelopeSegment{0, 3, 0, 3, 205}));
}

// Here handle 0 is the attack peak: left 5 + AT 10 = 15, top 96 - AL 80 = 16. Segment 4 is a
// 100-wide run from 68 to 168 and the only one flagged true; segment 5 then spans RT 5 to 173.
TEST_F(EnvelopeEditorTest, FilterHandlesAndLinesFollowTheShownValues) {
  const EnvelopeDrawing d = Loaded(EnvelopeKind::Filter, 0).Drawing();
  EXPECT_EQ(d.scaleWidth, 505);
  EXPECT_EQ(Lefts(d), (std::vector<int>{15, 35, 65, 167}));
  EXPECT_EQ(Tops(d), (std::vector<int>{16, 56, 76, 126}));
  EXPECT_EQ(d.lines, (std::vector<EnvelopeSegment>{{1, 8, 102, 18, 22},
                                                   {2, 18, 22, 38, 62},
                                                   {3, 38, 62, 68, 82},
                                                   {4, 68, 82, 168, 82, true},
                                                   {5, 168, 82, 173, 132},
                                                   {6, 173, 132, 5005, 132}}));
}

// AL 99 puts handle 0 at top -3, above the drawing. Level 0 would draw at y 102, but with the
// 105-high scale the lines and the time axis stop at 99, and with no release level there is no
// segment 6.
TEST_F(EnvelopeEditorTest, AmpReleaseEndStaysAtLevelZeroAndLinesEndAtY99) {
  const EnvelopeDrawing d = Loaded(EnvelopeKind::Amp, 1).Drawing();
  EXPECT_EQ(d.scaleHeight, 105);
  EXPECT_EQ(Lefts(d), (std::vector<int>{15, 35, 65, 222}));
  EXPECT_EQ(Tops(d), (std::vector<int>{-3, 46, 56, 96}));
  EXPECT_NEAR(d.handles[0].height, 7.304, 0.001);  // 120 twips of 1725 scaled 105
  EXPECT_EQ(d.lines, (std::vector<EnvelopeSegment>{{1, 8, 99, 18, 0},
                                                   {2, 18, 0, 38, 49},
                                                   {3, 38, 49, 68, 59},
                                                   {4, 68, 59, 168, 59, true},
                                                   {5, 168, 59, 228, 99}}));
  EXPECT_EQ(d.axisX, (EnvelopeSegment{0, 0, 99, 505, 99}));
  EXPECT_EQ(d.axisY, (EnvelopeSegment{0, 5, 0, 5, 105}));
}

TEST(EnvelopeDragRules, LevelFromYClampsAboveAndBelowTheDrawing) {
  const EnvelopeEditor pitch(EnvelopeKind::Pitch, 0);
  const EnvelopeEditor amp(EnvelopeKind::Amp, 0);
  const std::vector<std::pair<double, int>> pitchCases = {
      {-3, 99}, {0, 99}, {0.4, 99}, {1, 99}, {30.4, 70}, {150, -50}, {198.6, -99}, {199, -99}, {500, -99}};
  for (const auto& [y, level] : pitchCases) EXPECT_EQ(pitch.LevelFromY(y), level) << "pitch y " << y;
  const std::vector<std::pair<double, int>> ampCases = {{-1, 99}, {0.2, 99}, {40, 60}, {99.7, 0}, {100, 0}, {250, 0}};
  for (const auto& [y, level] : ampCases) EXPECT_EQ(amp.LevelFromY(y), level) << "amp y " << y;
}

// Time is x minus the reference left r, rounded and clamped to 0..99: 47.6 - 5 = 42.6 gives 43,
// 103.4 - 5 = 98.4 gives 98, and 281.4 - 251 = 30.4 gives 30.
TEST(EnvelopeDragRules, TimeFromXIsLimitedToZeroTo99) {
  const std::vector<std::tuple<double, double, int>> cases = {
      {-400, 5, 0}, {3, 5, 0}, {5, 5, 0}, {47.6, 5, 43}, {103.4, 5, 98}, {104, 5, 99}, {3000, 5, 99}, {281.4, 251, 30}};
  for (const auto& [x, r, time] : cases) EXPECT_EQ(EnvelopeEditor::TimeFromX(x, r), time) << x << " from " << r;
}

// The press lands inside the attack handle (left 35, top 46). Move gives AT 60 - 5 = 55 and, for y
// -20, a level of 120 clamped to 99, and returns the two slots it changed.
TEST_F(EnvelopeEditorTest, PitchAttackDraggedToTheTopSendsLevel99NotHundred) {
  EnvelopeEditor e = Loaded(EnvelopeKind::Pitch, 0);
  ASSERT_EQ(e.Press(40, 50), 1);
  EXPECT_EQ(e.Move(60, -20), (std::vector<int>{11, 12}));  // AT from the start handle's left 5
  EXPECT_EQ(e.Value(11), 55);
  EXPECT_EQ(e.Value(12), 99);
  EXPECT_TRUE(output.sent.empty());  // nothing goes out while dragging
  // SendEnv sends AT then AL as parameters 4 and 5, values 0x37 (55) and 0x63 (99), writes them to
  // the store and lets go of the handle.
  e.SendEnv(model);
  EXPECT_EQ(output.sent, (std::vector<Bytes>{{0xF0, 0x42, 0x30, 0x30, 0x41, 0x04, 0x00, 0x37, 0x00, 0xF7},
                                             {0xF0, 0x42, 0x30, 0x30, 0x41, 0x05, 0x00, 0x63, 0x00, 0xF7}}));
  EXPECT_EQ(model.Store().Shown(kCommonOsc, 12), 99);
  EXPECT_EQ(e.Held(), kNoHandle);
}

// Each drag starts from the store the one before left. DT becomes 100 - 35 = 65 (parameter 6), the
// start level 100 - 130 = -30 (parameter 3), and the release sends RT 30 (parameter 7) and RL -10
// (parameter 8) though the level did not change.
TEST_F(EnvelopeEditorTest, EachPitchHandleSendsOnlyTheValuesItMoves) {
  EnvelopeEditor e = Loaded(EnvelopeKind::Pitch, 0);
  ASSERT_EQ(e.Press(50, 100), 2);  // decay end: time only, measured from the attack handle's left 35
  e.Move(100, 10);
  e.SendEnv(model);
  ASSERT_EQ(e.Press(10, 80), 0);  // start: level only
  e.Move(300, 130);
  e.SendEnv(model);
  ASSERT_EQ(e.Press(295, 110), 3);  // release: time from 251, then level
  e.Move(281.4, 110);
  e.SendEnv(model);
  EXPECT_EQ(Sent(), (std::vector<Change>{{6, 65}, {3, -30}, {7, 30}, {8, -10}}));
}

// Move gives RT 185 - 165 = 20 and level 100 - 130 = -30, the value already held; -30 goes out as
// the pair 0x62, 0x7F.
TEST_F(EnvelopeEditorTest, FilterReleaseOfOscillator1SendsTimeThenLevel) {
  EnvelopeEditor e = Loaded(EnvelopeKind::Filter, 0);
  ASSERT_EQ(e.Press(170, 130), 3);
  e.Move(185, 130);  // RT from the slope handle's left 65 + 100
  e.SendEnv(model);
  EXPECT_EQ(output.sent, (std::vector<Bytes>{{0xF0, 0x42, 0x30, 0x30, 0x41, 0x27, 0x00, 0x14, 0x00, 0xF7},
                                             {0xF0, 0x42, 0x30, 0x30, 0x41, 0x28, 0x00, 0x62, 0x7F, 0xF7}}));
}

// The first drag clamps RT to 99 (0x63) and the second to 0; both go to parameter 126 (0x7E), and
// neither is followed by a level message.
TEST_F(EnvelopeEditorTest, AmpReleaseFarRightSends99AndFarLeftSends0) {
  EnvelopeEditor e = Loaded(EnvelopeKind::Amp, 1);
  ASSERT_EQ(e.Press(225, 100), 3);
  e.Move(2000, -50);  // no level: the release end stays at 0
  e.SendEnv(model);
  ASSERT_EQ(e.Press(265, 100), 3);  // the handle now sits at 65 + 97 + 99
  e.Move(-500, 50);
  e.SendEnv(model);
  // Oscillator 2's release time: parameter 61 + 65.
  EXPECT_EQ(output.sent, (std::vector<Bytes>{{0xF0, 0x42, 0x30, 0x30, 0x41, 0x7E, 0x00, 0x63, 0x00, 0xF7},
                                             {0xF0, 0x42, 0x30, 0x30, 0x41, 0x7E, 0x00, 0x00, 0x00, 0xF7}}));
}

// In the amp drawing handle 1 is the decay end, moving slots 34 and 35; x 10 lies left of the
// reference and y 300 below the drawing, so both clamp to 0.
TEST_F(EnvelopeEditorTest, AmpLevelsStayBetween0And99) {
  EnvelopeEditor e = Loaded(EnvelopeKind::Amp, 1);
  ASSERT_EQ(e.Press(40, 50), 1);
  e.Move(10, 300);  // left of handle 0 and below the drawing
  EXPECT_EQ(e.Value(34), 0);
  EXPECT_EQ(e.Value(35), 0);
}

// With no handle held, Move returns no slots, SendEnv returns and sends nothing, and AL (slot 12)
// keeps the fixture's 50.
TEST_F(EnvelopeEditorTest, ReleasingWithoutAHitSendsNothing) {
  EnvelopeEditor e = Loaded(EnvelopeKind::Pitch, 0);
  EXPECT_EQ(e.Press(300, 190), kNoHandle);
  EXPECT_EQ(e.Press(5, 80), kNoHandle);  // on the start handle's left edge: not strictly inside
  EXPECT_TRUE(e.Move(60, -20).empty());
  EXPECT_TRUE(e.SendEnv(model).empty());
  EXPECT_TRUE(output.sent.empty());
  EXPECT_EQ(e.Value(12), 50);
}

// Byte 58 is written raw, not through StoredByteOf. The handle's top is 96 + 106 = 202, below the
// drawing, yet a press at 206 still hits it; letting go without moving sends AT 20 and AL clamped
// to -99 (parameters 33 and 34), and the editor's own value is clamped as well.
TEST_F(EnvelopeEditorTest, AHandleLetGoWithoutMovingSendsItsValuesWithinRange) {
  Bytes r = Record();
  r[57] = 20;   // oscillator 1 filter AT
  r[58] = 150;  // AL: a signed byte read as -106
  Load(r);
  EnvelopeEditor e = Loaded(EnvelopeKind::Filter, 0);
  ASSERT_EQ(e.Value(19), -106);
  ASSERT_EQ(e.Press(28, 96 + 106 + 4), 0);
  e.SendEnv(model);
  EXPECT_EQ(Sent(), (std::vector<Change>{{33, 20}, {34, -99}}));
  EXPECT_EQ(e.Value(19), -99);
}

// When handles overlap, Press returns the first in handle order.
TEST_F(EnvelopeEditorTest, OverlappingHandlesGiveTheFirst) {
  EnvelopeEditor e(EnvelopeKind::Pitch, 0);  // all values 0: start and attack handles coincide
  EXPECT_EQ(e.Press(8, 100), 0);
}

}  // namespace
}  // namespace tb
