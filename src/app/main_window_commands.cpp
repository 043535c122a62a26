// The main window's command handlers: menus, toolbars, panel buttons, lists, drops.
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>

#include "app/about_dialog.h"
#include "app/bank_list_widget.h"
#include "app/file_commands.h"
#include "app/file_drop_target.h"
#include "app/help_window.h"
#include "app/main_commands.h"
#include "app/main_menus.h"
#include "app/main_window.h"
#include "files/remembered_lists.h"

#include "perform/qt/keyboard_filter.h"
#include "app/qt_paths.h"
#include "app/summary_panel.h"
#include "app/write_dialog.h"
#include "core/sysex_messages.h"
#include "files/device_files.h"
#include "files/saved_state.h"
#include "midi/message_set.h"

namespace tb {

namespace {
// Runs a link only when it is set; an unset link makes the command do nothing.
void Call(const std::function<void()>& f) {
  if (f) f();
}
}  // namespace

// Wires every menu and toolbar action. Each mode button passes its index as the mode and re-docks
// the command bar at the left after the switch.
void MainWindow::ConnectCommands() {
  MainMenus& m = *m_menus;
  for (int i = 0; i < 4; ++i)
    connect(m.modeButtons[static_cast<std::size_t>(i)], &QAction::triggered, this, [this, i] {
      Change_K_Mode(i);
      addToolBar(Qt::LeftToolBarArea, m_menus->commandBar);
    });
  // "&File"
  connect(m.newBank, &QAction::triggered, this, &MainWindow::NewBankCommand);
  // Pairs such as openAll and openF, or saveAll and saveF, run the same FileCommands slot.
  connect(m.openAll, &QAction::triggered, m_files, &FileCommands::OpenAllData);
  connect(m.openF, &QAction::triggered, m_files, &FileCommands::OpenAllData);
  connect(m.fileList, &QAction::triggered, this, &MainWindow::FileListCommand);
  connect(m.saveAll, &QAction::triggered, m_files, &FileCommands::SaveAllData);
  connect(m.saveF, &QAction::triggered, m_files, &FileCommands::SaveAllData);
  connect(m.openBank, &QAction::triggered, m_files, &FileCommands::OpenBank);
  connect(m.saveBank, &QAction::triggered, m_files, &FileCommands::SaveBank);
  connect(m.loadDump, &QAction::triggered, m_files, &FileCommands::LoadAndDump);
  connect(m.effectLibrarian, &QAction::triggered, this, [this] {
    if (m_links.showLibrarian) m_links.showLibrarian(2);
  });
  connect(m.patchView, &QAction::triggered, this, [this] { Call(m_links.showPatchView); });
  // Exit goes through close(), so closeEvent's save-and-shutdown path runs.
  connect(m.exit, &QAction::triggered, this, &QWidget::close);
  // "&Edit"
  connect(m.editMenu, &QMenu::aboutToShow, this, &MainWindow::EditMenuOpening);
  // With the offline flag set, getCurrent and ProgramLineChosen redraw the summary themselves.
  connect(m.offline, &QAction::toggled, this, [this](bool on) { m_session.EditOffline = on; });
  connect(m.copy, &QAction::triggered, this, [this] { CopyCurrent(m_session); });
  connect(m.popCopy, &QAction::triggered, this, [this] { CopyCurrent(m_session); });
  // Paste and New redraw the current editor only when the session call reports success.
  auto paste = [this] {
    if (PasteClipboard(m_session)) RefreshEditorOfMode();
  };
  connect(m.paste, &QAction::triggered, this, paste);
  connect(m.popPaste, &QAction::triggered, this, paste);
  auto newRecord = [this] {
    if (NewRecord(m_session)) RefreshEditorOfMode();
  };
  connect(m.newRecord, &QAction::triggered, this, newRecord);
  connect(m.popNew, &QAction::triggered, this, newRecord);
  // Edit from the list redraws the summary only when EditFromBank succeeds; in program mode it
  // also opens the program editor.
  connect(m.popEdit, &QAction::triggered, this, [this] {
    if (!EditFromBank(m_session)) return;
    RefreshSummary();
    if (m_session.DeviceMode == kModeProgram) Call(m_links.showProgramEditor);
  });
  connect(m.popSave, &QAction::triggered, m_files, &FileCommands::SaveSingle);
  connect(m.popLoad, &QAction::triggered, m_files, &FileCommands::LoadSingle);
  connect(m.popWrite, &QAction::triggered, this, &MainWindow::OpenWriteDialog);
  // "&Midi"
  connect(m.midiMenu, &QMenu::aboutToShow, this, &MainWindow::MidiMenuOpening);
  connect(m.write, &QAction::triggered, this, &MainWindow::OpenWriteDialog);
  // Bulk requests start the progress bar. StartProgress does nothing unless session.progress is
  // running, so a request that began no transfer leaves the bar alone.
  connect(m.receiveAll, &QAction::triggered, this, [this] {
    RequestAllData(m_session);
    StartProgress();
  });
  auto sendCurrent = [this] { SendCurrent(m_session); };
  connect(m.sendCurrent, &QAction::triggered, this, sendCurrent);
  connect(m.dumpout, &QAction::triggered, this, sendCurrent);
  auto getCurrent = [this] {
    RequestCurrent(m_session);
    if (m_session.EditOffline) RefreshSummary();
  };
  connect(m.getCurrent, &QAction::triggered, this, getCurrent);
  connect(m.dumpin, &QAction::triggered, this, getCurrent);
  connect(m.receiveBank, &QAction::triggered, this, [this] {
    RequestBank(m_session);
    StartProgress();
  });
  connect(m.transmitBank, &QAction::triggered, this, [this] { SendBank(m_session); });
  // A multi request is not sent while a record is loading; otherwise it goes out on the global
  // channel and the status says so.
  connect(m.getMulti, &QAction::triggered, this, [this] {
    if (m_session.LoadingRecord) return;
    SendSysEx(m_session, BuildRequest(Request::Multi, m_session.GlobalChannel));
    m_session.SetStatus(kStatMain, " Requesting Multi");
  });
  auto showMidi = [this] { Call(m_links.showMidi); };
  connect(m.midiSetup, &QAction::triggered, this, showMidi);
  connect(m.midiset, &QAction::triggered, this, showMidi);
  connect(m.midiMonitor, &QAction::triggered, this, [this] { Call(m_links.showMonitor); });
  // "&Card"
  connect(m.requestCardNames, &QAction::triggered, this, [this] { RequestCardNames(m_session); });
  // "&Options"
  connect(m.optionsMenu, &QMenu::aboutToShow, this, &MainWindow::OptionsMenuOpening);
  connect(m.genetics, &QAction::triggered, this, [this] { Call(m_links.showGenetics); });
  auto joystick = [this] { Call(m_links.showJoystick); };
  connect(m.ccJoystick, &QAction::triggered, this, joystick);
  connect(m.joystick, &QAction::triggered, this, joystick);
  auto piano = [this] { Call(m_links.showPiano); };
  connect(m.vPiano, &QAction::triggered, this, piano);
  connect(m.piano, &QAction::triggered, this, piano);
  // Layout numbers 0 and 1 match what OptionsMenuOpening checks for qwerty and qwertz.
  connect(m.qwerty, &QAction::triggered, this, [this] {
    if (m_links.setKeyboardLayout) m_links.setKeyboardLayout(0);
  });
  connect(m.qwertz, &QAction::triggered, this, [this] {
    if (m_links.setKeyboardLayout) m_links.setKeyboardLayout(1);
  });
  connect(m.drumKeys, &QAction::triggered, this, [this] { Call(m_links.showDrumKeys); });
  // triggered passes the action's checked state, which is handed to the graphics link.
  connect(m.graphics, &QAction::triggered, this, [this](bool on) {
    if (m_links.setGraphics) m_links.setGraphics(on);
  });
  connect(m.effect, &QAction::triggered, this, [this] { Call(m_links.showEffects); });
  connect(m.globals, &QAction::triggered, this, [this] { Call(m_links.showGlobals); });
  connect(m.globalSettings, &QAction::triggered, this, [this] { Call(m_links.showGlobals); });
  // "&Help"
  connect(m.contents, &QAction::triggered, this, &MainWindow::ShowHelp);
  connect(m.about, &QAction::triggered, this, &MainWindow::ShowAbout);
}

// Each bank button passes its index to Bankclick as the bank number.
void MainWindow::ConnectPanel() {
  SummaryPanel& p = *m_panel;
  for (int i = 0; i < 4; ++i)
    connect(p.bankButtons[static_cast<std::size_t>(i)], &QPushButton::clicked, this, [this, i] { Bankclick(i); });
  // Each edit of the name box goes to NameBoxTyped together with the box itself, and Return moves
  // focus to the Write button.
  connect(p.nameBox, &QLineEdit::textEdited, this,
          [this](const QString& text) { NameBoxTyped(m_session, ToRecordText(text), m_panel->nameBox); });
  connect(p.nameBox, &QLineEdit::returnPressed, this, [this] { m_panel->writeButton->setFocus(); });
  connect(p.editButton, &QPushButton::clicked, this, &MainWindow::EditButton);
  // A click on the instrument name acts as Edit only in combi mode.
  connect(&p, &SummaryPanel::instrumentNameClicked, this, [this] {
    if (m_session.DeviceMode == kModeCombi) EditButton();
  });
  connect(&p, &SummaryPanel::effectLabelClicked, this, [this] { Call(m_links.showEffects); });
  // The first librarian button opens librarian 0 in program mode and 1 in combi mode, and does
  // nothing in modes numbered above kModeCombi. The second opens 2, as the effect librarian menu
  // item does.
  connect(p.librarianButtons[0], &QPushButton::clicked, this, [this] {
    if (m_links.showLibrarian && m_session.DeviceMode <= kModeCombi)
      m_links.showLibrarian(m_session.DeviceMode == kModeCombi ? 1 : 0);
  });
  connect(p.librarianButtons[1], &QPushButton::clicked, this, [this] {
    if (m_links.showLibrarian) m_links.showLibrarian(2);
  });
  // Resends the current mode to the module, but only in program or combi mode.
  connect(p.modeButton, &QPushButton::clicked, this, [this] {
    if (m_session.DeviceMode == kModeProgram || m_session.DeviceMode == kModeCombi)
      SendModeChange(m_session, ModuleModeForDeviceMode(m_session.DeviceMode));
  });
  connect(p.writeButton, &QPushButton::clicked, this, &MainWindow::OpenWriteDialog);
  connect(p.programList, &BankListWidget::lineChosen, this, &MainWindow::ProgramLineChosen);
  connect(p.combiList, &BankListWidget::lineChosen, this, &MainWindow::CombiLineChosen);
  connect(p.programList, &BankListWidget::popupRequested, this, &MainWindow::ShowPopup);
  connect(p.combiList, &BankListWidget::popupRequested, this, &MainWindow::ShowPopup);
}

// Each drop first goes to judge, which writes the verdict's status text; drop then acts on the
// verdict's action. Any other action leaves only that status text.
void MainWindow::InstallDropTargets() {
  auto judge = [this](DropTarget target, const QString& path) {
    const DropVerdict v = JudgeDrop(target, FileLength(ToPath(path)), m_session.DeviceMode, path.toStdString());
    m_session.SetStatus(kStatMain, v.status);
    return v;
  };
  auto drop = [this](DropTarget, const QString& path, const DropVerdict& v) {
    if (v.action == DropAction::LoadDeviceFile) {
      if (LoadDeviceFile(m_session, ToPath(path)) == LoadResult::Unreadable)
        m_session.SetStatus(kStatMain, " Could not read " + path.toStdString());
    } else if (v.action == DropAction::DispatchSingle) {
      if (LoadSingleRecordFile(m_session, ToPath(path)))
        RefreshEditorOfMode();
      else
        m_session.SetStatus(kStatMain, " Could not load " + path.toStdString());
    }
  };
  // A list line dropped on the summary takes that bank record into the edit buffer.
  auto lineDropped = [this](const QString& text) {
    const bool program = m_session.DeviceMode == kModeProgram;
    const QString selected = program ? ProgList()->SelectedLine() : CombList()->SelectedLine();
    // Only the line selected in the current mode's list counts; a different text, or no selection,
    // is ignored.
    if (!selected.isEmpty() && text == selected && EditFromBank(m_session)) RefreshSummary();
  };
  // Files are accepted on the background, both lists, the summary tile, each effect label and
  // level[1]; only the summary parts also accept dropped list lines.
  new FileDropTarget(m_background, DropTarget::Background, judge, drop);
  new FileDropTarget(ProgList(), DropTarget::ProgramList, judge, drop);
  new FileDropTarget(CombList(), DropTarget::CombiList, judge, drop);
  new FileDropTarget(m_panel->tile, DropTarget::Summary, judge, drop, lineDropped);
  for (QLabel* label : m_panel->effectLabels) new FileDropTarget(label, DropTarget::Summary, judge, drop, lineDropped);
  new FileDropTarget(m_panel->level[1], DropTarget::Summary, judge, drop, lineDropped);
}

// Out-of-range rows are ignored. SelectProgram gives the bank label text when it selected a line;
// with offline editing the summary is also redrawn here.
void MainWindow::ProgramLineChosen(int row) {
  if (row < 0 || row >= ProgList()->count()) return;
  if (const auto label = SelectProgram(m_session, row, ToRecordText(ProgList()->Text(row)))) {
    m_panel->bankLabel->setText(FromRecordText(*label));
    if (m_session.EditOffline) RefreshSummary();
  }
}

void MainWindow::CombiLineChosen(int row) {
  if (row < 0 || row >= CombList()->count()) return;
  if (const auto label = SelectCombi(m_session, row, ToRecordText(CombList()->Text(row))))
    m_panel->bankLabel->setText(FromRecordText(*label));
}

// The popup opens only over a program or combi list with a current row. The record at that row
// goes to PopupFor, or empty bytes when the row is past the bank's end, and the returned captions
// and paste state are applied before the menu opens.
void MainWindow::ShowPopup(const QPoint& globalPos) {
  const bool program = m_session.DeviceMode == kModeProgram;
  if (!program && m_session.DeviceMode != kModeCombi) return;
  BankListWidget* list = program ? ProgList() : CombList();
  const int row = list->currentRow();
  if (row < 0) return;
  const Bank& bank = program ? m_session.store.ProgramBank(m_session.CurrentProgramBank)
                             : m_session.store.CombiBank(m_session.CurrentCombiBank);
  const Bytes selected = static_cast<std::size_t>(row) < bank.size() ? bank[static_cast<std::size_t>(row)] : Bytes{};
  const PopupMenuState s = PopupFor(m_session, selected);
  MainMenus& m = *m_menus;
  m.popCopy->setText(FromRecordText(s.copy));
  m.popPaste->setText(FromRecordText(s.paste));
  m.popPaste->setEnabled(s.pasteEnabled);
  m.popEdit->setText(FromRecordText(s.edit));
  m.popNew->setText(Q(s.newRecord));
  m.popSave->setText(FromRecordText(s.save));
  m.popLoad->setText(Q(s.load));
  m.popWrite->setText(FromRecordText(s.write));
  m.popup->popup(globalPos);
}

// Program mode refreshes its editor and the summary, combi mode only its editor, and other modes
// nothing.
void MainWindow::RefreshEditorOfMode() {
  if (m_session.DeviceMode == kModeProgram) {
    Call(m_links.refreshProgramEditor);
    RefreshSummary();
  } else if (m_session.DeviceMode == kModeCombi) {
    Call(m_links.refreshCombiEditor);
  }
}

void MainWindow::EditButton() {
  if (m_session.DeviceMode == kModeProgram) {
    Call(m_links.refreshProgramEditor);
    Call(m_links.showProgramEditor);
  } else if (m_session.DeviceMode == kModeCombi) {
    // The combi path sets EditorStale[1] before showing the combi editor, instead of calling a
    // refresh link.
    m_session.EditorStale[1] = true;
    Call(m_links.showCombiEditor);
  }
}

// Only program and combi modes can write. After an accepted dialog in program mode, the name box
// takes the program buffer's name.
void MainWindow::OpenWriteDialog() {
  if (m_session.DeviceMode != kModeProgram && m_session.DeviceMode != kModeCombi) return;
  WriteDialog dialog(m_session, this);
  KeyboardFilter::markNameBox(dialog.nameBox());
  if (m_links.attachKeyboard) m_links.attachKeyboard(&dialog);
  if (dialog.exec() == QDialog::Accepted && m_session.DeviceMode == kModeProgram)
    m_panel->nameBox->setText(FromRecordText(m_session.store.program.Name()));
}

void MainWindow::NewBankCommand() {
  // NewBank returns the mode whose list must be refilled, or a negative value for none.
  const int list = NewBank(m_session);
  if (list >= 0) FillModeList(list);
}

// The remembered file list is read from the data folder on first use only; AllFileListRead stays
// true afterwards, even when the read gave a notice.
void MainWindow::FileListCommand() {
  if (!m_session.AllFileListRead) {
    ListReadResult read = ReadRememberedList(m_session.DataDir() / kAllFileListFile);
    m_session.AllFileList = std::move(read.entries);
    m_session.AllFileListRead = true;
    if (!read.notice.empty()) m_session.Tell(read.notice);
  }
  Call(m_links.showFileList);
}

void MainWindow::StartProgress() {
  if (!m_session.progress.Running()) return;
  // The maximum is at least 1, so a zero maximum still gives a valid range.
  m_progress->setRange(0, std::max(1, m_session.progress.Maximum()));
  m_progress->setValue(0);
  m_progressTimer->start();
}

// Each tick advances session.progress and shows its value. Once it stops running, the timer stops
// and the bar returns to 0, which frees it for ShowThruValue.
void MainWindow::ProgressTick() {
  m_session.progress.Tick();
  m_progress->setValue(m_session.progress.Value());
  if (!m_session.progress.Running()) {
    m_progressTimer->stop();
    m_progress->setValue(0);
  }
}

// When the state reports no changes, the captions stay as they were.
void MainWindow::EditMenuOpening() {
  const EditMenuState e = EditMenuFor(m_session);
  if (!e.changes) return;
  MainMenus& m = *m_menus;
  m.newRecord->setText(Q(e.newCaption));
  m.paste->setEnabled(e.pasteEnabled);
  m.paste->setText(FromRecordText(e.pasteCaption));
  m.copy->setEnabled(e.copyEnabled);
  m.copy->setText(FromRecordText(e.copyCaption));
}

// The send caption is rebuilt from the name box text, but only when SendCurrentCaption returns
// one.
void MainWindow::MidiMenuOpening() {
  if (const auto caption = SendCurrentCaption(m_session, ToRecordText(m_panel->nameBox->text())))
    m_menus->sendCurrent->setText(FromRecordText(*caption));
}

void MainWindow::OptionsMenuOpening() {
  MainMenus& m = *m_menus;
  // Without a layout link qwerty is checked; any value other than 1 counts as qwerty.
  const int layout = m_links.keyboardLayout ? m_links.keyboardLayout() : 0;
  m.qwerty->setChecked(layout != 1);
  m.qwertz->setChecked(layout == 1);
  // Genetics is enabled only in program mode.
  m.genetics->setEnabled(m_session.DeviceMode == kModeProgram);
  if (m_links.graphicsOn) m.graphics->setChecked(m_links.graphicsOn());
}

// A single help window is created on first use and kept; later calls show and raise the same one.
void MainWindow::ShowHelp() {
  if (!m_help) {
    m_help = new HelpWindow(this);
    if (m_links.attachKeyboard) m_links.attachKeyboard(m_help);
  }
  m_help->show();
  m_help->raise();
}

// The about dialog is modal and lives only for this call.
void MainWindow::ShowAbout() {
  AboutDialog about(this);
  if (m_links.attachKeyboard) m_links.attachKeyboard(&about);
  about.exec();
}

}  // namespace tb
