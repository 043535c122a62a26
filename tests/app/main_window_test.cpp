// The main window driven through its real widgets on the offscreen platform.
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QDropEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QtTest>

#include <filesystem>
#include <fstream>

#include "app/about_dialog.h"
#include "app/app_wiring.h"
#include "app/bank_list_widget.h"
#include "app/dumper_window.h"
#include "app/file_commands.h"
#include "app/help_window.h"
#include "app/main_menus.h"
#include "app/main_window.h"
#include "app/midi_wiring.h"
#include "app/number_column_label.h"
#include "app/summary_panel.h"
#include "app/write_dialog.h"
#include "core/gm_bank.h"
#include "core/sysex_messages.h"
#include "files/file_io.h"
#include "files/saved_state.h"
#include "gui/pictures.h"
#include "midi/fake_backend.h"
#include "midi/interface_settings.h"
#include "midi/recording_output.h"
#include "perform/performance.h"
#include "perform/qt/joystick_window.h"
#include "perform/qt/piano_window.h"

namespace tb {
namespace {

namespace fs = std::filesystem;

// Reads a whole file, or gives an empty buffer when ReadFileBytes yields no data, so that a
// missing file compares unequal instead of failing here.
Bytes ReadAll(const fs::path& p) { return ReadFileBytes(p).data.value_or(Bytes{}); }
// Writes the bytes as they are; the default ofstream mode truncates any file already there.
void WriteAll(const fs::path& p, const Bytes& b) {
  std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}
// Takes the record by value and returns it with its name set, so one init record can yield several
// named ones.
Bytes Named(Bytes record, const char* name) {
  SetRecordName(record, name);
  return record;
}

// A condition that holds once the events posted so far have been handled: a marker posted now is
// handled after them.
std::function<bool()> EventsHandled(QObject* context) {
  // Shared so that the queued call and the returned check see the same flag after this function
  // returns.
  auto done = std::make_shared<bool>(false);
  // Posted to context's event queue, the flag is set only when the loop reaches this call, after
  // the events already posted before it.
  QMetaObject::invokeMethod(context, [done] { *done = true; }, Qt::QueuedConnection);
  return [done] { return *done; };
}

// A session over a temporary data folder with its main window, started up.
struct Rig {
  // The output is set before the window exists, so that start-up's messages are recorded too.
  // Reports are gathered in reports, and the command line is given before RunStartup reads it.
  explicit Rig(const fs::path& dataDir, std::string commandLine = {}) : session(dataDir) {
    session.SetOutput(&out);
    window = std::make_unique<MainWindow>(session);
    window->SetReporter([this](const QString& t) { reports << t; });
    window->SetCommandLine(std::move(commandLine));
    window->RunStartup();
  }
  void Show() {
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
  }
  // Mode actions sit on the mode bar and the rest on the command bar. The button found for the
  // action is clicked as a user would click it.
  void ClickTool(QAction* action) {
    QWidget* button = window->Menus().modeBar->widgetForAction(action);
    if (!button) button = window->Menus().commandBar->widgetForAction(action);
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
  }
  // Scrolls first so that the row's rectangle is on screen before the click lands at its centre.
  void ClickLine(BankListWidget* list, int row) {
    list->ScrollToRow(row);
    QTest::mouseClick(list, Qt::LeftButton, {}, list->RowRect(row).center());
  }
  // Byte 4 of each SysEx message is taken as its function, as in the command tests.
  std::vector<int> Functions() const {
    std::vector<int> f;
    for (const Bytes& m : out.sent)
      if (m.size() > 4 && m[0] == 0xF0) f.push_back(m[4]);
    return f;
  }
  Session session;
  RecordingOutput out;
  // Held by pointer so that the window is built in the constructor body, after the output is set.
  std::unique_ptr<MainWindow> window;
  QStringList reports;
};

// The program as main builds it: the main window with its wiring to the MIDI link and the other
// windows; the virtual module is offered after the given MIDI system (none by default).
struct Wired {
  // Session, window and wiring are built in member order, so the wiring is given a finished
  // window. The before hook runs after that and ahead of Start, for set-up that must come before
  // start-up.
  explicit Wired(const fs::path& dataDir, std::function<void(Wired&)> before = {}, MidiBackend* system = nullptr)
      : session(dataDir), window(session), wiring(session, window, system) {
    window.SetReporter([this](const QString& t) { reports << t; });
    if (before) before(*this);
  }
  // Start-up runs only here, after any before hook; the window is then shown and waited for.
  void Start() {
    window.RunStartup();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
  }
  Session session;
  MainWindow window;
  AppWiring wiring;
  QStringList reports;
};

}  // namespace

class MainWindowTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir m_tmp;
  // Each slot takes its own named subfolder of the shared temporary folder, created if needed.
  fs::path Dir(const char* name) {
    const fs::path d = fs::path(m_tmp.path().toStdString()) / name;
    fs::create_directories(d);
    return d;
  }

 private slots:
  // The first run fills the store with defaults, changes one program, and writes the saved-state
  // files at their fixed sizes on close. The second run reads the change back. Its files are then
  // deleted before shutdown, so the bytes written again come from the store alone and must equal
  // the first run's.
  void startupShutdownCycleKeepsTheSavedStateByteForByte() {
    const fs::path dir = Dir("cycle");
    {
      Rig rig(dir);
      QCOMPARE(rig.session.DeviceMode, kModeProgram);
      QCOMPARE(RecordName(rig.session.store.ProgramAt(kBankA, 0)), std::string("INIT PROG "));
      QCOMPARE(RecordName(rig.session.store.CombiAt(kBankD, 99)), std::string("INIT COMBI"));
      QVERIFY(!rig.window->Panel().isVisible());  // hidden until the first mode switch
      rig.session.store.ReplaceProgramAt(kBankC, 7, Named(MakeInitProgram(), "Kept in C"));
      rig.window->close();
      QVERIFY(rig.reports.isEmpty());
    }
    QCOMPARE(fs::file_size(dir / "03w.dat"), std::uintmax_t{30890});
    QCOMPARE(fs::file_size(dir / "03wprg2.dat"), std::uintmax_t{17200});
    QCOMPARE(fs::file_size(dir / "03wcmb3.dat"), std::uintmax_t{12800});
    QVERIFY(!fs::exists(dir / "all_lib.ini"));  // the file list was never used

    std::map<std::string, Bytes> before;
    for (const char* f : {"03w.dat", "03wprg2.dat", "03wprg3.dat", "03wcmb2.dat", "03wcmb3.dat"})
      before[f] = ReadAll(dir / f);
    {
      Rig rig(dir);
      QCOMPARE(RecordName(rig.session.store.ProgramAt(kBankC, 7)), std::string("Kept in C "));
      // What the shutdown writes comes from the store: the files read at start-up are gone.
      for (const auto& entry : before) QVERIFY(fs::remove(dir / entry.first));
      rig.Show();
      // Switching modes and back changes no record, so shutdown must write the same bytes.
      rig.ClickTool(rig.window->Menus().modeButtons[kModeCombi]);
      rig.ClickTool(rig.window->Menus().modeButtons[kModeProgram]);
      rig.window->close();
    }
    for (const auto& [f, bytes] : before) QVERIFY2(ReadAll(dir / f) == bytes, f.c_str());
  }

