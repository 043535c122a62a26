// The combination editor's menu: shown as a pop-up from the column headings and the background;
// its shortcuts work while the window is active.
#include <QAction>
#include <QMenu>

#include "editors/combination/combi_window_commands.h"
#include "editors/combination/qt/combi_window.h"
#include "midi/message_set.h"
#include "gui/record_text.h"

namespace tb {

namespace {
}  // namespace

void Combi::BuildMenu() {
  m_menu = new QMenu(this);
  m_menu->setObjectName("MnuMenu");
  MenuActions& a = m_actions;
  const auto item = [this](const QString& text, const char* name, QKeySequence keys = {}) {
    QAction* action = m_menu->addAction(text);
    action->setObjectName(name);
    if (!keys.isEmpty()) {
      action->setShortcut(keys);
      action->setShortcutContext(Qt::WindowShortcut);
      addAction(action);  // the shortcut works while the menu is closed
    }
    return action;
  };
  a.write = item("&Write", "mnuWrite", QKeySequence(Qt::CTRL | Qt::Key_W));
  a.newCombi = item("&New", "mnuNew");
  a.save = item("&Save Combination", "mnuSave", QKeySequence(Qt::CTRL | Qt::Key_S));
  a.load = item("&Load  Combination", "mnuLoad", QKeySequence(Qt::CTRL | Qt::Key_O));
  m_menu->addSeparator();
  a.copy = item("&Copy  Combination", "mnuCopy", QKeySequence(Qt::CTRL | Qt::Key_C));
  a.paste = item("&Paste  Combination", "mnuPaste", QKeySequence(Qt::CTRL | Qt::Key_V));
  m_menu->addSeparator();
  a.receive = item("&Receive Current Combi", "mnuReceive", QKeySequence(Qt::CTRL | Qt::Key_R));
  a.transmit = item("&Transmit Current Combi", "mnuTransmit", QKeySequence(Qt::CTRL | Qt::Key_T));
  m_menu->addSeparator();
  a.exit = item("&Exit", "mnuExit");
  connect(m_menu, &QMenu::aboutToShow, this, &Combi::RefreshMenu);

  connect(a.write, &QAction::triggered, this, [this] {
    if (m_links.showWriteDialog) m_links.showWriteDialog();
  });
  connect(a.newCombi, &QAction::triggered, this, [this] {
    NewCombi(m_session, m_model);
    Combi_Activate();
  });
  connect(a.save, &QAction::triggered, this, [this] {
    if (m_links.saveCombiFile) m_links.saveCombiFile(CombiSaveMessage(m_session, m_model), m_session.store.combination.Name());
  });
  connect(a.load, &QAction::triggered, this, [this] {
    if (!m_links.readCombiFile) return;
    const auto buffer = m_links.readCombiFile();
    if (buffer && TakeCombiMessage(m_session, m_model, *buffer)) Combi_Activate();
  });
  connect(a.copy, &QAction::triggered, this, [this] {
    CopyCombi(m_session, m_model);
    const CombiMenuState s = CombiMenuFor(m_session);
    m_actions.paste->setText(FromRecordText(s.paste));
    m_actions.paste->setEnabled(s.pasteEnabled);
  });
  connect(a.paste, &QAction::triggered, this, [this] {
    if (PasteCombi(m_session, m_model)) Combi_Activate();
  });
  connect(a.receive, &QAction::triggered, this, [this] { RequestCurrent(m_session); });
  connect(a.transmit, &QAction::triggered, this, [this] { TransmitCombi(m_session, m_model); });
  connect(a.exit, &QAction::triggered, this, &QWidget::hide);
  a.paste->setEnabled(!ClipboardEmpty(m_session.CombiClipboard));
}

void Combi::RefreshMenu() {
  const CombiMenuState s = CombiMenuFor(m_session);
  m_actions.save->setText(FromRecordText(s.save));
  m_actions.copy->setText(FromRecordText(s.copy));
  m_actions.transmit->setText(FromRecordText(s.transmit));
  m_actions.paste->setText(FromRecordText(s.paste));
  m_actions.paste->setEnabled(s.pasteEnabled);
}

}  // namespace tb
