// The combination editor window driven through its real widgets on the offscreen platform: every
// kind of control sends its parameter change, the menu, the name box, dropped files, the size
// limits and the zone window.
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

#include <filesystem>
#include <fstream>
#include <functional>

#include "core/sysex_messages.h"
#include "editors/combination/qt/combi_window.h"
#include "editors/combination/qt/switch_lamp.h"
#include "editors/combination/qt/zone_picture.h"
#include "editors/combination/qt/zones_window.h"
#include "editors/program/qt/slider_window.h"
#include "perform/qt/click_label.h"

namespace tb {
namespace {

// Records every message sent through the session, in order.
struct Recorder : MidiOutput {
  std::vector<Bytes> sent;
  void send(const Bytes& m) override { sent.push_back(m); }
};

// Every instrument ON, on channel i + 1, with values that no control below starts from.
Bytes Fixture() {
  Bytes r = MakeInitCombi();
  SetRecordName(r, "WINDOW");
  for (int i = 0; i < 8; ++i) {
    Byte* e = r.data() + 40 + 11 * i;
    e[0] = static_cast<Byte>(10 + i);
    e[1] = static_cast<Byte>(90 + i);
    e[2] = 0;
    e[3] = 7;
    e[4] = 9;
    e[5] = 100;
    e[6] = 20;
    e[7] = 110;
    e[8] = 10;
    e[9] = 0;
    // Byte 0 shows up as the program in the name label (" A:10" for instrument 0), and byte 1 as
    // the volume the value slider starts from (94 for instrument 4).
    e[10] = static_cast<Byte>(i);
  }
  return r;
}

// Builds the 10-byte parameter change the window is expected to send. Byte 6 is always 0 here, so
// only parameter numbers below 128 can be expressed.
Bytes Change(int parameter, int vl, int vh) {
  return {0xF0, 0x42, 0x30, 0x30, 0x41, static_cast<Byte>(parameter), 0, static_cast<Byte>(vl), static_cast<Byte>(vh), 0xF7};
}

// Each case builds a fresh Rig, so no case sees state left by another.
struct Rig {
  Rig() {
    session.SetOutput(&out);
    session.DeviceMode = kModeCombi;
    session.store.SetCurrentCombi(Fixture());
    model.DecodeCombination(session.store.CurrentCombi());
    window = std::make_unique<Combi>(session, model, CombiLinks{});
    window->show();
    // Lets the events of show() run before the output is cleared, so nothing sent while the window
    // appears is counted as a control's message.
    QApplication::processEvents();
    out.sent.clear();
  }
  template <class T>
  T* Find(const QString& name) const {
    T* w = window->findChild<T*>(name);
    // qFatal stops the run at once when a widget name is not found, instead of returning null to
    // the caller.
    if (!w) qFatal("no %s", qPrintable(name));
    return w;
  }
  Session session;
  Recorder out;
  CombiEditorModel model{session};
  std::unique_ptr<Combi> window;
};

// The parameter changes sent (the mode change of an activation left out).
std::vector<Bytes> Params(const Recorder& out) {
  std::vector<Bytes> p;
  for (const Bytes& m : out.sent)
    if (m.size() > 4 && m[4] == 0x41) p.push_back(m);
  return p;
}

void Click(QWidget* w, Qt::MouseButton b = Qt::LeftButton) { QTest::mouseClick(w, b, {}, w->rect().center()); }

}  // namespace

class CombiWindowTest : public QObject {
  Q_OBJECT

