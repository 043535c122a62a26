// The MIDI monitor window over real ports of a scripted MIDI system, on the offscreen platform.
#include <QCheckBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

#include <filesystem>

#include "../fake_backend.h"
#include "core/sysex_messages.h"
#include "files/file_io.h"
#include "midi/midi_devices.h"
#include "midi/midi_ports.h"
#include "midi/qt/midi_monitor_window.h"

namespace tb {

namespace {

// A parameter-change SysEx and a note-on, whose rows the tests expect as "Parameter change 24 =
// 35" and "Note on ch 1 C3 vel 100".
const Bytes kParam = {0xF0, 0x42, 0x30, 0x30, 0x41, 0x18, 0x00, 0x23, 0x00, 0xF7};
const Bytes kNote = {0x90, 0x3C, 0x64};

// A dump for program 0, built from a zero-filled record that carries the given name.
Bytes ProgramDump(const char* name) {
  Bytes record(kProgramRecordSize, 0);
  SetRecordName(record, name);
  return BuildProgramDump(0, record);
}

// The ports of the program with the monitor's log attached, and the window over that log.
struct Rig {
  // Both ports use device 0 of the fake backend, and a port that fails to open ends the run at
  // once. Message boxes are collected in boxes rather than shown.
  Rig() {
    in.SetDeviceID(0);
    out.SetDeviceID(0);
    if (!in.Open() || !out.Open()) qFatal("ports do not open");
    in.Start();
    out.Start();
    in.SetMonitor(&log, MonitorDirection::In);
    out.SetMonitor(&log, MonitorDirection::Out);
    window.SetMessageBox([this](const QString& t) { boxes << t; });
  }
  // Detaches the log before the members are destroyed. The log and window are declared after the
  // ports and so are destroyed first, and the ports must not keep writing to a destroyed log.
  ~Rig() {
    in.SetMonitor(nullptr, MonitorDirection::In);
    out.SetMonitor(nullptr, MonitorDirection::Out);
  }
  // Each visible row as "direction summary", read through the view's model so the active filters
  // apply.
  QStringList Rows() {
    QStringList rows;
    QAbstractItemModel* m = window.View()->model();
    for (int r = 0; r < m->rowCount(); ++r)
      rows << m->index(r, kColDirection).data().toString() + " " + m->index(r, kColSummary).data().toString();
    return rows;
  }
  // Looks a control up by object name. qFatal stops the run if it is absent, instead of the test
  // using a null pointer.
  template <class W>
  W* Find(const char* name) {
    W* w = window.findChild<W*>(name);
    if (!w) qFatal("no control %s", name);
    return w;
  }

