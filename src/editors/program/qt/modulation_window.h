// `PGM`: the pitch modulation of one oscillator: six wave pictures (`csy` not chosen, `csx` chosen,
// the sixth pair hidden), the key-sync LED `YTYI(2)` and eight scroll bars `mv` 3..10 with their
// value labels `mh`.
#pragma once

#include <array>
#include <map>

#include "editors/program/qt/program_windows_base.h"

class QScrollBar;
class QStackedWidget;

namespace tb {

class ModulationWindow : public ProgramWindowBase {
  Q_OBJECT

 public:
  ModulationWindow(Session& session, ProgramEditorModel& model, ProgramViewFanout& fanout, QWidget* parent);

  void SetOsc(int osc) override;
  void Activate() override;

  void ShowSlot(int osc, int slot, int value, std::string_view text) override;
  void ShowLed(int osc, int slot, bool on) override;

 private:
  void WaveClicked(int index);
  void KeySyncClicked();
  void ShowWave(int wave);
  void ShowKeySync(bool on);
  void SetBar(int slot, int value);

  // Each pair of pictures at one place: page 0 not chosen (`csy`), page 1 chosen (`csx`).
  std::array<QStackedWidget*, 6> m_waves{};
  ClickLabel* m_keySync = nullptr;
  std::map<int, QScrollBar*> m_bars;
  std::map<int, QLabel*> m_values;
};

}  // namespace tb