 private slots:
  // Every case expects exactly one parameter change. The numbers follow a block base plus the
  // instrument index: volume 8 + i, channel 16 + i, key top 24 + i, key bottom 32 + i, velocity
  // top 40 + i, velocity bottom 48 + i, transpose 56 + i, detune 64 + i, switches P 72 + i, D 80 +
  // i, A 88 + i and C 96 + i, and pan 104 + i.
  void everyKindOfControlSendsItsParameterChange() {
    struct Case {
      const char* what;
      std::function<void(Rig&)> drive;
      Bytes sent;
    };
    // Negative values go out as 14-bit two's complement split into two 7-bit bytes. For example,
    // -12 becomes 16384 - 12 = 16372 = 127 * 128 + 116, which gives vl 116 and vh 127.
    const std::vector<Case> cases = {
        {"volume slider", [](Rig& r) { r.Find<QSlider>("volp_3")->setValue(64); }, Change(11, 64, 0)},
        {"transpose slider", [](Rig& r) { r.Find<QSlider>("TrnV_7")->setValue(-12); }, Change(63, 116, 127)},
        {"detune slider", [](Rig& r) { r.Find<QSlider>("DetV_0")->setValue(-50); }, Change(64, 78, 127)},
        {"pan slider", [](Rig& r) { r.Find<QSlider>("PanV_2")->setValue(12); }, Change(106, 12, 0)},
        {"channel slider", [](Rig& r) { r.Find<QSlider>("ChnV_1")->setValue(9); }, Change(17, 9, 0)},
        {"ON/OFF button", [](Rig& r) { Click(r.Find<QPushButton>("mods_0")); }, Change(0, 0, 0)},
        {"channel label", [](Rig& r) { Click(r.Find<ClickLabel>("InsCh_3")); }, Change(19, 3, 0)},
        {"channel label, right button",
         [](Rig& r) {
           // With the global channel set to 0, the right button on the channel label is expected
           // to send channel 0 for instrument 5 (parameter 21).
           r.session.GlobalChannel = 0;
           QTest::mousePress(r.Find<ClickLabel>("InsCh_5"), Qt::RightButton);
         },
         Bytes{0xF0, 0x42, 0x30, 0x30, 0x41, 21, 0, 0, 0, 0xF7}},
        {"switch P", [](Rig& r) { Click(r.Find<SwitchLamp>("Cpr_4")); }, Change(76, 1, 0)},
        {"switch A", [](Rig& r) { Click(r.Find<SwitchLamp>("cat_5")); }, Change(93, 1, 0)},
        {"switch C", [](Rig& r) { Click(r.Find<SwitchLamp>("Ccr_0")); }, Change(96, 1, 0)},
        {"switch D", [](Rig& r) { Click(r.Find<SwitchLamp>("Cdp_7")); }, Change(87, 1, 0)},
        {"volume label", [](Rig& r) { Click(r.Find<ClickLabel>("InsVol_2")); }, Change(10, 0, 0)},
        {"pan label", [](Rig& r) { Click(r.Find<ClickLabel>("InsPan_6")); }, Change(110, 5, 0)},
        {"transpose label", [](Rig& r) { Click(r.Find<ClickLabel>("InsTrn_0")); }, Change(56, 104, 127)},
        {"detune label", [](Rig& r) { Click(r.Find<ClickLabel>("InsDet_3")); }, Change(67, 0, 0)},
        {"velocity bottom label", [](Rig& r) { Click(r.Find<ClickLabel>("InsLV_1")); }, Change(49, 1, 0)},
        {"velocity top label", [](Rig& r) { Click(r.Find<ClickLabel>("InsHV_1")); }, Change(41, 127, 0)},
        {"key bottom label", [](Rig& r) { Click(r.Find<ClickLabel>("InsLK_1")); }, Change(33, 0, 0)},
        {"key top label", [](Rig& r) { Click(r.Find<ClickLabel>("InsHK_1")); }, Change(25, 127, 0)},
        {"key picture, left drag",
         [](Rig& r) {
           auto* pic = r.Find<ZonePicture>("KbdPic");
           const QPoint on(qRound(pic->XOf(60)), qRound(pic->YOf(2)));
           QTest::mousePress(pic, Qt::LeftButton, {}, on);
           // A hand-built move with the left button held, because a QTest move carries no buttons,
           // so the picture would not treat it as a drag.
           QMouseEvent move(QEvent::MouseMove, QPointF(pic->XOf(40), on.y()), pic->mapToGlobal(QPointF(pic->XOf(40), on.y())),
                            Qt::NoButton, Qt::LeftButton, {});
           QApplication::sendEvent(pic, &move);
           QTest::mouseRelease(pic, Qt::LeftButton, {}, on);
         },
         Change(34, 40, 0)},
        {"velocity picture, right drag",
         [](Rig& r) {
           auto* pic = r.Find<ZonePicture>("VelPic");
           const QPoint on(qRound(pic->XOf(60)), qRound(pic->YOf(6)));
           QTest::mousePress(pic, Qt::RightButton, {}, on);
           QMouseEvent move(QEvent::MouseMove, QPointF(pic->XOf(80), on.y()), pic->mapToGlobal(QPointF(pic->XOf(80), on.y())),
                            Qt::NoButton, Qt::RightButton, {});
           QApplication::sendEvent(pic, &move);
           QTest::mouseRelease(pic, Qt::RightButton, {}, on);
         },
         Change(46, 80, 0)},
    };
    for (const Case& c : cases) {
      Rig rig;
      c.drive(rig);
      const std::vector<Bytes> sent = Params(rig.out);
      QVERIFY2(sent.size() == 1, c.what);
      // Checked only after the size check, so sent[0] is never read from an empty list.
      QVERIFY2(sent[0] == c.sent, c.what);
    }
  }