  void badSavedStateIsKeptAsideAndFailedWritesAreReported() {
    const fs::path dir = Dir("bad");
    // 03w.dat is one byte short and 03wprg2.dat one byte long; both are rejected, and the store
    // keeps its init records.
    WriteAll(dir / "03w.dat", Bytes(30889, 1));
    WriteAll(dir / "03wprg2.dat", Bytes(17201, 2));
    // A directory at 03wcmb3.dat lets start-up pass but makes that one write fail at shutdown.
    fs::create_directories(dir / "03wcmb3.dat" / "blocker");  // cannot be replaced by a file
    Rig rig(dir);
    QCOMPARE(rig.session.store.ProgramAt(kBankA, 3), MakeInitProgram());
    QCOMPARE(rig.session.store.ProgramAt(kBankC, 3), MakeInitProgram());
    QCOMPARE(rig.session.store.GlobalRecord(), MakeInitGlobal());
    // The user is told once at start-up where the unreadable files are kept.
    QCOMPARE(rig.reports.size(), 1);
    QVERIFY(rig.reports[0].contains("03w.dat is kept as 03w.dat.bad"));
    QVERIFY(rig.reports[0].contains("03wprg2.dat is kept as 03wprg2.dat.bad"));
    QCOMPARE(ReadAll(dir / "03w.dat.bad"), Bytes(30889, 1));
    QCOMPARE(ReadAll(dir / "03wprg2.dat.bad"), Bytes(17201, 2));
    // Shutdown returns its write errors: only 03wcmb3.dat fails, and that failure is also reported
    // as a second report.
    const QStringList errors = rig.window->Shutdown();
    QCOMPARE(errors.size(), 1);
    QCOMPARE(rig.reports.size(), 2);
    QVERIFY(rig.reports[1].contains("03wcmb3.dat"));
    QCOMPARE(ReadAll(dir / "03w.dat.bad"), Bytes(30889, 1));  // the shutdown left them alone
    QCOMPARE(fs::file_size(dir / "03w.dat"), std::uintmax_t{30890});  // the others were written
    QCOMPARE(fs::file_size(dir / "03wprg2.dat"), std::uintmax_t{17200});
    QVERIFY(fs::is_directory(dir / "03wcmb3.dat" / "blocker"));
  }

  // A full disk at closing: nothing is lost until the user says so.
  void closingAskWhileTheStateCannotBeSaved() {
    const fs::path dir = Dir("full");
    fs::create_directories(dir / "03wcmb3.dat" / "blocker");  // cannot be replaced by a file
    const fs::path elsewhere = Dir("elsewhere");
    Rig rig(dir);
    rig.Show();
    // Answers are handed out in order, one per ask: the first close is cancelled, while the second
    // retries and then saves elsewhere.
    QList<MainWindow::SaveFailureChoice> answers = {MainWindow::SaveFailureChoice::Cancel,
                                                    MainWindow::SaveFailureChoice::Retry,
                                                    MainWindow::SaveFailureChoice::SaveAs};
    QStringList asked;
    rig.window->SetSaveFailureAsk([&](const QString& text) {
      asked << text;
      return answers.takeFirst();
    });
    // The folder chooser answers with elsewhere, where SaveAs writes the whole saved state.
    rig.window->SetFolderChooser([&] { return QString::fromStdString(elsewhere.string()); });

    QVERIFY(!rig.window->close());  // cancelled: the session goes on
    QVERIFY(rig.window->isVisible());
    QCOMPARE(asked.size(), 1);
    QVERIFY(asked[0].contains("03wcmb3.dat"));
    QVERIFY(rig.window->close());  // retried in vain, then saved in another folder
    QCOMPARE(asked.size(), 3);
    QCOMPARE(fs::file_size(elsewhere / "03w.dat"), std::uintmax_t{30890});
    QVERIFY(fs::exists(elsewhere / "03wcmb3.dat"));
    // The blocking directory in the data folder stays as it was.
    QVERIFY(fs::is_directory(dir / "03wcmb3.dat" / "blocker"));

    // Quitting without saving is the user's word, and then nothing more is tried.
    const fs::path dir2 = Dir("full2");
    fs::create_directories(dir2 / "03wcmb3.dat" / "blocker");
    Rig quitting(dir2);
    quitting.Show();
    int asks = 0;
    // Every ask answers QuitWithoutSaving.
    quitting.window->SetSaveFailureAsk([&](const QString&) {
      ++asks;
      return MainWindow::SaveFailureChoice::QuitWithoutSaving;
    });
    QVERIFY(quitting.window->close());
    // After that answer the close goes through with one ask and no further try to save.
    QCOMPARE(asks, 1);
  }

  // An all-data image named on the command line, quoted because its path holds a blank, is loaded
  // instead of 03w.dat, and its path becomes LastAllDataPath.
  void commandLineAllDataFileIsLoadedInsteadOfTheSavedImage() {
    const fs::path dir = Dir("cmdline");
    DeviceStore other;
    other.SetDefaults();
    other.ReplaceProgramAt(kBankA, 0, Named(MakeInitProgram(), "Saved"));
    WriteAll(dir / "03w.dat", other.BuildAllDataImage());
    other.ReplaceProgramAt(kBankA, 0, Named(MakeInitProgram(), "Argument"));
    const fs::path arg = dir / "song one.03w";
    WriteAll(arg, other.BuildAllDataImage());

    {
      Rig rig(dir, "\"" + arg.string() + "\"");
      QCOMPARE(RecordName(rig.session.store.ProgramAt(kBankA, 0)), std::string("Argument  "));
      QCOMPARE(rig.session.LastAllDataPath, arg.string());
      QCOMPARE(rig.window->StatusText(kStatMain), QString::fromStdString(" Loaded - " + arg.string() + " - All Data"));
      // Shutdown writes the store, which now holds the argument's programs, to 03w.dat.
      rig.window->Shutdown();
    }
    // A path that names no all-data image falls back to the saved image.
    WriteAll(dir / "short.03w", Bytes(100, 0));
    // A 100-byte file is no all-data image, so 03w.dat is read instead. It holds "Argument"
    // because the first run's shutdown wrote it there.
    Rig rig(dir, (dir / "short.03w").string());
    QCOMPARE(RecordName(rig.session.store.ProgramAt(kBankA, 0)), std::string("Argument  "));
    QVERIFY(rig.window->StatusText(kStatMain).startsWith(" Not an all-data image"));
  }

