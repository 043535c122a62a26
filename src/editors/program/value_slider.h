// The pop-up value slider `Slider` without its window: where it opens, how many scale marks it
// shows, and which changes it hands on.
#pragma once

#include <functional>
#include <string>

#include "core/session.h"

namespace tb {

class ProgramEditorModel;

// The number of scale marks for the bounds: 11 for 0..99 and 0..127, 21 for -99..99, 25 for
// -12..12, 10 for 0..9; other bounds keep the current number.
int SliderScaleMarks(int low, int high, int current);

struct Rect {
  int left = 0, top = 0, width = 0, height = 0;
};
// Where the slider opens beside the clicked label (all in one unit; gap is 60 twips in it): to the
// right of the label, or to its left when the right edge would pass the screen; moved up by its
// height when its bottom would pass the screen's bottom; never above the screen's top.
// label is in the editor window's client coordinates, window is the editor window's position.
struct SliderPlace {
  int left = 0;
  int top = 0;
};
SliderPlace PlaceSlider(const Rect& label, int windowLeft, int windowTop, int sliderWidth, int sliderHeight,
                        int screenWidth, int screenHeight, int gap);

// What a slider move hands on. The tag is the oscillator (-1 common, 0, 1) or "Vol" / "Pan" when
// the combination editor opened it; the slot is the slider's tag.
class ValueSlider {
 public:
  static constexpr int kNothingSent = 1000;
  // The combination editor's volume and pan entry (tag text, value); empty until it exists.
  using CombiEntry = std::function<void(const std::string& tag, int value)>;

  ValueSlider(Session& session, ProgramEditorModel* program) : m_session(session), m_program(program) {}
  void SetCombiEntry(CombiEntry entry) { m_combi = std::move(entry); }

  // Opening: the tags; the "last sent" value starts again.
  void Open(int osc, int slot, std::string tagText = {});
  // A change or scroll step: hands the value on unless LoadingRecord is set or the value was the
  // last one sent. Returns true when it was handed on.
  bool Change(int value);

  int Osc() const { return m_osc; }
  int Slot() const { return m_slot; }
  const std::string& TagText() const { return m_tagText; }
  int LastSent() const { return m_lastSent; }

 private:
  Session& m_session;
  ProgramEditorModel* m_program;
  CombiEntry m_combi;
  int m_osc = kCommonOscillator;
  int m_slot = 0;
  std::string m_tagText;
  int m_lastSent = kNothingSent;
  static constexpr int kCommonOscillator = -1;
};

}  // namespace tb
