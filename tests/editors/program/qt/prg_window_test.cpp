// The program editor window driven through its real controls on the offscreen platform, against
// a recording MIDI output.
#include <QAction>
#include <QApplication>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

#include <fstream>

#include "core/sysex_messages.h"
#include "editors/program/program_view_fanout.h"
#include "editors/program/qt/envelope_view.h"
#include "editors/program/qt/led_image.h"
#include "editors/program/qt/prg_window.h"
#include "editors/program/qt/program_subwindows.h"
#include "editors/program/qt/quick_menus.h"
#include "editors/program/qt/slider_window.h"

namespace tb {
namespace {

// Keeps every outgoing message in sending order.
struct Recorder : MidiOutput {
  std::vector<Bytes> sent;
  void send(const Bytes& m) override { sent.push_back(m); }
};

// A program in double mode with every value 0 but for a few named ones.
Bytes DoubleProgram() {
  Bytes r = MakeInitProgram();
  SetRecordName(r, "DOUBLE PRG");
  // Oscillator 2's controls act only in DOUBLE mode, which the window tests rely on.
  r[10] = 1;        // DOUBLE
  r[91 + 49] = 0x01;  // oscillator 2: VDF track mode LOW, VDA track mode OFF
  return r;
}

// Which serving window the program editor asked for.
struct OpenedWindows : ProgramSubwindows {
  QStringList opened;
  void OpenPitchEnvelope() override { opened << "PEG"; }
  void OpenFilterEnvelope(int osc) override { opened << QString("VDF %1").arg(osc); }
  void OpenAmpEnvelope(int osc) override { opened << QString("VDA %1").arg(osc); }
  void OpenModulation(int osc) override { opened << QString("PGM %1").arg(osc); }
  void OpenMultisoundPicker(int osc) override { opened << QString("osl %1").arg(osc); }
  void HideAll() override { opened << "hide"; }
};

// The editor as the application builds it: model with its hooks, the view fan-out, the window.
struct Rig {
  // The window is built last, after the model holds the program, and the sent log is cleared
  // afterwards so messages from construction never count in a test.
  Rig() : model(session) {
    session.SetOutput(&out);
    session.DeviceMode = kModeProgram;
    model.SetView(&fanout);
    session.store.SetCurrentProgram(DoubleProgram());
    model.DecodeProgram(session.store.CurrentProgram());
    PrgLinks links;
    // Captures the name the window passes out, which the long-name test checks.
    links.setMainName = [this](const QString& t) { mainName = t; };
    window = std::make_unique<Prg>(session, model, fanout, nullptr, std::move(links));
    out.sent.clear();
  }
  template <class T = QWidget>
  T* Find(const char* name) const {
    // A missing control yields a warning that names it and returns nullptr; callers check with
    // QVERIFY.
    T* w = window->findChild<T*>(name);
    if (!w) qWarning("no control %s", name);
    return w;
  }
  // Keeps only 10-byte messages with 0x41 at index 4, the shape Change builds, so dumps and other
  // messages in out.sent are ignored.
  std::vector<Bytes> ParameterChanges() const {
    std::vector<Bytes> p;
    for (const Bytes& m : out.sent)
      if (m.size() == 10 && m[4] == 0x41) p.push_back(m);
    return p;
  }
  Session session;
  Recorder out;
  ProgramEditorModel model;
  ProgramViewFanout fanout;
  std::unique_ptr<Prg> window;
  QString mainName;
};

// Parameter and value each go out as a low and a high part, as the rows below show: -12 becomes
// 0x74, 0x7F and parameter 134 becomes 6 and 1 (134 - 128).
Bytes Change(int pl, int ph, int vl, int vh) {
  return {0xF0, 0x42, 0x30, 0x30, 0x41, Byte(pl), Byte(ph), Byte(vl), Byte(vh), 0xF7};
}

void Click(QWidget* w) {
  // QVERIFY returns from this function on null, so the click is skipped and the test is already
  // marked failed.
  QVERIFY(w);
  QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}

// The entry of a quick menu by its text.
QAction* Entry(QMenu* menu, const QString& text) {
  // Returns the first action whose text matches exactly, or nullptr when none does.
  for (QAction* a : menu->actions())
    if (a->text() == text) return a;
  return nullptr;
}

}  // namespace

class PrgWindowTest : public QObject {
  Q_OBJECT

