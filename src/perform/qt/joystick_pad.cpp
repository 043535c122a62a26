/*
 * Draws the joystick pad and turns mouse drags into controller input in pad units (kPadWidth by
 * kPadHeight). toUnits maps a pixel to units for the controller, and fromUnits maps units back to
 * pixels for drawing the grid and the controller's two lines. Each press, move and release goes to
 * PadMove or PadRelease, and is followed by a repaint and the changed signal so the window
 * refreshes.
 */
#include "perform/qt/joystick_pad.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>

#include "perform/joystick_controller.h"

namespace tb {

JoystickPad::JoystickPad(JoystickController& controller, QWidget* parent)
    : QWidget(parent), m_controller(controller) {
  setObjectName("Picture1");
  setFixedSize(sizeHint());
  setContextMenuPolicy(Qt::PreventContextMenu);
  setCursor(Qt::CrossCursor);
}

QPoint JoystickPad::toUnits(const QPointF& point) const {
  // Each pixel stands for the units at its centre, so the edge pixels give the end values.
  return {int((std::floor(point.x()) + 0.5) * JoystickController::kPadWidth / width()),
          int((std::floor(point.y()) + 0.5) * JoystickController::kPadHeight / height())};
}

QPoint JoystickPad::fromUnits(int x, int y) const {
  // qMin keeps the value kPadWidth itself on the last pixel instead of one pixel past the edge.
  return {qMin(width() - 1, int(double(x) * width() / JoystickController::kPadWidth)),
          qMin(height() - 1, int(double(y) * height() / JoystickController::kPadHeight))};
}

int JoystickPad::padButtons(Qt::MouseButtons buttons) {
  // Only the left and right buttons count; the middle button gives 0.
  return (buttons & Qt::LeftButton ? JoystickController::kLeft : 0) |
         (buttons & Qt::RightButton ? JoystickController::kRight : 0);
}

void JoystickPad::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), QColor(252, 252, 244));
  p.setPen(QColor(222, 222, 210));
  for (int i = 1; i < 8; ++i) {  // a grid of 16 steps
    const QPoint a = fromUnits(i * JoystickController::kPadWidth / 8, i * JoystickController::kPadHeight / 8);
    p.drawLine(a.x(), 0, a.x(), height());
    p.drawLine(0, a.y(), width(), a.y());
  }
  p.setPen(QColor(120, 120, 120));
  p.drawRect(rect().adjusted(0, 0, -1, -1));
  const JoystickView& view = m_controller.View();
  p.setRenderHint(QPainter::Antialiasing, false);
  auto line = [&](const PadLine& l, const QColor& color) {
    p.setPen(QPen(color, 3, Qt::SolidLine, Qt::SquareCap));
    p.drawLine(fromUnits(l.x1, l.y1), fromUnits(l.x2, l.y2));
  };
  // Blue is drawn first, so red lies on top where the lines cross.
  line(view.blue, QColor(30, 60, 220));
  line(view.red, QColor(220, 30, 30));
}

// A press is handled as a move, so a click without dragging sets the position at once.
void JoystickPad::mousePressEvent(QMouseEvent* event) { mouseMoveEvent(event); }

void JoystickPad::mouseMoveEvent(QMouseEvent* event) {
  const int buttons = padButtons(event->buttons());
  // Hovering, or dragging with only the middle button, changes nothing and emits nothing.
  if (buttons == 0) return;
  const QPoint u = toUnits(event->position());
  m_controller.PadMove(u.x(), u.y(), buttons);
  update();
  emit changed();
}

void JoystickPad::mouseReleaseEvent(QMouseEvent* event) {
  // The buttons held until this release.
  m_controller.PadRelease(padButtons(event->buttons() | event->button()));
  update();
  emit changed();
}

}  // namespace tb
