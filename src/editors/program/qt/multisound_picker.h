// `osl`: the multisound picker of one oscillator. The five-column list `oscL` holds every entry of
// MultisoundNames (ROM multisounds, then the card's), or the two drum kits in drum mode; choosing
// an entry sets the oscillator's multisound and bank. "Done" hides the window.
#pragma once

#include <string>
#include <vector>

#include "editors/program/qt/program_windows_base.h"

class QListWidget;
class QPushButton;

namespace tb {

class MultisoundPicker : public ProgramWindowBase {
  Q_OBJECT

 public:
  MultisoundPicker(Session& session, ProgramEditorModel& model, ProgramViewFanout& fanout, QWidget* parent);

  void SetOsc(int osc) override;
  void Activate() override;
  QListWidget* List() const { return m_list; }

  void ShowSlot(int osc, int slot, int value, std::string_view text) override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Fill();
  void SelectCurrent();
  void Chosen(int row);

  QListWidget* m_list = nullptr;  // `oscL`
  QPushButton* m_done = nullptr;
  QPushButton* m_restore = nullptr;
  std::vector<std::string> m_entries;
  bool m_drumKits = false;
};

}  // namespace tb
