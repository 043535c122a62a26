/*
 * Builds each program sub-window on its first opening, owned by the given owner and attached to
 * the shared key filter. On every opening it sets the window's oscillator, reloads its controls
 * and brings it to the front. QPointer members turn null when a window is destroyed, so the next
 * opening builds it again. The oscillator windows refuse oscillator 1 unless the model is in
 * double mode.
 */
#include "editors/program/qt/program_windows.h"

#include "editors/program/program_editor_model.h"
#include "editors/program/qt/envelope_osc_window.h"
#include "editors/program/qt/envelope_peg_window.h"
#include "editors/program/qt/modulation_window.h"
#include "editors/program/qt/multisound_picker.h"
#include "perform/qt/keyboard_filter.h"

namespace tb {

ProgramWindows::ProgramWindows(Session& session, ProgramEditorModel& model, ProgramViewFanout& fanout,
                               QWidget* owner, KeyboardFilter* keys)
    : m_session(session), m_model(model), m_fanout(fanout), m_owner(owner), m_keys(keys) {}

// A cleared QPointer gives nullptr, and deleting nullptr does nothing, so windows never built or
// already gone are passed over.
ProgramWindows::~ProgramWindows() {
  // The windows leave the fan-out as they go; the fan-out outlives this object.
  delete m_pitch.data();
  delete m_filter.data();
  delete m_amp.data();
  delete m_modulation.data();
  delete m_picker.data();
}

// Oscillator 0 always opens, and 1 only when OscMode is kOscModeDouble; any other value is
// refused. For example, OscillatorOpens(1) outside double mode is false, and the Open call returns
// without doing anything.
bool ProgramWindows::OscillatorOpens(int osc) const {
  return osc == 0 || (osc == 1 && m_model.OscMode() == kOscModeDouble);
}

// Called once per window, at creation, so the filter is attached a single time; with no filter,
// nothing is attached.
void ProgramWindows::Prepare(ProgramWindowBase* window) {
  if (m_keys) m_keys->attach(window);
}

// SetOsc comes before Activate so the controls load the chosen oscillator's values. raise and
// activateWindow bring a window that is already shown forward.
void ProgramWindows::Show(ProgramWindowBase* window, int osc) {
  window->SetOsc(osc);
  window->Activate();
  window->show();
  window->raise();
  window->activateWindow();
}

// The pitch envelope has no oscillator choice and is always shown with 0.
void ProgramWindows::OpenPitchEnvelope() {
  if (!m_pitch) {
    m_pitch = new EnvelopePegWindow(m_session, m_model, m_fanout, m_owner);
    Prepare(m_pitch);
  }
  Show(m_pitch, 0);
}

void ProgramWindows::OpenFilterEnvelope(int osc) {
  if (!OscillatorOpens(osc)) return;
  if (!m_filter) {
    m_filter = new EnvelopeOscWindow(EnvelopeKind::Filter, m_session, m_model, m_fanout, m_owner);
    Prepare(m_filter);
  }
  Show(m_filter, osc);
}

void ProgramWindows::OpenAmpEnvelope(int osc) {
  if (!OscillatorOpens(osc)) return;
  if (!m_amp) {
    m_amp = new EnvelopeOscWindow(EnvelopeKind::Amp, m_session, m_model, m_fanout, m_owner);
    Prepare(m_amp);
  }
  Show(m_amp, osc);
}

void ProgramWindows::OpenModulation(int osc) {
  if (!OscillatorOpens(osc)) return;
  if (!m_modulation) {
    m_modulation = new ModulationWindow(m_session, m_model, m_fanout, m_owner);
    Prepare(m_modulation);
  }
  Show(m_modulation, osc);
}

void ProgramWindows::OpenMultisoundPicker(int osc) {
  if (!OscillatorOpens(osc)) return;
  if (!m_picker) {
    m_picker = new MultisoundPicker(m_session, m_model, m_fanout, m_owner);
    Prepare(m_picker);
  }
  Show(m_picker, osc);
}

// The QPointer clears on deletion, so the next OpenMultisoundPicker builds a new picker.
void ProgramWindows::UnloadMultisoundPicker() { delete m_picker.data(); }

// Windows not yet built are skipped; the others are hidden, not destroyed.
void ProgramWindows::HideAll() {
  for (QWidget* w : {static_cast<QWidget*>(m_pitch.data()), static_cast<QWidget*>(m_filter.data()),
                     static_cast<QWidget*>(m_amp.data()), static_cast<QWidget*>(m_modulation.data()),
                     static_cast<QWidget*>(m_picker.data())})
    if (w) w->hide();
}

}  // namespace tb
