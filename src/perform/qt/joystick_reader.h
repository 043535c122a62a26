// The source of game-controller events for the joystick window. The base class has no device: its
// ranges are empty, so nothing is ever sent from it. CreateJoystickReader gives the platform's
// reader (SDL2 where the program was built with it).
#pragma once

#include <QObject>
#include <memory>

#include "perform/joystick_controller.h"

namespace tb {

class JoystickReader : public QObject {
  Q_OBJECT

 public:
  explicit JoystickReader(QObject* parent = nullptr) : QObject(parent) {}

  // Axis ranges of the controller (all zero without one).
  virtual JoystickRange range() const { return {}; }
  // While enabled the reader reports buttons and moves.
  virtual void setEnabled(bool on) { m_enabled = on; }
  bool enabled() const { return m_enabled; }
  // The controller's name, empty without one.
  virtual QString deviceName() const { return {}; }

 signals:
  void buttonDown(int button);  // 1 or 2
  void buttonUp();
  void moved(int x, int y);

 private:
  bool m_enabled = false;
};

// The reader is owned by the caller (give it no Qt parent).
std::unique_ptr<JoystickReader> CreateJoystickReader();

}  // namespace tb
