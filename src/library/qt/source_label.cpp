/*
 * A draggable label: a press records where it happened, and a move with the left button held past
 * the system drag distance starts a copy drag of the payload's data.
 */
#include "library/qt/source_label.h"

#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>

namespace tb {

SourceLabel::SourceLabel(QWidget* parent) : QLabel(parent) {
  setObjectName("Label2");
  setCursor(Qt::OpenHandCursor);
}

void SourceLabel::mousePressEvent(QMouseEvent* event) {
  m_pressPos = event->position().toPoint();
  QLabel::mousePressEvent(event);
}

void SourceLabel::mouseMoveEvent(QMouseEvent* event) {
  if (!(event->buttons() & Qt::LeftButton) || !m_payload ||
      (event->position().toPoint() - m_pressPos).manhattanLength() < QApplication::startDragDistance())
    return;
  // No drag starts when there is no payload or it yields null.
  QMimeData* mime = m_payload();
  if (!mime) return;
  auto* drag = new QDrag(this);
  drag->setMimeData(mime);
  drag->exec(Qt::CopyAction);
}

}  // namespace tb
