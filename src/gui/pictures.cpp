#include "gui/pictures.h"

#include <algorithm>
#include <cmath>

#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

namespace tb {

// A one-pixel-wide column of colours that the brush repeats across. Qt keeps each gradient it has
// drawn in a cache, 12 KB apiece, for the program's life; pictures drawn once at start-up need
// none of that. Below height the bottom colour goes on (in a column of at least 512 lines), as a
// gradient pads it.
QBrush ShadeBrush(int height, const QColor& top, const QColor& bottom) {
  height = std::max(1, height);
  QImage column(1, std::max(height, 512), QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < column.height(); ++y) {
    const double t = height > 1 ? std::min(1.0, (y + 0.5) / height) : 0.0;
    const auto mix = [t](int a, int b) { return static_cast<int>(a + (b - a) * t + 0.5); };
    column.setPixelColor(0, y,
                         QColor(mix(top.red(), bottom.red()), mix(top.green(), bottom.green()),
                                mix(top.blue(), bottom.blue()), mix(top.alpha(), bottom.alpha())));
  }
  return QBrush(column);
}

namespace {

void ModeTile(QPainter& p, int s, const QColor& color, const QString& text) {
  p.setPen(QPen(color.darker(200), 1));
  p.setBrush(ShadeBrush(s, color.lighter(150), color.darker(130)));
  p.drawRoundedRect(QRectF(1.5, 1.5, s - 3, s - 3), 4, 4);
  if (text.isEmpty()) return;
  // The letters are drawn heavy by outlining them in their own colour: a bold face would be one
  // more font file and shaper loaded at start-up for three letters.
  QFont f("DejaVu Sans");
  f.setPixelSize(s * 9 / 24);
  QPainterPath letters;
  letters.addText(0, 0, f, text);
  const QRectF box = letters.boundingRect();
  letters.translate(QPointF(s, s) / 2 - box.center());
  p.setPen(QPen(Qt::white, s / 40.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::white);
  p.drawPath(letters);
}

void Folder(QPainter& p, int s) {
  p.setPen(QPen(QColor(120, 90, 10), 1));
  p.setBrush(QColor(235, 190, 60));
  QPainterPath back;
  back.moveTo(2, 6);
  back.lineTo(9, 6);
  back.lineTo(11, 8);
  back.lineTo(s - 3, 8);
  back.lineTo(s - 3, s - 4);
  back.lineTo(2, s - 4);
  back.closeSubpath();
  p.drawPath(back);
  p.setBrush(QColor(250, 215, 100));
  QPolygonF flap{QPointF(5, 11), QPointF(s - 1, 11), QPointF(s - 4, s - 4), QPointF(2, s - 4)};
  p.drawPolygon(flap);
}

void Floppy(QPainter& p, int s) {
  p.setPen(QPen(QColor(20, 30, 70), 1));
  p.setBrush(QColor(50, 80, 170));
  p.drawRoundedRect(QRectF(2.5, 2.5, s - 5, s - 5), 2, 2);
  p.setBrush(QColor(225, 225, 225));
  p.drawRect(QRectF(6.5, 2.5, s - 13, s * 0.35));
  p.setBrush(QColor(240, 240, 250));
  p.drawRect(QRectF(5.5, s * 0.55, s - 11, s * 0.45 - 2.5));
  p.setBrush(QColor(50, 80, 170));
  p.drawRect(QRectF(s * 0.55, 4, 3, s * 0.25));
}

void Arrow(QPainter& p, int s, bool down, const QColor& color) {
  // A module (rack unit) with an arrow going into it or coming out of it.
  p.setPen(QPen(QColor(40, 40, 40), 1));
  p.setBrush(QColor(70, 70, 75));
  p.drawRect(QRectF(2.5, s - 8.5, s - 5, 6));
  p.setBrush(QColor(0, 220, 220));
  p.setPen(Qt::NoPen);
  p.drawRect(QRectF(5, s - 6.5, 5, 2));
  p.setBrush(color);
  p.setPen(QPen(color.darker(180), 1));
  const double cx = s / 2.0;
  QPolygonF a;
  if (down)
    a << QPointF(cx - 3, 2) << QPointF(cx + 3, 2) << QPointF(cx + 3, 8) << QPointF(cx + 7, 8) << QPointF(cx, 14)
      << QPointF(cx - 7, 8) << QPointF(cx - 3, 8);
  else
    a << QPointF(cx - 3, 14) << QPointF(cx + 3, 14) << QPointF(cx + 3, 8) << QPointF(cx + 7, 8) << QPointF(cx, 2)
      << QPointF(cx - 7, 8) << QPointF(cx - 3, 8);
  p.drawPolygon(a);
}

// The pictures below are drawn with fills and one-pixel outlines only, and without the C library's
// trigonometry: they are drawn at every start, and a wide pen (Qt's stroker) or a sine would bring
// that code into memory for a handful of icons.

// The sine of x (radians) from its Taylor series, after bringing x into [-pi/2, pi/2]; closer than
// a thousandth of a pixel on any icon.
double IconSine(double x) {
  constexpr double kPi = 3.14159265358979323846;
  x -= 2 * kPi * static_cast<double>(static_cast<long long>(x / (2 * kPi)));
  if (x > kPi) x -= 2 * kPi;
  if (x < -kPi) x += 2 * kPi;
  if (x > kPi / 2) x = kPi - x;
  if (x < -kPi / 2) x = -kPi - x;
  const double x2 = x * x;
  return x * (1 - x2 / 6 * (1 - x2 / 20 * (1 - x2 / 42 * (1 - x2 / 72 * (1 - x2 / 110)))));
}

// The unit vector at k times 45 degrees (k from 0 to 7).
QPointF Eighth(int k) {
  constexpr double h = 0.70710678118654752;
  static constexpr double kCos[8] = {1, h, 0, -h, -1, -h, 0, h};
  static constexpr double kSin[8] = {0, h, 1, h, 0, -h, -1, -h};
  k &= 7;
  return {kCos[k], kSin[k]};
}

// An ellipse with an outline of width w (centred on its edge, as a pen draws it) as two fills.
void RingedEllipse(QPainter& p, const QPointF& c, double rx, double ry, double w, const QColor& line,
                   const QColor& fill) {
  p.setPen(Qt::NoPen);
  p.setBrush(line);
  p.drawEllipse(c, rx + w / 2, ry + w / 2);
  p.setBrush(fill);
  p.drawEllipse(c, rx - w / 2, ry - w / 2);
}

void Effect(QPainter& p, int s) {
  p.setPen(QPen(QColor(30, 30, 30), 1));
  p.setBrush(QColor(20, 20, 30));
  p.drawRoundedRect(QRectF(1.5, 3.5, s - 3, s - 7), 3, 3);
  QPainterPath wave;
  for (int x = 3; x <= s - 3; ++x) {
    const double y = s / 2.0 + IconSine((x - 3) * 0.7) * (s / 4.0) * (1.0 - (x - 3) / double(s));
    if (x == 3)
      wave.moveTo(x, y);
    else
      wave.lineTo(x, y);
  }
  // Two one-pixel lines a little apart draw the wave as heavy as a pen of 1.6.
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(0, 255, 200), 1));
  p.drawPath(wave.translated(0, -0.3));
  p.drawPath(wave.translated(0, 0.3));
}

void Gear(QPainter& p, int s) {
  const QPointF c(s / 2.0, s / 2.0);
  p.setPen(QPen(QColor(60, 60, 60), 1));
  p.setBrush(QColor(150, 150, 160));
  // Eight teeth, each the rectangle (-2, -s/2 + 1, 4, 5) turned about the centre by k times 45
  // degrees; their corners are turned here, so that the outline stays a one-pixel line.
  const QRectF tooth(-2, -s / 2.0 + 1, 4, 5);
  for (int k = 0; k < 8; ++k) {
    const QPointF u = Eighth(k);
    const auto turn = [&](const QPointF& q) {
      return c + QPointF(q.x() * u.x() - q.y() * u.y(), q.x() * u.y() + q.y() * u.x());
    };
    const QPolygonF corners{turn(tooth.topLeft()), turn(tooth.topRight()), turn(tooth.bottomRight()),
                            turn(tooth.bottomLeft())};
    p.drawPolygon(corners);
  }
  p.drawEllipse(c, s * 0.32, s * 0.32);
  p.setBrush(QColor(230, 230, 235));
  p.drawEllipse(c, s * 0.12, s * 0.12);
}

void Din(QPainter& p, int s) {
  const QPointF c(s / 2.0, s / 2.0);
  const QColor line(40, 40, 40);
  RingedEllipse(p, c, s / 2.0 - 1.5, s / 2.0 - 1.5, 1.2, line, QColor(200, 200, 205));
  RingedEllipse(p, c, s / 2.0 - 4, s / 2.0 - 4, 1.2, line, QColor(30, 30, 30));
  p.setBrush(QColor(230, 200, 90));
  // Five pins on the lower half circle, from 180 to 360 degrees.
  const double r = s / 2.0 - 7;
  for (int k = 4; k <= 8; ++k) {
    const QPointF u = Eighth(k);
    p.drawEllipse(QPointF(c.x() + r * u.x(), c.y() + r * u.y()), 1.6, 1.6);
  }
  p.setBrush(QColor(200, 200, 205));
  p.drawRect(QRectF(c.x() - 1.5, s - 6.0, 3, 3));
}

void Joystick(QPainter& p, int s) {
  p.setPen(QPen(QColor(30, 30, 30), 1));
  p.setBrush(QColor(60, 60, 70));
  p.drawRoundedRect(QRectF(3.5, s - 8.5, s - 7, 6), 2, 2);
  // The stick, 2.5 wide, as a filled band from the base up to the knob.
  const QPointF from(s / 2.0, s - 8);
  const QPointF to(s / 2.0 + 3, 8);
  const QPointF half(1.25, 0);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(90, 90, 90));
  p.drawPolygon(QPolygonF{from - half, from + half, to + half, to - half});
  p.setPen(QPen(QColor(120, 0, 0), 1));
  p.setBrush(QColor(220, 40, 40));
  p.drawEllipse(QPointF(s / 2.0 + 3, 6.5), 4, 4);
}

