// The program editor window's rules that live in the engine: the slider's scale marks, placement
// and sending, what a label click opens, and the bytes the quick menus build.
#include "editors/program/program_quick_menus.h"
#include "editors/program/value_slider.h"
#include "program_test_support.h"

namespace tb {
namespace {

using testing::Change;
using WindowRules = testing::ProgramModelTest;

TEST(SliderRules, ScaleMarksByBounds) {
  struct Case {
    int low, high, marks;
  };
  for (const Case c : {Case{0, 99, 11}, Case{0, 127, 11}, Case{-99, 99, 21}, Case{-12, 12, 25}, Case{0, 9, 10},
                       Case{0, 14, 7}, Case{-50, 50, 7}})
    EXPECT_EQ(SliderScaleMarks(c.low, c.high, 7), c.marks) << c.low << ".." << c.high;
}

TEST(SliderRules, PlacedBesideTheLabelAndKeptOnTheScreen) {
  const Rect label{100, 50, 30, 13};
  // Room on the right: beside the label, 4 px apart, at the label's height.
  SliderPlace p = PlaceSlider(label, 200, 300, 25, 153, 1024, 768, 4);
  EXPECT_EQ(p.left, 200 + 100 + 30 + 4);
  EXPECT_EQ(p.top, 350);
  // Near the right edge of the screen: to the left of the label.
  p = PlaceSlider(label, 980, 300, 25, 153, 1024, 768, 4);
  EXPECT_EQ(p.left, 980 + 100 + 4 - 25);
  // Near the bottom: moved up by its height; never above the screen.
  p = PlaceSlider(label, 200, 700, 25, 153, 1024, 768, 4);
  EXPECT_EQ(p.top, 750 - 153);
  p = PlaceSlider({100, 0, 30, 13}, 200, 0, 25, 900, 1024, 768, 4);
  EXPECT_EQ(p.top, 0);
}

TEST_F(WindowRules, SliderSendsEachDistinctValueOnce) {
  Load(Record());
  ValueSlider slider(session, &model);
  slider.Open(kCommonOsc, 9);
  for (const int v : {5, 5, 6, 6, 5}) slider.Change(v);
  EXPECT_EQ(Sent(), (std::vector<Change>{{88, 5}, {88, 6}, {88, 5}}));
  {
    LoadingGuard loading(session);
    EXPECT_FALSE(slider.Change(40));
  }
  // Reopened, the first value always goes out, even the one last sent before.
  slider.Open(kCommonOsc, 9);
  EXPECT_TRUE(slider.Change(5));
  EXPECT_EQ(Sent().size(), 4u);
}

TEST_F(WindowRules, SliderInCombinationModeHandsOnItsTag) {
  ValueSlider slider(session, &model);
  std::vector<std::pair<std::string, int>> handed;
  slider.SetCombiEntry([&handed](const std::string& tag, int v) { handed.emplace_back(tag, v); });
  session.DeviceMode = kModeCombi;
  slider.Open(-1, 0, "Vol");
  slider.Change(64);
  session.DeviceMode = kModeMulti;
  slider.Change(65);
  EXPECT_EQ(handed, (std::vector<std::pair<std::string, int>>{{"Vol", 64}}));
  EXPECT_TRUE(output.sent.empty());
}

TEST(LabelClicks, WhatEachLabelOpens) {
  struct Case {
    int osc, slot, mode;
    LabelAction action;
    QuickMenu menu;
    int tag;
  };
  const Case cases[] = {
      {-1, 0, 0, LabelAction::Menu, QuickMenu::OscMode, 0},
      {-1, 7, 0, LabelAction::Nothing, QuickMenu::OscMode, 0},   // interval: double mode only
      {-1, 9, 1, LabelAction::Slider, QuickMenu::OscMode, 9},
      {-1, 18, 0, LabelAction::Menu, QuickMenu::Pgm, 18},
      {-1, 19, 0, LabelAction::Menu, QuickMenu::OscDes, 19},
      {0, 100, 2, LabelAction::Menu, QuickMenu::Drum, 100},
      {0, 100, 0, LabelAction::MultisoundPicker, QuickMenu::OscMode, 0},
      {1, 26, 0, LabelAction::Nothing, QuickMenu::OscMode, 0},   // oscillator 2 in SINGLE
      {1, 100, 2, LabelAction::Nothing, QuickMenu::OscMode, 0},
      {1, 100, 1, LabelAction::MultisoundPicker, QuickMenu::OscMode, 1},
      {1, 101, 1, LabelAction::Menu, QuickMenu::Octave, 201},
      {1, 57, 1, LabelAction::Menu, QuickMenu::Mode, 157},
      {1, 1, 1, LabelAction::Menu, QuickMenu::Pgm, 101},
      {0, 58, 0, LabelAction::Menu, QuickMenu::Mode, 58},
      {0, 38, 0, LabelAction::Slider, QuickMenu::OscMode, 38},
  };
  for (const Case& c : cases) {
    const LabelClick click = ClickOfLabel(c.osc, c.slot, c.mode);
    EXPECT_EQ(click.action, c.action) << c.osc << "/" << c.slot << " mode " << c.mode;
    if (click.action == LabelAction::Menu) {
      EXPECT_EQ(click.menu, c.menu) << c.osc << "/" << c.slot;
      EXPECT_EQ(click.tag, c.tag) << c.osc << "/" << c.slot;
    }
  }
}

TEST_F(WindowRules, QuickMenuBytesKeepTheOtherSubFields) {
  Bytes r = Record();
  r[29] = 0xC3 | 0x18;  // cutoff MG: SQUARE, OSC 2, key sync, and two bits no field names
  r[91 + 49] = 0x21;    // oscillator 2: VDF LOW, VDA HIGH
  Load(r);
  ChooseQuickMenuEntry(session, model, QuickMenu::Mode, 158, 3);  // oscillator 2 VDA "ALL"
  EXPECT_EQ(model.Store().At(91 + 49), 0x31);
  ChooseQuickMenuEntry(session, model, QuickMenu::Pgm, 18, 1);  // cutoff MG "SAW UP"
  EXPECT_EQ(model.Store().At(29), 0xC1);
  ChooseQuickMenuEntry(session, model, QuickMenu::Octave, 201, 0);  // "OCT 32'"
  EXPECT_EQ(model.Store().At(17), 254);
  EXPECT_EQ(Sent(), (std::vector<Change>{{134, 3}, {11, 1}, {91, -2}}));
  EXPECT_EQ(output.sent.back(), (Bytes{0xF0, 0x42, 0x30, 0x30, 0x41, 91, 0x00, 0x7E, 0x7F, 0xF7}));
}

TEST_F(WindowRules, LedTogglesFlipOnlyTheirBit) {
  Bytes r = Record();
  r[11] = 1;          // MONO, hold off
  r[40 + 1] = 0x84;   // oscillator 1: RANDOM with key sync
  Load(r);
  EXPECT_TRUE(ToggleLed(model, kCommonOsc, 2));
  EXPECT_EQ(model.Store().At(11), 3);
  EXPECT_TRUE(ToggleLed(model, 0, 2));
  EXPECT_EQ(model.Store().At(41), 4);
  EXPECT_FALSE(ToggleLed(model, 1, 2));  // oscillator 2 only in DOUBLE
  EXPECT_EQ(Sent(), (std::vector<Change>{{2, 1}, {81, 0}}));
}

}  // namespace
}  // namespace tb
