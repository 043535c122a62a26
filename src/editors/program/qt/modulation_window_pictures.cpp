/*
 * Draws the small pixmaps of the modulation window: a picture for each wave shape, in a dim or
 * bright state, and a round LED that is lit or dark. WavePoints gives each shape as a polyline in
 * a unit box. WavePicture scales that polyline into a 52 by 32 pixmap inside fixed margins, then
 * draws it and a frame. Nothing is shared between calls, and each call paints a new pixmap.
 */
#include "editors/program/qt/modulation_window_pictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace tb {
namespace {

constexpr int kWaveWidth = 52;
constexpr int kWaveHeight = 32;

// Two periods of each wave in a box 0..1 wide and -1..1 high.
QPolygonF WavePoints(int wave) {
  // Vertical edges come from two points at the same x, such as {0.5, 1} then {0.5, -1}. Any index
  // outside 0..4, negatives included, falls to the default shape.
  switch (wave) {
    case 0: return {{{0, 0}, {0.125, 1}, {0.375, -1}, {0.625, 1}, {0.875, -1}, {1, 0}}};
    case 1: return {{{0, -1}, {0.5, 1}, {0.5, -1}, {1, 1}, {1, -1}}};
    case 2: return {{{0, 1}, {0.5, -1}, {0.5, 1}, {1, -1}, {1, 1}}};
    case 3: return {{{0, 1}, {0.25, 1}, {0.25, -1}, {0.5, -1}, {0.5, 1}, {0.75, 1}, {0.75, -1}, {1, -1}}};
    case 4:
      return {{{0, 0.3}, {0.125, 0.3}, {0.125, -0.8}, {0.25, -0.8}, {0.25, 0.9}, {0.375, 0.9}, {0.375, -0.2},
               {0.5, -0.2}, {0.5, 0.6}, {0.625, 0.6}, {0.625, -1}, {0.75, -1}, {0.75, 0.1}, {0.875, 0.1},
               {0.875, 0.8}, {1, 0.8}}};
    default:
      return {{{0, -1}, {0.1, -1}, {0.1, 1}, {0.5, 1}, {0.5, -1}, {0.6, -1}, {0.6, 1}, {1, 1}}};
  }
}

}  // namespace

QPixmap WavePicture(int wave, bool chosen) {
  QPixmap pixmap(kWaveWidth, kWaveHeight);
  pixmap.fill(chosen ? Qt::black : QColor(40, 40, 40));
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing, true);
  QPolygonF points = WavePoints(wave);
  const double marginX = 6;
  const double marginY = 7;
  // Maps x from 0..1 onto 6..46 and flips y so that +1 is at the top. For example y=1 gives
  // 16-9=7, y=-1 gives 25, and x=0.5 gives 6+0.5*40=26.
  for (QPointF& pt : points)
    pt = {marginX + pt.x() * (kWaveWidth - 2 * marginX), kWaveHeight / 2.0 - pt.y() * (kWaveHeight / 2.0 - marginY)};
  // A chosen wave is green at pen width 2; otherwise it is grey at width 1.5.
  p.setPen(QPen(chosen ? QColor(0, 255, 0) : QColor(120, 120, 120), chosen ? 2.0 : 1.5));
  p.drawPolyline(points);
  p.setPen(QPen(chosen ? QColor(0, 255, 255) : QColor(90, 90, 90), 1));
  p.setBrush(Qt::NoBrush);
  // The half-pixel offset puts the one-pixel pen on pixel centres, so the frame stays inside the
  // 52 by 32 pixmap.
  p.drawRect(QRectF(0.5, 0.5, kWaveWidth - 1, kWaveHeight - 1));
  return pixmap;
}

QPixmap KeySyncLed(bool on) {
  constexpr int kSize = 16;
  QPixmap pixmap(kSize, kSize);
  // A transparent fill lets the corners outside the circle show what lies behind.
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing, true);
  // The centre at (6.4, 6.4) with radius 9.6 puts the bright spot toward the upper left.
  QRadialGradient glow(QPointF(kSize * 0.4, kSize * 0.4), kSize * 0.6);
  glow.setColorAt(0, on ? QColor(255, 255, 200) : QColor(110, 100, 40));
  glow.setColorAt(1, on ? QColor(240, 200, 0) : QColor(60, 50, 10));
  p.setBrush(glow);
  p.setPen(QPen(QColor(30, 30, 30), 1));
  p.drawEllipse(QRectF(1.5, 1.5, kSize - 3, kSize - 3));
  return pixmap;
}

}  // namespace tb
