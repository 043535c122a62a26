#include "app/multi_wiring.h"

#include "app/file_commands.h"
#include "app/main_window.h"
#include "app/undo_attachment.h"
#include "editors/multi/multi_model.h"
#include "editors/multi/multi_undo_target.h"
#include "editors/multi/qt/chn16_window.h"
#include "editors/multi/qt/multi_window.h"
#include "editors/program_select/qt/prg_sel.h"

namespace tb {

namespace {
template <class W>
void ShowWindow(W* w) {
  w->show();
  w->raise();
  w->activateWindow();
}
}  // namespace

MultiWiring::MultiWiring(Session& session, MainWindow& window)
    : m_session(session), m_window(window), m_model(std::make_unique<MultiModel>(session)) {}

MultiWiring::~MultiWiring() {
  delete m_prgSel.data();
  delete m_chn16.data();
  delete m_multi.data();
  m_model->Replaced = nullptr;
  m_model->Restored = nullptr;
}

void MultiWiring::AttachUndo(EditRecorder& recorder) {
  m_undo = std::make_unique<UndoAttachment<MultiUndoTarget>>(recorder, *m_model);
  // The window's load step gives every channel its initial values: undo starts from them.
  m_model->Replaced = [this] { m_undo->Rebase(); };
  // The program select window shows the restored channel's program and volume.
  m_model->Restored = [this] { RefreshProgramSelectFor(*m_model); };
}

void MultiWiring::Attach(QWidget* w) {
  if (m_window.Links().attachKeyboard) m_window.Links().attachKeyboard(w);
}

void MultiWiring::Fill(WindowLinks& links) {
  links.showMulti = [this] { ShowMulti(); };
  auto hideOther = links.hideWindow;
  links.hideWindow = [this, hideOther](WindowId id) {
    if (id == kWinMulti) {
      if (m_chn16) m_chn16->hide();
      if (m_multi) m_multi->hide();
    } else if (id == kWinPrgSel) {
      // The program select window is unloaded, not hidden: the next owner builds its own. The
      // combination editor's window, if any, goes the same way.
      delete m_prgSel.data();
      if (hideOther) hideOther(id);
    } else if (hideOther) {
      hideOther(id);
    }
  };
}

MultiWindow* MultiWiring::Multi() {
  if (m_multi) return m_multi;
  FileCommands& files = m_window.Files();
  MultiWindow::Links l;
  l.showProgramSelect = [this] { ShowProgramSelectFor(*m_model); };
  l.showChn16 = [this] {
    Chn16Window* w = Chn16();
    ShowWindow(w);
    w->Activate();
  };
  l.showEffects = [this] {
    if (m_window.Links().showEffects) m_window.Links().showEffects();
  };
  l.chooseOpen = [&files] { return files.Chooser().Open(DialogId::LoadMulti); };
  l.chooseSave = [&files] { return files.Chooser().Save(DialogId::SaveMulti); };
  l.report = [this](const QString& text) { m_window.ShowMessage(text); };
  m_multi = new MultiWindow(*m_model, std::move(l), &m_window);
  Attach(m_multi);
  return m_multi;
}

Chn16Window* MultiWiring::Chn16() {
  if (!m_chn16) {
    m_chn16 = new Chn16Window(m_session, *m_model, &m_window);
    Attach(m_chn16);
  }
  return m_chn16;
}

PrgSel* MultiWiring::ProgramSelect() { return ProgramSelectFor(*m_model); }

PrgSel* MultiWiring::ProgramSelectFor(ProgramSelectOwner& owner) {
  // One window serves the owners in turn: it is built again for another owner.
  if (m_prgSel && m_prgSelOwner != &owner) delete m_prgSel.data();
  if (!m_prgSel) {
    m_prgSel = new PrgSel(m_session, owner, &m_window);
    m_prgSelOwner = &owner;
    Attach(m_prgSel);
  }
  return m_prgSel;
}

void MultiWiring::ShowProgramSelectFor(ProgramSelectOwner& owner) {
  PrgSel* w = ProgramSelectFor(owner);
  ShowWindow(w);
  w->Refresh();
}

void MultiWiring::RefreshProgramSelectFor(ProgramSelectOwner& owner) {
  if (m_prgSel && m_prgSelOwner == &owner) m_prgSel->Refresh();
}

void MultiWiring::ShowMulti() {
  MultiWindow* w = Multi();
  w->showNormal();
  w->raise();
  w->activateWindow();
}

}  // namespace tb
