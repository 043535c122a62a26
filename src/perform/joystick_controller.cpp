/*
 * Turns mouse moves on the pad, game controller moves and slider changes into control change,
 * pitch bend and channel pressure messages on the play channel. It also keeps a JoystickView that
 * the window draws from. The RM controller takes the horizontal value and the LM controller the
 * vertical one. Load must follow SetControllers so that a controller of 0 is replaced by the
 * defaults. Game controller input is ignored until SetJoystickOn switches it on, and the ranges
 * given there set the scale that maps axis travel to 0..127.
 */
#include "perform/joystick_controller.h"

#include <cmath>

#include "perform/controller_names.h"
#include "perform/cycle_slider.h"

namespace tb {
namespace {

// At rest, the red bar collapses to a point at the bottom left (y is the pad height, since y grows
// downwards) and the blue bar to a point at the top left.
constexpr PadLine kRedRest{0, JoystickController::kPadHeight, 0, JoystickController::kPadHeight};
constexpr PadLine kBlueRest{0, 0, 0, 0};

// Gives the axis units per step of 0..127, rounded; a range of 0..65535 gives lround(516.02) =
// 516. A range 63 units wide or less, or a reversed one, gives 0 or less, and AxisValue then turns
// that axis off.
int Scale(int minimum, int maximum) {
  return static_cast<int>(std::lround((static_cast<double>(maximum) - minimum) / 127.0));
}

// value / divisor limited to 0..127; -1 when the divisor is zero (the axis sends nothing).
int AxisValue(double value, double divisor) {
  if (divisor <= 0) return -1;
  return Limit(static_cast<int>(std::floor(value / divisor)), 0, 127);
}

// Builds the view's jop text with the vertical value first, so Jop(5, 12) is "5/12".
std::string Jop(int y, int x) { return std::to_string(y) + "/" + std::to_string(x); }

}  // namespace

JoystickController::JoystickController(Session& session, PlayState& state) : m_session(session), m_state(state) {
  Rest();
}

void JoystickController::SetControllers(int rm, int lm) {
  // Out-of-range numbers are limited rather than refused, so 150 becomes 99.
  m_rm = Limit(rm, 0, kControllerListSize - 1);
  m_lm = Limit(lm, 0, kControllerListSize - 1);
}

void JoystickController::Load(const JoystickRange& range) {
  // Re-applies the current on/off state so that the scales are recomputed from the new ranges.
  SetJoystickOn(m_joystickOn, range);
  if (m_rm == 0) m_rm = kDefaultRm;
  if (m_lm == 0) m_lm = kDefaultLm;
  Rest();
}

bool JoystickController::ChooseController(Panel panel, int position) {
  // Positions of 100 or more are refused, as well as negative ones.
  if (m_session.LoadingRecord || position < 0 || position >= kControllerListSize) return false;
  (panel == Panel::Rm ? m_rm : m_lm) = position;
  return true;
}

std::string JoystickController::PanelText(Panel panel) const {
  const TextTable& names = ControllerNames();
  return panel == Panel::Rm ? " RM: " + names[static_cast<std::size_t>(m_rm)]
                            : " LM: " + names[static_cast<std::size_t>(m_lm)];
}

void JoystickController::SetChannel(int position) { m_state.PlayChannel = Limit(position, 0, 15); }

void JoystickController::SendController(int controller, int value) const {
  if (controller <= 0 || controller >= kControllerListSize) return;  // " None" sends nothing
  m_session.Send(ControlChangeMessage(m_state.PlayChannel, controller, value));
}

void JoystickController::Rest() {
  m_view.red = kRedRest;
  m_view.blue = kBlueRest;
  m_view.jop = "0/0";
}

void JoystickController::PadMove(int x, int y, int buttons) {
  // Points on or outside the pad's edges are dropped, so 0 and the full width or height never
  // reach the mapping.
  if (x <= 0 || x >= kPadWidth || y <= 0 || y >= kPadHeight) return;
  // Each 20 pad units make one step, and y is flipped so the bottom gives 0. For example, x 1000
  // and y 560 give X 50 and Y (2560 - 560) / 20 = 100.
  const int X = Limit(x / kPadStep, 0, 127);
  const int Y = Limit((kPadHeight - y) / kPadStep, 0, 127);
  // The left button moves the vertical bar and sends LM only, the right button moves the
  // horizontal bar and sends RM only, and both buttons move and send both. No button does nothing.
  switch (buttons & kBoth) {
    case kBoth:
      m_view.red = {x, kPadHeight, x, y};
      m_view.blue = {0, y, x, y};
      m_view.jop = Jop(Y, X);
      SendController(m_rm, X);
      SendController(m_lm, Y);
      break;
    case kLeft:
      m_view.red = {x, kPadHeight, x, y};
      m_view.jop = Jop(Y, 0);
      SendController(m_lm, Y);
      break;
    case kRight:
      m_view.blue = {0, y, x, y};
      m_view.jop = Jop(0, X);
      SendController(m_rm, X);
      break;
    default:
      break;
  }
}

void JoystickController::PadRelease(int buttons) {
  // With auto reset off, or with no button released, the bars stay where they were.
  if (!m_autoReset || (buttons & kBoth) == 0) return;
  m_view.jop = "0/0";
  if (buttons & kRight) m_view.blue = kBlueRest;
  if (buttons & kLeft) m_view.red = kRedRest;
  // Only the controllers of the released buttons are sent 0.
  if (buttons & kRight) SendController(m_rm, 0);
  if (buttons & kLeft) SendController(m_lm, 0);
}

void JoystickController::SetJoystickOn(bool on, const JoystickRange& range) {
  m_joystickOn = on;
  m_range = range;
  m_xScale = Scale(range.xMin, range.xMax);
  m_yScale = Scale(range.yMin, range.yMax);
  // Switching off forgets any held game controller button.
  if (!on) m_button = 0;
}

void JoystickController::JoystickButtonDown(int button) {
  if (m_joystickOn) m_button = button;
}

void JoystickController::JoystickButtonUp() {
  if (!m_joystickOn) return;
  m_button = 0;
  // Without auto reset, the values reached are kept and nothing is sent on release.
  if (!m_autoReset) return;
  m_view.controller1 = 0;
  m_view.controller2 = 0;
  Rest();
  SendController(m_rm, 0);
  SendController(m_lm, 0);
}

void JoystickController::ShowPoint(int X, int Y) {
  // Negative axis values (an axis that sent nothing) are drawn at 0. The pad y is flipped back, so
  // Y 100 gives 2560 - 2000 = 560.
  const int px = (X < 0 ? 0 : X) * kPadStep;
  const int py = kPadHeight - (Y < 0 ? 0 : Y) * kPadStep;
  m_view.red = {px, kPadHeight, px, py};
  m_view.blue = {0, py, px, py};
  m_view.jop = Jop(Y < 0 ? 0 : Y, X < 0 ? 0 : X);
}

void JoystickController::JoystickMove(int x, int y) {
  if (!m_joystickOn) return;
  const double rx = static_cast<double>(x) - m_range.xMin;
  // ry counts down from yMax, so a raw y at yMin gives the largest value.
  const double ry = static_cast<double>(m_range.yMax) - y;
  const double halfX = (static_cast<double>(m_range.xMax) - m_range.xMin) / 2;
  const double halfY = (static_cast<double>(m_range.yMax) - m_range.yMin) / 2;
  int X = -1;
  int Y = -1;
  // Button 1 maps the whole travel to 0..127. Button 2 maps only the upper right quarter, with the
  // divisor halved so that quarter covers the full 0..127. Any other button state ignores the
  // move.
  if (m_button == 1) {
    X = AxisValue(rx, m_xScale);
    Y = AxisValue(ry, m_yScale);
  } else if (m_button == 2) {
    if (rx <= halfX || ry <= halfY) return;  // only the upper right quarter of the travel
    X = AxisValue(rx - halfX, m_xScale / 2.0);
    Y = AxisValue(ry - halfY, m_yScale / 2.0);
  } else {
    return;
  }
  // The move is dropped only when both axes sent nothing; otherwise the missing axis is drawn at 0
  // and not sent.
  if (X < 0 && Y < 0) return;
  ShowPoint(X, Y);
  if (X >= 0) SendController(m_rm, X);
  if (Y >= 0) SendController(m_lm, Y);
}

void JoystickController::Controller1Changed(int value) {
  m_view.controller1 = Limit(value, 0, 127);
  // Slider 1 drives the LM controller and slider 2 the RM controller.
  SendController(m_lm, m_view.controller1);
}

void JoystickController::Controller1LabelClicked(int minimum, int maximum) {
  Controller1Changed(CycleSliderValue(m_view.controller1, minimum, maximum));
}

void JoystickController::Controller2Changed(int value) {
  m_view.controller2 = Limit(value, 0, 127);
  SendController(m_rm, m_view.controller2);
}

// The RM label always resets to 0, unlike the LM label, which steps through minimum, middle and
// maximum.
void JoystickController::Controller2LabelClicked() { Controller2Changed(0); }

void JoystickController::PitchBendChanged(int value) {
  m_view.pitchBend = Limit(value, 0, 127);
  m_session.Send(PitchBendMessage(m_state.PlayChannel, m_view.pitchBend));
}

// Releasing the bend slider returns it to 64, the centre.
void JoystickController::PitchBendReleased() { PitchBendChanged(64); }

void JoystickController::AfterTouchChanged(int value) {
  m_view.afterTouch = Limit(value, 0, 127);
  m_session.Send(ChannelPressureMessage(m_state.PlayChannel, m_view.afterTouch));
}

// Releasing the pressure slider returns it to 0.
void JoystickController::AfterTouchReleased() { AfterTouchChanged(0); }

}  // namespace tb
