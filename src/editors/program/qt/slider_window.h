// The pop-up value slider `Slider`: a borderless window with the vertical slider `VS` and the
// value panel `laB`, opened beside the label that was clicked and hidden when it loses the focus.
#pragma once

#include <QPointer>
#include <QWidget>

#include "editors/program/value_slider.h"

class QLabel;
class QSlider;

namespace tb {

class SliderWindow : public QWidget {
  Q_OBJECT

 public:
  SliderWindow(Session& session, ProgramEditorModel* program, QWidget* owner);

  ValueSlider& Engine() { return m_engine; }
  QSlider* VS() const { return m_slider; }
  QLabel* laB() const { return m_value; }
  int ScaleMarks() const { return m_marks; }

  // Opens for a slot beside label (a child of the owner window): bounds and value set with
  // LoadingRecord raised, placed by the placement rules, shown and activated. The combination
  // editor opens it with the tag text "Vol" or "Pan".
  void Open(QLabel* label, int osc, int slot, int low, int high, int value, std::string tagText = {});
  // The screen the placement keeps to (the label's screen by default; tests set one).
  void SetScreenSize(QSize size) { m_screen = size; }

 signals:
  // A click on `laB`: the slider goes to the controller joystick.
  void joystickRequested();

 protected:
  void changeEvent(QEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Activated();
  void GiveColourBack();

  Session& m_session;
  ValueSlider m_engine;
  QSlider* m_slider = nullptr;
  QLabel* m_value = nullptr;
  QPointer<QLabel> m_label;
  QColor m_labelColour;
  bool m_labelPainted = false;
  int m_marks = 11;
  QSize m_screen;
};

}  // namespace tb
