// The window "piano": the on-screen keyboard with its channel buttons, velocity slider and octave
// scroll bar.
#pragma once

#include <QWidget>
#include <array>

class QPushButton;
class QScrollBar;
class QSlider;

namespace tb {

class ClickLabel;
class Performance;
class PianoKeyboard;

class PianoWindow : public QWidget {
  Q_OBJECT

 public:
  explicit PianoWindow(Performance& performance, QWidget* parent = nullptr);

  PianoKeyboard* keyboard() const { return m_keys; }
  // Shows the current play channel on the channel buttons and the velocity on its slider.
  void refresh();

 signals:
  // The "Joystick Controller" button: the joystick window is to be shown (as an ordinary window).
  void joystickRequested();

 protected:
  void changeEvent(QEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void channelClicked(int channel);
  void velocityChanged(int value);
  void octaveChanged(int value);

  Performance& m_perf;
  PianoKeyboard* m_keys = nullptr;
  std::array<QPushButton*, 16> m_channels{};
  QSlider* m_velocity = nullptr;       // VL
  ClickLabel* m_velocityShow = nullptr;  // vlp
  QScrollBar* m_octave = nullptr;      // vt
  ClickLabel* m_octaveShow = nullptr;  // vtp
  QPushButton* m_joystick = nullptr;   // comj
  bool m_updating = false;
};

}  // namespace tb
