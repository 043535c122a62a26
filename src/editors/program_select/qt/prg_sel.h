// The program select window `PrgSel` ("Program Select"): bank A and the GM bank, the channel list,
// the volume slider and the ON/OFF button of the current channel of its owner (the combination
// editor or the multi set-up). Every choice goes through the owner; the window keeps no record.
#pragma once

#include <array>

#include <QWidget>

#include "core/session.h"
#include "editors/program_select/program_select_owner.h"

class QComboBox;
class QListWidget;
class QPushButton;
class QSlider;

namespace tb {

class ClickLabel;

class PrgSel : public QWidget {
  Q_OBJECT
 public:
  // Sets WindowOpen entry 8 while it exists.
  PrgSel(Session& session, ProgramSelectOwner& owner, QWidget* parent = nullptr);
  ~PrgSel() override;

  // What activation does: the channel list refilled, the owner's current channel chosen.
  void Refresh();

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void ChannelChosen(int channel);
  void ProgramClicked(ProgramList list, int row);
  void ModsClicked();
  void VolumeMoved(int value);
  void VolumeLabelClicked();
  void ShowChoice(const ProgramChoice& choice);
  void RewriteChannelEntry(int channel);

  Session& m_session;
  ProgramSelectOwner& m_owner;
  std::array<QListWidget*, 2> m_lists{};
  QComboBox* m_channels = nullptr;
  QSlider* m_volp = nullptr;
  ClickLabel* m_insVol = nullptr;
  QPushButton* m_mods = nullptr;
  QPushButton* m_exit = nullptr;
  bool m_updating = false;  // controls set by the window itself are no choice of the user
};

}  // namespace tb