 private slots:
  // Each edit sends exactly one parameter change and the control shows the new value.
  void EditSendsItsParameterChange_data() {
    QTest::addColumn<QString>("control");   // the label, LED or button clicked
    QTest::addColumn<QString>("then");      // "slider", a quick menu's name, or "" (the click does it)
    QTest::addColumn<QString>("choice");    // the slider value or the menu entry
    QTest::addColumn<QByteArray>("bytes");  // the parameter change sent
    QTest::addColumn<QString>("shown");     // the control that shows the value, and its text
    QTest::addColumn<QString>("text");
    // Turns a message into a QByteArray so rows can carry it as data and compare it with QCOMPARE.
    const auto b = [](const Bytes& m) { return QByteArray(reinterpret_cast<const char*>(m.data()), qsizetype(m.size())); };
    QTest::newRow("interval slider -12") << "QXQ_7" << "slider" << "-12" << b(Change(86, 0, 0x74, 0x7F)) << "QXQ_7" << "-12";
    QTest::newRow("osc 2 VDA release slider 88") << "YTV_38" << "slider" << "88" << b(Change(126, 0, 88, 0)) << "YTV_38" << "88";
    QTest::newRow("pitch EG start -99") << "QXQ_10" << "slider" << "-99" << b(Change(3, 0, 0x1D, 0x7F)) << "QXQ_10" << "-99";
    // An empty text column skips the display check for this row.
    QTest::newRow("osc 2 pan slider 14") << "YTV_59" << "slider" << "14" << b(Change(93, 0, 14, 0)) << "YTV_59" << "";
    QTest::newRow("osc 2 octave 32'") << "YTV_101" << "QOctave" << "OCT 32'" << b(Change(91, 0, 0x7E, 0x7F)) << "YTV_101" << "32 \u00B9";
    QTest::newRow("osc 2 VDA mode HIGH") << "YTV_58" << "QMode" << "HIGH" << b(Change(134 - 128, 1, 2, 0)) << "YTV_58" << "HIGH";
    QTest::newRow("osc 1 pitch MG SQUARE") << "YTY_1" << "QPGM" << "SQUARE" << b(Change(76, 0, 3, 0)) << "YTY_1" << "SQUARE";
    QTest::newRow("cutoff MG osc BOTH") << "QXQ_19" << "QOscDes" << "BOTH" << b(Change(15, 0, 3, 0)) << "QXQ_19" << "BOTH";
    QTest::newRow("assign MONO") << "QXQ_1" << "QAssign" << "MONO" << b(Change(1, 0, 1, 0)) << "QXQ_1" << "MONO";
    QTest::newRow("hold LED on") << "QXQX_2" << "" << "" << b(Change(2, 0, 1, 0)) << "" << "";
    QTest::newRow("cutoff key sync LED on") << "QXQX_20" << "" << "" << b(Change(16, 0, 1, 0)) << "" << "";
    QTest::newRow("osc 2 key sync LED on") << "YTVI_2" << "" << "" << b(Change(146 - 128, 1, 1, 0)) << "" << "";
    QTest::newRow("osc 2 VDA velocity release +") << "YTVC_54" << "" << "" << b(Change(4, 1, 1, 0)) << "YTVC_54" << "+";
    QTest::newRow("osc 1 VDF keyboard attack +") << "YTYC_39" << "" << "" << b(Change(51, 0, 1, 0)) << "YTYC_39" << "+";
  }
  void EditSendsItsParameterChange() {
    QFETCH(QString, control);
    QFETCH(QString, then);
    QFETCH(QString, choice);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, shown);
    QFETCH(QString, text);
    Rig rig;
    rig.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(rig.window.get()));
    QWidget* w = rig.Find(control.toLatin1().constData());
    QVERIFY(w);
    Click(w);
    // A slider value goes in through the slider's own control, a menu entry by triggering its
    // action, and an empty column means the click itself made the edit.
    if (then == "slider") {
      SliderWindow* slider = rig.window->Slider();
      QVERIFY(slider->isVisible());
      // Right after opening, LastSent must read 1000, and the single setValue must then send
      // exactly one change.
      QCOMPARE(slider->Engine().LastSent(), 1000);
      slider->VS()->setValue(choice.toInt());
      QCOMPARE(slider->laB()->text(), choice);
    } else if (!then.isEmpty()) {
      QMenu* menu = rig.window->QuickMenus()->findChild<QMenu*>(then);
      QVERIFY(menu);
      QAction* entry = Entry(menu, choice);
      QVERIFY(entry);
      // The popup is hidden before the entry fires, so no menu is left open.
      menu->hide();
      entry->trigger();
    }
    const auto changes = rig.ParameterChanges();
    // Exactly one change per edit: the click that opens a slider or menu must send nothing by
    // itself.
    QCOMPARE(changes.size(), std::size_t{1});
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(changes[0].data()), 10), bytes);
    if (auto* led = qobject_cast<LedImage*>(w)) QVERIFY(led->isOn());
    if (!shown.isEmpty() && !text.isEmpty()) {
      QWidget* s = rig.Find(shown.toLatin1().constData());
      const QString t = qobject_cast<QPushButton*>(s) ? qobject_cast<QPushButton*>(s)->text() : qobject_cast<QLabel*>(s)->text();
      QCOMPARE(t, text);
    }
  }

  void SegmentButtonCyclesPlusMinusOff() {
    Rig rig;
    QPushButton* button = rig.Find<QPushButton>("YTVC_54");
    QVERIFY(button);
    const QStringList texts = {"+", "-", " "};
    // The button cycles through +, - and blank, and the values 1, -1 (0x7F, 0x7F as low and high
    // parts) and 0 follow the same cycle.
    const std::vector<Bytes> sent = {Change(4, 1, 1, 0), Change(4, 1, 0x7F, 0x7F), Change(4, 1, 0, 0)};
    for (int i = 0; i < 3; ++i) {
      button->click();
      QCOMPARE(button->text(), texts[i]);
      QCOMPARE(rig.ParameterChanges().back(), sent[static_cast<std::size_t>(i)]);
    }
    QCOMPARE(rig.ParameterChanges().size(), std::size_t{3});
  }

  // In SINGLE mode oscillator 2 and the interval group open nothing.
  void SingleModeLeavesOscillator2Alone() {
    Rig rig;
    // Prog_Activate is called after each mode change, and the sent log is cleared after it, so the
    // clicks below are judged alone.
    rig.model.SetOscMode(0);
    rig.window->Prog_Activate();
    rig.out.sent.clear();
    for (const char* name : {"YTV_26", "YTV_101", "YTV_1", "QXQ_7", "QXQ_8", "QXQ_9", "YTVI_2"}) Click(rig.Find(name));
    QVERIFY(!rig.window->Slider()->isVisible());
    QVERIFY(rig.out.sent.empty());
    // In SINGLE mode oscillator 2's segment button YTVC_39 is disabled.
    QVERIFY(!rig.Find<QPushButton>("YTVC_39")->isEnabled());
    // Back in DOUBLE: oscillator 2's buttons work again.
    rig.model.SetOscMode(1);
    rig.window->Prog_Activate();
    QVERIFY(rig.Find<QPushButton>("YTVC_39")->isEnabled());
  }

  void OscillatorPasteSendsOneDumpAndShowsTheCopy() {
    Rig rig;
    rig.model.SetProgramParameter(0, 26, 77);  // oscillator 1 level
    rig.model.SetProgramParameter(0, 18, 12);  // oscillator 1 VDF attack time
    rig.window->close();                       // CurrentProgram takes the edits
    rig.out.sent.clear();
    // Menu states are computed by RefreshMenu, so it runs before each check: Paste to oscillator 2
    // stays disabled until oscillator 1 has been copied.
    rig.window->RefreshMenu();
    QMenu* menu = rig.window->MnuMenu();
    QVERIFY(!menu->findChild<QAction*>("mnuPasteOsc2")->isEnabled());
    menu->findChild<QAction*>("mnuCopyOsc1")->trigger();
    rig.window->RefreshMenu();
    QAction* paste = menu->findChild<QAction*>("mnuPasteOsc2");
    QVERIFY(paste->isEnabled());
    paste->trigger();
    std::size_t dumps = 0;
    // A dump has kProgramDumpLength bytes with 0x40 at index 4; the bool adds 0 or 1 to the count.
    for (const Bytes& m : rig.out.sent) dumps += m.size() == kProgramDumpLength && m[4] == 0x40;
    QCOMPARE(dumps, std::size_t{1});
    QVERIFY(rig.ParameterChanges().empty());
    // Oscillator 2's labels and filter envelope now show oscillator 1's level 77 and attack time
    // 12, with no parameter changes sent.
    QCOMPARE(rig.Find<QLabel>("YTV_26")->text(), QString("77"));
    QCOMPARE(rig.Find<QLabel>("YTV_18")->text(), QString("12"));
    QCOMPARE(rig.window->Envelope(EnvelopeId::Filter2)->picture().lines[0].x2, 12);
  }

  void MenuCaptionsFollowTheClipboard() {
    Rig rig;
    rig.window->RefreshMenu();
    QAction* paste = rig.window->MnuMenu()->findChild<QAction*>("mnuPaste");
    // With an empty clipboard the caption keeps a trailing space and the action is disabled; after
    // a copy and RefreshMenu it names the copied program.
    QCOMPARE(paste->text(), QString("&Paste "));
    QVERIFY(!paste->isEnabled());
    QCOMPARE(rig.window->MnuMenu()->findChild<QAction*>("mnuSave")->text(), QString("&Save DOUBLE PRG"));
    rig.window->MnuMenu()->findChild<QAction*>("mnuCopy")->trigger();
    rig.window->RefreshMenu();
    QVERIFY(paste->isEnabled());
    QCOMPARE(paste->text(), QString("&Paste DOUBLE PRG"));
  }

  void LongNameKeepsTenCharactersInTheRecord() {
    Rig rig;
    QLineEdit* name = rig.window->NameBox();
    name->clear();
    // 19 keys are typed; the box keeps 16, the main name gets the same 16, and after close the
    // record holds only the first 10, with its size unchanged.
    QTest::keyClicks(name, "ABCDEFGHIJKLMNOPQRS");
    QCOMPARE(name->text(), QString("ABCDEFGHIJKLMNOP"));  // 16 characters typed at most
    QCOMPARE(rig.mainName, QString("ABCDEFGHIJKLMNOP"));
    rig.window->close();
    QCOMPARE(RecordName(rig.session.store.CurrentProgram()), std::string("ABCDEFGHIJ"));
    QCOMPARE(rig.session.store.CurrentProgram().size(), kProgramRecordSize);
  }

  void DroppedFilesOfOtherLengthsChangeNothing() {
    Rig rig;
    QTemporaryDir dir;
    Bytes program = MakeInitProgram();
    SetRecordName(program, "DROPPED   ");
    program[18] = 5;  // interval 5
    Bytes dump = BuildProgramDump(0, program);
    // A drag-enter event and then a drop event are sent to the window, in that order.
    const auto drop = [&rig](const QString& path) {
      QMimeData data;
      data.setUrls({QUrl::fromLocalFile(path)});
      QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, {});
      QApplication::sendEvent(rig.window.get(), &enter);
      QDropEvent event(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, {});
      QApplication::sendEvent(rig.window.get(), &event);
    };
    const auto write = [&dir](const char* name, const Bytes& bytes) {
      const QString path = dir.filePath(name);
      // The unnamed ofstream is destroyed at the end of the statement, which flushes and closes
      // the file before it is dropped.
      std::ofstream(path.toStdString(), std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
      return path;
    };
    Bytes longer = dump;
    longer.push_back(0);
    const Bytes before = rig.session.store.CurrentProgram();
    // A file one byte longer than a dump is refused: nothing is sent and the current program stays
    // as it was.
    drop(write("long.03p", longer));
    QVERIFY(rig.out.sent.empty());
    QCOMPARE(rig.session.store.CurrentProgram(), before);
    // A dump of exactly the right length is taken: interval 5 shows on QXQ_7, the name box shows
    // the name, EditorStale[0] is cleared and the file's bytes go out unchanged.
    drop(write("good.03p", dump));
    QCOMPARE(rig.Find<QLabel>("QXQ_7")->text(), QString("5"));
    QCOMPARE(rig.window->NameBox()->text(), QString("DROPPED   "));
    QVERIFY(!rig.session.EditorStale[0]);
    QVERIFY(!rig.out.sent.empty());
    QCOMPARE(rig.out.sent.back(), dump);  // sent to the module's edit buffer
  }

  void ActivationPutsTheModuleIntoProgramEditMode() {
    Rig rig;
    // Marking the editor stale first lets the test see activation clear the flag.
    rig.session.EditorStale[0] = true;
    rig.window->show();
    rig.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(rig.window.get()));
    QVERIFY(rig.window->Active());
    const Bytes mode3 = {0xF0, 0x42, 0x30, 0x30, 0x4E, 0x03, 0x00, 0xF7};
    QVERIFY(!rig.out.sent.empty());
    // The first message after activation must be this mode message, and the title then carries the
    // program's name.
    QCOMPARE(rig.out.sent.front(), mode3);
    QVERIFY(!rig.session.EditorStale[0]);
    QCOMPARE(rig.window->windowTitle(), QString("Program - DOUBLE PRG"));
    // The name box gets the focus only when the user puts it there: typed keys leave the name.
    auto* name = rig.window->findChild<QLineEdit*>("scnam");
    QVERIFY(name && !name->hasFocus());
    // Keys typed into the window while the name box lacks focus must leave the name unchanged.
    QTest::keyClicks(rig.window.get(), "xc");
    QCOMPARE(rig.session.store.program.Name(), std::string("DOUBLE PRG"));
  }

  // Pictures, headings and multisound labels open the serving windows; oscillator 2's only in DOUBLE.
  void ServingWindowsOpenFromTheirControls() {
    Rig rig;
    OpenedWindows windows;
    rig.window->SetSubwindows(&windows);
    for (const char* name : {"Picture1", "Picture2_1", "Picture3_0", "PGM2", "YTY_100", "YTV_100"}) Click(rig.Find(name));
    QTest::mouseDClick(rig.Find("VDA2"), Qt::LeftButton);
    // Picture2_1 opens VDF 1 and Picture3_0 opens VDA 0, so the suffix is passed on as the
    // oscillator index; a double click on the VDA2 heading opens VDA 1.
    QCOMPARE(windows.opened, QStringList({"PEG", "VDF 1", "VDA 0", "PGM 1", "osl 0", "osl 1", "VDA 1"}));
    windows.opened.clear();
    rig.model.SetOscMode(0);
    // In SINGLE mode each oscillator-2 control in this list opens nothing, while PGM1 still opens
    // oscillator 0's window.
    for (const char* name : {"Picture2_1", "Picture3_1", "PGM2", "YTV_100", "PGM1"}) Click(rig.Find(name));
    QCOMPARE(windows.opened, QStringList({"PGM 0"}));
    windows.opened.clear();
    rig.model.SetOscMode(2);  // DRUMS: oscillator 1's multisound label offers the drum kits instead
    Click(rig.Find("YTY_100"));
    QVERIFY(windows.opened.isEmpty());
    QMenu* drum = rig.window->QuickMenus()->findChild<QMenu*>("Drum");
    QVERIFY(drum && drum->isVisible());
    drum->hide();
  }

  void ResizeStopsAtTheTiles() {
    Rig rig;
    rig.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(rig.window.get()));
    rig.window->resize(3000, 3000);
    QWidget* right = rig.Find("TileX_6");
    QWidget* bottom = rig.Find("TileX_5");
    // QRect::right() is left + width - 1, so + 1 gives the tiles' outer edge; the window may
    // exceed it only by 8 in width and 28 in height.
    QVERIFY(rig.window->width() <= right->geometry().right() + 1 + 8);
    QVERIFY(rig.window->height() <= bottom->geometry().bottom() + 1 + 28);
  }
};

}  // namespace tb

// The test class declares Q_OBJECT in this file, so its moc output is included after QTEST_MAIN.
QTEST_MAIN(tb::PrgWindowTest)
#include "prg_window_test.moc"
