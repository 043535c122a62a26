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
};

}  // namespace tb

QTEST_MAIN(tb::MonitorWiringTest)
#include "monitor_wiring_test.moc"
