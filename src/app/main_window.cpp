/*
 * Builds the main window and runs its lifecycle. The constructor creates the background, summary
 * panel, menus, file commands and status bar. It then installs the session hooks through which
 * engine code updates the window, and arms Timer1 so that RunStartup runs on the first event-loop
 * tick. RunStartup loads the tables, editors and saved state once. closeEvent lets
 * SaveBeforeClosing write the state, retrying or changing folder on failure, and then Shutdown
 * releases the links. Change_K_Mode and Bankclick switch the device mode and bank, refilling the
 * lists and panel from the session store.
 */
#include "app/main_window.h"

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

#include "app/bank_list_widget.h"
#include "app/file_commands.h"
#include "app/main_commands.h"
#include "app/main_menus.h"
#include "app/qt_paths.h"
#include "app/summary_panel.h"
#include "core/bank_list.h"
#include "files/saved_state.h"
#include "files/unreadable_state.h"
#include "gui/message_box.h"
#include "gui/pictures.h"
#include "midi/message_set.h"
#include "files/file_io.h"

namespace tb {

namespace {
// Delay before RunStartup; RunStartup stops the timer on its first tick, so this acts as a
// one-shot delay.
constexpr int kStartTimerMs = 10;
// Interval at which ProgressTick polls session.progress while a transfer runs.
constexpr int kProgressTimerMs = 50;
// Initial window size, divided by kTwipsPerPixel in the constructor to get pixels for resize.
constexpr int kWidthTwips = 9180;
constexpr int kHeightTwips = 4545;
}  // namespace

MainWindow::MainWindow(Session& session, QWidget* parent) : QMainWindow(parent), m_session(session) {
  // Timer1 runs from the start; its first tick can come only once the event loop runs, after the
  // window has been built and shown.
  m_startTimer = new QTimer(this);
  m_startTimer->setObjectName("Timer1");
  m_startTimer->setInterval(kStartTimerMs);
  connect(m_startTimer, &QTimer::timeout, this, &MainWindow::RunStartup);
  m_startTimer->start();
  setObjectName("AMAIN");
  setWindowTitle(Q(MainCaption(TONEBENCH_VERSION_MAJOR, TONEBENCH_VERSION_MINOR, TONEBENCH_VERSION_PATCH)));
  // Default reporter is a modal MessageBox; SetReporter replaces it and also takes over the
  // notices.
  m_report = [this](const QString& text) { MessageBox::Show(this, text); };
  // Default save-failure question: a warning box with Retry as default, Save As, Quit Without
  // Saving and Cancel. Any other outcome, including the Cancel button, maps to Cancel, which keeps
  // the window open. m_askSaveFailureSet stays false here, so a later SetReporter replaces this
  // dialog with a report-and-quit answer.
  m_askSaveFailure = [this](const QString& text) {
    QMessageBox box(QMessageBox::Warning, kMessageBoxTitle, text, QMessageBox::NoButton, this);
    QPushButton* retry = box.addButton("&Retry", QMessageBox::AcceptRole);
    QPushButton* saveAs = box.addButton("&Save As...", QMessageBox::ActionRole);
    QPushButton* quit = box.addButton("&Quit Without Saving", QMessageBox::DestructiveRole);
    box.addButton(QMessageBox::Cancel);
    box.setDefaultButton(retry);
    box.exec();
    if (box.clickedButton() == retry) return SaveFailureChoice::Retry;
    if (box.clickedButton() == saveAs) return SaveFailureChoice::SaveAs;
    if (box.clickedButton() == quit) return SaveFailureChoice::QuitWithoutSaving;
    return SaveFailureChoice::Cancel;
  };
  // Browsing starts in the current data folder; a cancelled dialog returns an empty string, which
  // SaveBeforeClosing treats as no folder chosen.
  m_chooseFolder = [this] {
    return QFileDialog::getExistingDirectory(this, "Save the Session in Folder", FromPath(m_session.DataDir()));
  };

  // The central widget parents the panel and carries the tiled picture in its palette; changeEvent
  // swaps that brush for a flat colour while the window is maximised.
  m_background = new QWidget(this);
  m_background->setObjectName("Image3");
  m_background->setAutoFillBackground(true);
  QPalette palette = m_background->palette();
  palette.setBrush(QPalette::Window, QBrush(BackgroundTile()));
  m_background->setPalette(palette);
  setCentralWidget(m_background);

  // The panel starts hidden; Change_K_Mode decides when it is shown.
  m_panel = new SummaryPanel(m_background);
  m_panel->hide();
  auto* layout = new QHBoxLayout(m_background);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->addWidget(m_panel);

  m_menus = new MainMenus(this);
  m_files = new FileCommands(m_session, this);
  // FileCommands gets RefreshEditorOfMode as its way to redraw the current mode's editor and
  // summary.
  m_files->SetEditorRefresh([this] { RefreshEditorOfMode(); });
  BuildStatusBar();

  // Maximum width and size come from constants divided by kTwipsPerPixel to give pixels.
  setMaximumWidth(kMainMaxWidthTwips / kTwipsPerPixel);
  resize(kWidthTwips / kTwipsPerPixel, kHeightTwips / kTwipsPerPixel);

  // PrTimer is created stopped; StartProgress starts it and ProgressTick stops it once
  // session.progress no longer runs.
  m_progressTimer = new QTimer(this);
  m_progressTimer->setObjectName("PrTimer");
  m_progressTimer->setInterval(kProgressTimerMs);
  connect(m_progressTimer, &QTimer::timeout, this, &MainWindow::ProgressTick);

  m_session.SetDeviceMode(kModeLoading);
  // The hooks and connections come last because they use m_menus, m_files, m_panel, the lists and
  // m_background, which must exist first.
  InstallHooks();
  ConnectCommands();
  ConnectPanel();
  InstallDropTargets();
}

MainWindow::~MainWindow() {
  // The session outlives the window: no hook may reach it any more.
  m_session.hooks.SetStatus = nullptr;
  m_session.hooks.Notice = nullptr;
  m_session.hooks.RefreshProgramList = nullptr;
  m_session.hooks.RefreshCombiList = nullptr;
  m_session.hooks.SelectProgramSlot = nullptr;
  m_session.hooks.SelectCombiSlot = nullptr;
  m_session.hooks.BankFont = nullptr;
  m_session.hooks.Change_K_Mode = nullptr;
  m_session.hooks.BankclickNull = nullptr;
  m_session.hooks.BusyCursor = nullptr;
  m_session.hooks.NormalCursor = nullptr;
  m_session.hooks.UnloadCardWindows = nullptr;
}

// Hands the MIDI pause link to the file chooser and the keyboard link to the file commands, and
// attaches the keyboard to this window at once. The unload-card-windows link becomes a session
// hook, which the destructor clears again.
void MainWindow::SetLinks(WindowLinks links) {
  m_links = std::move(links);
  m_files->Chooser().SetMidiPause(m_links.setMidiEvents);
  m_files->SetWindowPrepare(m_links.attachKeyboard);
  if (m_links.attachKeyboard) m_links.attachKeyboard(this);
  m_session.hooks.UnloadCardWindows = m_links.unloadCardWindows;
}

void MainWindow::ShowNotice(const QString& text) {
  // The status line gets only the last line of the notice; for example, "Port lost\nRetry later"
  // shows " Retry later".
  m_session.SetStatus(kStatMain, " " + text.section('\n', -1).toStdString());
  // A reporter set by SetReporter takes notices too, so no box opens in a test or unattended run.
  if (m_notice) {
    m_notice(text);
    return;
  }
  // The QPointer turns null once the box closes and deletes itself through WA_DeleteOnClose, so
  // only a box still open collects further notices.
  if (m_noticeBox && m_noticeBox->isVisible()) {
    m_noticeBox->setText(m_noticeBox->text() + "\n\n" + text);
    return;
  }
  // A non-modal box lets the user keep working while the notice stays on screen.
  m_noticeBox = new QMessageBox(QMessageBox::Warning, kMessageBoxTitle, text, QMessageBox::Ok, this);
  m_noticeBox->setObjectName("Notice");
  m_noticeBox->setWindowModality(Qt::NonModal);
  m_noticeBox->setAttribute(Qt::WA_DeleteOnClose);
  m_noticeBox->show();
}

void MainWindow::Report(const QString& text) {
  if (m_report) m_report(text);
}

// Layout: the Progress bar at a fixed width, then stat_0, which takes the stretch, then stat_1.
// The SetStatus hook indexes m_stat directly with kStatMain or kStatAck.
void MainWindow::BuildStatusBar() {
  QStatusBar* bar = statusBar();
  bar->setObjectName("status");
  bar->setSizeGripEnabled(true);
  m_progress = new QProgressBar(bar);
  m_progress->setObjectName("Progress");
  m_progress->setTextVisible(false);
  // Range 0–100 until StartProgress or ShowThruValue sets its own.
  m_progress->setRange(0, 100);
  m_progress->setValue(0);
  m_progress->setFixedWidth(90);
  m_progress->setMaximumHeight(14);
  bar->addWidget(m_progress);
  for (int i = 0; i < 2; ++i) {
    m_stat[i] = new QLabel(bar);
    m_stat[i]->setObjectName(QString("stat_%1").arg(i));
    m_stat[i]->setFrameShape(QFrame::Panel);
    m_stat[i]->setFrameShadow(QFrame::Sunken);
    m_stat[i]->setMinimumWidth(i == 0 ? 120 : 110);
    bar->addWidget(m_stat[i], i == 0 ? 1 : 0);
  }
}

// Each hook captures this, which is why the destructor nulls them all; session code reaches the
// window only through these.
void MainWindow::InstallHooks() {
  SessionHooks& h = m_session.hooks;
  h.Notice = [this](const std::string& text) { ShowNotice(QString::fromStdString(text)); };
  h.SetStatus = [this](int panel, const std::string& text) {
    // Any other panel number is dropped, which keeps the index inside the two labels of m_stat.
    if (panel != kStatMain && panel != kStatAck) return;
    QLabel* label = m_stat[static_cast<std::size_t>(panel)];
    label->setText(Q(text));
    label->setToolTip(Q(text).trimmed());  // a narrow window cuts the text: the tip shows it whole
  };
  // A refilled list keeps the current number selected, without asking the module for it.
  h.RefreshProgramList = [this] {
    FillProgramList(m_session.store, m_session.CurrentProgramBank, *ProgList());
    ProgList()->SetListVisible(true);
    ProgList()->SelectQuietly(m_session.CurrentProgramNumber);
  };
  h.RefreshCombiList = [this] {
    // Bank G has no combi list to refill; the list stays as it is, as in Bankclick.
    if (m_session.CurrentCombiBank == kBankG) return;
    FillCombiList(m_session.store, m_session.CurrentCombiBank, *CombList());
    CombList()->SetListVisible(true);
    CombList()->SelectQuietly(m_session.CurrentCombiNumber);
  };
  // A slot the program selects (after a write) is what the bank label names.
  h.SelectProgramSlot = [this](int slot) {
    ProgList()->SelectQuietly(slot);
    m_panel->bankLabel->setText(
        Q(BankLabelText(m_session.CurrentProgramBank, ToRecordText(ProgList()->Text(slot)), true)));
  };
  h.SelectCombiSlot = [this](int slot) {
    CombList()->SelectQuietly(slot);
    m_panel->bankLabel->setText(
        Q(BankLabelText(m_session.CurrentCombiBank, ToRecordText(CombList()->Text(slot)), false)));
  };
  h.BankFont = [this](int bank) { BankFont(bank); };
  h.Change_K_Mode = [this](int mode) { Change_K_Mode(mode); };
  h.BankclickNull = [this](int bank) { BankclickNull(bank); };
  // Override cursors stack in Qt, so each BusyCursor must be matched by one NormalCursor.
  h.BusyCursor = [] { QApplication::setOverrideCursor(Qt::WaitCursor); };
  h.NormalCursor = [] { QApplication::restoreOverrideCursor(); };
}

BankListWidget* MainWindow::ProgList() const { return m_panel->programList; }
BankListWidget* MainWindow::CombList() const { return m_panel->combiList; }
// at() throws std::out_of_range for a panel number outside the two labels instead of reading past
// the array.
QString MainWindow::StatusText(int panel) const { return m_stat.at(static_cast<std::size_t>(panel))->text(); }

// Runs once: the timer is stopped first so no second tick comes, and m_startedUp turns any later
// call into a no-op.
void MainWindow::RunStartup() {
  m_startTimer->stop();
  if (m_startedUp) return;
  InitStartupRecords(m_session);
  std::vector<SetAsideFile> setAside;
  {
    // Every step that reads the data folder runs inside the BusyScope block; the refresh and the
    // reports follow after it ends.
    BusyScope busy(m_session);
    if (m_links.loadMidi) m_links.loadMidi();
    m_session.tables.BuildValueTables(m_session.DataDir());
    for (const std::string& notice : CardFileNotices(m_session.DataDir(), m_session.tables.TakeProblems()))
      m_session.Tell(notice);
    if (m_links.loadEditors) m_links.loadEditors();
    RemoveStaleTempFiles(m_session.DataDir());  // left by a run killed during a save
    // Unreadable state files are moved aside before RestoreSavedState so it does not read them;
    // their notice is reported after start-up.
    setAside = SetAsideUnreadableState(m_session.DataDir());
    const auto loaded = RestoreSavedState(m_session, m_commandLine);
    // The argument counts as taken only when a state was loaded from a path other than the default
    // all-data state file. With no argument nothing is reported. An argument that loaded nothing,
    // or that ended with the default file, gets the status message.
    const bool argumentTaken = loaded && *loaded != m_session.DataDir() / kAllDataStateFile;
    if (!m_commandLine.empty() && !argumentTaken)
      m_session.SetStatus(kStatMain, " Not an all-data image: " + m_commandLine);
  }
  // Set before the refresh and reports; Shutdown and SaveBeforeClosing write the state only once
  // this is true.
  m_startedUp = true;
  RefreshSummary();
  if (!m_dataDirProblem.isEmpty()) Report(m_dataDirProblem);
  if (const std::string notice = SetAsideNotice(setAside); !notice.empty()) Report(Q(notice));
  emit startedUp();
}

// Runs once through m_shutDown. MIDI shutdown errors and state-writing errors are gathered in one
// list, reported together and returned.
QStringList MainWindow::Shutdown() {
  QStringList errors;
  if (m_shutDown) return errors;
  m_shutDown = true;
  if (m_links.releaseNotes) m_links.releaseNotes();
  if (m_links.shutdownMidi)
    if (const auto error = m_links.shutdownMidi()) errors << Q(*error);
  if (m_links.unloadLibrarians) m_links.unloadLibrarians();
  // A start-up that never ran has nothing to save: the files stay as they are.
  if (m_startedUp && !m_stateHandled)
    for (const std::string& e : WriteSavedState(m_session)) errors << Q(e);
  // m_stateHandled means SaveBeforeClosing already wrote the state or the user chose to quit
  // without saving; in either case the write above is skipped so that choice holds.
  if (!errors.isEmpty()) Report("The saved state could not be written completely:\n" + errors.join("\n"));
  return errors;
}

// Returns true when closing may go on. Retry writes again to the same folder. Save As switches to
// the chosen folder, or keeps the same one when the chooser returns empty. Quit Without Saving
// leaves the loop without writing. Cancel returns false and leaves m_stateHandled unchanged, so a
// later close asks again.
bool MainWindow::SaveBeforeClosing() {
  if (!m_startedUp || m_shutDown || m_stateHandled) return true;
  std::filesystem::path folder = m_session.DataDir();
  for (;;) {
    QStringList errors;
    for (const std::string& e : WriteSavedState(m_session, folder)) errors << Q(e);
    if (errors.isEmpty()) break;
    const QString text = "The session could not be saved in " + FromPath(folder) + ":\n" + errors.join("\n") +
                         "\n\nThe files there are as they were. Retry, save the session in another folder "
                         "(start the program with --data-dir on it to go on from there), or quit without "
                         "saving it?";
    // Without an asking function the answer is to quit without saving, so the loop cannot repeat
    // endlessly.
    const SaveFailureChoice choice =
        m_askSaveFailure ? m_askSaveFailure(text) : SaveFailureChoice::QuitWithoutSaving;
    if (choice == SaveFailureChoice::Cancel) return false;
    if (choice == SaveFailureChoice::QuitWithoutSaving) break;
    if (choice == SaveFailureChoice::SaveAs) {
      const QString chosen = m_chooseFolder ? m_chooseFolder() : QString();
      if (!chosen.isEmpty()) folder = ToPath(chosen);
    }
  }
  // Marks the state handled so that Shutdown, called next by closeEvent, does not write it again
  // to the default folder after a Save As.
  m_stateHandled = true;
  return true;
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (!SaveBeforeClosing()) {
    event->ignore();  // the user goes on with the session
    return;
  }
  // Shutdown runs only after the save question is settled, releasing notes, MIDI and librarians.
  Shutdown();
  event->accept();
  // The other windows close with the main window.
  QApplication::closeAllWindows();
}

void MainWindow::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  // Each activation in program mode after start-up redraws the summary through the program editor
  // link.
  if (event->type() == QEvent::ActivationChange && isActiveWindow() && m_startedUp &&
      m_session.DeviceMode == kModeProgram)
    RefreshSummary();
  if (event->type() == QEvent::WindowStateChange) {
    // The background picture goes while the window is maximised.
    QPalette palette = m_background->palette();
    palette.setBrush(QPalette::Window, isMaximized() ? QBrush(QColor(160, 162, 166)) : QBrush(BackgroundTile()));
    m_background->setPalette(palette);
  }
}

