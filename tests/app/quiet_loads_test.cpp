// Loading files and taking the module's dumps put the data into the store and show it; they send the
// module nothing but what the load itself consists of (a single record goes on to the edit buffer).
// Driven through the whole program (main window, wiring, virtual module) on the offscreen platform.
#include <QAction>
#include <QDropEvent>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "app/app_wiring.h"
#include "app/bank_list_widget.h"
#include "app/file_commands.h"
#include "app/main_menus.h"
#include "app/main_window.h"
#include "app/midi_wiring.h"
#include "app/summary_panel.h"
#include "core/sysex_messages.h"
#include "midi/message_set.h"

namespace tb {
namespace {

namespace fs = std::filesystem;

void WriteAll(const fs::path& p, const Bytes& b) {
  std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

Bytes Named(Bytes record, const char* name) {
  SetRecordName(record, name);
  return record;
}

// A message as a short readable text: SysEx by its function byte and length, channel messages whole.
std::string Kind(const Bytes& m) {
  char text[32];
  if (m.size() >= 5 && m[0] == 0xF0)
    std::snprintf(text, sizeof text, "%02X/%zu", m[4], m.size());
  else if (m.size() == 2)
    std::snprintf(text, sizeof text, "%02X %02X", m[0], m[1]);
  else if (m.size() == 3)
    std::snprintf(text, sizeof text, "%02X %02X %02X", m[0], m[1], m[2]);
  else
    std::snprintf(text, sizeof text, "? %zu", m.size());
  return text;
}

// Keeps every message the program hands to its MIDI output, then passes it on.
struct Tap : MidiOutput {
  MidiOutput* next = nullptr;
  std::vector<Bytes> sent;
  void send(const Bytes& message) override {
    sent.push_back(message);
    if (next) next->send(message);
  }
  std::vector<std::string> Kinds() const {
    std::vector<std::string> k;
    for (const Bytes& m : sent) k.push_back(Kind(m));
    return k;
  }
};

// The program as main builds it, without a MIDI system: the virtual module answers.
struct Program {
  Program(const fs::path& dataDir, const std::string& commandLine)
      : session(dataDir), window(session), wiring(session, window) {
    tap.next = session.Output();
    session.SetOutput(&tap);
    window.SetReporter([this](const QString& t) { reports << t; });
    window.SetCommandLine(commandLine);
  }
  ~Program() {
    window.close();
    session.SetOutput(tap.next);
  }
  VirtualModule& Module() { return wiring.Midi().Module(); }
  std::size_t ModuleHeard() { return Module().Taken() + Module().Ignored(); }
  BankListWidget* List() { return session.DeviceMode == kModeCombi ? window.CombList() : window.ProgList(); }
  QString Status() const { return window.StatusText(kStatMain); }

  Session session;
  MainWindow window;
  AppWiring wiring;
  Tap tap;
  QStringList reports;
};

}  // namespace

class QuietLoadsTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir m_tmp;
  fs::path Dir(const std::string& name) {
    const fs::path d = fs::path(m_tmp.path().toStdString()) / name;
    fs::create_directories(d);
    return d;
  }

  // The user works in a list as usual: a line clicked (which asks the module for that record),
  // then the answer taken. What that sent is forgotten.
  static void UserChoosesALine(Program& p, int mode) {
    {
      LoadingGuard quiet(p.session);
      p.window.Change_K_Mode(mode);
    }
    BankListWidget* list = p.List();
    QCOMPARE(list->count(), 100);
    list->ScrollToRow(5);
    QTest::mouseClick(list, Qt::LeftButton, {}, list->RowRect(5).center());
    list->setFocus(Qt::MouseFocusReason);
    // The module's answers are queued as it takes each message; wait until they have been handled.
    QTRY_COMPARE(p.wiring.Midi().Link().MidiInX().Count(), std::size_t{0});
    QVERIFY(p.Status().contains("received!"));
    QVERIFY(p.tap.sent.size() >= 4);  // mode change, bank select, program change, request
    p.tap.sent.clear();
  }

