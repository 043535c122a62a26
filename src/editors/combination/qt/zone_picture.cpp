/*
 * Draws one horizontal line per row on black, running from the row's bottom value to its top value
 * on a scale kScaleWidth wide. The picture never changes zones itself: a press emits a row
 * position and a drag emits a scale position, and the owner answers through setZone and
 * setLineColour.
 */
#include "editors/combination/qt/zone_picture.h"

#include <QMouseEvent>
#include <QPainter>

namespace tb {

ZonePicture::ZonePicture(const QString& name, QWidget* parent) : QWidget(parent) {
  setObjectName(name);
  setAutoFillBackground(true);
  QPalette p = palette();
  p.setColor(QPalette::Window, Qt::black);
  setPalette(p);
  setContextMenuPolicy(Qt::PreventContextMenu);
  setCursor(Qt::SizeHorCursor);
  m_colours.fill(QColor(0, 192, 192));
}

void ZonePicture::setZone(int i, int bottom, int top) {
  if (i < 0 || i >= kRows) return;
  m_zones[static_cast<std::size_t>(i)] = {bottom, top};
  update();
}

void ZonePicture::setLineColour(int i, const QColor& colour) {
  if (i < 0 || i >= kRows) return;
  m_colours[static_cast<std::size_t>(i)] = colour;
  update();
}

// Units map linearly onto the width, and row i's line sits at (i + 0.5) / kRows of the height.
double ZonePicture::XOf(double units) const { return units * width() / kScaleWidth; }
double ZonePicture::YOf(int i) const { return (i + 0.5) * height() / kRows; }

void ZonePicture::mousePressEvent(QMouseEvent* event) {
  // The line of instrument i lies in the middle of row i: the nearest line to the pointer is the
  // nearest whole number to the row position less half a row.
  const double rows = event->position().y() * kRows / std::max(1, height());
  emit pressed(rows - 0.5);
  event->accept();
}

void ZonePicture::mouseMoveEvent(QMouseEvent* event) {
  const bool left = event->buttons() & Qt::LeftButton;
  const bool right = event->buttons() & Qt::RightButton;
  if (!left && !right) return;
  // The flag is true for a left-button drag and false for a right-only drag.
  emit dragged(event->position().x() * kScaleWidth / std::max(1, width()), left);
  event->accept();
}

void ZonePicture::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setPen(QColor(40, 40, 40));
  // Faint guide lines are drawn every 12 units, at 12, 24 and so on up to 120.
  for (int k = 12; k < 127; k += 12) p.drawLine(QPointF(XOf(k), 0), QPointF(XOf(k), height()));
  // Lines are at least 2 pixels thick and otherwise scale with the row height.
  const double thickness = std::max(2.0, height() / (kRows * 2.5));
  for (int i = 0; i < kRows; ++i) {
    const auto& z = m_zones[static_cast<std::size_t>(i)];
    p.setPen(QPen(m_colours[static_cast<std::size_t>(i)], thickness, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(XOf(z[0]), YOf(i)), QPointF(XOf(z[1]), YOf(i)));
  }
}

}  // namespace tb
