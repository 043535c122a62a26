/*
 * Draws the LED pictures at run time and shows them in a fixed-size QLabel that behaves as a
 * button. A press draws a box frame; the release clears it and emits clicked only when the press
 * began on the LED and the release ends inside it.
 */
#include "editors/program/qt/led_image.h"

#include <QMouseEvent>
#include <QPainter>

namespace tb {

namespace {

constexpr int kSize = 11;

// Draws an 11-pixel disc with a radial highlight toward its top-left. red picks red or yellow
// tones; on gives a pale centre fading to the bright colour, off a dim disc with a slightly
// lighter centre.
QPixmap LedPicture(bool red, bool on) {
  QPixmap pm(kSize, kSize);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor lit = red ? QColor(255, 48, 32) : QColor(255, 224, 32);
  const QColor dark = red ? QColor(72, 16, 12) : QColor(72, 64, 12);
  QRadialGradient g(QPointF(kSize * 0.4, kSize * 0.35), kSize * 0.6);
  g.setColorAt(0, on ? QColor(255, 255, 220) : dark.lighter(140));
  g.setColorAt(1, on ? lit : dark);
  p.setPen(QColor(20, 20, 20));
  p.setBrush(g);
  p.drawEllipse(QRectF(0.5, 0.5, kSize - 1, kSize - 1));
  return pm;
}

}  // namespace

LedImage::LedImage(const QString& name, bool red, QWidget* parent) : QLabel(parent), m_red(red) {
  setObjectName(name);
  // Four pixels more than the picture leaves room for the frame shown while pressed.
  setFixedSize(kSize + 4, kSize + 4);
  setAlignment(Qt::AlignCenter);
  setPixmap(LedPicture(m_red, false));
  setCursor(Qt::PointingHandCursor);
}

void LedImage::setOn(bool on) {
  m_on = on;
  setPixmap(LedPicture(m_red, on));
}

void LedImage::setPressed(bool pressed) {
  m_pressed = pressed;
  setFrameShape(pressed ? QFrame::Box : QFrame::NoFrame);
}

void LedImage::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) setPressed(true);
  QLabel::mousePressEvent(event);
}

void LedImage::mouseReleaseEvent(QMouseEvent* event) {
  // Read before setPressed clears it, so a release without a matching press on this LED emits
  // nothing.
  const bool wasPressed = m_pressed;
  setPressed(false);
  if (wasPressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit clicked();
  QLabel::mouseReleaseEvent(event);
}

}  // namespace tb
