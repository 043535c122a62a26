/*
 * Tests the controller-name table, the cycling rule used by slider labels, and JoystickController
 * through the PerformTest fixture. Take() returns the messages sent since its last call. The pad
 * maps coordinates up to 2560 onto 0–127, so the centre, 1280, gives 64. A reader case feeds raw
 * joystick axes through a range instead. By default the controllers are 7 and 10, sent on channel
 * 0 unless a case sets another.
 */
#include "perform/controller_names.h"
#include "perform/cycle_slider.h"
#include "perform_fixture.h"

namespace tb {
namespace {

using Msgs = std::vector<Bytes>;
using JC = JoystickController;

class JoystickTest : public PerformTest {
 protected:
  // Load({}) applies defaults, giving controller 7 and 10.
  JoystickTest() { js.Load({}); }
  JoystickController& js = perf.joystick;
};

TEST(ControllerNames, HundredEntriesNamedByNumber) {
  const TextTable& names = ControllerNames();
  ASSERT_EQ(names.size(), 100u);
  EXPECT_EQ(names[0], " None");
  EXPECT_EQ(names[1], "1:Pitch Modulation");
  EXPECT_EQ(names[3], "3:CC");
  EXPECT_EQ(names[7], "7:Volume");
  EXPECT_EQ(names[64], "64:Damper Ped");
  EXPECT_EQ(names[92], "92:Effect2 ON/OFF");
  EXPECT_EQ(names[99], "99:CC");
}

TEST(CycleSlider, StepsMinimumMiddleMaximum) {
  // From the minimum the value steps to the middle, (0 + 127) / 2 = 63. From the middle it steps
  // to the maximum, and from the maximum, or from any other value such as 40, back to the minimum.
  EXPECT_EQ(CycleSliderValue(0, 0, 127), 63);
  EXPECT_EQ(CycleSliderValue(63, 0, 127), 127);
  EXPECT_EQ(CycleSliderValue(127, 0, 127), 0);
  EXPECT_EQ(CycleSliderValue(40, 0, 127), 0);
  EXPECT_EQ(CycleSliderValue(-12, -12, 12), 0);
  EXPECT_EQ(CycleSliderValue(0, 0, 1), 1);  // no middle: straight to the maximum
}

TEST_F(JoystickTest, SettingsControllersAreLimitedAndZeroBecomesTheDefault) {
  const std::vector<std::tuple<int, int, int, int>> cases = {
      {0, 0, 7, 10}, {5, 64, 5, 64}, {150, 1000, 99, 99}, {-3, -1, 7, 10}};
  for (auto [rm, lm, wantRm, wantLm] : cases) {
    js.SetControllers(rm, lm);
    js.Load({});
    EXPECT_EQ(js.RmController(), wantRm);
    EXPECT_EQ(js.LmController(), wantLm);
  }
  js.SetControllers(150, 1000);
  EXPECT_EQ(js.PanelText(JC::Panel::Lm), " LM: 99:CC");
}

TEST_F(JoystickTest, BothButtonsAtThePadCentreSendBothControllers) {
  js.PadMove(1280, 1280, JC::kBoth);
  EXPECT_EQ(Take(), (Msgs{{0xB0, 7, 64}, {0xB0, 10, 64}}));
  EXPECT_EQ(js.View().jop, "64/64");
  EXPECT_EQ(js.View().red, (PadLine{1280, 2560, 1280, 1280}));
  EXPECT_EQ(js.View().blue, (PadLine{0, 1280, 1280, 1280}));
}

TEST_F(JoystickTest, OneButtonMovesOneControllerAndEdgesGiveTheEndValues) {
  js.PadMove(2549, 2559, JC::kRight);
  EXPECT_EQ(js.View().jop, "0/127");
  js.PadMove(2549, 2559, JC::kLeft);
  EXPECT_EQ(js.View().jop, "0/0");
  js.PadMove(100, 1, JC::kLeft);
  EXPECT_EQ(js.View().jop, "127/0");
  EXPECT_EQ(Take(), (Msgs{{0xB0, 7, 127}, {0xB0, 10, 0}, {0xB0, 10, 127}}));
  // Positions on or past the pad's edges send nothing, and so does a move with no button held.
  for (auto [x, y] : {std::pair{0, 100}, {2550, 100}, {100, 0}, {100, 2560}, {-5, 3000}})
    js.PadMove(x, y, JC::kBoth);
  js.PadMove(500, 500, JC::kNoButton);
  EXPECT_TRUE(Take().empty());
}

TEST_F(JoystickTest, ReleaseResetsOnlyWithAutoReset) {
  js.PadMove(1280, 1280, JC::kBoth);
  Take();
  // With auto reset on, releasing a button sends 0 for that button's controller only.
  js.PadRelease(JC::kLeft);
  EXPECT_EQ(Take(), (Msgs{{0xB0, 10, 0}}));
  EXPECT_EQ(js.View().red, (PadLine{0, 2560, 0, 2560}));
  EXPECT_EQ(js.View().blue, (PadLine{0, 1280, 1280, 1280}));
  js.PadRelease(JC::kBoth);
  EXPECT_EQ(Take(), (Msgs{{0xB0, 7, 0}, {0xB0, 10, 0}}));
  EXPECT_EQ(js.View().jop, "0/0");

  // After the toggle, a release keeps the controller's last value.
  js.ToggleAutoReset();
  EXPECT_EQ(js.AutoResetCaption(), "JS Auto R Off");
  js.PadMove(1280, 1280, JC::kRight);
  Take();
  js.PadRelease(JC::kRight);
  EXPECT_TRUE(Take().empty());
  EXPECT_EQ(js.View().jop, "0/64");
}

TEST_F(JoystickTest, NoneSendsNothingAndChoicesWaitForLoadingRecord) {
  EXPECT_TRUE(js.ChooseController(JC::Panel::Rm, 0));
  EXPECT_EQ(js.PanelText(JC::Panel::Rm), " RM:  None");
  js.PadMove(1280, 1280, JC::kBoth);
  // With RM set to None, the slider on controller 7 sends nothing. Only LM's 64 from the pad goes
  // out.
  js.Controller2Changed(50);
  EXPECT_EQ(Take(), (Msgs{{0xB0, 10, 64}}));

  EXPECT_FALSE(js.ChooseController(JC::Panel::Lm, -1));
  {
    // While a record is loading, the choice is refused and LM stays 10.
    LoadingGuard loading(session);
    EXPECT_FALSE(js.ChooseController(JC::Panel::Lm, 11));
  }
  EXPECT_EQ(js.LmController(), 10);
  EXPECT_TRUE(js.ChooseController(JC::Panel::Lm, 11));
  js.SetChannel(3);
  // Channel 3 gives status 0xB3, and 200 is cut to 127.
  js.Controller1Changed(200);
  EXPECT_EQ(Take(), (Msgs{{0xB3, 11, 127}}));
}

TEST_F(JoystickTest, SlidersAndTheirLabels) {
  // Three clicks on the label cycle controller 10 through 63, 127 and 0.
  js.Controller1LabelClicked(0, 127);
  js.Controller1LabelClicked(0, 127);
  js.Controller1LabelClicked(0, 127);
  js.Controller2Changed(90);
  // From 90, which is neither the minimum, the middle nor the maximum, the label click goes
  // straight to 0.
  js.Controller2LabelClicked();
  EXPECT_EQ(js.View().controller2, 0);
  js.PitchBendChanged(100);
  js.PitchBendReleased();
  EXPECT_EQ(js.View().pitchBend, 64);
  js.AfterTouchChanged(50);
  js.AfterTouchReleased();
  // Pitch bend goes out as 0xE0 0 value, and a release returns it to 64. Aftertouch goes out as
  // two bytes and is released to 0. A negative bend is sent as 0.
  js.PitchBendChanged(-4);
  EXPECT_EQ(Take(), (Msgs{{0xB0, 10, 63},
                          {0xB0, 10, 127},
                          {0xB0, 10, 0},
                          {0xB0, 7, 90},
                          {0xB0, 7, 0},
                          {0xE0, 0, 100},
                          {0xE0, 0, 64},
                          {0xD0, 50},
                          {0xD0, 0},
                          {0xE0, 0, 0}}));
}

class JoystickReaderTest : public JoystickTest {
 protected:
  JoystickReaderTest() { js.SetJoystickOn(true, kRange); }
  // Both axes span 0 to 65535.
  static constexpr JoystickRange kRange{0, 65535, 0, 65535};
};

TEST_F(JoystickReaderTest, ButtonOneSpansTheWholeTravel) {
  // This matches 65535 / 127, truncated to 516.
  EXPECT_EQ(js.XScale(), 516);
  js.JoystickMove(32768, 32768);  // no button: nothing
  js.JoystickButtonDown(1);
  js.JoystickMove(32768, 32768);
  js.JoystickMove(65535, 0);
  // Y is reversed, so X 65535 with Y 0 gives 127 on both controllers. The centre, 32768, gives 63.
  EXPECT_EQ(Take(), (Msgs{{0xB0, 7, 63}, {0xB0, 10, 63}, {0xB0, 7, 127}, {0xB0, 10, 127}}));
  EXPECT_EQ(js.View().jop, "127/127");
  EXPECT_EQ(js.View().red, (PadLine{2540, 2560, 2540, 20}));
}

TEST_F(JoystickReaderTest, ButtonTwoUsesTheUpperRightQuarter) {
  js.JoystickButtonDown(2);
  js.JoystickMove(20000, 10000);  // left half: nothing
  js.JoystickMove(40000, 40000);  // lower half: nothing
  js.JoystickMove(65535, 0);
  // Button 2 covers X from 32768 and Y up to 32767. The middle of that quarter, 49152 by 16383,
  // gives 63.
  js.JoystickMove(49152, 16383);
  EXPECT_EQ(Take(), (Msgs{{0xB0, 7, 127}, {0xB0, 10, 127}, {0xB0, 7, 63}, {0xB0, 10, 63}}));
}

TEST_F(JoystickReaderTest, ButtonUpResetsWithAutoResetAndOffIgnoresEverything) {
  js.Controller1Changed(40);
  js.JoystickButtonDown(1);
  js.JoystickMove(1000, 1000);
  Take();
  js.JoystickButtonUp();
  // The button-up reset also returns the Controller1 slider shown in the view to 0.
  EXPECT_EQ(Take(), (Msgs{{0xB0, 7, 0}, {0xB0, 10, 0}}));
  EXPECT_EQ(js.View().controller1, 0);
  EXPECT_EQ(js.View().jop, "0/0");
  js.SetJoystickOn(false, kRange);
  EXPECT_EQ(js.JoystickCaption(), "PC Joystick OFF");
  js.JoystickButtonDown(1);
  js.JoystickMove(1000, 1000);
  js.JoystickButtonUp();
  EXPECT_TRUE(Take().empty());
}

TEST_F(JoystickReaderTest, AnAxisWithoutRangeSendsNothing) {
  // With a zero-width Y range, only the X controller, 7, is sent. An all-zero range sends nothing
  // at all.
  js.SetJoystickOn(true, {0, 65535, 100, 100});
  js.JoystickButtonDown(1);
  js.JoystickMove(65535, 100);
  EXPECT_EQ(Take(), (Msgs{{0xB0, 7, 127}}));
  js.SetJoystickOn(true, {});
  js.JoystickButtonDown(2);
  js.JoystickMove(5, 5);
  EXPECT_TRUE(Take().empty());
}

}  // namespace
}  // namespace tb
