// `VDF` and `VDA`: the filter or amplifier envelope of one oscillator drawn large with its four
// handles, the segment values `mw` with their captions `fp` and the vertical slider `vs`, the
// horizontal sliders `mv` with their labels `md`, the keyboard-track key `Ckey` and mode `mde`, and
// the direction labels `YTYC` of the envelope times.
#pragma once

#include <map>

#include "editors/program/envelope_editor.h"
#include "editors/program/qt/program_windows_base.h"

class QComboBox;
class QMenu;
class QPushButton;
class QSlider;

namespace tb {

class EnvelopeArea;
struct EnvelopeWindowSpec;

class EnvelopeOscWindow : public ProgramWindowBase {
  Q_OBJECT

 public:
  // kind: Filter for `VDF`, Amp for `VDA`.
  EnvelopeOscWindow(EnvelopeKind kind, Session& session, ProgramEditorModel& model, ProgramViewFanout& fanout,
                    QWidget* parent);

  void SetOsc(int osc) override;
  void Activate() override;
  void Lines();
  EnvelopeArea* Area() const { return m_area; }
  // The slot the vertical slider edits (-1 before a segment was chosen).
  int ChosenSlot() const { return m_chosen; }

  void ShowSlot(int osc, int slot, int value, std::string_view text) override;

 protected:
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void BuildEnvelopeRow();
  void BuildControlRow();
  void ChooseSegment(int slot);
  void SliderChanged(int slot, int value);
  void VerticalChanged(int value);
  void VerticalEnded();
  void KeyChosen(int index);
  void ModeChosen(int index);
  void DirectionClicked(int slot);
  void ShowDraggedValues();
  void ShowValue(int slot, int value, std::string_view text);

  const EnvelopeWindowSpec& m_spec;
  EnvelopeEditor m_editor;
  EnvelopeArea* m_area = nullptr;
  QSlider* m_vertical = nullptr;  // `vs`
  std::map<int, QLabel*> m_captions;  // `fp`
  std::map<int, QLabel*> m_values;    // `mw`
  std::map<int, QSlider*> m_sliders;  // `mv`
  std::map<int, QLabel*> m_sliderValues;  // `md`
  std::map<int, QLabel*> m_directions;    // `YTYC`
  QComboBox* m_key = nullptr;   // `Ckey`
  QComboBox* m_mode = nullptr;  // `mde`
  QMenu* m_options = nullptr;   // `VDA` only
  int m_chosen = -1;
};

}  // namespace tb
