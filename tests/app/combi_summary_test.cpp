// The combination editor in the program: the main window's combination summary filled as a
// combination arrives, the effect block handed to the effect editor in combination mode, and the
// editor window opened from EDIT with its zone window taking notes from the keyboard controller.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <filesystem>

#include "app/app_wiring.h"
#include "app/main_window.h"
#include "app/summary_panel.h"
#include "editors/combination/qt/combi_window.h"
#include "editors/combination/qt/zones_window.h"
#include "midi/fake_backend.h"
#include "midi/interface_settings.h"
#include "perform/qt/click_label.h"
#include "core/sysex_messages.h"
#include "midi/dispatcher.h"

namespace tb {

// Each slot builds its own session, main window and wiring in a directory under `m_tmp`, so no
// state passes between slots.
class CombiSummaryTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir m_tmp;

  static Bytes Layered() {
    Bytes r = MakeInitCombi();
    SetRecordName(r, "LAYERED");
    Byte* e = r.data() + 40;
    e[0] = 3;            // A03
    e[1] = 88;           // volume
    e[4] = 0;            // pan "A"
    e[10] = 0;           // ON, channel 1
    // Instrument blocks are 11 bytes each from offset 40, so 40 + 11 × 6 = 106 is the block shown
    // in summary row 6.
    Byte* g = r.data() + 40 + 11 * 6;
    g[0] = 100 + 40;     // GM 41
    g[1] = 127;
    g[4] = 13;           // "D"
    g[10] = 2;
    r[11] = 2;           // effect 1 type
    r[11 + 8] = 0x01 | (1 << 4);  // effect 1 on, PARALLEL
    return r;
  }

 private slots:
  void combinationRowsFollowTheReceivedCombination() {
    const std::filesystem::path dir = m_tmp.path().toStdString();
    Session session(dir);
    MainWindow window(session);
    AppWiring wiring(session, window);
    window.RunStartup();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.Change_K_Mode(kModeCombi);
    SummaryPanel& p = window.Panel();

    // Dispatching the dump both reports it as a combination and fills the summary panel that the
    // checks below read.
    QCOMPARE(int(DispatchMessage(session, BuildCombiDump(0, Layered()))), int(DispatchResult::Combi));
    QCOMPARE(p.instrumentNames[0]->text(), QString(" A:03  INIT PROG "));
    QCOMPARE(p.instrumentVolumes[0]->text(), QString("88"));
    QCOMPARE(p.instrumentPans[0]->text(), QString("A"));
    QCOMPARE(p.instrumentNames[6]->text(), QString(" G:41  Violin"));
    QCOMPARE(p.instrumentVolumes[6]->text(), QString("127"));
    QCOMPARE(p.instrumentPans[6]->text(), QString("D"));
    // Instrument 1 keeps the initial combination's values, which the panel shows as OFF with pan
    // CNT.
    QCOMPARE(p.instrumentNames[1]->text(), QString(" OFF"));
    QCOMPARE(p.instrumentPans[1]->text(), QString("CNT"));
    // The name is shown padded to 10 characters.
    QCOMPARE(p.nameBox->text(), QString("LAYERED   "));
    QCOMPARE(p.effectLabels[2]->text(), QString("PARALLEL"));
    QCOMPARE(p.effectLabels[0]->text(), QString(" 02  Ensemble Hall"));

    // The effect editor opened in this mode edits the combination's own block.
    window.Links().showEffects();
    auto* types = window.findChild<QComboBox*>("fxf1_0");
    QVERIFY(types);
    // Index 2 is the effect 1 type that Layered writes at byte 11.
    QCOMPARE(types->currentIndex(), 2);
  }

