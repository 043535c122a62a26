// The window "jsk": the pad, the two controller panels with their list, the channel list, auto
// reset, the game-controller switch and four sliders.
#pragma once

#include <QWidget>
#include <memory>

#include "perform/joystick_controller.h"

class QListWidget;
class QPushButton;
class QSlider;

namespace tb {

class ClickLabel;
class JoystickPad;
class JoystickReader;
class Performance;

class JoystickWindow : public QWidget {
  Q_OBJECT

 public:
  // reader: the game controller (not owned); without one the window has none.
  JoystickWindow(Performance& performance, JoystickReader* reader = nullptr, QWidget* parent = nullptr);
  ~JoystickWindow() override;

  // Shows everything from the controller's view (after any change made outside the window).
  void refresh();

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QSlider* addSlider(const QString& name, const QString& tip, int value);
  void sliderChanged(void (JoystickController::*changed)(int), int value);
  void openControllerList(JoystickController::Panel panel);
  void controllerChosen(int position);
  void toggleJoystick();

  Performance& m_perf;
  JoystickController& m_js;
  std::unique_ptr<JoystickReader> m_ownReader;
  JoystickReader* m_reader = nullptr;
  JoystickPad* m_pad = nullptr;       // Picture1
  ClickLabel* m_jop = nullptr;        // jop
  ClickLabel* m_rmPanel = nullptr;    // conh
  ClickLabel* m_lmPanel = nullptr;    // conv
  QListWidget* m_controllers = nullptr;  // con
  QListWidget* m_channels = nullptr;     // chan
  QPushButton* m_autoReset = nullptr;    // coma
  QPushButton* m_joystick = nullptr;     // pcj
  QSlider* m_controller1 = nullptr;      // vsaa(0)
  ClickLabel* m_controller1Show = nullptr;  // sva(0)
  QSlider* m_controller2 = nullptr;      // vsbb(0)
  ClickLabel* m_controller2Show = nullptr;  // svb(0)
  QSlider* m_pitchBend = nullptr;        // vsph
  QSlider* m_afterTouch = nullptr;       // vsaf
  JoystickController::Panel m_listPanel = JoystickController::Panel::Rm;
  bool m_updating = false;
};

}  // namespace tb