  // Each tool button with a default action must expose an accessible name equal to its action's
  // trimmed tooltip, and must show only its icon. More than ten buttons are required, so an empty
  // bar cannot pass.
  void toolbarButtonsHaveNamesAScreenReaderSpeaks() {
    Rig rig(Dir("names"));
    rig.Show();
    MainMenus& m = rig.window->Menus();
    int buttons = 0;
    for (QToolBar* bar : {m.modeBar, m.commandBar})
      for (QToolButton* button : bar->findChildren<QToolButton*>()) {
        if (!button->defaultAction()) continue;
        ++buttons;
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(button);
        QVERIFY(a);
        QVERIFY2(!a->text(QAccessible::Name).isEmpty(), qPrintable(button->defaultAction()->objectName()));
        QCOMPARE(a->text(QAccessible::Name), button->defaultAction()->toolTip().trimmed());
        QCOMPARE(button->toolButtonStyle(), Qt::ToolButtonIconOnly);
      }
    QVERIFY(buttons > 10);
  }
  void modeButtonsSwitchTheWindowAndTheModule() {
    Rig rig(Dir("modes"));
    rig.Show();
    MainMenus& m = rig.window->Menus();
    SummaryPanel& p = rig.window->Panel();
    rig.ClickTool(m.modeButtons[kModeProgram]);  // same mode: shows the panel, re-sends the mode
    QVERIFY(p.isVisible());
    QVERIFY(m.commandBar->isVisible());
    QCOMPARE(rig.Functions(), std::vector<int>{fn::kModeChange});
    // Byte 5 of the last mode change is the mode asked for: 2 for program, 0 for combi and 4 for
    // multi below.
    QCOMPARE(int(rig.out.sent.back()[5]), 2);

    // A name typed before the switch must not stick; the box is refilled from the combination.
    p.nameBox->setText("Typed");
    rig.ClickTool(m.modeButtons[kModeCombi]);
    QCOMPARE(rig.session.DeviceMode, kModeCombi);
    QCOMPARE(int(rig.out.sent.back()[5]), 0);
    QVERIFY(m.modeButtons[kModeCombi]->isChecked());
    QVERIFY(!m.modeButtons[kModeProgram]->isChecked());
    QVERIFY(!p.bankButtons[kBankG]->isVisible());
    QVERIFY(p.combiSummary && p.combiSummary->isVisible());
    QVERIFY(!p.programSummary->isVisible());
    QCOMPARE(p.instrumentNames[7], p.findChild<QLabel*>("InsNam_7"));
    // The instrument numbers stand in one column, each beside its instrument's row.
    auto* numbers = p.findChild<NumberColumnLabel*>("CmbLab");
    QVERIFY(numbers);
    QCOMPARE(numbers->text(), QString("1 2 3 4 5 6 7 8"));
    // QTRY because the label reaches its full height only after layout has run.
    QTRY_VERIFY(numbers->height() >= numbers->sizeHint().height());
    // Each number's centre, mapped into the combination summary, must sit within one pixel of its
    // name's vertical centre and to its left.
    for (int i = 0; i < 8; ++i) {
      const QPoint number = numbers->mapTo(p.combiSummary, numbers->ItemRect(i).center());
      const QRect name = p.instrumentNames[i]->geometry();
      QCOMPARE(numbers->Items()[i], QString::number(i + 1));
      QVERIFY2(std::abs(number.y() - name.center().y()) <= 1, qPrintable(QString("number %1").arg(i + 1)));
      QVERIFY(number.x() < name.left());
    }
    QVERIFY(p.combiList->isVisible());
    QCOMPARE(p.combiList->count(), 100);
    QCOMPARE(p.combiList->Text(42), QString("42  INIT COMBI"));
    // A mode switch changes no record: the box shows the current combination's name.
    QCOMPARE(p.nameBox->text(), QString("INIT COMBI"));
    QCOMPARE(rig.session.store.combination.Name(), std::string("INIT COMBI"));
    QCOMPARE(m.saveBank->text(), QString("&Save Combi Bank"));
    QCOMPARE(m.getCurrent->text(), QString("&Get Current Combi from 03W"));

    // Back to program mode and again: the window never grows past its widest.
    rig.ClickTool(m.modeButtons[kModeProgram]);
    // The width limit in twips, divided by twips per pixel, gives the limit in pixels.
    QVERIFY(rig.window->width() <= kMainMaxWidthTwips / kTwipsPerPixel);
    rig.ClickTool(m.modeButtons[kModeCombi]);

    rig.ClickTool(m.modeButtons[kModeMulti]);
    QVERIFY(!p.isVisible());
    QVERIFY(!m.commandBar->isVisible());
    QCOMPARE(int(rig.out.sent.back()[5]), 4);

    rig.ClickTool(m.modeButtons[kModeProgram]);
    QVERIFY(p.programList->isVisible());
    QVERIFY(p.programSummary->isVisible());
    QVERIFY(!p.combiSummary->isVisible());
    QCOMPARE(m.sendCurrent->text(), QString("&Send Current Program to 03W"));
    // The send caption is refreshed only when the Midi menu is about to show, so the signal is
    // emitted by hand.
    emit m.midiMenu->aboutToShow();
    // The program kept its name through the mode switches.
    QCOMPARE(m.sendCurrent->text(), QString("&Send INIT PROG   Program to 03W"));

    // A mode reply from the module switches without echo.
    const std::size_t sent = rig.out.sent.size();
    {
      LoadingGuard loading(rig.session);
      // Under LoadingGuard the mode is taken as the module's own, so nothing is sent back.
      rig.window->Change_K_Mode(kModeCombi);
    }
    QCOMPARE(rig.out.sent.size(), sent);
    QCOMPARE(rig.session.DeviceMode, kModeCombi);
  }

  void bankButtonsAndListClicksSelectAndRequest() {
    Rig rig(Dir("banks"));
    rig.session.store.ReplaceProgramAt(kBankD, 12, Named(MakeInitProgram(), "Twelve"));
    rig.Show();
    rig.ClickTool(rig.window->Menus().modeButtons[kModeProgram]);
    SummaryPanel& p = rig.window->Panel();
    rig.out.sent.clear();

    // The bank click also selects the bank's current number, 0, and requests it; hence the label
    // "D: 00 ".
    QTest::mouseClick(p.bankButtons[kBankD], Qt::LeftButton);
    QCOMPARE(rig.session.CurrentProgramBank, kBankD);
    QCOMPARE(p.BankFontBank(), kBankD);
    QCOMPARE(p.programList->Text(12), QString("12  Twelve    "));
    // The bank click selects the current number and asks for it.
    QCOMPARE(rig.Functions(), (std::vector<int>{fn::kModeChange, fn::kRequestProgram}));
    QCOMPARE(p.bankLabel->text(), QString("D: 00 "));

    rig.out.sent.clear();
    rig.ClickLine(p.programList, 12);
    QCOMPARE(rig.session.CurrentProgramNumber, 12);
    QCOMPARE(p.bankLabel->text(), QString("D: 12 "));
    // Only the channel messages are compared: the bank select for bank D, then program change 12.
    const std::vector<Bytes> expected = {{0xB0, 32, 3}, {0xC0, 12}};
    std::vector<Bytes> channel;
    for (const Bytes& b : rig.out.sent)
      if (b[0] != 0xF0) channel.push_back(b);
    QCOMPARE(channel, expected);

    // Edit OFF-LINE: the bank record is taken and nothing is requested.
    rig.window->Menus().offline->trigger();
    QVERIFY(rig.session.EditOffline);
    rig.out.sent.clear();
    rig.ClickLine(p.programList, 12);  // a click on the selected line chooses it again
    QCOMPARE(RecordName(rig.session.store.CurrentProgram()), std::string("Twelve    "));
    QCOMPARE(rig.window->StatusText(kStatMain), QString(" OFF - LINE"));
    QCOMPARE(rig.Functions(), std::vector<int>{fn::kModeChange});

    // "&New Bank" renews the shown bank.
    rig.window->Menus().newBank->trigger();
    // Slot 12 of bank D is back to the init program in the list.
    QCOMPARE(p.programList->Text(12), QString("12  INIT PROG "));
  }

