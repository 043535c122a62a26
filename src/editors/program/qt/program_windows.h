// The windows that serve the program editor: `PEG`, `VDF`, `VDA`, `PGM` and `osl`. Each is built
// the first time it is opened, follows the program through the view fan-out, takes the computer
// keyboard through the shared key filter and is hidden (not destroyed) when closed. The windows of
// oscillator 2 open only in oscillator mode 1 ("DOUBLE").
#pragma once

#include <QPointer>

#include "editors/program/qt/program_subwindows.h"

class QWidget;

namespace tb {

class EnvelopeOscWindow;
class EnvelopePegWindow;
class KeyboardFilter;
class ModulationWindow;
class MultisoundPicker;
class ProgramEditorModel;
class ProgramViewFanout;
class ProgramWindowBase;
class Session;

class ProgramWindows : public ProgramSubwindows {
 public:
  // owner: the window they belong to (the program editor); keys: the shared key filter (may be null).
  ProgramWindows(Session& session, ProgramEditorModel& model, ProgramViewFanout& fanout, QWidget* owner,
                 KeyboardFilter* keys);
  ~ProgramWindows() override;
  ProgramWindows(const ProgramWindows&) = delete;
  ProgramWindows& operator=(const ProgramWindows&) = delete;

  void OpenPitchEnvelope() override;
  void OpenFilterEnvelope(int osc) override;
  void OpenAmpEnvelope(int osc) override;
  void OpenModulation(int osc) override;
  void OpenMultisoundPicker(int osc) override;
  void HideAll() override;
  // Destroys the multisound picker (before card names are requested), so its `WindowOpen` entry
  // clears; the next opening builds it again with the new names.
  void UnloadMultisoundPicker();

  // The windows built so far (null until first opened).
  EnvelopePegWindow* Pitch() const { return m_pitch; }
  EnvelopeOscWindow* Filter() const { return m_filter; }
  EnvelopeOscWindow* Amp() const { return m_amp; }
  ModulationWindow* Modulation() const { return m_modulation; }
  MultisoundPicker* Picker() const { return m_picker; }

 private:
  bool OscillatorOpens(int osc) const;
  void Prepare(ProgramWindowBase* window);
  void Show(ProgramWindowBase* window, int osc);

  Session& m_session;
  ProgramEditorModel& m_model;
  ProgramViewFanout& m_fanout;
  QPointer<QWidget> m_owner;
  KeyboardFilter* m_keys;
  QPointer<EnvelopePegWindow> m_pitch;
  QPointer<EnvelopeOscWindow> m_filter;
  QPointer<EnvelopeOscWindow> m_amp;
  QPointer<ModulationWindow> m_modulation;
  QPointer<MultisoundPicker> m_picker;
};

}  // namespace tb