// A new width changes how many list columns fit.
void MainWindow::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  UpdateListColumns();
}

// Both the window width and the panel's left edge are converted from pixels with kTwipsPerPixel
// before ListColumns sees them; the program and combi lists get the same count.
void MainWindow::UpdateListColumns() {
  const int panelLeft = m_panel->mapTo(this, QPoint(0, 0)).x();
  const int columns = ListColumns(width() * kTwipsPerPixel, panelLeft * kTwipsPerPixel);
  ProgList()->SetColumns(columns);
  CombList()->SetColumns(columns);
}

// Only program mode has a summary here. The program editor link supplies the full summary; when
// the link is unset or gives nothing, only the current program's name is shown.
void MainWindow::RefreshSummary() {
  if (m_session.DeviceMode != kModeProgram) return;
  if (m_links.programSummary) {
    if (const auto summary = m_links.programSummary()) {
      m_panel->ShowProgramSummary(*summary);
      return;
    }
  }
  // Without the program editor the summary shows the name only.
  m_panel->nameBox->setText(FromRecordText(RecordName(m_session.store.CurrentProgram())));
}

void MainWindow::ShowThruValue(int value) {
  // While PrTimer runs, the bar shows transfer progress and thru values are dropped. Otherwise the
  // range becomes 0–127 and the value is clamped, so 140 shows as 127 and -3 as 0.
  if (m_progressTimer->isActive()) return;
  m_progress->setRange(0, 127);
  m_progress->setValue(std::clamp(value, 0, 127));
}

