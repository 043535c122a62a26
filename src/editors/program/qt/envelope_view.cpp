/*
 * Paints an EnvelopePicture into a fixed-size widget and turns left-button releases and
 * double-clicks into signals. setPicture stores the picture and schedules a repaint. paintEvent
 * fills the widget black and frames it in grey, then maps the picture's user coordinates
 * (scaleWidth by scaleHeight) onto the area inside a 2-pixel border.
 */
#include "editors/program/qt/envelope_view.h"

#include <QMouseEvent>
#include <QPainter>

namespace tb {

namespace {
const QColor kFrame(0x80, 0x80, 0x80);
const QColor kLine(0x00, 0xFF, 0xFF);
const QColor kZeroLine(0x00, 0x80, 0x80);
constexpr int kBorder = 2;
}  // namespace

EnvelopeView::EnvelopeView(const QString& name, const QString& lineName, QSize size, QWidget* parent)
    : QWidget(parent), m_lineName(lineName) {
  setObjectName(name);
  setFixedSize(size);
  setCursor(Qt::PointingHandCursor);
  // paintEvent fills the whole rectangle itself, so Qt need not erase the background first.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void EnvelopeView::setPicture(const EnvelopePicture& picture) {
  m_picture = picture;
  update();
}

void EnvelopeView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), Qt::black);
  p.setPen(kFrame);
  p.drawRect(rect().adjusted(0, 0, -1, -1));
  const QRect inner = rect().adjusted(kBorder, kBorder, -kBorder, -kBorder);
  // When the scale height is zero or negative, or the widget is too small for an inner area, only
  // the frame is drawn. This also keeps the scaling below from dividing by a zero height.
  if (m_picture.scaleHeight <= 0 || inner.isEmpty()) return;
  p.setClipRect(inner);
  // The user scale: origin at the inner area's top-left, 500 units across.
  p.translate(inner.topLeft());
  // Example: an inner width of 396 pixels with scaleWidth 500 gives an x factor of 0.792.
  p.scale(static_cast<double>(inner.width()) / m_picture.scaleWidth,
          static_cast<double>(inner.height()) / m_picture.scaleHeight);
  if (m_picture.zeroLineY) {
    // Width 0 makes a cosmetic pen that stays one pixel wide whatever the scale.
    QPen dotted(kZeroLine, 0, Qt::DotLine);
    p.setPen(dotted);
    p.drawLine(QLineF(0, *m_picture.zeroLineY, m_picture.scaleWidth, *m_picture.zeroLineY));
  }
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(kLine, 0));
  for (int i = 0; i < m_picture.lineCount; ++i) {
    const EnvelopeLine& l = m_picture.lines[static_cast<std::size_t>(i)];
    p.drawLine(QLineF(l.x1, l.y1, l.x2, l.y2));
  }
}

void EnvelopeView::mouseReleaseEvent(QMouseEvent* event) {
  // The click is signalled only when the release lands inside the widget, so dragging off before
  // releasing cancels it.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit clicked();
  QWidget::mouseReleaseEvent(event);
}

void EnvelopeView::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) emit doubleClicked();
  QWidget::mouseDoubleClickEvent(event);
}

}  // namespace tb