  // Bank G's list is built the first time it is shown. It has 129 lines numbered from 01, with a
  // three-character number from 100 on.
  void bankGListsItsProgramsWhenFirstShown() {
    Rig rig(Dir("bankG"));
    rig.Show();
    rig.ClickTool(rig.window->Menus().modeButtons[kModeProgram]);
    SummaryPanel& p = rig.window->Panel();
    // The store holds no bank G programs until the button is clicked.
    QCOMPARE(rig.session.store.ProgramCount(kBankG), std::size_t{0});

    QTest::mouseClick(p.bankButtons[kBankG], Qt::LeftButton);
    QCOMPARE(p.programList->count(), 129);
    QCOMPARE(p.programList->Text(0), QString("01  Piano     "));
    QCOMPARE(p.programList->Text(99), QString("100 Atmosfear "));
    QCOMPARE(p.programList->Text(128), QString("129 GM DrumKit"));

    // Taken off-line, the last program reaches the editor byte for byte.
    rig.window->Menus().offline->trigger();
    rig.ClickLine(p.programList, 128);
    QCOMPARE(rig.session.CurrentProgramNumber, 128);
    QCOMPARE(p.bankLabel->text(), QString("G: 129"));
    // The last line's record is GmRecord(128), with no byte changed.
    QCOMPARE(rig.session.store.CurrentProgram(), GmRecord(128).value());
  }

  void popupMenuCaptionsAndClipboard() {
    Rig rig(Dir("popup"));
    rig.Show();
    rig.ClickTool(rig.window->Menus().modeButtons[kModeProgram]);
    BankListWidget* list = rig.window->ProgList();
    MainMenus& m = rig.window->Menus();
    QMenu* popup = m.popup;
    QCOMPARE(list->count(), 0);  // without saved state the list stays empty until a bank is chosen
    QTest::mouseClick(rig.window->Panel().bankButtons[kBankA], Qt::LeftButton);
    QCOMPARE(list->count(), 100);

    // With no line selected, a right click opens no menu.
    list->SelectQuietly(-1);
    QTest::mouseClick(list, Qt::RightButton, {}, QPoint(5, 5));
    QVERIFY(!popup->isVisible());  // no selection, no menu

    list->SelectQuietly(3);
    QTest::mouseClick(list, Qt::RightButton, {}, list->RowRect(3).center());
    QVERIFY(popup->isVisible());
    QCOMPARE(m.popPaste->text(), QString("&Paste "));
    QVERIFY(!m.popPaste->isEnabled());
    // Edit names the record on the clicked line, here an init program.
    QCOMPARE(m.popEdit->text(), QString("&Edit INIT PROG "));
    popup->hide();

    // setText followed by one real key press: the key goes through the box's handling into the
    // program's name, padded to 10 characters.
    rig.window->Panel().nameBox->setText("Lead");
    QTest::keyClick(rig.window->Panel().nameBox, Qt::Key_1);  // typed: "Lead1"
    QCOMPARE(rig.session.store.program.Name(), std::string("Lead1     "));
    m.popCopy->trigger();
    QCOMPARE(RecordName(rig.session.ProgramClipboard), std::string("Lead1     "));
    QTest::mouseClick(list, Qt::RightButton, {}, list->RowRect(3).center());
    QCOMPARE(m.popPaste->text(), QString("&Paste Lead1     "));
    QVERIFY(m.popPaste->isEnabled());
    popup->hide();

    rig.out.sent.clear();
    m.popPaste->trigger();
    // Paste sends the clipboard as exactly one program dump.
    QCOMPARE(rig.out.sent.size(), std::size_t{1});
    QCOMPARE(rig.out.sent[0], BuildProgramDump(0, rig.session.ProgramClipboard));
    // Edit menu captions are refreshed on aboutToShow, so the signal is emitted by hand.
    emit m.editMenu->aboutToShow();
    QCOMPARE(m.paste->text(), QString("&Paste Lead1     "));
    QCOMPARE(m.newRecord->text(), QString("&New Program"));

    // Combination mode with its own clipboard empty: the disabled item names no program.
    rig.ClickTool(m.modeButtons[kModeCombi]);
    emit m.editMenu->aboutToShow();
    QVERIFY(!m.paste->isEnabled());
    QCOMPARE(m.paste->text(), QString("&Paste "));
    QCOMPARE(m.newRecord->text(), QString("&New Combination"));
  }

  // The test program has no help page beside it, so the window falls back on the built-in copy.
  void helpWindowShowsTheBuiltInPageWhenNoneLiesBesideIt() {
    // No page lies beside the test program, so the built-in resource is chosen.
    QCOMPARE(HelpWindow::HelpPage(), QString("qrc:/help/tonebench.html"));
    HelpWindow help;
    QVERIFY(help.browser()->toPlainText().startsWith("Tonebench"));
    QVERIFY(help.browser()->toPlainText().contains("Getting started"));
  }

  // Each label must be as tall as its text needs: the height for its width when it wraps,
  // otherwise its size hint. It must also be at least as wide as its minimum and lie inside the
  // dialog.
  void aboutWindowShowsEveryLineWhole() {
    AboutDialog about;
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    const QList<QLabel*> labels = about.findChildren<QLabel*>();
    QVERIFY(labels.size() >= 3);
    for (const QLabel* label : labels) {
      const int needed = label->wordWrap() ? label->heightForWidth(label->width()) : label->sizeHint().height();
      QVERIFY2(label->height() >= needed, qPrintable(label->objectName() + " is cut off"));
      QVERIFY2(label->width() >= label->minimumSizeHint().width(), qPrintable(label->objectName() + " is too narrow"));
      QVERIFY(about.rect().contains(label->geometry()));
    }
    QVERIFY(about.findChild<QLabel*>("Support")->text().endsWith("the project's issue tracker."));
  }

  void everyWindowShowsTheProgramIcon() {
    // Set on the application as the program sets it, and reset at the end so that later slots
    // start without it.
    QApplication::setWindowIcon(ProgramIcon());  // as the program sets it
    Rig rig(Dir("icon"));
    rig.Show();
    const QImage program = ProgramIcon().pixmap(32, 32).toImage();
    QVERIFY(!program.isNull());
    QVERIFY(program != ToolIcon("programs", 32).pixmap(32, 32).toImage());  // not a mode button's picture
    // Both the main window and a write dialog inherit the icon, compared as 32 by 32 images.
    QCOMPARE(rig.window->windowIcon().pixmap(32, 32).toImage(), program);
    WriteDialog dialog(rig.session, rig.window.get());
    QCOMPARE(dialog.windowIcon().pixmap(32, 32).toImage(), program);
    QApplication::setWindowIcon(QIcon());
  }

