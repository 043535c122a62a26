// The joystick window's pad: 2550 by 2560 units. Dragging with the left button moves the LM
// controller (red vertical bar), with the right button the RM controller (blue horizontal bar),
// with both buttons both.
#pragma once

#include <QWidget>

namespace tb {

class JoystickController;

class JoystickPad : public QWidget {
  Q_OBJECT

 public:
  explicit JoystickPad(JoystickController& controller, QWidget* parent = nullptr);

  // Pad units of a point on the widget, and back.
  QPoint toUnits(const QPointF& point) const;
  QPoint fromUnits(int x, int y) const;

  QSize sizeHint() const override { return {200, 200}; }

 signals:
  // The controller's view changed (the window shows the new values).
  void changed();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  static int padButtons(Qt::MouseButtons buttons);

  JoystickController& m_controller;
};

}  // namespace tb
