// The controller joystick: a pad moved with the mouse, a game controller and four sliders that send
// two chosen controllers, pitch bend and channel pressure on the play channel.
#pragma once

#include <string>

#include "core/session.h"
#include "perform/channel_messages.h"

namespace tb {

// A line on the pad, in pad units (the pad is 2550 wide and 2560 high, y grows downwards).
struct PadLine {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  bool operator==(const PadLine&) const = default;
};

// What the window shows; refreshed by the window after every operation.
struct JoystickView {
  PadLine red;   // vertical bar: the LM value
  PadLine blue;  // horizontal bar: the RM value
  std::string jop = "0/0";
  int controller1 = 0;  // LM slider
  int controller2 = 0;  // RM slider
  int pitchBend = 64;
  int afterTouch = 0;
};

// Ranges of the game controller's axes.
struct JoystickRange {
  int xMin = 0, xMax = 0, yMin = 0, yMax = 0;
};

class JoystickController {
 public:
  static constexpr int kPadWidth = 2550;
  static constexpr int kPadHeight = 2560;
  static constexpr int kPadStep = 20;
  static constexpr int kDefaultRm = 7;
  static constexpr int kDefaultLm = 10;
  enum Buttons : int { kNoButton = 0, kLeft = 1, kRight = 2, kBoth = 3 };
  enum class Panel { Rm, Lm };

  JoystickController(Session& session, PlayState& state);

  // The two controller numbers of the settings file (any value; kept inside 0..99).
  void SetControllers(int rm, int lm);
  int RmController() const { return m_rm; }
  int LmController() const { return m_lm; }

  // The window loads: controller 0 becomes 7 (RM) and 10 (LM), the lines go to rest, the
  // game controller's ranges are read.
  void Load(const JoystickRange& range);

  // A choice in the controller list over the given panel; ignored while LoadingRecord is set or
  // when nothing is chosen (position < 0). Returns whether it took effect.
  bool ChooseController(Panel panel, int position);
  std::string PanelText(Panel panel) const;  // " RM: 7:Volume"
  void SetChannel(int position);             // the channel list

  // The pad, with the mouse buttons held (Buttons), coordinates in pad units.
  void PadMove(int x, int y, int buttons);
  void PadRelease(int buttons);

  void ToggleAutoReset() { m_autoReset = !m_autoReset; }
  bool AutoReset() const { return m_autoReset; }
  std::string AutoResetCaption() const { return m_autoReset ? "JS Auto Reset" : "JS Auto R Off"; }

  // The game controller: switched on with its current ranges, or off.
  void SetJoystickOn(bool on, const JoystickRange& range);
  bool JoystickOn() const { return m_joystickOn; }
  std::string JoystickCaption() const { return m_joystickOn ? "PC Joystick ON" : "PC Joystick OFF"; }
  void JoystickButtonDown(int button);  // 1 or 2
  void JoystickButtonUp();
  void JoystickMove(int x, int y);
  int XScale() const { return m_xScale; }
  int YScale() const { return m_yScale; }

  // The sliders and value labels.
  void Controller1Changed(int value);  // LM
  void Controller1LabelClicked(int minimum, int maximum);
  void Controller2Changed(int value);  // RM
  void Controller2LabelClicked();
  void PitchBendChanged(int value);
  void PitchBendReleased();
  void AfterTouchChanged(int value);
  void AfterTouchReleased();

  const JoystickView& View() const { return m_view; }

 private:
  void SendController(int controller, int value) const;
  void ShowPoint(int x, int y);
  void Rest();

  Session& m_session;
  PlayState& m_state;
  int m_rm = 0;
  int m_lm = 0;
  bool m_autoReset = true;
  bool m_joystickOn = false;
  int m_button = 0;
  JoystickRange m_range;
  int m_xScale = 0;
  int m_yScale = 0;
  JoystickView m_view;
};

}  // namespace tb
