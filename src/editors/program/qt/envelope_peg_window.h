// `PEG` ("Pitch EG"): the pitch envelope drawn large with its four handles, the scroll bars of the
// common pitch-EG slots 10..17 and the emphasis rows of each oscillator.
#pragma once

#include <map>

#include "editors/program/envelope_editor.h"
#include "editors/program/qt/program_windows_base.h"

class QPushButton;
class QScrollBar;

namespace tb {

class EnvelopeArea;

class EnvelopePegWindow : public ProgramWindowBase {
  Q_OBJECT

 public:
  EnvelopePegWindow(Session& session, ProgramEditorModel& model, ProgramViewFanout& fanout, QWidget* parent);

  void Activate() override;
  // `Lines`: handles and lines from the value labels.
  void Lines();
  EnvelopeArea* Area() const { return m_area; }

  void ShowSlot(int osc, int slot, int value, std::string_view text) override;
  void EnableOsc2Multisound(bool enabled) override;

 protected:
  void hideEvent(QHideEvent* event) override;

 private:
  // A scroll-bar row: the oscillator argument (-1 common) and the slot.
  struct Row {
    QScrollBar* bar = nullptr;
    QLabel* value = nullptr;
    QLabel* caption = nullptr;
  };
  using Key = std::pair<int, int>;

  Row& AddRow(int osc, int slot, const QString& barName, const QString& labelName, const QString& caption, int low);
  void Changed(int osc, int slot, int value);
  void SetRow(int osc, int slot, int value);
  void ShowOsc2Rows(bool shown);
  void ShowDraggedValues();

  EnvelopeEditor m_editor{EnvelopeKind::Pitch, 0};
  EnvelopeArea* m_area = nullptr;
  std::map<Key, Row> m_rows;
  QPushButton* m_exit = nullptr;
};

}  // namespace tb
