// The drum kit window, its sound selector and the drum key set-up window driven through their
// widgets against a recording output.
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QScreen>
#include <QtTest>

#include <filesystem>

#include "editors/drums/qt/drum_calibration_window.h"
#include "editors/drums/qt/drum_key_panel.h"
#include "editors/drums/qt/drum_kit_window.h"
#include "editors/drums/qt/drum_sound_selector.h"
#include "midi/recording_output.h"
#include "perform/qt/click_label.h"

using namespace tb;

// Each Qt test slot gets a fresh session, models and pad table. init fills every drum kit entry
// with a note equal to its index and byte 2 set to 0x05, so a key's note shows which entry a panel
// reads.
class DrumWindowsTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    // The name carries the process id so separate test processes get separate directories. It is
    // emptied first in case an earlier run left files behind.
    dir = std::filesystem::temp_directory_path() / ("tb-drumwin-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    session = std::make_unique<Session>(dir);
    session->SetOutput(&out);
    out.sent.clear();
    for (std::size_t e = 0; e < kDrumKitEntryCount; ++e)
      session->store.SetDrumKitEntry(e, Bytes{0, static_cast<Byte>(e), 0x05, 0, 0, 0, 0});
    kits = std::make_unique<DrumKitModel>(*session, play);
    // InstallHooks lets session->hooks.Activate_Form reach this model, which the received-dump
    // check below relies on.
    kits->InstallHooks();
    pads = std::make_unique<DrumCalibrationModel>(*session, play, table);
  }
  void cleanup() {
    // Windows are destroyed before the models they were built on, and the models before the
    // session they hold.
    kitWindow.reset();
    calWindow.reset();
    kits.reset();
    pads.reset();
    session.reset();
    std::filesystem::remove_all(dir);
  }

  void eachKindOfControlSendsItsBytes() {
    kitWindow = std::make_unique<DrumKitWindow>(*kits, DrumKitWindow::Files{});
    kitWindow->findChild<QPushButton*>("SSPanel1_60")->click();
    // Panel i shows key scroll value + i. With a value of 3, panel 2 shows key 5 (entry 65, 0x41),
    // panel 0 shows key 3 (0x3F) and panel 1 shows key 4.
    kitWindow->ScrollBar()->setValue(3);  // panel 2 shows key 5
    out.sent.clear();
    struct Case {
      const char* what;
      std::function<void(DrumKitWindow&)> act;
      std::vector<Bytes> sent;
    };
    const Case cases[] = {
        {"level slider", [](DrumKitWindow& w) { w.findChild<QSlider*>("Level_2")->setValue(-3); },
         {{0xF0, 0x42, 0x30, 0x30, 0x53, 0x00, 0x41, 0x04, 0x7D, 0x7F, 0xF7}}},
        {"pan slider", [](DrumKitWindow& w) { w.findChild<QSlider*>("PanS_0")->setValue(9); },
         {{0xF0, 0x42, 0x30, 0x30, 0x53, 0x00, 0x3F, 0x06, 0x09, 0x00, 0xF7}}},
        {"send slider", [](DrumKitWindow& w) { w.findChild<QSlider*>("SendD_1")->setValue(9); }, {}},
        {"audition button", [](DrumKitWindow& w) {
           // Key 6 is entry 66, whose note is 66. It plays on the untouched PlayState's channel
           // and velocity, note-on then note-off.
           auto* b = w.findChild<QPushButton*>("SSND_3");
           emit b->pressed();
           emit b->released();
         }, {{0x90, 66, 100}, {0x80, 66, 0}}},
        {"sound selector", [](DrumKitWindow& w) {
           // Label 5 is key 8, entry 68 (0x44); clicking list row 20 sends sound 20 (0x14).
           emit w.findChild<ClickLabel*>("Drnm_5")->clicked();
           QListWidget* list = w.Selector()->List();
           emit list->itemClicked(list->item(20));
         }, {{0xF0, 0x42, 0x30, 0x30, 0x53, 0x00, 0x44, 0x01, 0x14, 0x00, 0xF7}}},
    };
    for (const Case& c : cases) {
      out.sent.clear();
      c.act(*kitWindow);
      QVERIFY2(out.sent == c.sent, c.what);
    }
    // The controls also leave their values in the store and labels: a level of 253 shows as -3,
    // and send 9 shows as "P".
    QCOMPARE(session->store.DrumKitEntry(65)[4], Byte{253});
    QCOMPARE(kitWindow->findChild<QLabel*>("LevelP_2")->text(), QString("-3"));
    QCOMPARE(kitWindow->findChild<QLabel*>("SendPD_1")->text(), QString("P"));
    QCOMPARE(kitWindow->findChild<QLabel*>("PanP_0")->text(), QString("1:9"));
    QCOMPARE(session->store.DrumKitEntry(68)[0], Byte{20});
    // The selector's title names the key it was opened for, and the key list row for key 8 now
    // shows sound 20.
    QCOMPARE(kitWindow->Selector()->windowTitle(), QString("Select Drum Sound [8]"));
    auto* list = kitWindow->findChild<QListWidget*>("DrumList");
    QCOMPARE(list->item(8)->text(), QString("08   019  RollSnare1"));
  }

  void panelsFollowTheScrollBarAndTheKit() {
    kitWindow = std::make_unique<DrumKitWindow>(*kits, DrumKitWindow::Files{});
    kitWindow->ScrollBar()->setValue(57);
    QVERIFY(kitWindow->PanelAt(2)->isVisibleTo(kitWindow.get()));
    // Only keys 57 to 59 exist, so panels 3 to 5 are hidden.
    QVERIFY(!kitWindow->PanelAt(3)->isVisibleTo(kitWindow.get()));
    QCOMPARE(kitWindow->PanelAt(0)->title(), QString("57"));
    // Entry 57 holds note 57, named A2; entry 60's note 60, checked below, is C3.
    QCOMPARE(kitWindow->findChild<QLabel*>("NoteNo_0")->text(), QString("A2"));  // note 57
    QVERIFY(out.sent.empty());
    kitWindow->findChild<QPushButton*>("SSPanel1_60")->click();
    // Switching kits returns the scroll bar to the first key.
    QCOMPARE(kitWindow->ScrollBar()->value(), 0);
    QCOMPARE(kitWindow->findChild<QLabel*>("NoteNo_0")->text(), QString("C3"));  // entry 60
    // The kit buttons form one choice: checking kit 60 unchecks kit 0.
    QVERIFY(kitWindow->findChild<QPushButton*>("SSPanel1_60")->isChecked());
    QVERIFY(!kitWindow->findChild<QPushButton*>("SSPanel1_0")->isChecked());
    // The key row current before the switch brings its key into view when clicked again.
    auto* list = kitWindow->findChild<QListWidget*>("DrumList");
    kitWindow->show();
    QVERIFY(QTest::qWaitForWindowExposed(kitWindow.get()));
    // The window fits the screen: the panels it has no room for are left out.
    QVERIFY(kitWindow->width() <= kitWindow->screen()->availableGeometry().width());
    int shown = 0;
    for (int i = 0; i < 6; ++i) shown += kitWindow->PanelAt(i)->isVisible() ? 1 : 0;
    QVERIFY(shown >= 1);
    QVERIFY(kitWindow->PanelAt(shown - 1)->geometry().right() < list->geometry().left());
    // At minimum width only panel 0 shows, and the scroll bar pages by one panel.
    kitWindow->resize(kitWindow->minimumWidth(), kitWindow->height());
    QTRY_VERIFY(kitWindow->PanelAt(0)->isVisible() && !kitWindow->PanelAt(1)->isVisible());
    QCOMPARE(kitWindow->ScrollBar()->pageStep(), 1);
    list->setCurrentRow(30);
    // Selecting a row scrolls the panels to its key.
    QCOMPARE(kitWindow->ScrollBar()->value(), 30);
    kitWindow->findChild<QPushButton*>("SSPanel1_0")->click();
    QCOMPARE(kitWindow->ScrollBar()->value(), 0);
    // Switching kits resets the scroll but keeps the list's current row, so the row does not
    // change when clicked again. The mouse click on the same row must still bring key 30 back into
    // view.
    QCOMPARE(list->currentRow(), 30);
    list->scrollToItem(list->item(30));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(30)).center());
    QCOMPARE(kitWindow->ScrollBar()->value(), 30);
    kitWindow->findChild<QPushButton*>("SSPanel1_60")->click();
    out.sent.clear();
    // A received dump shows "D-KIT 1" again.
    session->hooks.Activate_Form(0);
    // Activate_Form through the session hooks, as a received dump does, checks the first kit's
    // button without sending anything.
    QVERIFY(kitWindow->findChild<QPushButton*>("SSPanel1_0")->isChecked());
    QVERIFY(out.sent.empty());
  }

  void setUpTeachesPadsAndKeepsThem() {
    calWindow = std::make_unique<DrumCalibrationWindow>(*pads);
    calWindow->show();
    // Clicking pad 0's channel label opens the channel list. Row 19, "All=4", sets every pad and
    // closes the list.
    emit calWindow->findChild<ClickLabel*>("LabCH_0")->clicked();
    QVERIFY(calWindow->ChannelList()->isVisible());
    emit calWindow->ChannelList()->itemClicked(calWindow->ChannelList()->item(16 + 3));  // "All=4"
    QVERIFY(!calWindow->ChannelList()->isVisible());
    for (int i = 0; i < 16; ++i) QCOMPARE(calWindow->findChild<QLabel*>(QString("LabCH_%1").arg(i))->text(), QString("Ch 4"));

    auto* note = calWindow->findChild<QLineEdit*>("NoteNo_4");
    note->setText("200");
    // setText alone emits no textEdited, so the signal is emitted by hand. The box is then
    // rewritten with the limited 127.
    emit note->textEdited("200");
    QCOMPARE(note->text(), QString("127"));

    // Opening pad 1's key list makes the next note-on teach that pad.
    emit calWindow->findChild<ClickLabel*>("LabK_1")->clicked();
    QVERIFY(calWindow->KeyList()->isVisible());
    out.sent.clear();
    pads->Calib(38, 100, 153);
    QCOMPARE(calWindow->findChild<QLabel*>("LabK_1")->text(), QString("D1"));
    QCOMPARE(calWindow->findChild<QLabel*>("LabCH_1")->text(), QString("Ch 10"));
    QCOMPARE(calWindow->findChild<QLineEdit*>("NoteNo_1")->text(), QString("38"));
    QVERIFY(!calWindow->KeyList()->isVisible());
    // The taught note is played back at velocity 100. The labels and note box show note 38 on
    // channel 10, and the list is hidden.
    QCOMPARE(out.sent, (std::vector<Bytes>{{0x99, 38, 100}, {0x89, 38, 0}}));
    // With the list closed, the same note only drives pad 1's meter and the incoming-note label.
    pads->Calib(38, 70, 0x99);
    QCOMPARE(calWindow->findChild<QProgressBar*>("um_1")->value(), 70);
    QCOMPARE(calWindow->findChild<QLabel*>("sspan")->text(), QString(" Note No. 38 - D1. Velocity - 70"));
    QCOMPARE(table.Pad(1).note, 38);

    // By the time the window is closed, the channels and typed note are in the file, as a second
    // model reading it shows. The tooltip names pad 0's computer key.
    calWindow->close();
    DrumPadTable other;
    DrumCalibrationModel reread(*session, play, other);
    reread.ReadDK();
    QCOMPARE(other.Pad(1).channel, 9);
    QCOMPARE(other.Pad(4).note, 127);
    QCOMPARE(calWindow->findChild<QLabel*>("Label1_0")->toolTip(), QString("Computer Key <1>"));
  }

 private:
  std::filesystem::path dir;
  std::unique_ptr<Session> session;
  RecordingOutput out;
  PlayState play;
  DrumPadTable table;
  std::unique_ptr<DrumKitModel> kits;
  std::unique_ptr<DrumCalibrationModel> pads;
  std::unique_ptr<DrumKitWindow> kitWindow;
  std::unique_ptr<DrumCalibrationWindow> calWindow;
};

QTEST_MAIN(DrumWindowsTest)
#include "drum_windows_test.moc"