  void editOpensTheEditorWhoseZonesFollowTheKeyboardController() {
    const std::filesystem::path dir = std::filesystem::path(m_tmp.path().toStdString()) / "keys";
    std::filesystem::create_directories(dir);
    InterfaceSettings settings;
    settings.inPort = 0;
    settings.outPort = 1;
    settings.keyboardPort = 1;
    settings.ChKbd = 1;
    // WriteSettingsFile returns false on success. Port index 1 routes the fake input "Keys" in as
    // the keyboard controller, with ChKbd 1.
    QVERIFY(!WriteSettingsFile(dir / "Toneben.ini", settings));
    testing::FakeBackend system({"In A", "Keys"}, {"Out A"});
    Session session(dir);
    MainWindow window(session);
    AppWiring wiring(session, window, &system);
    window.RunStartup();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(system.InputOpen("Keys"));
    window.Change_K_Mode(kModeCombi);
    // The editor window does not exist before EDIT is clicked.
    QVERIFY(!window.findChild<Combi*>("Combi"));  // built when first opened

    QTest::mouseClick(window.Panel().editButton, Qt::LeftButton);
    auto* combi = window.findChild<Combi*>("Combi");
    QVERIFY(combi && combi->isVisible());
    QCOMPARE(session.WindowOpen[kWinCombi], 1);
    // The mode switch left the current combination its name.
    QCOMPARE(combi->windowTitle(), QString("Combination - INIT COMBI"));
    QTest::mouseClick(combi->findChild<QPushButton*>("SSCommand2"), Qt::LeftButton);
    QVERIFY(combi->Zones() && combi->Zones()->isVisible());

    system.written.clear();
    // The first note, 72, shows as C5. The second, 48 (C3), then becomes the bottom key and 72 the
    // top key, so the zone is ordered by pitch rather than by arrival.
    system.Inject("Keys", {0x90, 72, 100});
    QTRY_COMPARE(combi->findChild<ClickLabel*>("InsLK_0")->text(), QString("C5"));
    system.Inject("Keys", {0x90, 48, 100});
    QTRY_COMPARE(combi->findChild<ClickLabel*>("InsLK_0")->text(), QString("C3"));
    QCOMPARE(combi->findChild<ClickLabel*>("InsHK_0")->text(), QString("C5"));
    QCOMPARE(combi->Zones()->LowerPanel(0)->text(), QString("C3"));
    // These are the parameter changes expected on the module's output for the zone's bottom key
    // (48) and top key (72).
    const Bytes bottom{0xF0, 0x42, 0x30, 0x30, 0x41, 32, 0, 48, 0, 0xF7};
    const Bytes top{0xF0, 0x42, 0x30, 0x30, 0x41, 24, 0, 72, 0, 0xF7};
    bool sentBottom = false, sentTop = false;
    // Either message may come anywhere among the written messages, but it must go to the output
    // port.
    for (const auto& [port, bytes] : system.written) {
      sentBottom = sentBottom || (port == "Out A" && bytes == bottom);
      sentTop = sentTop || (port == "Out A" && bytes == top);
    }
    QVERIFY(sentBottom && sentTop);

    // Leaving combination mode hides both windows.
    window.Change_K_Mode(kModeProgram);
    QVERIFY(!combi->isVisible());
    QVERIFY(!combi->Zones()->isVisible());
    window.close();
  }
  // Clicking the name panel of instrument 2 opens the program select window with its channel list
  // on that instrument.
  void anInstrumentsNamePanelOpensTheProgramSelectWindowForTheEightInstruments() {
    const std::filesystem::path dir = std::filesystem::path(m_tmp.path().toStdString()) / "select";
    std::filesystem::create_directories(dir);
    Session session(dir);
    MainWindow window(session);
    AppWiring wiring(session, window);
    window.RunStartup();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.Change_K_Mode(kModeCombi);
    QTest::mouseClick(window.Panel().editButton, Qt::LeftButton);
    auto* combi = window.findChild<Combi*>("Combi");
    QVERIFY(combi);
    auto* name = combi->findChild<QWidget*>("InsNam_2");
    QVERIFY(name);
    QTest::mouseClick(name, Qt::LeftButton);
    auto* select = window.findChild<QWidget*>("PrgSel");
    QVERIFY(select && select->isVisible());
    auto* channels = select->findChild<QComboBox*>("Combo1");
    QVERIFY(channels);
    QCOMPARE(channels->count(), 8);
    // The current index matches the instrument whose name panel was clicked.
    QCOMPARE(channels->currentIndex(), 2);
    window.close();
  }
};

}  // namespace tb

// QTEST_MAIN creates the application the windows need and runs every private slot as a test.
QTEST_MAIN(tb::CombiSummaryTest)
#include "combi_summary_test.moc"