void MainWindow::BankFont(int bank) { m_panel->SetBankFont(bank); }

// Refills and reselects the program or combi list from the session; any other mode leaves the
// lists alone.
void MainWindow::FillModeList(int mode) {
  if (mode == kModeProgram) {
    FillProgramList(m_session.store, m_session.CurrentProgramBank, *ProgList());
    ProgList()->SetListVisible(true);
    ProgList()->SelectQuietly(m_session.CurrentProgramNumber);
  } else if (mode == kModeCombi) {
    FillCombiList(m_session.store, m_session.CurrentCombiBank, *CombList());
    CombList()->SetListVisible(true);
    CombList()->SelectQuietly(m_session.CurrentCombiNumber);
  }
}

// Modes outside kModeProgram..kModeDrumKit are ignored, and the mode value is used directly as the
// index into modeButtons.
void MainWindow::Change_K_Mode(int mode) {
  if (mode < kModeProgram || mode > kModeDrumKit) return;
  for (std::size_t i = 0; i < 4; ++i) m_menus->modeButtons[i]->setChecked(false);
  m_menus->modeButtons[static_cast<std::size_t>(mode)]->setChecked(true);

  // Choosing the current mode again re-shows its panel or window, resends the mode to the module
  // and docks the command bar at the left. Nothing is hidden or refilled.
  if (mode == m_session.DeviceMode) {
    if (mode == kModeProgram) {
      m_menus->commandBar->show();
      m_panel->show();
    } else if (mode == kModeMulti && m_links.showMulti) {
      m_links.showMulti();
    } else if (mode == kModeDrumKit && m_links.showDrumKit) {
      m_links.showDrumKit();
    }
    SendModeChange(m_session, ModuleModeForDeviceMode(mode));
    addToolBar(Qt::LeftToolBarArea, m_menus->commandBar);
    return;
  }

  // On a real change, the effects window, the windows the new layout hides and the program
  // selector are hidden before the new layout is shown.
  m_session.SetDeviceMode(mode);
  m_panel->bankLabel->clear();
  // Only windows recorded as open with the value 1 are hidden, and only when the hide link is set.
  auto hide = [this](WindowId id) {
    if (m_session.WindowOpen[id] == 1 && m_links.hideWindow) m_links.hideWindow(id);
  };
  hide(kWinFX_K);
  const ModeLayout layout = LayoutForMode(mode);
  for (WindowId id : layout.hiddenWindows) hide(id);
  if (m_session.WindowOpen[kWinPrgSel] && m_links.hideWindow) m_links.hideWindow(kWinPrgSel);

  m_menus->commandBar->setVisible(layout.commandsVisible);
  m_panel->setVisible(layout.commandsVisible);
  // For layouts with a name box, the panel side and effect labels are reset. The box takes the
  // name of the new mode's buffer; when BufferOfMode gives none, the box keeps its old text.
  if (layout.nameBoxAndWrite) {
    m_panel->ShowProgramSide(mode == kModeProgram);
    if (mode == kModeCombi) m_panel->ClearCombiSummary();
    m_panel->ClearEffectLabels();
    // The box shows the name of the new mode's record; a mode switch changes no record.
    if (const RecordBuffer* buffer = m_session.store.BufferOfMode(mode))
      m_panel->nameBox->setText(FromRecordText(buffer->Name()));
    m_panel->nameBox->show();
    m_panel->writeButton->show();
    BankFont(mode == kModeProgram ? m_session.CurrentProgramBank : m_session.CurrentCombiBank);
  }
  SendModeChange(m_session, ModuleModeForDeviceMode(mode));
  // A record that undo restored while the module was in another mode goes to it now.
  CatchUpModule(m_session);
  if (layout.listShown >= 0) FillModeList(layout.listShown);
  // An empty first caption leaves all four file and MIDI captions as the previous mode set them.
  if (!layout.captions[0].empty()) {
    m_menus->saveBank->setText(Q(layout.captions[0]));
    m_menus->openBank->setText(Q(layout.captions[1]));
    m_menus->sendCurrent->setText(Q(layout.captions[2]));
    m_menus->getCurrent->setText(Q(layout.captions[3]));
  }
  // The multi and drum-kit windows open last, after the module has received the new mode and any
  // caught-up record.
  if (mode == kModeMulti && m_links.showMulti) m_links.showMulti();
  if (mode == kModeDrumKit && m_links.showDrumKit) m_links.showDrumKit();
  if (mode == kModeProgram) RefreshSummary();
}