  void aDoubleClickOnTheTransposeLabelEndsAtZero() {
    Rig rig;
    rig.model.SetTranspose(1, 24);
    rig.out.sent.clear();
    // The double click delivers a press, a release, a double-click and a second release.
    QTest::mouseDClick(rig.Find<ClickLabel>("InsTrn_1"), Qt::LeftButton);
    // The first click steps 24 to 0, the double click sets 0: the release that ends it is no click.
    const std::vector<Bytes> sent = Params(rig.out);
    QVERIFY(!sent.empty());
    // Parameter 57 is instrument 1's transpose (56 + 1). Only the last message and the final state
    // are checked, since the earlier click may send a message of its own.
    QCOMPARE(sent.back(), Change(57, 0, 0));
    QCOMPARE(rig.model.Instrument(1).transpose, 0);
  }

  void volumeAndPanLabelsOpenTheValueSliderForTheirInstrument() {
    Rig rig;
    // No slider window exists before a label first asks for one.
    QVERIFY(!rig.window->Slider());  // built on first use
    QTest::mousePress(rig.Find<ClickLabel>("InsVol_4"), Qt::RightButton);
    SliderWindow* slider = rig.window->Slider();
    QVERIFY(slider && slider->isVisible());
    QCOMPARE(rig.model.Current(), 4);
    QSlider* vs = slider->VS();
    QCOMPARE(vs->minimum(), 0);
    QCOMPARE(vs->maximum(), 127);
    // 94 is instrument 4's volume from the fixture (90 + 4), so opening the window shows the
    // current value.
    QCOMPARE(vs->value(), 94);
    QVERIFY(Params(rig.out).empty());  // opening sends nothing
    vs->setValue(50);
    vs->setValue(51);
    // Setting the same value again sends nothing, because QSlider emits valueChanged only when the
    // value changes, so only two changes appear.
    vs->setValue(51);
    // Parameter 12 is instrument 4's volume (8 + 4).
    QCOMPARE(Params(rig.out), (std::vector<Bytes>{Change(12, 50, 0), Change(12, 51, 0)}));
    QCOMPARE(rig.Find<ClickLabel>("InsVol_4")->text(), QString("51"));
    // One change updates all three views of the value: the label, the row's slider and the slider
    // window.
    QCOMPARE(rig.Find<QSlider>("volp_4")->value(), 51);
    QCOMPARE(slider->laB()->text(), QString("51"));

    // The pan label of another instrument: that instrument, pan's range, and the pan name shown.
    rig.out.sent.clear();
    // The same slider window is reused, switched to instrument 1 and to pan's range.
    QTest::mousePress(rig.Find<ClickLabel>("InsPan_1"), Qt::RightButton);
    QCOMPARE(rig.model.Current(), 1);
    QCOMPARE(vs->maximum(), 15);
    QCOMPARE(vs->value(), 9);
    vs->setValue(12);
    // Parameter 105 is instrument 1's pan (104 + 1).
    QCOMPARE(Params(rig.out), (std::vector<Bytes>{Change(105, 12, 0)}));
    QCOMPARE(rig.Find<ClickLabel>("InsPan_1")->text(), QString("C D"));
    // Instrument 4's volume label keeps its value while the window serves another instrument.
    QCOMPARE(rig.Find<ClickLabel>("InsVol_4")->text(), QString("51"));
  }

