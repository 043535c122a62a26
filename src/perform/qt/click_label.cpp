#include "perform/qt/click_label.h"

#include <QMouseEvent>

namespace tb {

ClickLabel::ClickLabel(const QString& text, QWidget* parent) : QLabel(text, parent) { setMouseTracking(true); }

void ClickLabel::mouseReleaseEvent(QMouseEvent* event) {
  // The release that ends a double click is part of the double click, not a click of its own.
  const bool ofDoubleClick = m_doubleClicked;
  m_doubleClicked = false;
  if (event->button() == Qt::LeftButton && !ofDoubleClick && rect().contains(event->position().toPoint()))
    emit clicked();
  QLabel::mouseReleaseEvent(event);
}

void ClickLabel::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) m_doubleClicked = true;
  QLabel::mouseDoubleClickEvent(event);
}

void ClickLabel::mouseMoveEvent(QMouseEvent* event) {
  emit hovered();
  QLabel::mouseMoveEvent(event);
}

}  // namespace tb