// Banks outside 0..kBankCount-1 are ignored. The list is filled and the current number clamped to
// its length; for example, number 99 in a bank of 64 lines becomes 63. That line is then chosen as
// if clicked, so the selection and bank label follow. An empty list keeps the number.
void MainWindow::Bankclick(int bank) {
  if (bank < 0 || bank >= kBankCount) return;
  if (m_session.DeviceMode == kModeProgram) {
    m_session.CurrentProgramBank = bank;
    FillProgramList(m_session.store, bank, *ProgList());
    ProgList()->SetListVisible(true);
    // The number stays inside the bank now shown.
    const int count = ProgList()->count();
    if (count > 0) m_session.CurrentProgramNumber = std::min(m_session.CurrentProgramNumber, count - 1);
    ProgList()->SelectQuietly(m_session.CurrentProgramNumber);
    ProgramLineChosen(ProgList()->currentRow());
  } else if (m_session.DeviceMode == kModeCombi && bank != kBankG) {
    m_session.CurrentCombiBank = bank;
    FillCombiList(m_session.store, bank, *CombList());
    CombList()->SetListVisible(true);
    const int count = CombList()->count();
    if (count > 0) m_session.CurrentCombiNumber = std::min(m_session.CurrentCombiNumber, count - 1);
    CombList()->SelectQuietly(m_session.CurrentCombiNumber);
    CombiLineChosen(CombList()->currentRow());
  }
  BankFont(bank);
}

// The LoadingGuard spans both calls, so the bank change and the switch to program mode run under
// the session's loading state.
void MainWindow::BankclickNull(int bank) {
  LoadingGuard loading(m_session);
  Bankclick(bank);
  Change_K_Mode(kModeProgram);
}

}  // namespace tb