  void controlsShowWhatTheModelHoldsAndMarkTheCurrentInstrument() {
    Rig rig;
    QCOMPARE(rig.Find<ClickLabel>("InsNam_0")->text(), QString(" A:10  INIT PROG "));
    QCOMPARE(rig.Find<QPushButton>("mods_4")->text(), QString("ON"));
    QCOMPARE(rig.Find<ClickLabel>("InsCh_4")->text(), QString("5"));
    QCOMPARE(rig.Find<QSlider>("ChnV_4")->value(), 4);
    QCOMPARE(rig.Find<ClickLabel>("InsPan_1")->text(), QString("1:9"));
    QCOMPARE(rig.Find<ClickLabel>("InsHK_0")->text(), QString("E7"));
    QCOMPARE(rig.Find<ClickLabel>("InsLK_0")->text(), QString("G#0"));
    QCOMPARE(rig.Find<ZonePicture>("KbdPic")->Top(3), 100);
    QCOMPARE(rig.Find<ClickLabel>("FXLab_2")->text(), QString("SERIAL"));
    // The ON/OFF button turns the name panel to " OFF"; the slider of a touched row makes it current.
    Click(rig.Find<QPushButton>("mods_6"));
    QCOMPARE(rig.Find<ClickLabel>("InsNam_6")->text(), QString(" OFF"));
    rig.Find<QSlider>("volp_5")->setValue(3);
    QCOMPARE(rig.model.Current(), 5);
    // The current instrument's name panel uses a different text colour from the other rows.
    QCOMPARE(rig.Find<ClickLabel>("InsNam_5")->palette().color(QPalette::WindowText), QColor(0, 255, 0));
    QCOMPARE(rig.Find<ClickLabel>("InsNam_6")->palette().color(QPalette::WindowText), QColor(0, 255, 255));
    // A decode moves the sliders without sending anything.
    rig.out.sent.clear();
    // Decoding moves the controls but must not send, or loading a record would echo it back to the
    // module.
    rig.model.DecodeCombination(MakeInitCombi());
    QVERIFY(rig.out.sent.empty());
    QCOMPARE(rig.Find<QSlider>("volp_5")->value(), 100);
  }

  void menuNameBoxAndActivation() {
    Rig rig;
    QString mainName;
    rig.window->Links().setMainName = [&mainName](const QString& t) { mainName = t; };
    QMenu* menu = rig.window->Menu();
    auto action = [menu](const char* name) { return menu->findChild<QAction*>(name); };
    // Before RefreshMenu the menu shows generic text; afterwards it shows the record's name padded
    // to ten characters.
    QCOMPARE(action("mnuSave")->text(), QString("&Save Combination"));
    QVERIFY(!action("mnuPaste")->isEnabled());
    rig.window->RefreshMenu();
    QCOMPARE(action("mnuSave")->text(), QString("&Save WINDOW    "));
    QCOMPARE(action("mnuTransmit")->text(), QString("&Transmit WINDOW    "));
    action("mnuCopy")->trigger();
    QVERIFY(action("mnuPaste")->isEnabled());
    QCOMPARE(action("mnuPaste")->text(), QString("&Paste WINDOW    "));

    action("mnuNew")->trigger();
    // New sends a single 153-byte message rather than one parameter change per value.
    QCOMPARE(rig.out.sent.size(), std::size_t(1));
    QCOMPARE(rig.out.sent[0].size(), std::size_t(153));
    QCOMPARE(rig.Find<ClickLabel>("InsNam_3")->text(), QString(" OFF"));
    QCOMPARE(rig.window->windowTitle(), QString("Combination - INIT COMBI"));

    auto* name = rig.Find<QLineEdit>("scnam");
    name->setFocus();
    name->selectAll();
    QTest::keyClicks(name, "Strings and more");
    // The name box keeps only the first ten characters of what is typed.
    QCOMPARE(name->text(), QString("Strings an"));
    QCOMPARE(mainName, QString("Strings an"));
    QCOMPARE(rig.session.store.combination.Name(), std::string("Strings an"));
    rig.out.sent.clear();
    action("mnuTransmit")->trigger();
    // The name typed into the box is carried in the transmitted dump.
    QCOMPARE(RecordName(*CombiFromDump(rig.out.sent.at(0))), std::string("Strings an"));

    rig.session.store.SetCurrentCombi(Fixture());
    rig.session.EditorStale[1] = true;
    // Activation clears the stale flag set just before, and the title shows the record that was
    // put back in the store.
    rig.window->Combi_Activate();
    QVERIFY(!rig.session.EditorStale[1]);
    QCOMPARE(rig.window->windowTitle(), QString("Combination - WINDOW    "));
  }