  // A scripted MIDI system with one input and one output. Declaration order matters, since the
  // devices, ports, log and window each use members declared before them.
  testing::FakeBackend backend{{"In A"}, {"Out A"}};
  MidiDevices devices{{&backend}};
  MidiInPort in{devices, "in"};
  MidiOutPort out{devices, "out"};
  MonitorLog log;
  MidiMonitorWindow window{log};
  QStringList boxes;
};

}  // namespace

class MidiMonitorWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void messagesInAndOutAppearWithTheirSummaries() {
    Rig rig;
    QCOMPARE(rig.window.windowTitle(), QString("MIDI Monitor"));
    rig.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&rig.window));
    rig.out.send(kParam);
    rig.backend.Inject("In A", ProgramDump("ORGAN 2"));
    rig.backend.Inject("In A", kNote);
    // The window's own timer takes them.
    QTRY_COMPARE(rig.Rows(), (QStringList{"Out Parameter change 24 = 35", "In Program dump ORGAN 2",
                                          "In Note on ch 1 C3 vel 100"}));
    QAbstractItemModel* m = rig.window.View()->model();
    // Row 1 is the incoming program dump; its length column gives its size in bytes.
    QCOMPARE(m->index(1, kColLength).data().toString(), QString("203"));
    QCOMPARE(m->index(0, kColHex).data().toString(), QString("F0 42 30 30 41 18 00 23 00 F7"));
    QCOMPARE(m->headerData(kColSummary, Qt::Horizontal).toString(), QString("Message"));

    // Filters: the direction, then the kind.
    rig.Find<QCheckBox>("MonOut")->click();
    // Unchecking MonOut hides the outgoing row, then MonSysEx hides the dump, leaving the note.
    // Clicking both again brings back all three rows.
    QCOMPARE(rig.Rows(), (QStringList{"In Program dump ORGAN 2", "In Note on ch 1 C3 vel 100"}));
    rig.Find<QCheckBox>("MonSysEx")->click();
    QCOMPARE(rig.Rows(), (QStringList{"In Note on ch 1 C3 vel 100"}));
    rig.Find<QCheckBox>("MonOut")->click();
    rig.Find<QCheckBox>("MonSysEx")->click();
    QCOMPARE(rig.Rows().size(), 3);

    // Clear empties the rows, and messages sent afterwards still appear.
    rig.Find<QPushButton>("MonClear")->click();
    QCOMPARE(rig.Rows().size(), 0);
    rig.out.SendShort(0xC0, 0x05, 0x00);
    QTRY_COMPARE(rig.Rows(), (QStringList{"Out Program change ch 1 5"}));
  }

  // Poll is called directly instead of waiting for the window's timer. While paused, new messages
  // are held back from the rows; resuming adds them without another Poll.
  void pauseHoldsTheRowsUntilResumed() {
    Rig rig;
    rig.out.send(kParam);
    rig.window.Poll();
    QPushButton* pause = rig.Find<QPushButton>("MonPause");
    pause->click();
    QVERIFY(pause->isChecked());
    rig.backend.Inject("In A", kNote);
    rig.window.Poll();
    QCOMPARE(rig.Rows(), (QStringList{"Out Parameter change 24 = 35"}));
    pause->click();
    QCOMPARE(rig.Rows(), (QStringList{"Out Parameter change 24 = 35", "In Note on ch 1 C3 vel 100"}));
  }

  void saveWritesTheShownBytesExactly() {
    Rig rig;
    QTemporaryDir tmp;
    const QString syx = tmp.filePath("monitor.syx");
    const QString txt = tmp.filePath("monitor.txt");
    QList<bool> asked;
    QString next;
    // The chooser replaces the file dialog: it records whether a .syx path was asked for and
    // returns next. An empty string acts as a cancel.
    rig.window.SetPathChooser([&](bool asSyx) {
      asked << asSyx;
      return next;
    });
    const Bytes dump = ProgramDump("ORGAN 2");
    rig.out.send(kParam);
    rig.backend.Inject("In A", dump);
    rig.backend.Inject("In A", kNote);
    rig.window.Poll();

    next = syx;
    rig.Find<QPushButton>("MonSaveSyx")->click();
    // The .syx file holds the bytes of the shown messages back to back, in row order.
    Bytes expected = kParam;
    expected.insert(expected.end(), dump.begin(), dump.end());
    expected.insert(expected.end(), kNote.begin(), kNote.end());
    QCOMPARE(ReadFileBytes(syx.toStdString()).data.value_or(Bytes{}), expected);

    // Only what is shown: the input's SysEx.
    rig.Find<QCheckBox>("MonOut")->click();
    rig.Find<QCheckBox>("MonChannel")->click();
    rig.Find<QPushButton>("MonSaveSyx")->click();
    QCOMPARE(ReadFileBytes(syx.toStdString()).data.value_or(Bytes{}), dump);

    next = txt;
    rig.Find<QPushButton>("MonSaveText")->click();
    const Bytes text = ReadFileBytes(txt.toStdString()).data.value_or(Bytes{});
    const QString line = QString::fromLatin1(reinterpret_cast<const char*>(text.data()), static_cast<int>(text.size()));
    // One tab-separated line per shown row: time with three decimals, direction, length, summary,
    // then the hex bytes.
    QVERIFY2(line.contains(QRegularExpression("^[0-9]+\\.[0-9]{3}\tIn\t203\tProgram dump ORGAN 2\tF0 42 30 30 40 ")), qPrintable(line));
    QCOMPARE(line.count('\n'), 1);
    // Two .syx saves, then one text save.
    QCOMPARE(asked, (QList<bool>{true, true, false}));

    // Cancelled: nothing written; failed: reported, the old file kept.
    next.clear();
    rig.Find<QPushButton>("MonSaveSyx")->click();
    QCOMPARE(ReadFileBytes(syx.toStdString()).data.value_or(Bytes{}), dump);
    next = tmp.filePath("no-such-folder/monitor.syx");
    rig.Find<QPushButton>("MonSaveSyx")->click();
    // The failed save leaves the earlier file unchanged and shows exactly one message box.
    QCOMPARE(rig.boxes.size(), 1);
    QVERIFY(rig.boxes.front().startsWith("Could not save "));
  }

  // Sends 12000 control changes whose data bytes are i & 0x7F and (i >> 7) & 0x7F. Only the newest
  // 10000 are kept, so row 0 is message 2000 (15 × 128 + 80 → 50 0F) and row 9999 is message 11999
  // (93 × 128 + 95 → 5F 5D).
  void aFloodKeepsTheNewest10000AndFollowsTheEnd() {
    Rig rig;
    rig.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&rig.window));
    for (int i = 0; i < 12000; ++i) rig.backend.Inject("In A", {0xB0, static_cast<Byte>(i & 0x7F), static_cast<Byte>((i >> 7) & 0x7F)});
    rig.window.Poll();
    QAbstractItemModel* m = rig.window.View()->model();
    QCOMPARE(m->rowCount(), 10000);
    QCOMPARE(m->index(9999, kColHex).data().toString(), QString("B0 5F 5D"));  // 11999
    QCOMPARE(m->index(0, kColHex).data().toString(), QString("B0 50 0F"));     // 2000
    QScrollBar* bar = rig.window.View()->verticalScrollBar();
    // While scrolled to the end, the view follows the newest row.
    QCOMPARE(bar->value(), bar->maximum());
    // Scrolled up, the view stays where the user put it.
    bar->setValue(0);
    rig.backend.Inject("In A", kNote);
    rig.window.Poll();
    QCOMPARE(bar->value(), 0);
    // The note went in as the last row while the view stayed at the top, so the oldest row was
    // dropped to keep 10000.
    QCOMPARE(m->index(9999, kColSummary).data().toString(), QString("Note on ch 1 C3 vel 100"));
  }
};

}  // namespace tb

QTEST_MAIN(tb::MidiMonitorWindowTest)
#include "midi_monitor_window_test.moc"