  // For slots 7, 91 and 99 the dialog's list selects the slot and scrolls it to the top; the row
  // under point (4, 2) is the top line. Clicking bank button SSbnk_3 refills the list and must
  // keep that top line.
  void writeDialogStartsItsListAtThePreselectedSlot() {
    Rig rig(Dir("writetop"));
    rig.Show();
    rig.ClickTool(rig.window->Menus().modeButtons[kModeProgram]);
    for (int slot : {7, 91, 99}) {
      rig.session.CurrentProgramNumber = slot;
      WriteDialog dialog(rig.session, rig.window.get());
      dialog.show();
      QVERIFY(QTest::qWaitForWindowExposed(&dialog));
      BankListWidget* list = dialog.list();
      auto topLine = [list] { return list->RowAt(QPoint(4, 2)); };
      QCOMPARE(list->currentRow(), slot);
      QCOMPARE(topLine(), slot);
      QTest::mouseClick(dialog.findChild<QPushButton*>("SSbnk_3"), Qt::LeftButton);
      QCOMPARE(topLine(), slot);  // a bank click refills the list and keeps the slot at the top
    }
  }

  // F4 and F3 open the piano and the joystick. The joystick opened from the piano's button is a
  // plain window. Once the joystick menu action fires, both stay on top and show without taking
  // the focus.
  void playingWindowsStayOnTopWithoutTakingTheFocus() {
    Wired w(Dir("ontop"));
    w.Start();
    MainMenus& m = w.window.Menus();
    QCOMPARE(m.vPiano->shortcut(), QKeySequence(Qt::Key_F4));
    QCOMPARE(m.ccJoystick->shortcut(), QKeySequence(Qt::Key_F3));

    // The piano's joystick button shows the joystick as an ordinary window.
    m.vPiano->trigger();
    PianoWindow* piano = w.wiring.Piano();
    QVERIFY(piano->isVisible());
    QTest::mouseClick(piano->findChild<QPushButton*>("comj"), Qt::LeftButton);
    JoystickWindow* joystick = w.wiring.Joystick();
    QVERIFY(joystick->isVisible());
    QVERIFY(!(joystick->windowFlags() & Qt::WindowStaysOnTopHint));

    m.ccJoystick->trigger();
    for (QWidget* shown : {static_cast<QWidget*>(piano), static_cast<QWidget*>(joystick)}) {
      QVERIFY(shown->isVisible());
      QVERIFY(shown->isWindow());
      QVERIFY(shown->windowFlags() & Qt::WindowStaysOnTopHint);
      QVERIFY(shown->testAttribute(Qt::WA_ShowWithoutActivating));
    }
    QCOMPARE(piano->objectName(), QString("piano"));
    QCOMPARE(joystick->objectName(), QString("jsk"));
    w.window.close();
  }

  void writeDialogStoresTheRecordInTheChosenSlot() {
    Rig rig(Dir("write"));
    rig.Show();
    rig.ClickTool(rig.window->Menus().modeButtons[kModeProgram]);
    rig.session.CurrentProgramBank = kBankG;
    rig.session.CurrentProgramNumber = 99;
    rig.session.store.SetCurrentProgram(Named(MakeInitProgram(), "To Write"));
    WriteDialog dialog(rig.session, rig.window.get());
    dialog.show();
    // From bank G the dialog offers bank A, and shows the current record's name in its box and
    // title.
    QCOMPARE(dialog.Bank(), kBankA);  // bank G offers bank A
    QCOMPARE(dialog.nameBox()->text(), QString("To Write  "));
    QCOMPARE(dialog.windowTitle(), QString("Write To Write  "));
    QTest::mouseClick(dialog.findChild<QPushButton*>("SSbnk_2"), Qt::LeftButton);
    QCOMPARE(dialog.Bank(), kBankC);
    QCOMPARE(dialog.list()->currentRow(), 99);
    rig.ClickLine(dialog.list(), 99);
    // The label shows the chosen bank and slot with the record now there.
    QCOMPARE(dialog.findChild<QLabel*>("Label2")->text(), QString("  >>> C: 99  INIT PROG "));
    dialog.nameBox()->selectAll();
    QTest::keyClicks(dialog.nameBox(), "Renamed in dialog");  // 16 characters at most
    rig.out.sent.clear();
    QTest::mouseClick(dialog.findChild<QPushButton*>("Command2"), Qt::LeftButton);

    // The typed 17 characters are cut to a 10-character name stored at bank C slot 99. Bank C
    // stays 100 records long, and the session moves to bank C.
    QCOMPARE(RecordName(rig.session.store.ProgramAt(kBankC, 99)), std::string("Renamed in"));
    QCOMPARE(rig.session.store.ProgramCount(kBankC), std::size_t{100});
    QCOMPARE(rig.session.CurrentProgramBank, kBankC);
    QVERIFY(!rig.out.sent.empty());
    // The last message sent is compared with fixed bytes for this bank C slot 99 write.
    QCOMPARE(rig.out.sent.back(), (Bytes{0xF0, 0x42, 0x30, 0x30, 0x11, 0x02, 0x63, 0xF7}));
    QCOMPARE(rig.window->ProgList()->Text(99), QString("99  Renamed in"));
    QCOMPARE(rig.window->ProgList()->currentRow(), 99);
    // The main list and the bank font follow the write to bank C, with slot 99 selected.
    QCOMPARE(rig.window->Panel().BankFontBank(), kBankC);
  }

