// The MIDI monitor in the program as main builds it: the log takes the ports' messages from
// start-up on; "MIDI &Monitor" in the "&Midi" menu builds the window on its first use and shows them.
#include <QAction>
#include <QMenu>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

#include <filesystem>

#include "app/app_wiring.h"
#include "app/main_menus.h"
#include "app/main_window.h"
#include "app/monitor_wiring.h"
#include "app/multi_wiring.h"
#include "editors/effects/effect_editor_model.h"
#include "editors/multi/multi_model.h"
#include "editors/program/program_editor_model.h"
#include "midi/qt/midi_monitor_window.h"

namespace tb {

class MonitorWiringTest : public QObject {
  Q_OBJECT
 private slots:
  void menuOpensTheMonitorWhichShowsTheTransfersSinceStartUp() {
    QTemporaryDir tmp;
    Session session(tmp.path().toStdString());
    MainWindow window(session);
    AppWiring wiring(session, window);  // the virtual module is the only device
    QStringList reports;
    window.SetReporter([&reports](const QString& t) { reports << t; });
    window.RunStartup();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QAction* item = window.Menus().midiMonitor;
    QCOMPARE(item->text(), QString("MIDI &Monitor"));
    QVERIFY(window.Menus().midiMenu->actions().contains(item));
    QVERIFY2(!wiring.Monitor().Window(), "built when first opened");

    window.Menus().receiveAll->trigger();
    item->trigger();
    MidiMonitorWindow* monitor = wiring.Monitor().Window();
    QVERIFY(monitor);
    QVERIFY(monitor->isVisible());
    QCOMPARE(monitor->windowTitle(), QString("MIDI Monitor"));
    const auto rows = [monitor] {
      QStringList out;
      QAbstractItemModel* m = monitor->View()->model();
      for (int r = 0; r < m->rowCount(); ++r)
        out << m->index(r, kColDirection).data().toString() + " " + m->index(r, kColSummary).data().toString();
      return out;
    };
    // The inquiry of the start-up and the module's answer, then the all-data transfer.
    QTRY_VERIFY2(rows().contains("In All data dump"), qPrintable(rows().join("; ")));
    const QStringList shown = rows();
    QCOMPARE(shown.mid(0, 2), (QStringList{"Out Device inquiry", "In Identity reply Korg 03WR/W ROM 1.0 Soft Ver.1.3"}));
    QVERIFY(shown.indexOf("Out All data request") < shown.indexOf("In All data dump"));

    monitor->close();
    item->trigger();
    QCOMPARE(wiring.Monitor().Window(), monitor);  // hidden, not built again
    QVERIFY(reports.isEmpty());
  }

  // Edits in program mode, in multi mode (a channel, then the set-up's effect type and a row of
  // the new type) and in program mode again: every parameter change keeps the name it had when it
  // went out, though parameter 35 means another thing in each mode.
  void parameterChangesAreNamedByWhatTheyMeantWhenTheyWentOut() {
    QTemporaryDir tmp;
    Session session(tmp.path().toStdString());
    MainWindow window(session);
    AppWiring wiring(session, window);
    window.RunStartup();
    ProgramEditorModel program(session);
    program.SetOscillatorByte(0, kOscLevel, 77);
    window.Change_K_Mode(kModeMulti);
    wiring.Multi().Model().SetMultiChannel(MultiField::Pan, 3, 15);
    EffectEditorModel effects(session);
    effects.Activate();  // in multi mode: the set-up's block, "1 Hall" first
    effects.ChooseType(0, 13);
    effects.SetRow(0, 0, 500);
    window.Change_K_Mode(kModeProgram);
    program.SetOscillatorByte(0, 19, 40);

    wiring.Monitor().Show();
    MidiMonitorWindow* monitor = wiring.Monitor().Window();
    monitor->Poll();
    QStringList changes;
    QAbstractItemModel* m = monitor->View()->model();
    for (int r = 0; r < m->rowCount(); ++r) {
      const QString summary = m->index(r, kColSummary).data().toString();
      if (summary.startsWith("Parameter change"))
        changes << m->index(r, kColDirection).data().toString() + " " + summary;
    }
    const QStringList expected = {"Out Parameter change 25 VDA1 OSCILLATOR Level = 77",
                                  "Out Parameter change 35 CH 4 PAN = PRG",
                                  "Out Parameter change 112 EFFECT 1 TYPE = 13 Stereo Delay",
                                  "Out Parameter change 112 EFFECT 1 TYPE = 13 Stereo Delay",
                                  "Out Parameter change 121 EFFECT 1 TIME LEFT (MS) = 500 ms",
                                  "Out Parameter change 121 EFFECT 1 TIME LEFT (MS) = 500 ms",
                                  "Out Parameter change 35 VDF1 DECAY Time = 40"};
    QCOMPARE(changes, expected);
    // The saved text names them alike.
    const QString saved = QString::fromStdString(monitor->Table().PlainText());
    QVERIFY2(saved.contains("\tOut\t10\tParameter change 35 CH 4 PAN = PRG\tF0 42 30 30 41 23 00 0F 00 F7\n"),
             qPrintable(saved));
  }
};

}  // namespace tb

QTEST_MAIN(tb::MonitorWiringTest)
#include "monitor_wiring_test.moc"
