/*
 * A label drawn as a sunken panel, coloured by whether it is current, that turns a left press into
 * pressed and a left release inside it into clicked.
 */
#include "editors/multi/qt/name_panel.h"

#include <QMouseEvent>

namespace tb {

NamePanel::NamePanel(QWidget* parent) : QLabel(parent) {
  setFrameShape(QFrame::Panel);
  setFrameShadow(QFrame::Sunken);
  setAutoFillBackground(true);
  setCurrent(false);
}

void NamePanel::setCurrent(bool current) {
  setStyleSheet(current ? "QLabel { background: #00ff00; color: black; }" : "QLabel { background: #00ffff; color: black; }");
  setProperty("current", current);
}

void NamePanel::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) emit pressed();
  QLabel::mousePressEvent(event);
}

void NamePanel::mouseReleaseEvent(QMouseEvent* event) {
  // A left release outside the panel emits nothing, so dragging off the panel cancels the click;
  // the base handler still runs either way.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit clicked();
  QLabel::mouseReleaseEvent(event);
}

}  // namespace tb