  void fileDialogsReaskPauseMidiAndReportFailures() {
    const fs::path dir = Dir("files");
    Rig rig(dir);
    rig.Show();
    rig.ClickTool(rig.window->Menus().modeButtons[kModeProgram]);
    FileCommands& files = rig.window->Files();
    QStringList failures;
    files.SetReporter([&](const QString& t) { failures << t; });
    QStringList answers;
    QStringList titles;
    files.Chooser().SetDialog([&](const DialogSettings& settings, const QString&) {
      titles << QString::fromStdString(settings.title);
      return answers.isEmpty() ? QString() : answers.takeFirst();
    });
    std::vector<bool> pauses;
    // Records in order each flag passed to the MIDI pause callback around a dialog.
    files.Chooser().SetMidiPause([&](bool on) { pauses.push_back(on); });

    // Save all data as a dump and as an image; both load back.
    rig.session.store.ReplaceProgramAt(kBankA, 5, Named(MakeInitProgram(), "Saved Five"));
    answers = {QString::fromStdString((dir / "all.syx").string())};
    files.SaveAllData();
    const Bytes dump = ReadAll(dir / "all.syx");
    // The name chosen decides the form: .syx gives a 35310-byte dump starting with the SysEx
    // header bytes checked here, and .03W gives a 30890-byte image.
    QCOMPARE(dump.size(), std::size_t{35310});
    QCOMPARE(Bytes(dump.begin(), dump.begin() + 6), (Bytes{0xF0, 0x42, 0x30, 0x30, 0x50, 0x00}));
    answers = {QString::fromStdString((dir / "all.03W").string())};
    files.SaveAllData();
    QCOMPARE(fs::file_size(dir / "all.03W"), std::uintmax_t{30890});
    QCOMPARE(rig.session.LastAllDataPath, (dir / "all.03W").string());

    // The open dialog comes back until a file of an accepted length is chosen.
    rig.session.store.NewProgramBank(kBankA);
    // 30000 bytes is not an accepted length, so the dialog comes back and the second answer,
    // all.syx, is loaded.
    WriteAll(dir / "wrong.03w", Bytes(30000, 0));
    titles.clear();
    pauses.clear();
    answers = {QString::fromStdString((dir / "wrong.03w").string()), QString::fromStdString((dir / "all.syx").string())};
    files.OpenAllData();
    QCOMPARE(titles, QStringList({"Load 03W ALL Data", "Load 03W ALL Data"}));
    // One pair of flags for each of the two dialogs shown.
    QCOMPARE(pauses, (std::vector<bool>{false, true, false, true}));
    QCOMPARE(RecordName(rig.session.store.ProgramAt(kBankA, 5)), std::string("Saved Five"));
    QCOMPARE(rig.window->ProgList()->Text(5), QString("05  Saved Five"));

    // Cancel does nothing.
    answers.clear();
    // With no answer queued the bank dialog is cancelled; only its title is recorded.
    files.OpenBank();
    QCOMPARE(titles.back(), QString("Load Program Sysex Bank"));

    // A failed save keeps the old file and is reported, not shown as saved.
    const Bytes old = ReadAll(dir / "all.03W");
    // A directory at the chosen path makes the bank save fail.
    fs::create_directories(dir / "blocked.03b" / "x");
    answers = {QString::fromStdString((dir / "blocked.03b").string())};
    const QString statusBefore = rig.window->StatusText(kStatMain);
    files.SaveBank();
    QCOMPARE(failures.size(), 1);
    QCOMPARE(rig.window->StatusText(kStatMain), statusBefore);
    QCOMPARE(ReadAll(dir / "all.03W"), old);

    // A single program is proposed under its own name, which cannot leave the folder.
    rig.session.store.program.EditName("../../x/y", nullptr);
    QString preset;
    files.Chooser().SetDialog([&](const DialogSettings&, const QString& p) {
      preset = p;
      return QString();
    });
    files.SaveSingle();
    QVERIFY(!preset.isEmpty());
    // The path parts of "../../x/y" must not give a proposal that climbs out of the folder; the
    // proposal still ends in .03p.
    QVERIFY(!preset.contains("/../"));
    QVERIFY(preset.endsWith(".03p"));
    // A name with characters beyond ASCII (one byte each in a record) is proposed as it reads.
    rig.session.store.program.EditName("\xE9t\xE9 Pad   ", nullptr);
    preset.clear();
    files.SaveSingle();
    QCOMPARE(QFileInfo(preset).fileName(), QString::fromLatin1("\xE9t\xE9 Pad.03p"));
  }

  void droppedFilesLoadByTheirLengthOnly() {
    const fs::path dir = Dir("drops");
    Rig rig(dir);
    rig.Show();
    rig.ClickTool(rig.window->Menus().modeButtons[kModeProgram]);
    Bank bank(100, MakeInitProgram());
    bank[9] = Named(MakeInitProgram(), "Dropped");
    const fs::path file = dir / "bank.03b";
    WriteAll(file, BuildProgramBankDump(0, bank));

    // Sends drag-enter and then drop to the target. The drop is sent either way; the result says
    // whether the enter was accepted with an action.
    auto drop = [&](QWidget* target) {
      QMimeData mime;
      mime.setUrls({QUrl::fromLocalFile(QString::fromStdString(file.string()))});
      QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, {});
      QApplication::sendEvent(target, &enter);
      const bool accepted = enter.isAccepted() && enter.dropAction() != Qt::IgnoreAction;
      QDropEvent dropEvent(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, {});
      QApplication::sendEvent(target, &dropEvent);
      return accepted;
    };
    rig.window->Change_K_Mode(kModeCombi);
    // A program bank file dropped on the combi list is refused and loads nothing.
    QVERIFY(!drop(rig.window->CombList()));
    QCOMPARE(rig.window->StatusText(kStatMain), QString(" NO DROP"));
    QCOMPARE(rig.session.store.ProgramAt(kBankA, 9), MakeInitProgram());

