// The drum sound selector `DrumSel`: every drum sound (built-in and card sounds with their names)
// in columns; a click gives the key that sound at once. No close box: the bottom panel hides it.
#pragma once

#include <QWidget>

#include "editors/drums/drum_kit_model.h"

class QListWidget;
class QPushButton;

namespace tb {

class ClickLabel;

class DrumSoundSelector : public QWidget {
  Q_OBJECT
 public:
  DrumSoundSelector(DrumKitModel& model, QWidget* parent = nullptr);
  ~DrumSoundSelector() override;

  // Shows the selector for key 0..59 of the kit being edited, with its sound selected.
  void ShowFor(int key);
  int Key() const { return m_key; }
  QListWidget* List() const { return m_list; }

 signals:
  void closedByUser();
  void deactivated();

 protected:
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Refill();
  void Chosen(int position);

  DrumKitModel& m_model;
  int m_key = 0;
  QListWidget* m_list = nullptr;
  QPushButton* m_audition = nullptr;
  ClickLabel* m_hide = nullptr;
};

}  // namespace tb
