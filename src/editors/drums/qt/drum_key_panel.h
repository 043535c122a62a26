// One key panel `DrumH` of the drum kit window: audition button, sound name, note name, exclusive
// group and the six sliders with their value labels. It reports the user's edits; the window
// passes them to the model.
#pragma once

#include <array>

#include <QGroupBox>

#include "editors/drums/drum_kit_model.h"

class QLabel;
class QPushButton;
class QSlider;

namespace tb {

class ClickLabel;

class DrumKeyPanel : public QGroupBox {
  Q_OBJECT
 public:
  // The sliders of a panel, in the order they stand.
  enum Slider { kPan, kTune, kLevel, kDecay, kSendC, kSendD, kSliderCount };

  DrumKeyPanel(int index, QWidget* parent = nullptr);

  int Index() const { return m_index; }
  int Key() const { return m_key; }
  // Shows a key (called with LoadingRecord raised, so the sliders' changes are not edits).
  void Show(const DrumPanel& panel);
  void SetSoundBold(bool bold);
  QSlider* SliderAt(Slider s) const { return m_sliders[s]; }

 signals:
  void edited(int key, int slider, int value);
  void soundClicked(int panelIndex);
  void exclusiveClicked(int panelIndex, const QPoint& globalPos);
  void auditionPressed(int key);
  void auditionReleased();
  void contextRequested(int key, const QPoint& globalPos);

 protected:
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  int m_index;
  int m_key = 0;
  QPushButton* m_ssnd = nullptr;
  ClickLabel* m_drnm = nullptr;
  QLabel* m_noteNo = nullptr;
  ClickLabel* m_exc = nullptr;
  std::array<QSlider*, kSliderCount> m_sliders{};
  std::array<QLabel*, kSliderCount> m_values{};
};

}  // namespace tb
