// Small window operations shared by the playing windows and the editors.
#pragma once

class QAbstractSlider;
class QWidget;

namespace tb {

// Shows window above all others without taking the focus from the active window; it keeps its
// size and position.
void ShowOnTop(QWidget* window);

// Value label stepping: minimum -> middle -> maximum -> minimum. The slider reports the change.
void CycleSlider(QAbstractSlider* slider);

}  // namespace tb
