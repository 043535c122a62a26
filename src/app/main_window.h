// The main window `AMAIN`: the mode toolbar, the command toolbar, the summary panel with the bank
// lists, the status bar, the menus; start-up on the first tick of `Timer1` and shutdown when it
// closes. It binds its controls to the engine's operations and shows what they change.
#pragma once

#include <array>
#include <functional>
#include <string>

#include <QMainWindow>
#include <QPointer>

#include "app/main_rules.h"
#include "app/window_links.h"
#include "core/session.h"

class QLabel;
class QProgressBar;
class QTimer;

class QMessageBox;

namespace tb {

class BankListWidget;
class FileCommands;
class MainMenus;
class SummaryPanel;

class MainWindow : public QMainWindow {
  Q_OBJECT
 public:
  explicit MainWindow(Session& session, QWidget* parent = nullptr);
  ~MainWindow() override;

  // Set before the start-up runs.
  void SetLinks(WindowLinks links);
  const WindowLinks& Links() const { return m_links; }
  // The all-data path argument of the command line (quotes as given).
  void SetCommandLine(std::string allDataArgument) { m_commandLine = std::move(allDataArgument); }
  // A problem with the data folder, shown once the start-up has run.
  void SetDataDirProblem(const QString& text) { m_dataDirProblem = text; }
  // How problems are shown (a MessageBox by default).
  // Where messages go (the modal message box by default; a test or an unattended run sets its own,
  // which then takes the notices too).
  void SetReporter(std::function<void(const QString&)> report) {
    m_report = report;
    m_notice = report;
    // Where nobody answers, a state that cannot be written is reported and the run ends.
    if (!m_askSaveFailureSet)
      m_askSaveFailure = [report](const QString& text) {
        report(text);
        return SaveFailureChoice::QuitWithoutSaving;
      };
  }
  // A message that does not stop the user (the MIDI link's trouble): a window that is not modal,
  // and the status line. A notice while one is shown is added to it.
  void ShowNotice(const QString& text);
  // Shows a problem the user must see (the MessageBox, or the reporter set above).
  void ShowMessage(const QString& text) { Report(text); }
  // A keyboard controller's value passed through, on the Progress bar (maximum 127), unless a
  // transfer's progress is shown there.
  void ShowThruValue(int value);

  bool StartedUp() const { return m_startedUp; }
  // Runs the start-up now (it otherwise runs on the first tick of Timer1); runs once.
  void RunStartup();
  // Writes the saved state and ends the other windows' work; runs once. Returns the errors.
  QStringList Shutdown();

  // Closing the window when the saved state cannot be written (a full disk): the user chooses.
  enum class SaveFailureChoice { Retry, SaveAs, QuitWithoutSaving, Cancel };
  void SetSaveFailureAsk(std::function<SaveFailureChoice(const QString& text)> ask) {
    m_askSaveFailure = std::move(ask);
    m_askSaveFailureSet = true;
  }
  // The folder "Save As" writes the saved state into (empty: none chosen).
  void SetFolderChooser(std::function<QString()> choose) { m_chooseFolder = std::move(choose); }

  // Public operations of the main window.
  void Change_K_Mode(int mode);
  void Bankclick(int bank);
  void BankclickNull(int bank);
  void BankFont(int bank);
  void RefreshSummary();
  void OpenWriteDialog();

  FileCommands& Files() { return *m_files; }
  MainMenus& Menus() { return *m_menus; }
  SummaryPanel& Panel() { return *m_panel; }
  BankListWidget* ProgList() const;
  BankListWidget* CombList() const;
  QString StatusText(int panel) const;
  QProgressBar* Progress() const { return m_progress; }

 signals:
  void startedUp();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void BuildStatusBar();
  void ConnectCommands();
  void ConnectPanel();
  void InstallHooks();
  void InstallDropTargets();
  void Report(const QString& text);

  // Commands.
  void ProgramLineChosen(int row);
  void CombiLineChosen(int row);
  void ShowPopup(const QPoint& globalPos);
  void RefreshEditorOfMode();
  void EditButton();
  void NewBankCommand();
  void FileListCommand();
  void StartProgress();
  void ProgressTick();
  void EditMenuOpening();
  void MidiMenuOpening();
  void OptionsMenuOpening();
  void ShowHelp();
  void ShowAbout();
  void UpdateListColumns();
  void FillModeList(int mode);

  Session& m_session;
  WindowLinks m_links;
  MainMenus* m_menus = nullptr;
  SummaryPanel* m_panel = nullptr;
  FileCommands* m_files = nullptr;
  std::array<QLabel*, 2> m_stat{};  // stat_0, stat_1
  QProgressBar* m_progress = nullptr;
  QTimer* m_startTimer = nullptr;     // Timer1
  QTimer* m_progressTimer = nullptr;  // PrTimer
  QWidget* m_background = nullptr;
  QWidget* m_help = nullptr;
  std::string m_commandLine;
  QString m_dataDirProblem;
  std::function<void(const QString&)> m_report;
  std::function<void(const QString&)> m_notice;
  QPointer<QMessageBox> m_noticeBox;
  bool m_startedUp = false;
  bool m_shutDown = false;
  bool m_stateHandled = false;  // saved at closing, or the user chose to quit without saving
  bool m_askSaveFailureSet = false;
  std::function<SaveFailureChoice(const QString& text)> m_askSaveFailure;
  std::function<QString()> m_chooseFolder;
  // At closing: writes the saved state, asking while it cannot be written. False: the user stays.
  bool SaveBeforeClosing();
};

}  // namespace tb
