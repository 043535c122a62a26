// The program editor's pop-up menu `MnuMenu` and the double-clicks on its envelope headings.
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>

#include "editors/program/qt/prg_window.h"
#include "editors/program/qt/program_subwindows.h"
#include "midi/message_set.h"
#include "gui/record_text.h"

namespace tb {

namespace {
}  // namespace

void Prg::BuildMenu() {
  m_menu = new QMenu(this);
  m_menu->setObjectName("MnuMenu");
  MenuActions& a = m_actions;
  // Only items given keys get a shortcut. Adding the action to the window as well lets the key
  // fire with the menu closed, at window scope.
  const auto item = [this](QMenu* menu, const QString& text, const char* name, QKeySequence keys = {}) {
    QAction* action = menu->addAction(text);
    action->setObjectName(name);
    if (!keys.isEmpty()) {
      action->setShortcut(keys);
      action->setShortcutContext(Qt::WindowShortcut);
      addAction(action);  // the shortcut works while the menu is closed
    }
    return action;
  };
  a.newProgram = item(m_menu, "&New", "mnuNew");
  a.write = item(m_menu, "&Write", "mnuWrite", QKeySequence(Qt::CTRL | Qt::Key_W));
  a.save = item(m_menu, "&Save ", "mnuSave", QKeySequence(Qt::CTRL | Qt::Key_S));
  a.load = item(m_menu, "&Load Current Program", "mnuLoad", QKeySequence(Qt::CTRL | Qt::Key_O));
  m_menu->addSeparator();
  a.copy = item(m_menu, "&Copy ", "mnuCopy", QKeySequence(Qt::CTRL | Qt::Key_C));
  a.paste = item(m_menu, "&Paste ", "mnuPaste", QKeySequence(Qt::CTRL | Qt::Key_V));
  a.copyOsc1 = item(m_menu, "Copy OSC 1", "mnuCopyOsc1");
  a.copyOsc2 = item(m_menu, "Copy OSC 2", "mnuCopyOsc2");
  QMenu* pasteOsc = m_menu->addMenu("Paste Program OSC to");
  pasteOsc->setObjectName("mnuPasteOsc");
  a.pasteOsc1 = item(pasteOsc, "OSC 1", "mnuPasteOsc1");
  a.pasteOsc2 = item(pasteOsc, "OSC 2", "mnuPasteOsc2");
  m_menu->addSeparator();
  a.receive = item(m_menu, "&Receive Current Program", "mnuReceive", QKeySequence(Qt::CTRL | Qt::Key_R));
  a.transmit = item(m_menu, "&Transmit ", "mnuTransmit", QKeySequence(Qt::CTRL | Qt::Key_T));
  m_menu->addSeparator();
  a.exit = item(m_menu, "&Exit", "mnuExit");
  // Labels and enabled states depend on the session and the oscillator clip, so they are re-read
  // each time the menu opens.
  connect(m_menu, &QMenu::aboutToShow, this, &Prg::RefreshMenu);

  connect(a.newProgram, &QAction::triggered, this, [this] {
    // The same order follows every change of program: the model change, then Prog_Activate, then
    // AfterLoad.
    NewProgram(m_session, m_model);
    Prog_Activate();
    AfterLoad();
  });
  connect(a.write, &QAction::triggered, this, [this] {
    if (m_links.showWriteDialog) m_links.showWriteDialog();
  });
  connect(a.save, &QAction::triggered, this, [this] {
    // The message and the proposed file name come from the current name text; an empty link saves
    // nothing.
    const ProgramFileMessage file = ProgramSaveMessage(m_session, m_model, NameText());
    if (m_links.saveProgramFile) m_links.saveProgramFile(file.message, file.name);
  });
  connect(a.load, &QAction::triggered, this, [this] {
    if (!m_links.readProgramFile) return;
    const auto buffer = m_links.readProgramFile();
    // Stops on cancel, on an empty buffer, or when TakeProgramMessage rejects the message; the
    // current program is then left as it was.
    if (!buffer || buffer->empty() || !TakeProgramMessage(m_session, *buffer)) return;
    Prog_Activate();
    // Unlike New and Paste, Load also sends the program out before AfterLoad.
    SendCurrent(m_session);
    AfterLoad();
  });
  connect(a.copy, &QAction::triggered, this, [this] { CopyProgram(m_session, m_model); });
  connect(a.paste, &QAction::triggered, this, [this] {
    if (!PasteProgram(m_session, m_model)) return;
    Prog_Activate();
    AfterLoad();
  });
  // Copies go into m_oscClip, which RefreshMenu uses to enable the paste-oscillator items.
  connect(a.copyOsc1, &QAction::triggered, this, [this] { CopyOscillator(m_session, 0, m_oscClip); });
  connect(a.copyOsc2, &QAction::triggered, this, [this] { CopyOscillator(m_session, 1, m_oscClip); });
  const auto pasteOscTo = [this](int osc) {
    // A failed paste skips the refresh.
    if (!PasteOscillator(m_session, m_model, osc, m_oscClip)) return;
    Prog_Activate();
    AfterLoad();
  };
  connect(a.pasteOsc1, &QAction::triggered, this, [pasteOscTo] { pasteOscTo(0); });
  connect(a.pasteOsc2, &QAction::triggered, this, [pasteOscTo] { pasteOscTo(1); });
  connect(a.receive, &QAction::triggered, this, [this] { RequestCurrent(m_session); });
  connect(a.transmit, &QAction::triggered, this, [this] { SendCurrent(m_session); });
  connect(a.exit, &QAction::triggered, this, &QWidget::hide);
  // Sets the texts and enabled states once at build time, so shortcuts match the state before the
  // menu is ever opened.
  RefreshMenu();
}

void Prg::RefreshMenu() {
  const ProgramMenuState s = ProgramMenuFor(m_session, m_oscClip);
  m_actions.save->setText(FromRecordText(s.save));
  m_actions.copy->setText(FromRecordText(s.copy));
  m_actions.transmit->setText(FromRecordText(s.transmit));
  m_actions.paste->setText(FromRecordText(s.paste));
  m_actions.paste->setEnabled(s.pasteEnabled);
  m_actions.pasteOsc1->setEnabled(s.pasteOscEnabled);
  m_actions.pasteOsc2->setEnabled(s.pasteOscEnabled);
}

bool Prg::eventFilter(QObject* watched, QEvent* event) {
  // Reacts only to double-clicks, and only when subwindows exist; every other event passes through
  // untouched.
  if (event->type() == QEvent::MouseButtonDblClick && m_subwindows) {
    const QString name = watched->objectName();
    const bool osc2 = Osc2Active(m_model.OscMode());
    if (name == "Pegy") m_subwindows->OpenPitchEnvelope();
    if (name == "VDF1") m_subwindows->OpenFilterEnvelope(0);
    // The oscillator 2 headings open their envelopes only while Osc2Active holds for the current
    // mode.
    if (name == "VDF2" && osc2) m_subwindows->OpenFilterEnvelope(1);
    if (name == "VDA1") m_subwindows->OpenAmpEnvelope(0);
    if (name == "VDA2" && osc2) m_subwindows->OpenAmpEnvelope(1);
  }
  // The event is never consumed, so the heading still gets its own double-click.
  return QWidget::eventFilter(watched, event);
}

}  // namespace tb
