// Quitting the program while notes are held: their note-offs leave before the output closes.
#include <QTemporaryDir>
#include <QtTest>

#include <filesystem>

#include "app/app_wiring.h"
#include "app/main_window.h"
#include "midi/fake_backend.h"
#include "midi/interface_settings.h"
#include "perform/key_codes.h"
#include "perform/performance.h"

namespace tb {

class ExitReleaseTest : public QObject {
  Q_OBJECT
 private slots:
  // Holds one note from the computer keyboard and one from the on-screen piano, then closes the
  // main window. Both releases must be written to "Out A" before that port is closed, and closing
  // must raise no report.
  void heldNotesEndAtExit() {
    QTemporaryDir tmp;
    const std::filesystem::path dir = tmp.path().toStdString();
    InterfaceSettings s;
    s.inPort = 0;   // "In A"
    s.outPort = 1;  // "Out A"
    QVERIFY(!WriteSettingsFile(dir / "Toneben.ini", s));
    testing::FakeBackend system({"In A"}, {"Out A"});
    Session session(dir);
    MainWindow window(session);
    AppWiring wiring(session, window, &system);
    QStringList reports;
    window.SetReporter([&reports](const QString& t) { reports << t; });
    window.RunStartup();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    Performance& perf = wiring.Perform();
    perf.keyboard.KeyDown(kKeyX);  // note 48
    perf.piano.Open();             // octave 3: key 0 is note 36
    perf.piano.DragOver(0);
    // Cleared so that the search below sees only what the close writes.
    system.written.clear();

    window.close();
    QVERIFY(!system.OutputOpen("Out A"));
    std::vector<Bytes> written;
    for (const auto& [name, bytes] : system.written)
      if (name == "Out A") written.push_back(bytes);
    // The computer keyboard's note 48 ends with a note-off (status 80).
    QVERIFY(std::find(written.begin(), written.end(), Bytes{0x80, 48, 0x00}) != written.end());
    // The piano key ends with a note-on of velocity zero on note 36, which MIDI treats as a
    // note-off.
    QVERIFY(std::find(written.begin(), written.end(), Bytes{0x90, 36, 0x00}) != written.end());
    QVERIFY(reports.isEmpty());
  }
};

}  // namespace tb

QTEST_MAIN(tb::ExitReleaseTest)
#include "exit_release_test.moc"
