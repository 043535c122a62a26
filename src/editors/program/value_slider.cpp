/*
 * Works out the slider's scale marks from its bounds, the slider's screen position beside a label,
 * and whether a moved value is handed on to the program model or to the combination entry.
 */
#include "editors/program/value_slider.h"

#include "editors/program/program_editor_model.h"

namespace tb {

int SliderScaleMarks(int low, int high, int current) {
  struct Marks {
    int low, high, marks;
  };
  static constexpr Marks kMarks[] = {{0, 99, 11}, {0, 127, 11}, {-99, 99, 21}, {-12, 12, 25}, {0, 9, 10}};
  for (const Marks& m : kMarks)
    if (m.low == low && m.high == high) return m.marks;
  return current;
}

SliderPlace PlaceSlider(const Rect& label, int windowLeft, int windowTop, int sliderWidth, int sliderHeight,
                        int screenWidth, int screenHeight, int gap) {
  SliderPlace p;
  p.left = label.left + windowLeft + label.width + gap;
  // Example: label left 100, width 50, window left 200, gap 4, slider width 80, screen width 400
  // gives 354; 354 + 80 passes 400, so left becomes 100 + 200 + 4 - 80 = 224.
  if (p.left + sliderWidth > screenWidth) p.left = label.left + windowLeft + gap - sliderWidth;
  p.top = label.top + windowTop;
  if (p.top + sliderHeight > screenHeight) p.top -= sliderHeight;
  if (p.top < 0) p.top = 0;
  return p;
}

void ValueSlider::Open(int osc, int slot, std::string tagText) {
  m_osc = osc;
  m_slot = slot;
  m_tagText = std::move(tagText);
  // After reopening, a value equal to the one sent before is handed on again.
  m_lastSent = kNothingSent;
}

bool ValueSlider::Change(int value) {
  if (m_session.LoadingRecord || value == m_lastSent) return false;
  if (m_session.DeviceMode == kModeProgram) {
    if (m_program) m_program->SetProgramParameter(m_osc, m_slot, value);
  } else if (m_session.DeviceMode == kModeCombi) {
    if (m_combi) m_combi(m_tagText, value);
  }
  // This is recorded and true returned even when no program model or combination entry took the
  // value.
  m_lastSent = value;
  return true;
}

}  // namespace tb
