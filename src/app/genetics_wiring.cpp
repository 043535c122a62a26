/*
 * Owns the breeding model for the run and builds its window on first request. The window receives
 * the keyboard attachment, a librarian opener and a save chooser. Fill adds the show link and
 * wraps the existing hide link, so that only kWinSndMut is handled here.
 */
#include "app/genetics_wiring.h"

#include "app/dialog_settings.h"
#include "app/file_chooser.h"
#include "app/main_window.h"
#include "genetics/genetics_model.h"
#include "genetics/qt/sndmut_window.h"

namespace tb {

namespace {
// "Save As Program Library File": the programs back to back, so the file ends in .3pl.
DialogSettings TopOffspringSave() { return {"Save 03w Program File", true, "3pl", {}, "Program Bank (*.3pl)|*.3pl|"}; }
}  // namespace

GeneticsWiring::GeneticsWiring(Session& session, MainWindow& window, std::function<void()> activateProgramEditor)
    : m_session(session), m_window(window), m_model(std::make_unique<GeneticsModel>(session)) {
  m_model->SetEditorActivation(std::move(activateProgramEditor));
}

GeneticsWiring::~GeneticsWiring() { delete m_sndMut.data(); }

void GeneticsWiring::Fill(WindowLinks& links) {
  links.showGenetics = [this] {
    SndMut* w = Window();
    w->show();
    w->raise();
    w->activateWindow();
  };
  // The earlier hideWindow is copied before it is replaced, which forms a chain; any other id goes
  // on to that copy.
  auto hideOther = links.hideWindow;
  links.hideWindow = [this, hideOther](WindowId id) {
    if (id == kWinSndMut) {
      if (m_sndMut) m_sndMut->hide();
    } else if (hideOther) {
      hideOther(id);
    }
  };
}

SndMut* GeneticsWiring::Window() {
  if (m_sndMut) return m_sndMut;
  m_sndMut = new SndMut(m_session, *m_model, &m_window);
  m_sndMut->setWindowFlag(Qt::Window);
  const WindowLinks& links = m_window.Links();
  if (links.attachKeyboard) links.attachKeyboard(m_sndMut);
  // The opener is set only if showLibrarian existed when the window was built; it opens library
  // kind 0.
  if (links.showLibrarian) m_sndMut->SetLibrarianOpener([this] { m_window.Links().showLibrarian(0); });
  m_sndMut->SetSaveChooser([this] {
    // MIDI input waits while the dialog is open, and is resumed whatever the user chose.
    const WindowLinks& l = m_window.Links();
    if (l.setMidiEvents) l.setMidiEvents(false);
    // The chooser returns the path picked in the dialog; the caller receives whatever it returns.
    const QString path = FileChooser::RunQtDialog(m_sndMut, TopOffspringSave(), {});
    if (l.setMidiEvents) l.setMidiEvents(true);
    return path;
  });
  return m_sndMut;
}

}  // namespace tb
