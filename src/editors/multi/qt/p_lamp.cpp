/*
 * A small round lamp sized to the font height and painted bright or dark green by its on state. A
 * square outline shows while the left button is held on it, and a left release inside it emits
 * clicked.
 */
#include "editors/multi/qt/p_lamp.h"

#include <QMouseEvent>
#include <QPainter>

namespace tb {

PLamp::PLamp(QWidget* parent) : QWidget(parent) {
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  setCursor(Qt::PointingHandCursor);
}

QSize PLamp::sizeHint() const {
  const int side = fontMetrics().height();
  return {side, side};
}

void PLamp::setOn(bool on) {
  // Only a real change of state schedules a repaint.
  if (on == m_on) return;
  m_on = on;
  update();
}

void PLamp::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // The ellipse is inset 2.5 units so that it and its outline stay clear of the pressed square
  // drawn on the widget's edge.
  const QRectF r = QRectF(rect()).adjusted(2.5, 2.5, -2.5, -2.5);
  // The gradient's centre is offset up and left by a fifth of the ellipse's width and height.
  QRadialGradient glow(r.center() - QPointF(r.width() / 5, r.height() / 5), r.width() / 1.5);
  glow.setColorAt(0, m_on ? QColor(190, 255, 190) : QColor(70, 110, 70));
  glow.setColorAt(1, m_on ? QColor(0, 200, 0) : QColor(20, 50, 20));
  p.setPen(QPen(QColor(30, 30, 30), 1));
  p.setBrush(glow);
  p.drawEllipse(r);
  if (m_pressed) {
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
  }
}

void PLamp::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  m_pressed = true;
  update();
}

void PLamp::mouseReleaseEvent(QMouseEvent* event) {
  // A release with no left press on the lamp before it is ignored, and the pressed mark clears
  // even when the release falls outside.
  if (event->button() != Qt::LeftButton || !m_pressed) return;
  m_pressed = false;
  update();
  if (rect().contains(event->position().toPoint())) emit clicked();
}

}  // namespace tb