    rig.window->Change_K_Mode(kModeProgram);
    QVERIFY(drop(rig.window->ProgList()));
    QCOMPARE(RecordName(rig.session.store.ProgramAt(kBankA, 9)), std::string("Dropped   "));
    // On the program list the same file loads into bank A by its length, and slot 9 takes the
    // dropped name.
    QVERIFY(rig.window->StatusText(kStatMain).endsWith(" - Program Bank"));
  }

  void loaderSendsRawFilesInPieces() {
    Rig rig(Dir("dumper"));
    FileChooser chooser(rig.window.get());
    std::vector<bool> events;  // input events are off while the pieces go out
    chooser.SetMidiPause([&](bool on) { events.push_back(on); });
    // 12000 bytes framed by F0 and F7 go out as three messages, the last 2000 bytes long. Events
    // are paused around the send, and the progress bar is hidden afterwards.
    Bytes raw(12000, 0x10);
    raw.front() = 0xF0;
    raw.back() = 0xF7;
    DumperWindow dumper(rig.session, chooser, raw);
    QCOMPARE(dumper.windowTitle(), QString("Loaded Buffer Size - 12000"));
    QTest::mouseClick(dumper.findChild<QPushButton*>("Command1"), Qt::LeftButton);
    QCOMPARE(rig.out.sent.size(), std::size_t{3});
    QCOMPARE(events, (std::vector<bool>{false, true}));
    QCOMPARE(rig.out.sent[2].size(), std::size_t{2000});
    QVERIFY(!dumper.findChild<QProgressBar*>("ProgressBar")->isVisible());

    raw.push_back(0x00);  // anything after the last F7 is refused
    DumperWindow refused(rig.session, chooser, raw);
    // With a byte after the last F7, Dump returns 0 and sends nothing more.
    QCOMPARE(refused.Dump(), 0);
    QCOMPARE(rig.out.sent.size(), std::size_t{3});
  }

  void virtualModuleAnswersRequestsAndTakesWrites() {
    Wired w(Dir("module"));
    w.Start();
    w.window.Change_K_Mode(kModeProgram);
    VirtualModule& module = w.wiring.Midi().Module();

    // The module's bank arrives on the input while the progress bar runs.
    w.window.Menus().receiveBank->trigger();
    // The progress maximum is set when the request goes out. The reply arrives through the event
    // loop, hence the QTRY checks.
    QCOMPARE(w.session.progress.Maximum(), 75);
    QTRY_COMPARE(w.window.StatusText(kStatMain), QString(" Program Bank received!"));
    QTRY_COMPARE(w.window.Progress()->value(), 0);
    // Slot 0 of bank A now matches the virtual module's memory.
    QCOMPARE(w.session.store.ProgramAt(kBankA, 0), module.ProgramAt(0));

    // A program written into slot 3 of bank A lands in the module's memory.
    w.session.store.SetCurrentProgram(Named(MakeInitProgram(), "Written"));
    w.session.store.program.EditName("Written   ", nullptr);
    WriteDialog dialog(w.session, &w.window);
    dialog.show();
    dialog.list()->SelectQuietly(3);
    QTest::mouseClick(dialog.findChild<QPushButton*>("Command2"), Qt::LeftButton);
    // The write reaches slot 3 of the module at once; the acknowledgement shows later in the ack
    // status field.
    QCOMPARE(RecordName(module.ProgramAt(3)), std::string("Written   "));
    QTRY_COMPARE(w.window.StatusText(kStatAck), QString(" WRITE COMPLETED"));
    w.window.close();
  }

  void midiSetupOpensFromTheMenuAndShowsTheLoadedLink() {
    // Without a MIDI system the virtual module is the default; its identity reply sets the channel.
    Wired w(Dir("midi_menu"), [](Wired& r) { r.wiring.Midi().Module().SetGlobalChannel(5); });
    w.Start();
    // The identity reply arrives through the event loop. The label below counts channels from 1,
    // so a session value of 5 reads as 6.
    QTRY_COMPARE(w.session.GlobalChannel, 5);
    QCOMPARE(w.wiring.Midi().Window(), nullptr);  // loaded hidden, not built

    // Both menu actions open the same dialog, and only one instance exists after each opening.
    for (QAction* opener : {w.window.Menus().midiSetup, w.window.Menus().midiset}) {
      opener->trigger();
      auto* setup = w.window.findChild<QDialog*>("MIDI_IOI");
      QVERIFY(setup);
      QVERIFY(setup->isVisible());
      QCOMPARE(setup->windowTitle(), QString(" Midi Setup "));
      auto* cbo = setup->findChild<QComboBox*>("cbo");
      QCOMPARE(cbo->count(), 2);
      QCOMPARE(cbo->itemText(0), QString("Default - Virtual 03R/W"));
      QCOMPARE(setup->findChild<QComboBox*>("cbi")->currentText(), QString("Virtual 03R/W"));
      QTRY_VERIFY(setup->findChild<QGroupBox*>("Frame")->title().startsWith("Korg 03WR/W ROM "));
      QCOMPARE(setup->findChild<QLabel*>("LabelGlb")->text(), QString("Global Chn: 6"));
      QCOMPARE(w.window.findChildren<QDialog*>("MIDI_IOI").size(), 1);
      setup->hide();
    }
    QVERIFY(w.reports.isEmpty());
    w.window.close();
    QCOMPARE(w.window.findChild<QDialog*>("MIDI_IOI"), nullptr);  // unloaded at shutdown
  }

  // The toolbar's "globals" button hides in multi and drum kit modes; the Midi menu reaches the
  // global settings in every mode.
  void globalSettingsOpenFromTheMenuInEveryMode() {
    Wired w(Dir("global_menu"));
    w.Start();
    MainMenus& m = w.window.Menus();
    // Tries all four mode buttons in turn; the menu action stays enabled in each mode.
    for (int mode = 0; mode < 4; ++mode) {
      m.modeButtons[static_cast<std::size_t>(mode)]->trigger();
      bool opened = false;
      // Queued before the trigger, the check runs inside the event loop the opened dialog runs. It
      // then closes the dialog so that trigger can return.
      QTimer::singleShot(0, &w.window, [&] {
        auto* global = w.window.findChild<QDialog*>("glbKorg");
        opened = global && global->isVisible();
        if (global) global->close();
      });
      QVERIFY(m.globalSettings->isEnabled());
      m.globalSettings->trigger();
      QVERIFY2(opened, qPrintable(QString("mode button %1").arg(mode)));
    }
    w.window.close();
  }

  // Opening an editor asks the module for its mode once.
  void openingAnEditorSendsOneModeRequest() {
    struct Case {
      const char* what;
      int mode;
      std::function<void(const WindowLinks&)> open;
      const char* window;
    };
    const Case cases[] = {
        {"program editor", kModeProgram, [](const WindowLinks& l) { l.showProgramEditor(); }, "Prg"},
        {"effect editor", kModeProgram, [](const WindowLinks& l) { l.showEffects(); }, "FX_K"},
        // The multi mode button: the mode request, then the multi window opens.
        {"multi", -1, [](const WindowLinks&) {}, "Multi"},
    };
    for (const Case& c : cases) {
      // Each case gets a fresh program on its own folder, named after the window it opens.
      Wired w(Dir(c.window));
      w.Start();
      QCoreApplication::processEvents();
      w.session.EditorStale.fill(true);  // a program and a combination were chosen meanwhile
      RecordingOutput out;
      // A fresh recorder taken after start-up, so that only messages caused by opening the editor
      // are counted.
      w.session.SetOutput(&out);
      // The multi case opens through the mode button, and its open step does nothing.
      if (c.mode < 0) w.window.Menus().modeButtons[kModeMulti]->trigger();
      c.open(w.window.Links());
      QWidget* opened = nullptr;
      for (QWidget* t : QApplication::topLevelWidgets())
        if (t->objectName() == c.window && t->isVisible()) opened = t;
      QVERIFY2(opened, c.what);
      // Activating the window and waiting 50 ms gives any second mode request time to arrive, so
      // that it would be counted.
      opened->activateWindow();
      QTest::qWait(50);
      int modeRequests = 0;
      for (const Bytes& m : out.sent)
        if (m.size() > 4 && m[0] == 0xF0 && m[4] == fn::kModeChange) ++modeRequests;
      QVERIFY2(modeRequests == 1, qPrintable(QString("%1: %2 mode requests").arg(c.what).arg(modeRequests)));
      // The recorder is a local, so the output is detached before the recorder goes out of scope.
      w.session.SetOutput(nullptr);
      w.window.close();
    }
  }

  void settingsRoundTripThroughStartAndShutdown() {
    const fs::path dir = Dir("settings");
    InterfaceSettings saved;
    saved.line1 = "kept as it is";
    saved.RmController = 12;
    saved.LmController = 74;
    saved.keyboardLayout = 1;
    saved.graphicsOption = 1;
    QVERIFY(!WriteSettingsFile(dir / "Toneben.ini", saved));
    {
      Wired w(dir);
      w.Start();
      Performance& perf = w.wiring.Perform();
      QCOMPARE(perf.keyboard.Layout(), 1);
      QCOMPARE(perf.joystick.RmController(), 12);
      QCOMPARE(perf.joystick.LmController(), 74);
      MainMenus& m = w.window.Menus();
      // Check marks are refreshed on aboutToShow, so the signal is emitted by hand.
      emit m.optionsMenu->aboutToShow();
      QVERIFY(m.qwertz->isChecked() && !m.qwerty->isChecked());
      QVERIFY(!m.graphics->isChecked());

      m.qwerty->trigger();
      m.graphics->trigger();
      perf.joystick.SetControllers(20, 30);
      w.window.close();
      QVERIFY(w.reports.isEmpty());
    }
    // line1 comes back as written; only the layout, the graphics option and the two controllers
    // changed.
    const auto read = ReadSettingsFile(dir / "Toneben.ini", {});
    QCOMPARE(read.source, SettingsSource::File);
    InterfaceSettings expected = saved;
    expected.keyboardLayout = 0;
    expected.graphicsOption = 0;
    expected.RmController = 20;
    expected.LmController = 30;
    QVERIFY(read.settings == expected);
    QCOMPARE(fs::file_size(dir / "03w.dat"), std::uintmax_t{30890});

    // A settings file that cannot be written: the defaults are used, and the shutdown says so
    // while the saved state is still written.
    const fs::path blocked = Dir("settings_blocked");
    // A directory at Toneben.ini makes reading fall back to the defaults (layout 0). Writing it
    // fails at shutdown and is reported once, while 03w.dat is still written.
    fs::create_directories(blocked / "Toneben.ini" / "x");
    Wired w(blocked);
    w.Start();
    QCOMPARE(w.wiring.Perform().keyboard.Layout(), 0);
    w.window.close();
    QCOMPARE(w.reports.size(), 1);
    QVERIFY(w.reports[0].contains("Toneben.ini"));
    QCOMPARE(fs::file_size(blocked / "03w.dat"), std::uintmax_t{30890});
  }

  void midiEventsWaitWhileAFileDialogIsOpen() {
    Wired w(Dir("midi_pause"));
    w.Start();
    w.window.Change_K_Mode(kModeProgram);
    MidiInPort& in = w.wiring.Midi().Link().MidiInX();
    QTRY_COMPARE(in.Count(), std::size_t{0});  // the answers so far are taken
    std::size_t waiting = 0;
    QString statusInDialog;
    // Inside the open file dialog a bank request is made and the posted events are handled. The
    // reply stays waiting in the input (count 1), and the status is not yet updated.
    w.window.Files().Chooser().SetDialog([&](const DialogSettings&, const QString&) {
      w.window.Menus().receiveBank->trigger();
      // The answer is queued; the events posted so far (its wake among them) have been handled.
      QTest::qWaitFor(EventsHandled(&w.window), 5000);
      waiting = in.Count();
      statusInDialog = w.window.StatusText(kStatMain);
      return QString();
    });
    w.window.Files().OpenAllData();
    QCOMPARE(waiting, std::size_t{1});
    QVERIFY(statusInDialog != " Program Bank received!");
    // Once the dialog returns, the waiting reply is handled and the input queue empties.
    QTRY_COMPARE(w.window.StatusText(kStatMain), QString(" Program Bank received!"));
    QCOMPARE(in.Count(), std::size_t{0});
    w.window.close();
  }

  void keyboardControllerAndPortErrorsReachTheMainWindow() {
    const fs::path dir = Dir("thru");
    InterfaceSettings s;
    s.inPort = 0;        // "In A"
    s.outPort = 1;       // "Out A"
    s.keyboardPort = 1;  // "Keys"
    s.ChKbd = 1;
    QVERIFY(!WriteSettingsFile(dir / "Toneben.ini", s));
    testing::FakeBackend system({"In A", "Keys"}, {"Out A"});
    Wired w(dir, {}, &system);
    w.Start();
    QVERIFY(system.InputOpen("Keys"));

    // Notes from the controller go out on the play channel and show on the progress bar.
    w.wiring.Perform().state.PlayChannel = 2;
    // The note from the keyboard port is sent to "Out A" with its channel changed to PlayChannel 2
    // (status 92). The progress bar shows the velocity on a scale of 127.
    system.Inject("Keys", {0x94, 60, 100});
    QTRY_VERIFY(!system.written.empty() && system.written.back().second == (Bytes{0x92, 60, 100}));
    QCOMPARE(system.written.back().first, std::string("Out A"));
    QCOMPARE(w.window.Progress()->maximum(), 127);
    QCOMPARE(w.window.Progress()->value(), 100);

    // Each distinct error of a port is told once, with its tag; the errors of one moment make one
    // notice (not modal).
    system.InjectInputError("In A", "device vanished");
    system.InjectInputError("In A", "device vanished");
    system.InjectInputError("In A", "buffer overrun");
    QTRY_COMPARE(w.reports.size(), 1);
    // A short wait, so that a late second notice would show in the count.
    QTest::qWait(20);
    QCOMPARE(w.reports, (QStringList{"MIDI IN - Sysex\ndevice vanished\n\nMIDI IN - Sysex\nbuffer overrun"}));
    w.window.close();
  }
  void dialogsPlayFromTheComputerKeyboardExceptInNameBoxes() {
    const fs::path dir = Dir("keys");
    InterfaceSettings s;
    s.inPort = 0;   // "In A"
    s.outPort = 1;  // "Out A"
    QVERIFY(!WriteSettingsFile(dir / "Toneben.ini", s));
    testing::FakeBackend system({"In A"}, {"Out A"});
    Wired w(dir, {}, &system);
    w.Start();
    w.window.Change_K_Mode(kModeProgram);
    auto played = [&system](int note) {
      const Bytes noteOn = {0x90, static_cast<Byte>(note), 100};
      return std::any_of(system.written.begin(), system.written.end(),
                         [&noteOn](const auto& w) { return w.second == noteOn; });
    };
    bool checked = false;
    // Queued before OpenWriteDialog, so it runs inside the modal dialog's loop, and it ends the
    // dialog with reject.
    QTimer::singleShot(0, &w.window, [&] {
      auto* dialog = qobject_cast<WriteDialog*>(QApplication::activeModalWidget());
      QVERIFY(dialog);
      QVERIFY(QTest::qWaitForWindowActive(dialog));  // the focus goes where it is set
      system.written.clear();
      dialog->nameBox()->setFocus();
      QTest::keyClick(dialog->nameBox(), Qt::Key_X);  // typed into the name, not played
      // Waits until the key's events are handled, so that a note from X would already have been
      // written.
      QVERIFY(QTest::qWaitFor(EventsHandled(dialog), 5000));
      dialog->findChild<QPushButton*>("Command1")->setFocus();
      // V is pressed on a button, where it plays note 52.
      QTest::keyPress(QApplication::focusWidget(), Qt::Key_V);
      // The note of the later key (V, 52) arrives; the name box's key (X, 48) played none before it.
      QTRY_VERIFY(played(52));
      QVERIFY(!played(48));
      // The release is sent so that note 52 does not stay held.
      QTest::keyRelease(QApplication::focusWidget(), Qt::Key_V);
      checked = true;
      dialog->reject();
    });
    w.window.OpenWriteDialog();
    QVERIFY(checked);
    w.window.close();
  }
};

}  // namespace tb

QTEST_MAIN(tb::MainWindowTest)
#include "main_window_test.moc"
