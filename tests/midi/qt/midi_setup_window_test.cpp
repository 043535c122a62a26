/*
 * Qt Test cases that drive the MIDI setup window through its named child controls. Each case
 * builds a Rig that joins a fake backend with two inputs and one output, a virtual module backend,
 * a session whose data directory is a fresh temporary folder, and an event bridge on the link's
 * three ports. A case may write Toneben.ini or output.ini into that folder before calling Load,
 * which reads them. It then checks captions, which ports the fake backend reports open, what was
 * saved back to disk, and the message boxes collected in place of real dialogs.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QThread>
#include <filesystem>
#include <thread>

#include "../fake_backend.h"
#include "midi/qt/midi_event_bridge.h"
#include "midi/output_settings_file.h"
#include "midi/qt/midi_setup_window.h"
#include "midi/virtual_backend.h"

namespace tb {

namespace fs = std::filesystem;

// Inputs "In A", "In B", "Virtual 03R/W"; cbo "Default - Out A", "Out A", "Virtual 03R/W".
struct Rig {
  // Each test gets its own folder, named after the test, and it is wiped first so that files left
  // by an earlier run cannot feed Load.
  explicit Rig(const char* name) : dir(fs::temp_directory_path() / (std::string("tb_midiwin_") + name)) {
    fs::remove_all(dir);
    fs::create_directories(dir);
    session.SetDataDir(dir);
    // The bridge test depends on the input port being attached here, so that messages injected on
    // another thread reach the handler on the GUI thread.
    bridge.Attach(link.MidiInX());
    bridge.Attach(link.MidiOutX());
    bridge.Attach(link.MIDIkbd());
    // Boxes are recorded instead of shown, so no modal dialog blocks a test and a test can count
    // and compare the texts.
    window.SetMessageBox([this](const std::string& t) { boxes.push_back(t); });
  }
  ~Rig() {
    // The error_code overload keeps a failed cleanup from throwing out of the destructor.
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  // A successful write returns a value that tests false. The file must be written before Load,
  // because Load reads it. On failure, QVERIFY returns only from this helper.
  void Ini(const InterfaceSettings& s) { QVERIFY(!WriteSettingsFile(dir / "Toneben.ini", s)); }
  template <typename W>
  W* Find(const char* name) {
    auto* w = window.findChild<W*>(name);
    // qFatal stops the whole run, so a renamed control fails loudly instead of dereferencing null
    // later.
    if (!w) qFatal("no control %s", name);
    return w;
  }

  // Members are initialised in declaration order: the folder, the backends, the device list, the
  // session, the link and finally the window that takes the link. Each one therefore exists before
  // the next one uses it.
  fs::path dir;
  testing::FakeBackend fake{{"In A", "In B"}, {"Out A"}};
  // The inquiry test reads this back as session GlobalChannel 5, and the label shows it one
  // higher, as "Global Chn: 6".
  VirtualModule module{5};
  VirtualModuleBackend virtualBackend{module};
  // The fake backend comes first, so its ports take indexes 0 and 1 and the virtual module's port
  // is index 2.
  MidiDevices devices{{&fake, &virtualBackend}};
  Session session;
  MidiLink link{session, devices};
  MidiEventBridge bridge;
  MidiSetupWindow window{link};
  std::vector<std::string> boxes;
};

class MidiSetupWindowTest : public QObject {
  Q_OBJECT
 private slots:
  // This case writes no ini file, so the defaults apply. Both "Activate" and "Start Midi on
  // Start-Up" come up ticked, the ports are already open after Load, and START is therefore
  // disabled.
  void showsEveryControlWithItsCaption() {
    Rig r("captions");
    r.window.Load();
    QCOMPARE(r.window.objectName(), QString("MIDI_IOI"));
    QCOMPARE(r.window.windowTitle(), QString(" Midi Setup "));
    const std::pair<const char*, const char*> buttons[] = {
        {"Enable_IO", "START"}, {"Disable_IO", "STOP"}, {"Test_IO", "T"}, {"Exit_IO", "Exit"}};
    for (const auto& [name, text] : buttons) QCOMPARE(r.Find<QPushButton>(name)->text(), QString(text));
    const std::pair<const char*, const char*> checks[] = {{"CheKK", "Activate"},
                                                          {"ChekStart", "Start Midi on Start-Up"},
                                                          {"ChKbd", "Activate"},
                                                          {"CheckThru", "Midi Channel Thru"}};
    for (const auto& [name, text] : checks) QCOMPARE(r.Find<QCheckBox>(name)->text(), QString(text));
    QCOMPARE(r.Find<QGroupBox>("Frame1")->title(), QString("Keyboard Controller"));
    QCOMPARE(r.Find<QLabel>("LabelGlb")->text(), QString("Midi Port Access"));
    QCOMPARE(r.Find<QLabel>("Labelin")->text(), QString("MIDI In - 03W"));
    QCOMPARE(r.Find<QLabel>("Labelout")->text(), QString("MIDI Out - 03W "));
    QCOMPARE(r.Find<QComboBox>("cbo")->itemText(0), QString("Default - Out A"));
    QCOMPARE(r.Find<QComboBox>("cbi")->count(), 3);
    QVERIFY(r.Find<QCheckBox>("CheKK")->isChecked());
    QVERIFY(r.Find<QCheckBox>("ChekStart")->isChecked());
    QVERIFY(!r.Find<QPushButton>("Enable_IO")->isEnabled());
    QVERIFY(r.boxes.empty());
  }

  // Index 2 is the virtual module on both sides. Its inquiry reply comes back asynchronously, so
  // QTRY_COMPARE spins the event loop until the label changes.
  void inquiryReplyArrivesThroughTheEventLoop() {
    Rig r("inquiry");
    InterfaceSettings s;
    s.inPort = 2;
    s.outPort = 2;
    r.Ini(s);
    r.window.Load();
    QTRY_COMPARE(r.Find<QLabel>("LabelGlb")->text(), QString("Global Chn: 6"));
    QCOMPARE(r.Find<QGroupBox>("Frame")->title(), QString("Korg 03WR/W ROM 1.0 Soft Ver.1.3"));
    QCOMPARE(r.Find<QLabel>("Labelout")->text(), QString("Midi out - Korg 03WR/"));
    QCOMPARE(r.session.GlobalChannel, 5);
  }

  // Clearing and refilling the frame caption must not move the START button or resize the window.
  void contentsStayInPlaceWhenTheFrameCaptionIsCleared() {
    Rig r("caption");
    InterfaceSettings s;
    s.inPort = 2;  // the virtual module answers the inquiry
    s.outPort = 2;
    r.Ini(s);
    r.window.Load();
    r.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&r.window));
    auto* frame = r.Find<QGroupBox>("Frame");
    auto* start = r.Find<QPushButton>("Enable_IO");
    // Layouts are activated before mapping, so the position reflects the current caption and not a
    // pending relayout.
    auto place = [&] {
      frame->layout()->activate();
      r.window.layout()->activate();
      return start->mapTo(&r.window, QPoint(0, 0));
    };
    // The first measurement is taken only after the reply has filled the caption.
    QTRY_VERIFY(!frame->title().isEmpty());
    const QPoint captioned = place();
    const QSize size = r.window.size();
    // The caption is cleared synchronously inside the click, so the very next line already sees it
    // empty. The new caption arrives later, with the reply.
    QTest::mouseClick(r.Find<QPushButton>("Test_IO"), Qt::LeftButton);  // clears the caption and asks
    QCOMPARE(frame->title(), QString());
    QCOMPARE(place(), captioned);
    QCOMPARE(r.window.size(), size);
    QTRY_VERIFY(!frame->title().isEmpty());
    QCOMPARE(place(), captioned);
  }

  // ChekStart 0 keeps the ports closed after Load, so the test can choose them before pressing
  // START.
  void startTakesTheListsAndStopClosesThePorts() {
    Rig r("startstop");
    InterfaceSettings s;
    s.ChekStart = 0;
    r.Ini(s);
    r.window.Load();
    QVERIFY(!r.fake.InputOpen("In A"));
    // Input index 1 is "In B". Output index 1 is "Out A" itself, because index 0 is the "Default -
    // Out A" entry.
    r.Find<QComboBox>("cbi")->setCurrentIndex(1);
    r.Find<QComboBox>("cbo")->setCurrentIndex(1);
    r.link.Test();  // a refresh does not undo a choice not yet confirmed
    QCOMPARE(r.Find<QComboBox>("cbi")->currentIndex(), 1);
    r.Find<QPushButton>("Enable_IO")->click();
    QVERIFY(r.fake.InputOpen("In B"));
    QVERIFY(r.fake.OutputOpen("Out A"));
    QVERIFY(!r.Find<QPushButton>("Enable_IO")->isEnabled());
    QVERIFY(r.Find<QPushButton>("Disable_IO")->isEnabled());
    // START writes the confirmed choices to the ini file: both indexes as 1 and CheKK as 1.
    const auto saved = ReadSettingsFile(r.dir / "Toneben.ini", {}).settings;
    QCOMPARE(saved.inPort, 1);
    QCOMPARE(saved.outPort, 1);
    QCOMPARE(saved.CheKK, 1);
    r.Find<QPushButton>("Disable_IO")->click();
    QVERIFY(!r.fake.InputOpen("In B"));
    QVERIFY(r.Find<QPushButton>("Enable_IO")->isEnabled());
  }

  // With default settings the module's input is "In A", which is cbk index 0. Ticking the keyboard
  // on that same port is refused: the box is unticked again and the keyboard port stays closed.
  void keyboardOnTheModulesInputIsUnticked() {
    Rig r("keyboard");
    r.window.Load();
    r.Find<QComboBox>("cbk")->setCurrentIndex(0);  // the module's input
    r.Find<QCheckBox>("ChKbd")->click();
    QVERIFY(!r.Find<QCheckBox>("ChKbd")->isChecked());
    QCOMPARE(r.link.MIDIkbd().State(), int(kPortClosed));
    r.Find<QComboBox>("cbk")->setCurrentIndex(1);
    r.Find<QCheckBox>("ChKbd")->click();
    QVERIFY(r.Find<QCheckBox>("ChKbd")->isChecked());
    QVERIFY(r.fake.InputOpen("In B"));
  }

  // Input 9 does not exist among the three inputs. Load shows exactly one box and falls back to
  // index 0, "In A".
  void savedPortsThatAreGoneAreReported() {
    Rig r("gone");
    InterfaceSettings s;
    s.inPort = 9;
    r.Ini(s);
    r.window.Load();
    QCOMPARE(r.boxes.size(), std::size_t(1));
    QCOMPARE(QString::fromStdString(r.boxes[0]), QString("MIDI IN - Sysex\r\nMidi IN Interface not set! Default to In A"));
    QCOMPARE(r.Find<QComboBox>("cbi")->currentIndex(), 0);
  }

  // Messages queued on another thread reach the handler on this thread, whole and in order.
  void bridgeDeliversOnTheWindowThreadInOrder() {
    Rig r("bridge");
    r.window.Load();
    std::vector<int> programs;
    bool otherThread = false;
    MidiInPort& in = r.link.MidiInX();
    // One call may deliver several queued messages, so the handler drains Take() until it is
    // empty. otherThread is OR'd so that a single call off the GUI thread is enough to fail the
    // test.
    in.onMessages = [&] {
      otherThread |= QThread::currentThread() != qApp->thread();
      while (auto m = in.Take()) programs.push_back((*m)[1]);
    };
    std::thread sender([&] {
      // Each injection is a program change, 0xC0, whose data byte is the loop counter, so the
      // order can be checked from byte 1.
      for (int i = 0; i < 100; ++i) r.fake.Inject("In A", {0xC0, static_cast<Byte>(i)});
    });
    // Joining first means all 100 messages are queued before the loop is polled.
    sender.join();
    QTRY_COMPARE(programs.size(), std::size_t(100));
    QVERIFY(!otherThread);
    for (int i = 0; i < 100; ++i) QCOMPARE(programs[static_cast<std::size_t>(i)], i);
  }

  void outputGroupShowsAndTakesTheOutputSettings() {
    Rig r("output");
    // The three values land in the OutPieceSize, OutPause and OutLineRate spin boxes, in that
    // order.
    OutputSettings saved{512, 9, 38400};
    saved.retries = 5;
    QVERIFY(!WriteOutputSettingsFile(r.dir / "output.ini", saved));
    r.window.Load();
    QCOMPARE(r.Find<QGroupBox>("FrameOut")->title(), QString("Output"));
    QCOMPARE(r.Find<QSpinBox>("OutPieceSize")->value(), 512);
    QCOMPARE(r.Find<QSpinBox>("OutPause")->value(), 9);
    QCOMPARE(r.Find<QSpinBox>("OutLineRate")->value(), 38400);
    QCOMPARE(r.Find<QSpinBox>("OutRetries")->value(), 5);
    QVERIFY(!r.Find<QCheckBox>("OutWaitAnswer")->isChecked());
    // With waiting for an answer off, the timeout box is disabled.
    QVERIFY2(!r.Find<QSpinBox>("OutTimeout")->isEnabled(), "the timeout counts only while waiting");

    r.Find<QCheckBox>("OutWaitAnswer")->click();
    QVERIFY(r.Find<QSpinBox>("OutTimeout")->isEnabled());
    r.Find<QSpinBox>("OutTimeout")->setValue(300);
    // Each change reaches the port's settings and output.ini at once, with no save step. A rate of
    // 500 is raised to 1200, and the spin box shows the raised value.
    r.Find<QSpinBox>("OutLineRate")->setValue(500);  // below any cable's rate
    OutputSettings expected = saved;
    expected.waitForAnswer = true;
    expected.answerTimeoutMs = 300;
    expected.lineRate = 1200;
    QCOMPARE(r.link.MidiOutX().Settings(), expected);
    QCOMPARE(r.Find<QSpinBox>("OutLineRate")->value(), 1200);
    QCOMPARE(ReadOutputSettingsFile(r.dir / "output.ini"), std::optional<OutputSettings>(expected));
    // Zero is kept as is, shows the special text "none", and passes 0 on to the port.
    r.Find<QSpinBox>("OutLineRate")->setValue(0);
    QCOMPARE(r.Find<QSpinBox>("OutLineRate")->text(), QString("none"));
    QCOMPARE(r.link.MidiOutX().Settings().lineRate, 0);
  }

  // Exit only hides the window and leaves the ports open. Closing unloads and closes them, and
  // showing the window again loads it anew.
  void exitHidesAndClosingUnloads() {
    Rig r("exit");
    r.window.Load();
    r.window.show();
    r.Find<QPushButton>("Exit_IO")->click();
    QVERIFY(!r.window.isVisible());
    QVERIFY(r.fake.InputOpen("In A"));
    r.window.show();
    r.window.close();
    QVERIFY(!r.fake.InputOpen("In A"));
    r.window.show();  // loaded anew: "Start Midi on Start-Up" opens the ports again
    QVERIFY(r.fake.InputOpen("In A"));
    r.window.hide();
  }
};

}  // namespace tb

// QTEST_MAIN supplies main with a QApplication. The .moc include is needed because the Q_OBJECT
// class is declared in this .cpp.
QTEST_MAIN(tb::MidiSetupWindowTest)
#include "midi_setup_window_test.moc"
