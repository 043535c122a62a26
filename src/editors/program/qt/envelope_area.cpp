/*
 * A Qt widget that draws an EnvelopeEditor's picture and turns left-button mouse input into editor
 * calls. The editor works in its own drawing units (scaleWidth by scaleHeight), and ToUnits and
 * ToPixels convert at the widget's current size, so the picture stretches with the window. Four
 * child frames act as the handles; each is placed again from the drawing after every resize and
 * redraw. A press picks a handle, each move updates the editor and emits dragged, and a release
 * sends the values to the model and emits released.
 */
#include "editors/program/qt/envelope_area.h"

#include <QFrame>
#include <QMouseEvent>
#include <QPainter>

#include "editors/program/envelope_editor.h"
#include "editors/program/program_editor_model.h"

namespace tb {
namespace {

const QColor kLineColour(0, 255, 0);   // &H0000FF00
const QColor kAxisColour(0, 255, 255);  // &H00FFFF00

}  // namespace

EnvelopeArea::EnvelopeArea(EnvelopeEditor& editor, ProgramEditorModel& model, QSize size, QWidget* parent)
    : QWidget(parent), m_editor(editor), m_model(model) {
  setObjectName("en");
  setMinimumSize(size);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  // paintEvent fills the whole rectangle black, so Qt need not clear it first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  for (std::size_t n = 0; n < m_handles.size(); ++n) {
    auto* handle = new QFrame(this);
    handle->setObjectName(QString("dxd_%1").arg(n));
    // Mouse events pass through the handle frames to the area, where Press hit-tests in drawing
    // units.
    handle->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Yellow fill (&H0000FFFF), red border (&H000000FF).
    handle->setStyleSheet("QFrame { background: #ffff00; border: 1px solid #ff0000; }");
    m_handles[n] = handle;
  }
  PlaceHandles();
}

QPointF EnvelopeArea::ToUnits(QPointF pixel) const {
  const EnvelopeDrawing d = m_editor.Drawing();
  // The size is held to at least 1 so a collapsed widget does not divide by zero. For example,
  // pixel x 250 in a 500-pixel-wide area with scaleWidth 1000 gives 500 units.
  return {pixel.x() * d.scaleWidth / std::max(1, width()), pixel.y() * d.scaleHeight / std::max(1, height())};
}

QPointF EnvelopeArea::ToPixels(QPointF units) const {
  const EnvelopeDrawing d = m_editor.Drawing();
  return {units.x() * width() / d.scaleWidth, units.y() * height() / d.scaleHeight};
}

void EnvelopeArea::Lines() {
  PlaceHandles();
  update();
}

void EnvelopeArea::LetGo() {
  m_editor.LetGo();
  unsetCursor();
}

void EnvelopeArea::PlaceHandles() {
  const EnvelopeDrawing d = m_editor.Drawing();
  for (std::size_t n = 0; n < m_handles.size(); ++n) {
    const EnvelopeHandle& h = d.handles[n];
    const QPointF topLeft = ToPixels({static_cast<double>(h.left), static_cast<double>(h.top)});
    // Both corners are converted separately, so a handle's size scales with the widget as well as
    // its position.
    const QPointF bottomRight = ToPixels({h.left + h.width, h.top + h.height});
    m_handles[n]->setGeometry(QRectF(topLeft, bottomRight).toRect());
  }
}

void EnvelopeArea::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), Qt::black);
  const EnvelopeDrawing d = m_editor.Drawing();
  // The painter is scaled so the drawing's unit coordinates map straight onto the widget. The
  // cosmetic pen keeps line widths in pixels despite that scale.
  p.scale(static_cast<double>(width()) / d.scaleWidth, static_cast<double>(height()) / d.scaleHeight);
  p.setRenderHint(QPainter::Antialiasing, true);
  QPen pen(kAxisColour);
  pen.setCosmetic(true);
  p.setPen(pen);
  for (const EnvelopeSegment& axis : {d.axisX, d.axisY}) p.drawLine(QLineF(axis.x1, axis.y1, axis.x2, axis.y2));
  pen.setColor(kLineColour);
  pen.setWidthF(1.5);
  for (const EnvelopeSegment& line : d.lines) {
    pen.setStyle(line.dotted ? Qt::DotLine : Qt::SolidLine);
    p.setPen(pen);
    p.drawLine(QLineF(line.x1, line.y1, line.x2, line.y2));
  }
}

void EnvelopeArea::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  PlaceHandles();
}

void EnvelopeArea::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const QPointF u = ToUnits(event->position());
  // The cross cursor appears only when the press caught a handle.
  if (m_editor.Press(u.x(), u.y()) != kNoHandle) setCursor(Qt::CrossCursor);
}

void EnvelopeArea::mouseMoveEvent(QMouseEvent* event) {
  if (!(event->buttons() & Qt::LeftButton) || m_editor.Held() == kNoHandle) return;
  const QPointF u = ToUnits(event->position());
  // Move returns the changed slots; when nothing changed there is no redraw and no signal.
  if (m_editor.Move(u.x(), u.y()).empty()) return;
  Lines();
  emit dragged();
}

void EnvelopeArea::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  // Every left release asks the editor to send. The cursor, redraw and released signal follow
  // whether or not a handle was held.
  m_editor.SendEnv(m_model);
  unsetCursor();
  Lines();
  emit released();
}

}  // namespace tb