 private slots:
  void everyLoadAndReceiveSendsNothing() {
    const fs::path files = Dir("files");
    DeviceStore source;
    source.SetDefaults();
    source.ReplaceProgramAt(kBankA, 5, Named(MakeInitProgram(), "From file"));
    const Bytes image = source.BuildAllDataImage();
    Bank programs(100, Named(MakeInitProgram(), "Bank prog"));
    Bank combis(100, Named(MakeInitCombi(), "Bank combi"));
    // Files written on other global channels load all the same.
    const fs::path all03w = files / "all.03w", allSyx = files / "all.syx", bank03b = files / "bank.03b",
                   bank03a = files / "bank.03a", one03p = files / "one.03p", one03c = files / "one.03c",
                   dropped = files / "dropped.03b";
    WriteAll(all03w, image);
    WriteAll(allSyx, BuildAllDataDump(3, image));
    WriteAll(bank03b, BuildProgramBankDump(1, programs));
    WriteAll(bank03a, BuildCombiBankDump(0, combis));
    WriteAll(one03p, BuildProgramDump(2, Named(MakeInitProgram(), "One prog")));
    WriteAll(one03c, BuildCombiDump(0, Named(MakeInitCombi(), "One combi")));
    WriteAll(dropped, BuildProgramBankDump(0, programs));

    auto open = [](QString path, void (FileCommands::*command)()) {
      return [path, command](Program& p) {
        // The dialog takes the focus from the list; the list gets it back when the window is active again.
        p.window.Files().Chooser().SetDialog([&p, path](const DialogSettings&, const QString&) {
          p.List()->clearFocus();
          return path;
        });
        (p.window.Files().*command)();
      };
    };
    auto loadSingle = [](QString path) {
      return [path](Program& p) {
        p.window.Files().Chooser().SetDialog([&p, path](const DialogSettings&, const QString&) {
          p.List()->clearFocus();
          return path;
        });
        p.window.Menus().popLoad->trigger();
      };
    };
    auto drop = [](QString path) {
      return [path](Program& p) {
        QWidget* target = p.List();
        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile(path)});
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, {});
        QApplication::sendEvent(target, &enter);
        QDropEvent dropEvent(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, {});
        QApplication::sendEvent(target, &dropEvent);
      };
    };
    auto menu = [](QAction* MainMenus::*item) { return [item](Program& p) { (p.window.Menus().*item)->trigger(); }; };
    auto requestGlobal = [](Program& p) { SendSysEx(p.session, BuildRequest(Request::Global, 0)); };
    auto Q = [](const fs::path& f) { return QString::fromStdString(f.string()); };
    auto loaded = [](const fs::path& f, const char* what) { return QString::fromStdString(" Loaded - " + f.string() + what); };

    struct Row {
      const char* name;
      std::string commandLine;
      int mode;  // the list the user works in before the load (-1: none, only the start-up)
      std::function<void(Program&)> act;
      std::vector<std::string> expected;  // what goes out: function byte / length, or channel bytes
      QString status;
    };
    const std::string quoted = "\"" + all03w.string() + "\"";
    const Row rows[] = {
        {"start-up restore", "", -1, {}, {}, QString()},
        {"command-line file", quoted, -1, {}, {}, loaded(all03w, " - All Data")},
        {"menu .03w", "", kModeProgram, open(Q(all03w), &FileCommands::OpenAllData), {}, loaded(all03w, " - All Data")},
        {"menu all-data .syx", "", kModeProgram, open(Q(allSyx), &FileCommands::OpenAllData), {}, loaded(allSyx, " - All Data")},
        {"menu all-data .syx from combinations", "", kModeCombi, open(Q(allSyx), &FileCommands::OpenAllData), {},
         loaded(allSyx, " - All Data")},
        {"menu .03b", "", kModeProgram, open(Q(bank03b), &FileCommands::OpenBank), {}, loaded(bank03b, " - Program Bank")},
        {"menu .03a", "", kModeCombi, open(Q(bank03a), &FileCommands::OpenBank), {}, loaded(bank03a, " - Combi Bank")},
        // A single record goes on to the module's edit buffer, and only that.
        {"pop-up .03p", "", kModeProgram, loadSingle(Q(one03p)), {"40/203"}, " PRG : One prog   - received!"},
        {"pop-up .03c", "", kModeCombi, loadSingle(Q(one03c)), {"49/153"}, " CMB : One combi  - received!"},
        {"dropped .03b", "", kModeProgram, drop(Q(dropped)), {}, loaded(dropped, " - Program Bank")},
        {"module program bank", "", kModeProgram, menu(&MainMenus::receiveBank), {"1C/7"}, " Program Bank received!"},
        {"module combination bank", "", kModeCombi, menu(&MainMenus::receiveBank), {"1D/7"},
         " Combination Bank received!"},
        {"module all data", "", kModeProgram, menu(&MainMenus::receiveAll), {"0F/7"}, " 03W ALL Data received!"},
        {"module program", "", kModeProgram, menu(&MainMenus::getCurrent), {"10/6"}, " PRG : INIT PROG  - received!"},
        {"module combination", "", kModeCombi, menu(&MainMenus::getCurrent), {"19/6"}, " CMB : INIT COMBI - received!"},
        {"module multi", "", kModeProgram, menu(&MainMenus::getMulti), {"06/7"}, " Multi Set Data received!"},
        {"module global", "", kModeProgram, requestGlobal, {"0E/7"}, " Global Setup received!"},
        // The card's drum names ask for its multisound names at once.
        {"module card names", "", kModeProgram, menu(&MainMenus::requestCardNames), {"1F/7", "16/7"},
         " PCM CARD Multisound Names received!"},
    };

    for (const Row& row : rows) {
      const fs::path dir = Dir(row.name);
      WriteAll(dir / "03w.dat", image);
      Program p(dir, row.commandLine);
      p.window.RunStartup();
      p.window.show();
      QVERIFY(QTest::qWaitForWindowExposed(&p.window));
      QVERIFY2(p.reports.isEmpty(), row.name);
      // Start-up: the device inquiry (sent by the MIDI window itself) and its answer.
      QTRY_VERIFY(!p.wiring.Midi().Link().FrameText().empty());
      QCOMPARE(RecordName(p.session.store.ProgramAt(kBankA, 5)), std::string("From file "));
      if (!row.act) {
        QVERIFY2(p.tap.sent.empty(), row.name);
        QCOMPARE(p.ModuleHeard(), std::size_t{1});
        QCOMPARE(p.Status(), row.status.isEmpty() ? loaded(dir / "03w.dat", " - All Data") : row.status);
        continue;
      }
      UserChoosesALine(p, row.mode);
      const std::size_t heard = p.ModuleHeard();
      p.session.SetStatus(kStatMain, "");
      row.act(p);
      QTRY_VERIFY2(p.Status() == row.status, qPrintable(QString(row.name) + ": " + p.Status()));
      // The window is active again and the list has the focus back.
      p.List()->setFocus(Qt::ActiveWindowFocusReason);
      QCoreApplication::processEvents();
      std::string sent;
      for (const std::string& k : p.tap.Kinds()) sent += " [" + k + "]";
      QVERIFY2(p.tap.Kinds() == row.expected, (row.name + (": sent" + sent)).c_str());
      QCOMPARE(p.ModuleHeard() - heard, row.expected.size());  // nothing went past the output either
      QCOMPARE(p.Status(), row.status);
      QVERIFY2(p.reports.isEmpty(), row.name);
    }
  }
};

}  // namespace tb

QTEST_MAIN(tb::QuietLoadsTest)
#include "quiet_loads_test.moc"