void Piano(QPainter& p, int s) {
  const int keys = 6;
  const double w = (s - 3) / double(keys);
  p.setPen(QPen(QColor(40, 40, 40), 1));
  p.setBrush(Qt::white);
  for (int i = 0; i < keys; ++i) p.drawRect(QRectF(1.5 + i * w, 4.5, w, s - 9));
  p.setBrush(QColor(20, 20, 20));
  for (int i : {0, 1, 3, 4}) p.drawRect(QRectF(1.5 + (i + 1) * w - w * 0.3, 4.5, w * 0.6, (s - 9) * 0.6));
}

// The program icon: a dark module front with a lit display and two knobs over a strip of keys.
// Outlines wider than a pixel are drawn as a darker shape under a smaller one.
void ProgramPicture(QPainter& p, double s) {
  p.setRenderHint(QPainter::Antialiasing);
  const double m = s / 16.0;  // one sixteenth of the side
  p.setPen(Qt::NoPen);
  const double edge = std::max(1.0, m * 0.6);
  const QRectF front(0.5 * m, 0.5 * m, 15 * m, 15 * m);
  p.setBrush(QColor(12, 12, 16));
  p.drawRoundedRect(front.adjusted(-edge / 2, -edge / 2, edge / 2, edge / 2), 2 * m + edge / 2, 2 * m + edge / 2);
  p.setBrush(ShadeBrush(static_cast<int>(s + 0.5), QColor(78, 82, 94), QColor(30, 32, 38)));
  p.drawRoundedRect(front.adjusted(edge / 2, edge / 2, -edge / 2, -edge / 2), 2 * m - edge / 2, 2 * m - edge / 2);
  // The display.
  p.setBrush(QColor(60, 230, 210));
  p.drawRoundedRect(QRectF(2 * m, 2.2 * m, 7 * m, 3.6 * m), 0.6 * m, 0.6 * m);
  if (s >= 32) {
    const double w = std::max(1.0, m * 0.5);
    p.setBrush(QColor(10, 60, 60));
    for (int i = 0; i < 3; ++i) p.drawRect(QRectF((3 + 2 * i) * m - w / 2, 4 * m - w / 2, 1.2 * m + w, w));
  }
  // Two knobs.
  const double ring = std::max(1.0, m * 0.4);
  RingedEllipse(p, QPointF(11 * m, 4 * m), 1.6 * m, 1.6 * m, ring, QColor(10, 10, 12), QColor(205, 205, 212));
  RingedEllipse(p, QPointF(14 * m - 0.4 * m, 4 * m), 1.1 * m, 1.1 * m, ring, QColor(10, 10, 12),
                QColor(205, 205, 212));
  // The keys: seven white keys with the black keys of an octave between them.
  const QRectF keys(1.8 * m, 7.4 * m, 12.4 * m, 6.8 * m);
  const double w = keys.width() / 7;
  const double gap = std::max(1.0, m * 0.35);
  p.setBrush(QColor(20, 20, 24));
  p.drawRect(keys.adjusted(-gap / 2, -gap / 2, gap / 2, gap / 2));
  p.setBrush(QColor(250, 250, 246));
  for (int i = 0; i < 7; ++i)
    p.drawRect(QRectF(keys.left() + i * w + gap / 2, keys.top() + gap / 2, w - gap, keys.height() - gap));
  p.setBrush(QColor(16, 16, 20));
  for (int i : {1, 2, 4, 5, 6})
    p.drawRect(QRectF(keys.left() + i * w - w * 0.32, keys.top(), w * 0.64, keys.height() * 0.6));
}

