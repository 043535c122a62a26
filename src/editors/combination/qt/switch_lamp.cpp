/*
 * Draws a 12-pixel round lamp with a radial gradient, lighter in the middle when on and much
 * darker when off. A left press sets a pressed flag that adds a white square border, and a left
 * release inside the lamp emits clicked. setOn repaints only when the state changes.
 */
#include "editors/combination/qt/switch_lamp.h"

#include <QMouseEvent>
#include <QPainter>

namespace tb {

namespace {
constexpr int kSize = 12;
}

SwitchLamp::SwitchLamp(const QString& name, const QColor& colour, QWidget* parent)
    : QLabel(parent), m_colour(colour) {
  setObjectName(name);
  setFixedSize(kSize, kSize);
  setContextMenuPolicy(Qt::PreventContextMenu);
}

void SwitchLamp::setOn(bool on) {
  if (m_on == on) return;
  m_on = on;
  update();
}

void SwitchLamp::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    m_pressed = true;
    update();
  }
  event->accept();
}

void SwitchLamp::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  m_pressed = false;
  update();
  // A release outside the lamp clears the border but emits nothing, so the press is cancelled.
  if (rect().contains(event->position().toPoint())) emit clicked();
}

void SwitchLamp::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF r = QRectF(rect()).adjusted(2, 2, -2, -2);
  // Offsetting the gradient centre up and left by 1.5 pixels puts the highlight near the top-left.
  QRadialGradient g(r.center() - QPointF(1.5, 1.5), r.width() / 1.6);
  if (m_on) {
    g.setColorAt(0, m_colour.lighter(170));
    g.setColorAt(1, m_colour);
  } else {
    g.setColorAt(0, m_colour.darker(260));
    g.setColorAt(1, m_colour.darker(420));
  }
  p.setPen(QPen(QColor(10, 10, 10), 1));
  p.setBrush(g);
  p.drawEllipse(r);
  if (m_pressed) {
    p.setPen(QPen(Qt::white, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
  }
}

}  // namespace tb
