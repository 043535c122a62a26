/*
 * Draws the on-screen piano from its own geometry and turns left-button drags into calls on the
 * PianoPlayer, which decides what sounds. keyRect is the one source of key positions: keyAt
 * hit-tests with it and paintKey draws with it, so both agree at any width. A press starts a drag,
 * each move reports the key under the pointer to DragOver and repaints only when that reports a
 * change, and endDrag drops everything. paintEvent reads the pressed state back from the player
 * rather than keeping its own.
 */
#include "perform/qt/piano_keyboard.h"

#include <QMouseEvent>
#include <QPainter>

#include "perform/piano_player.h"

namespace tb {
namespace {

constexpr int kWhitePerOctave = 7;
constexpr int kWhiteKeys = PianoPlayer::kKeyCount / 12 * kWhitePerOctave;  // 35
// For each semitone of an octave from C: the white key it is, or, for a black key, the white key
// on its left (C# sits between C and D, D# between D and E, F# between F and G, ...).
constexpr int kWhiteIndex[12] = {0, 0, 1, 1, 2, 3, 3, 4, 4, 5, 5, 6};
constexpr double kBlackWidth = 0.62;   // of a white key's width
constexpr double kBlackHeight = 0.62;  // of the keyboard's height

}  // namespace

PianoKeyboard::PianoKeyboard(PianoPlayer& piano, QWidget* parent) : QWidget(parent), m_piano(piano) {
  setObjectName("kn");
  // paintEvent fills the whole rectangle first, so Qt need not erase the background before
  // painting.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize PianoKeyboard::sizeHint() const { return {kWhiteKeys * 18 + 1, 96}; }
QSize PianoKeyboard::minimumSizeHint() const { return {kWhiteKeys * 10 + 1, 96}; }

bool PianoKeyboard::isBlack(int key) {
  // Folding through +12 keeps negative keys in 0..11, e.g. -1 gives 11, a black key.
  const int s = ((key % 12) + 12) % 12;
  return s == 1 || s == 3 || s == 6 || s == 8 || s == 10;
}

// One pixel is kept for the closing border line: a 631-pixel-wide keyboard gives 630 / 35 = 18
// pixels per white key.
double PianoKeyboard::whiteWidth() const { return (width() - 1) / static_cast<double>(kWhiteKeys); }

QRect PianoKeyboard::keyRect(int key) const {
  if (key < 0 || key >= PianoPlayer::kKeyCount) return {};
  const double w = whiteWidth();
  // The white index counts across octaves, e.g. key 14, the D of the second octave, gives 1 * 7 +
  // 1 = 8.
  const int white = key / 12 * kWhitePerOctave + kWhiteIndex[key % 12];
  if (!isBlack(key)) {
    const int x0 = qRound(white * w);
    const int x1 = qRound((white + 1) * w);
    return QRect(x0, 0, x1 - x0 + 1, height());  // neighbours share their border line
  }
  // A black key straddles the border to the right of its white key: with w = 18, C# (key 1) is
  // centred on x = 18, 11.16 wide from x = 12.42, and 62% of the height tall.
  const double bw = w * kBlackWidth;
  return QRectF((white + 1) * w - bw / 2, 0, bw, (height() - 1) * kBlackHeight).toRect();
}

int PianoKeyboard::keyAt(const QPoint& point) const {
  if (!rect().contains(point)) return -1;
  // Black keys are tested first because their rectangles lie over the white ones.
  for (int key = 0; key < PianoPlayer::kKeyCount; ++key)
    if (isBlack(key) && keyRect(key).contains(point)) return key;
  for (int key = 0; key < PianoPlayer::kKeyCount; ++key)
    if (!isBlack(key) && keyRect(key).contains(point)) return key;
  return -1;
}

void PianoKeyboard::paintKey(QPainter& p, int key) const {
  const QRect r = keyRect(key);
  const bool black = isBlack(key);
  const bool down = m_piano.KeyPressed(key);
  const QColor face = black ? (down ? QColor(70, 70, 78) : QColor(24, 24, 28))
                            : (down ? QColor(206, 210, 218) : QColor(250, 250, 246));
  p.fillRect(r, face);
  p.setPen(QColor(40, 40, 40));
  // Shrunk by one because a one-pixel pen draws the outline one pixel past the rectangle's right
  // and bottom edges.
  p.drawRect(r.adjusted(0, 0, -1, -1));
  if (down) return;  // a pressed key lies flat
  // A raised key: light top and left edges, a shadowed front edge.
  const QColor light = black ? QColor(110, 110, 120) : Qt::white;
  const QColor shade = black ? QColor(0, 0, 0) : QColor(160, 160, 156);
  p.setPen(light);
  p.drawLine(r.left() + 1, r.top() + 1, r.left() + 1, r.bottom() - 2);
  p.setPen(shade);
  p.drawLine(r.right() - 1, r.top() + 1, r.right() - 1, r.bottom() - 1);
  // Height of the front edge band, drawn lighter than the face on white keys and lighter than the
  // face on black keys too.
  const int front = black ? 5 : 7;
  p.fillRect(QRect(r.left() + 1, r.bottom() - front, r.width() - 2, front - 1), black ? QColor(60, 60, 66) : QColor(222, 222, 216));
}

void PianoKeyboard::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), palette().window());
  for (int key = 0; key < PianoPlayer::kKeyCount; ++key)
    if (!isBlack(key)) paintKey(p, key);
  for (int key = 0; key < PianoPlayer::kKeyCount; ++key)
    if (isBlack(key)) paintKey(p, key);
}

void PianoKeyboard::dragTo(const QPoint& point) {
  // DragOver returns whether anything changed; off the keys keyAt passes -1.
  if (m_piano.DragOver(keyAt(point))) update();
}

void PianoKeyboard::mousePressEvent(QMouseEvent* event) {
  // A second press while a drag runs, or a press of any other button, starts nothing.
  if (event->button() != Qt::LeftButton || m_dragging) return;
  m_dragging = true;
  dragTo(event->position().toPoint());
}

void PianoKeyboard::mouseMoveEvent(QMouseEvent* event) {
  if (m_dragging) dragTo(event->position().toPoint());
}

void PianoKeyboard::mouseReleaseEvent(QMouseEvent* event) {
  // Only the left button ends the drag; the widget still gets the release when it happens off the
  // keys, because the press grabbed the mouse.
  if (event->button() == Qt::LeftButton) endDrag();
}

void PianoKeyboard::endDrag() {
  m_dragging = false;
  // With no key held and nothing sounding there is nothing to drop, so neither the player nor the
  // screen is touched.
  if (!m_piano.AnyKeyPressed() && m_piano.SoundingCount() == 0) return;
  m_piano.Drop();
  update();
}

}  // namespace tb