// Draws the program icon at whatever size a window or the task bar asks for.
class ProgramIconEngine : public QIconEngine {
 public:
  void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override {
    painter->save();
    painter->translate(rect.topLeft());
    ProgramPicture(*painter, std::min(rect.width(), rect.height()));
    painter->restore();
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    QPixmap pm(size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    paint(&p, QRect(QPoint(0, 0), size), mode, state);
    return pm;
  }
  QIconEngine* clone() const override { return new ProgramIconEngine; }
  QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return {{16, 16}, {32, 32}, {48, 48}, {64, 64}}; }
  QString key() const override { return QStringLiteral("tonebench-program"); }
};

}  // namespace

QIcon ProgramIcon() { return QIcon(new ProgramIconEngine); }

QIcon ToolIcon(const QString& key, int size) {
  // Painted into an image that is dropped afterwards: a pixmap painted on keeps its paint engine.
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  if (key == "programs")
    ModeTile(p, size, QColor(40, 90, 200), "PRG");
  else if (key == "combis")
    ModeTile(p, size, QColor(30, 140, 60), "CMB");
  else if (key == "multi")
    ModeTile(p, size, QColor(200, 120, 20), "MLT");
  else if (key == "drumkit")
    ModeTile(p, size, QColor(180, 30, 40), "DRM");
  else if (key == "openF")
    Folder(p, size);
  else if (key == "saveF")
    Floppy(p, size);
  else if (key == "dumpin")
    Arrow(p, size, true, QColor(40, 180, 60));
  else if (key == "dumpout")
    Arrow(p, size, false, QColor(220, 70, 40));
  else if (key == "effect")
    Effect(p, size);
  else if (key == "globals")
    Gear(p, size);
  else if (key == "midiset")
    Din(p, size);
  else if (key == "joystick")
    Joystick(p, size);
  else if (key == "piano")
    Piano(p, size);
  else
    ModeTile(p, size, QColor(120, 120, 120), QString());
  p.end();
  return QIcon(QPixmap::fromImage(image));
}

QPixmap BackgroundTile() {
  // A diagonal shade, light in the middle, worked out pixel by pixel (see ShadeBrush).
  QImage tile(64, 64, QImage::Format_RGB32);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      const double t = (x + y + 1) / 128.0;
      const int lift = static_cast<int>(18 * (1 - std::abs(2 * t - 1)) + 0.5);
      tile.setPixel(x, y, qRgb(150 + lift, 152 + lift, 156 + lift));
    }
  QPainter p(&tile);
  // Fine brushed lines, the same on every tile so the tiles join without seams.
  for (int y = 0; y < 64; y += 2) {
    const int shade = 140 + ((y * 37) % 23);
    p.setPen(QColor(shade, shade + 2, shade + 6, 60));
    p.drawLine(0, y, 63, y);
  }
  p.end();
  return QPixmap::fromImage(tile);
}

}  // namespace tb