  void droppedFilesAndSizeLimits() {
    QTemporaryDir dir;
    Rig rig;
    const auto write = [&dir](const char* name, const Bytes& b) {
      const QString path = dir.filePath(name);
      std::ofstream(path.toStdString(), std::ios::binary).write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
      return path;
    };
    const auto drop = [&rig](const QString& path) {
      QMimeData data;
      data.setUrls({QUrl::fromLocalFile(path)});
      QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, {});
      QApplication::sendEvent(rig.window.get(), &enter);
      QDropEvent event(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, {});
      QApplication::sendEvent(rig.window.get(), &event);
    };
    Bytes other = MakeInitCombi();
    drop(write("prog.03p", BuildProgramDump(0, MakeInitProgram())));
    // A dropped program file sends nothing.
    QVERIFY(rig.out.sent.empty());
    drop(write("init.03c", BuildCombiDump(0, other)));
    QCOMPARE(rig.out.sent.size(), std::size_t(1));
    // A dropped combination file goes to the module as one dump holding the file's combination.
    QCOMPARE(*CombiFromDump(rig.out.sent[0]), MakeInitCombi());
    QCOMPARE(rig.Find<ClickLabel>("InsNam_0")->text(), QString(" OFF"));

    // The outer size stops at 8190 x 6930 twips, or at the least the rows need where that is more.
    rig.window->resize(2000, 2000);
    const QSize frame = rig.window->frameGeometry().size() - rig.window->size();
    const QSize least = rig.window->minimumSizeHint() + frame;
    QVERIFY(rig.window->frameGeometry().width() <= std::max(8190 / 15, least.width()));
    QVERIFY(rig.window->frameGeometry().height() <= std::max(6930 / 15, least.height()));
    QVERIFY(rig.window->frameGeometry().width() < 2000);
  }

  void zoneWindowSetsZonesFromNotes() {
    Rig rig;
    // This button opens the zone window in keyboard mode and marks it open in WindowOpen.
    Click(rig.Find<QPushButton>("SSCommand2"));
    ZonesWindow* zones = rig.window->Zones();
    QVERIFY(zones && zones->isVisible());
    QCOMPARE(zones->windowTitle(), QString("Keyboard Zones"));
    QCOMPARE(rig.session.WindowOpen[kWinZones], 1);
    QCOMPARE(zones->LowerPanel(0)->text(), QString("G#0"));
    QCOMPARE(zones->UpperPanel(2)->toolTip(), QString("Inst 3 Keyboard Zone Top"));
    // Clicking one panel of row 4 selects both of that row's panels (white), while the other rows
    // stay grey.
    Click(zones->LowerPanel(4));
    QCOMPARE(zones->LowerPanel(4)->palette().color(QPalette::Window), QColor(255, 255, 255));
    QCOMPARE(zones->UpperPanel(4)->palette().color(QPalette::Window), QColor(255, 255, 255));
    QCOMPARE(zones->LowerPanel(0)->palette().color(QPalette::Window), QColor(0xC0, 0xC0, 0xC0));
    zones->Set_Kval(72, 90);
    zones->Set_Kval(36, 90);
    // Key bottom is parameter 36 (32 + 4) and key top is 28 (24 + 4). The first note goes to the
    // bottom; the second moves the bottom to 36 and the top to 72, so the zone runs from the
    // smaller note to the larger.
    QCOMPARE(Params(rig.out), (std::vector<Bytes>{Change(36, 72, 0), Change(36, 36, 0), Change(28, 72, 0)}));
    QCOMPARE(rig.Find<ClickLabel>("InsLK_4")->text(), QString("C2"));
    QCOMPARE(zones->UpperPanel(4)->text(), QString("C5"));
    QCOMPARE(rig.Find<ZonePicture>("KbdPic")->Bottom(4), 36);
    QVERIFY(zones->BlinkTimer()->isActive());
    // One blink turns the selected panel back to grey while the timer keeps running.
    zones->Blink();
    QCOMPARE(zones->LowerPanel(4)->palette().color(QPalette::Window), QColor(0xC0, 0xC0, 0xC0));
    zones->close();
    QCOMPARE(rig.session.WindowOpen[kWinZones], 0);

    // The same window object is reused, switched to velocity mode; its lower panel shows the
    // fixture's 10.
    Click(rig.Find<QPushButton>("SSCommand1"));
    QCOMPARE(zones->windowTitle(), QString("Velocity Zones"));
    QCOMPARE(zones->LowerPanel(0)->text(), QString("10"));
  }
};

}  // namespace tb

// Creates the application and runs every private slot as a test. The .moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(tb::CombiWindowTest)
#include "combi_window_test.moc"
