/*
 * Two small window helpers: one shows a window again above the others while keeping its place, the
 * other steps a slider through its minimum, middle and maximum.
 */
#include "perform/qt/window_helpers.h"

#include <QAbstractSlider>
#include <QWidget>

#include "perform/cycle_slider.h"

namespace tb {

void ShowOnTop(QWidget* window) {
  if (!window) return;
  // Changing window flags hides the window, so a window already created has its geometry saved and
  // restored; one never shown keeps whatever position it was given.
  const bool placed = window->testAttribute(Qt::WA_WState_Created);
  const QRect geometry = window->geometry();
  window->hide();
  window->setWindowFlag(Qt::WindowStaysOnTopHint, true);
  window->setAttribute(Qt::WA_ShowWithoutActivating, true);
  if (placed) window->setGeometry(geometry);
  window->show();
  window->raise();
}

void CycleSlider(QAbstractSlider* slider) {
  // The next value comes from CycleSliderValue; setValue emits valueChanged only when it differs.
  if (slider) slider->setValue(CycleSliderValue(slider->value(), slider->minimum(), slider->maximum()));
}

}  // namespace tb
