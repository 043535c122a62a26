// The playing windows and the keyboard filter, driven through real widgets against a recording
// output.
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QVBoxLayout>
#include <QtTest>
#include <memory>
#include <set>

#include "core/session.h"
#include "perform/performance.h"
#include "perform/qt/click_label.h"
#include "perform/qt/joystick_pad.h"
#include "perform/qt/joystick_reader.h"
#include "perform/qt/joystick_window.h"
#include "perform/qt/keyboard_filter.h"
#include "perform/qt/piano_keyboard.h"
#include "perform/qt/piano_window.h"
#include "perform/qt/window_helpers.h"

using namespace tb;
using Msgs = std::vector<Bytes>;

namespace {

// Keeps every message sent to the session output, so take() can compare exact byte sequences.
struct RecordingOutput : MidiOutput {
  void send(const Bytes& message) override { sent.push_back(message); }
  std::vector<Bytes> sent;
};

// A game controller whose events the test raises.
class FakeReader : public JoystickReader {
 public:
  // Both axes run 0..1270, so a move to 635, 635 sits at the midpoint and the pad label reads
  // 63/63.
  JoystickRange range() const override { return {0, 1270, 0, 1270}; }
  // These helpers raise the reader's signals as a real controller would, so tests can drive them
  // directly.
  void emitDown(int b) { emit buttonDown(b); }
  void emitUp() { emit buttonUp(); }
  void emitMove(int x, int y) { emit moved(x, y); }
};

// button is the button that changed and buttons are those held after the event. pos may lie
// outside the widget, and sendEvent delivers synchronously, so output is recorded before the next
// line runs.
void SendMouse(QWidget* w, QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons buttons) {
  QMouseEvent event(type, QPointF(pos), w->mapToGlobal(QPointF(pos)), button, buttons, Qt::NoModifier);
  QApplication::sendEvent(w, &event);
}

// Lets a test set the event text, the auto-repeat flag and the native scan code itself.
void SendKey(QWidget* w, QEvent::Type type, int key, Qt::KeyboardModifiers mods, const QString& text,
             bool repeat = false, quint32 scan = 0) {
  // The two zeros are the native virtual key and the native modifiers.
  QKeyEvent event(type, key, mods, scan, 0, 0, text, repeat);
  QApplication::sendEvent(w, &event);
}

}  // namespace

// Qt Test runs each private slot as a test, calling init before it and cleanup after it, so every
// test gets fresh objects.
class PerformWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();
  void keysThroughTheFilterPlayAndEndNotes();
  void typedCharactersAreSwallowedExceptInNameBoxes();
  void repeatsAndShiftedReleasesDoNotLeaveNotes();
  void focusLeavingTheWindowsReleasesHeldKeys();
  void keysBelongToAnOpenMenu();
  void pianoDragPlaysAndReleasesAllOffTheKeys();
  void pianoKeysPlayTheNoteDrawnUnderThem();
  void pianoControls();
  void showOnTopAndCycleSlider();
  void joystickPad();
  void joystickSlidersAndLabels();
  void joystickControllerListAndChannel();
  void joystickReaderEvents();

 private:
  // Returns the messages recorded so far and clears them.
  Msgs take() { return std::exchange(m_out.sent, {}); }

  // Declared before the session, so it is destroyed after it and stays a valid output while the
  // session exists.
  RecordingOutput m_out;
  std::unique_ptr<Session> m_session;
  std::unique_ptr<Performance> m_perf;
  std::unique_ptr<KeyboardFilter> m_filter;
  // Owns the button and both line edits as Qt children; the raw pointers below stay valid until
  // cleanup resets it.
  std::unique_ptr<QWidget> m_host;
  QPushButton* m_button = nullptr;
  QLineEdit* m_plainEdit = nullptr;
  QLineEdit* m_nameBox = nullptr;
};

// Builds a session on the recording output, a performance on it and a filter on its keyboard
// player. It then makes a host window holding a button, a plain line edit and a marked name box,
// attaches the filter, waits for the window to become active, and focuses the button so keys start
// from a widget that takes no text.
void PerformWindowTest::init() {
  m_out.sent.clear();
  m_session = std::make_unique<Session>();
  m_session->SetOutput(&m_out);
  m_perf = std::make_unique<Performance>(*m_session);
  m_filter = std::make_unique<KeyboardFilter>(m_perf->keyboard);
  m_host = std::make_unique<QWidget>();
  m_button = new QPushButton("Button", m_host.get());
  m_plainEdit = new QLineEdit(m_host.get());
  m_nameBox = new QLineEdit(m_host.get());
  // Marks this edit so typing reaches it as text instead of being played.
  KeyboardFilter::markNameBox(m_nameBox);
  auto* layout = new QVBoxLayout(m_host.get());
  for (QWidget* w : {static_cast<QWidget*>(m_button), static_cast<QWidget*>(m_plainEdit), static_cast<QWidget*>(m_nameBox)})
    layout->addWidget(w);
  // Only windows attached here play; the last part of keysThroughTheFilterPlayAndEndNotes checks
  // that another window does not.
  m_filter->attach(m_host.get());
  m_host->show();
  m_host->activateWindow();
  // Focus leaving the windows releases held keys, so the window must be truly active before focus
  // is set.
  QVERIFY(QTest::qWaitForWindowActive(m_host.get()));
  m_button->setFocus();
  QCOMPARE(QApplication::focusWidget(), m_button);
}

// Tears down in reverse order of construction, so nothing outlives the object it was built on.
void PerformWindowTest::cleanup() {
  m_host.reset();
  m_filter.reset();
  m_perf.reset();
  m_session.reset();
}

void PerformWindowTest::keysThroughTheFilterPlayAndEndNotes() {
  std::string status;
  // Captures a local by reference; the hook is only called while this test runs.
  m_session->hooks.SetStatus = [&](int, const std::string& text) { status = text; };
  QTest::keyPress(m_button, Qt::Key_X);
  QCOMPARE(take(), (Msgs{{0x90, 0x30, 0x64}}));
  QCOMPARE(status, std::string(" Play Chn. 1 Key: C2 Vel: 100"));
  QTest::keyRelease(m_button, Qt::Key_X);
  QCOMPARE(take(), (Msgs{{0x80, 0x30, 0x00}}));

  // Keypad keys: channel and velocity, once per press although the button ignores them.
  QTest::keyClick(m_button, Qt::Key_Asterisk, Qt::KeypadModifier);
  // Keypad * raises the channel index from 0 to 1, and keypad + raises velocity from 100 to 105.
  QTest::keyClick(m_button, Qt::Key_Plus, Qt::KeypadModifier);
  QCOMPARE(m_perf->state.PlayChannel, 1);
  QCOMPARE(m_perf->state.NoteVelocity, 105);
  // Without KeypadModifier, Asterisk is not a keypad key, so the channel stays at 1.
  QTest::keyClick(m_button, Qt::Key_Asterisk);  // Shift+8 is no keypad key
  QCOMPARE(m_perf->state.PlayChannel, 1);
  // Without text the event is not swallowed and travels on to the window: still counted once.
  SendKey(m_button, QEvent::KeyPress, Qt::Key_Plus, Qt::KeypadModifier, QString());
  // The velocity rises once more, from 105 to 110, and not twice.
  QCOMPARE(m_perf->state.NoteVelocity, 110);

  // A window that is not attached does not play.
  QWidget other;
  // This window was never attached, so pressing X on its button plays nothing.
  auto* otherButton = new QPushButton("Other", &other);
  other.show();
  QTest::keyClick(otherButton, Qt::Key_X);
  QVERIFY(take().empty());
}

void PerformWindowTest::typedCharactersAreSwallowedExceptInNameBoxes() {
  m_plainEdit->setFocus();
  // In a plain edit, note and command characters are consumed: the text stays empty, x plays and
  // ends 48, and q sets OctaveBase 0.
  QTest::keyClicks(m_plainEdit, "xq");
  QCOMPARE(m_plainEdit->text(), QString());
  QCOMPARE(take(), (Msgs{{0x90, 48, 100}, {0x80, 48, 0}}));
  QCOMPARE(m_perf->state.OctaveBase, 0);  // Q

  m_nameBox->setFocus();
  // In a marked name box, every character, including the space and the digit, reaches the edit and
  // nothing plays.
  QTest::keyClicks(m_nameBox, "xq 1");
  QCOMPARE(m_nameBox->text(), QString("xq 1"));
  QVERIFY(take().empty());
  QCOMPARE(m_perf->state.OctaveBase, 0);
}

void PerformWindowTest::repeatsAndShiftedReleasesDoNotLeaveNotes() {
  // C plays 50. The five marked repeat pairs send nothing, and only the final unmarked release
  // ends the note.
  SendKey(m_button, QEvent::KeyPress, Qt::Key_C, Qt::NoModifier, "c");
  for (int i = 0; i < 5; ++i) {  // the system's auto repeat: release and press pairs
    SendKey(m_button, QEvent::KeyRelease, Qt::Key_C, Qt::NoModifier, "c", true);
    SendKey(m_button, QEvent::KeyPress, Qt::Key_C, Qt::NoModifier, "c", true);
  }
  SendKey(m_button, QEvent::KeyRelease, Qt::Key_C, Qt::NoModifier, "c");
  QCOMPARE(take(), (Msgs{{0x90, 50, 100}, {0x80, 50, 0}}));

  // Comma held, Shift pressed meanwhile: the release arrives as "<" but ends the comma's note.
  constexpr quint32 kCommaScan = 59;
  SendKey(m_button, QEvent::KeyPress, Qt::Key_Comma, Qt::NoModifier, ",", false, kCommaScan);
  SendKey(m_button, QEvent::KeyRelease, Qt::Key_Less, Qt::ShiftModifier, "<", false, kCommaScan);
  QCOMPARE(take(), (Msgs{{0x90, 59, 100}, {0x80, 59, 0}}));

  // Repeats the platform does not mark: a press of a key already down is a repeat. X11 with
  // presses-only repeat sends them so, and a repeat after Shift went down comes as "<".
  SendKey(m_button, QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, "x");
  SendKey(m_button, QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, "x");
  SendKey(m_button, QEvent::KeyRelease, Qt::Key_X, Qt::NoModifier, "x");
  QCOMPARE(take(), (Msgs{{0x90, 48, 100}, {0x80, 48, 0}}));
  SendKey(m_button, QEvent::KeyPress, Qt::Key_Comma, Qt::NoModifier, ",", false, kCommaScan);
  // Both "<" presses carry the comma's scan code while it is down, so they count as repeats and
  // send nothing.
  SendKey(m_button, QEvent::KeyPress, Qt::Key_Less, Qt::ShiftModifier, "<", false, kCommaScan);
  SendKey(m_button, QEvent::KeyPress, Qt::Key_Less, Qt::ShiftModifier, "<", false, kCommaScan);
  SendKey(m_button, QEvent::KeyRelease, Qt::Key_Less, Qt::ShiftModifier, "<", false, kCommaScan);
  QCOMPARE(take(), (Msgs{{0x90, 59, 100}, {0x80, 59, 0}}));
  // The key is up again: the next press plays anew.
  SendKey(m_button, QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, "x");
  QCOMPARE(take(), (Msgs{{0x90, 48, 100}}));
}

void PerformWindowTest::focusLeavingTheWindowsReleasesHeldKeys() {
  // X plays 48 and 1 plays the unset drum pad's note 0.
  QTest::keyPress(m_button, Qt::Key_X);
  QTest::keyPress(m_button, Qt::Key_1);
  take();
  // Focus moving into the name box ends both notes, in press order.
  m_nameBox->setFocus();  // typing goes to the name box now
  QCOMPARE(take(), (Msgs{{0x80, 48, 0}, {0x80, 0, 0}}));

  m_button->setFocus();
  // V is offset 4, so it plays 52.
  QTest::keyPress(m_button, Qt::Key_V);
  take();
  QWidget other;
  auto* edit = new QLineEdit(&other);
  other.show();
  other.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&other));
  edit->setFocus();
  // Activating a window that is not attached also ends the held note.
  QCOMPARE(take(), (Msgs{{0x80, 52, 0}}));
  QTest::keyRelease(edit, Qt::Key_V);  // the release goes elsewhere: nothing more
  QVERIFY(take().empty());
}

void PerformWindowTest::keysBelongToAnOpenMenu() {
  m_button->setFocus();
  // While the menu is open, keys sent to the host window play nothing and do not leave a note
  // behind.
  QMenu menu(m_host.get());
  menu.addAction("&Open");
  menu.popup(m_host->mapToGlobal(QPoint(10, 10)));
  QVERIFY(QTest::qWaitForWindowExposed(&menu));
  take();
  QTest::keyPress(m_host->windowHandle(), Qt::Key_X);  // delivered as the platform delivers it
  QTest::keyRelease(m_host->windowHandle(), Qt::Key_X);
  QVERIFY(take().empty());
  menu.close();

  // Keys with Ctrl or Alt are shortcuts, never notes.
  QTest::keyClick(m_button, Qt::Key_N, Qt::ControlModifier);
  QTest::keyClick(m_button, Qt::Key_X, Qt::AltModifier);
  QVERIFY(take().empty());

  // A key held when a menu opens is ended by its release, wherever that lands.
  QTest::keyPress(m_button, Qt::Key_X);
  QCOMPARE(take(), (Msgs{{0x90, 48, 100}}));
  menu.popup(m_host->mapToGlobal(QPoint(10, 10)));
  QVERIFY(QTest::qWaitForWindowExposed(&menu));
  // The release still reaches the filter through the host window and ends 48 while the menu is
  // open.
  QTest::keyRelease(m_host->windowHandle(), Qt::Key_X);
  QCOMPARE(take(), (Msgs{{0x80, 48, 0}}));
  menu.close();
}

void PerformWindowTest::pianoDragPlaysAndReleasesAllOffTheKeys() {
  PianoWindow piano(*m_perf);
  piano.show();
  QVERIFY(QTest::qWaitForWindowExposed(&piano));
  // The piano's keyboard widget is found by its object name.
  auto* kn = piano.findChild<PianoKeyboard*>("kn");
  QVERIFY(kn);
  // low() picks a point 6 pixels above the bottom edge at the key's centre line, below the black
  // keys, so it always hits the white key.
  auto low = [kn](int key) { return QPoint(kn->keyRect(key).center().x(), kn->height() - 6); };
  QCOMPARE(kn->keyAt(kn->keyRect(1).center()), 1);  // black keys lie on top
  QCOMPARE(kn->keyAt(low(0)), 0);

  SendMouse(kn, QEvent::MouseButtonPress, low(0), Qt::LeftButton, Qt::LeftButton);
  // A small move that stays on key 0 plays nothing. Moving onto key 1 plays 37, moving back plays
  // 36 again, and leaving the keys plays nothing while the held notes stay held.
  SendMouse(kn, QEvent::MouseMove, low(0) + QPoint(2, 0), Qt::NoButton, Qt::LeftButton);
  SendMouse(kn, QEvent::MouseMove, kn->keyRect(1).center(), Qt::NoButton, Qt::LeftButton);
  SendMouse(kn, QEvent::MouseMove, low(0), Qt::NoButton, Qt::LeftButton);
  SendMouse(kn, QEvent::MouseMove, QPoint(-30, -30), Qt::NoButton, Qt::LeftButton);  // off the keys
  QCOMPARE(take(), (Msgs{{0x90, 36, 100}, {0x90, 37, 100}, {0x90, 36, 100}}));
  QVERIFY(m_perf->piano.KeyPressed(1));
  // A release far outside the widget still ends every note, in play order.
  SendMouse(kn, QEvent::MouseButtonRelease, QPoint(kn->width() + 100, -50), Qt::LeftButton, Qt::NoButton);
  QCOMPARE(take(), (Msgs{{0x90, 36, 0}, {0x90, 37, 0}, {0x90, 36, 0}}));
  QVERIFY(!m_perf->piano.AnyKeyPressed());

  // Moves without a press play nothing; hiding the window mid-drag releases.
  SendMouse(kn, QEvent::MouseMove, low(5), Qt::NoButton, Qt::NoButton);
  QVERIFY(take().empty());
  // Key 59 plays 36 + 59 = 95. Hiding the window ends it, and the later mouse release finds
  // nothing to end.
  SendMouse(kn, QEvent::MouseButtonPress, low(59), Qt::LeftButton, Qt::LeftButton);
  piano.hide();
  QCOMPARE(take(), (Msgs{{0x90, 95, 100}, {0x90, 95, 0}}));
  SendMouse(kn, QEvent::MouseButtonRelease, low(59), Qt::LeftButton, Qt::NoButton);
  QVERIFY(take().empty());
}

// The keyboard as a pianist knows it: 35 white keys side by side, and a black key over the line
// between C-D, D-E, F-G, G-A and A-B. A click on the middle of each drawn key plays its note.
void PerformWindowTest::pianoKeysPlayTheNoteDrawnUnderThem() {
  PianoWindow piano(*m_perf);  // OctaveBase 36: the lowest key is note 36
  piano.resize(760, 220);
  piano.show();
  QVERIFY(QTest::qWaitForWindowExposed(&piano));
  auto* kn = piano.findChild<PianoKeyboard*>("kn");
  const QImage drawn = kn->grab().toImage();
  // Kept as a double so rounding does not build up across the 35 key positions.
  const double white = kn->width() / 35.0;
  constexpr int kWhiteSemitone[7] = {0, 2, 4, 5, 7, 9, 11};  // C D E F G A B
  constexpr bool kBlackAfter[7] = {true, true, false, true, true, true, false};

  struct Key {
    QPoint centre;
    int note;
    bool black;
  };
  std::vector<Key> keys;
  for (int w = 0; w < 35; ++w) {
    // A white key's note is 36 plus 12 per full octave plus its semitone, e.g. w = 9 is the D of
    // the second octave: 36 + 12 + 2 = 50.
    const int note = 36 + 12 * (w / 7) + kWhiteSemitone[w % 7];
    // White keys are probed at four fifths of the height, below the black keys. Black keys are
    // probed on the line between two white keys at three tenths of the height.
    keys.push_back({QPoint(qRound((w + 0.5) * white), kn->height() * 4 / 5), note, false});
    // C, D, F, G and A each have a black key after them: 5 per octave over 5 octaves gives 25,
    // plus the 35 white keys makes 60.
    if (kBlackAfter[w % 7]) keys.push_back({QPoint(qRound((w + 1) * white), kn->height() * 3 / 10), note + 1, true});
  }
  QCOMPARE(keys.size(), std::size_t{60});
  std::set<int> notes;
  for (const Key& key : keys) {
    const QString where = QString("note %1 at x %2").arg(key.note).arg(key.centre.x());
    // The grabbed image is in device pixels, so the logical point is scaled by its ratio before
    // reading the colour.
    const int lightness = drawn.pixelColor(key.centre * drawn.devicePixelRatio()).lightness();
    // Lightness runs 0..255: a black key must read under 80 and a white key over 180.
    QVERIFY2(key.black ? lightness < 80 : lightness > 180, qPrintable(where + " is drawn the wrong colour"));
    SendMouse(kn, QEvent::MouseButtonPress, key.centre, Qt::LeftButton, Qt::LeftButton);
    SendMouse(kn, QEvent::MouseButtonRelease, key.centre, Qt::LeftButton, Qt::NoButton);
    // Each click must send only its own note-on and the velocity-0 release.
    QVERIFY2(take() == (Msgs{{0x90, Byte(key.note), 100}, {0x90, Byte(key.note), 0}}), qPrintable(where));
    notes.insert(key.note);
  }
  QCOMPARE(notes.size(), std::size_t{60});  // notes 36 to 95, each once
  QCOMPARE(*notes.begin(), 36);
  QCOMPARE(*notes.rbegin(), 95);
}

void PerformWindowTest::pianoControls() {
  // A velocity of 10 is below 30, so building the window resets it to 100 and sets octave 3, base
  // 36.
  m_perf->state.NoteVelocity = 10;
  PianoWindow piano(*m_perf);
  QCOMPARE(piano.windowTitle(), QString("V -Piano"));
  QCOMPARE(m_perf->state.NoteVelocity, 100);
  QCOMPARE(m_perf->state.OctaveBase, 36);
  QCOMPARE(piano.findChild<ClickLabel*>("vtp")->text(), QString("3"));
  piano.show();

  // Channel buttons are named by zero-based index: chl_9 sets index 9, shown as 10, and only the
  // chosen button is styled red.
  QTest::mouseClick(piano.findChild<QPushButton*>("chl_9"), Qt::LeftButton);
  QCOMPARE(m_perf->state.PlayChannel, 9);
  QCOMPARE(piano.windowTitle(), QString("Keyboard - Transmitting Channel: 10"));
  QVERIFY(piano.findChild<QPushButton*>("chl_9")->styleSheet().contains("red"));
  QVERIFY(!piano.findChild<QPushButton*>("chl_0")->styleSheet().contains("red"));

  // The VL slider sets the velocity and updates its label and tooltip.
  piano.findChild<QSlider*>("VL")->setValue(80);
  QCOMPARE(m_perf->state.NoteVelocity, 80);
  QCOMPARE(piano.findChild<ClickLabel*>("vlp")->text(), QString("80"));
  QCOMPARE(piano.findChild<QSlider*>("VL")->toolTip(), QString(" Note Velocity Setting: 80"));
  // The vt scrollbar sets the octave; octave 1 gives base 12, and hovering the vtp label puts the
  // octave caption in the title.
  piano.findChild<QScrollBar*>("vt")->setValue(1);
  QCOMPARE(m_perf->state.OctaveBase, 12);
  QCOMPARE(piano.findChild<ClickLabel*>("vtp")->text(), QString("1"));
  QTest::mouseMove(piano.findChild<ClickLabel*>("vtp"));
  QCOMPARE(piano.windowTitle(), QString("Keyboard - Octave: 1"));

  auto* kn = piano.findChild<PianoKeyboard*>("kn");
  // A point 3 pixels in from the left, near the bottom, hits the lowest white key. That key sounds
  // note 12 on channel index 9 (0x99) at velocity 80.
  SendMouse(kn, QEvent::MouseButtonPress, QPoint(3, kn->height() - 6), Qt::LeftButton, Qt::LeftButton);
  SendMouse(kn, QEvent::MouseButtonRelease, QPoint(3, kn->height() - 6), Qt::LeftButton, Qt::NoButton);
  QCOMPARE(take(), (Msgs{{0x99, 12, 80}, {0x99, 12, 0}}));

  QSignalSpy joystick(&piano, &PianoWindow::joystickRequested);
  QTest::mouseClick(piano.findChild<QPushButton*>("comj"), Qt::LeftButton);
  QCOMPARE(joystick.count(), 1);
}

void PerformWindowTest::showOnTopAndCycleSlider() {
  PianoWindow piano(*m_perf);
  piano.resize(700, 200);
  piano.show();
  QVERIFY(QTest::qWaitForWindowExposed(&piano));
  const QSize size = piano.size();
  // ShowOnTop keeps the window visible and its size unchanged while adding the stays-on-top flag
  // and showing without activating.
  ShowOnTop(&piano);
  QVERIFY(piano.isVisible());
  QVERIFY(piano.windowFlags() & Qt::WindowStaysOnTopHint);
  QVERIFY(piano.testAttribute(Qt::WA_ShowWithoutActivating));
  QCOMPARE(piano.size(), size);

  QSlider slider;
  slider.setRange(-10, 10);
  slider.setValue(-10);
  QList<int> seen;
  for (int i = 0; i < 3; ++i) {
    // Starting from -10, the three calls give 0, then 10, then -10 again.
    CycleSlider(&slider);
    seen << slider.value();
  }
  QCOMPARE(seen, (QList<int>{0, 10, -10}));
}

void PerformWindowTest::joystickPad() {
  JoystickWindow jsk(*m_perf);
  jsk.show();
  QVERIFY(QTest::qWaitForWindowExposed(&jsk));
  QCOMPARE(jsk.windowTitle(), QString(" Joystick Controls"));
  // The pad widget and its value label are found by their object names.
  auto* pad = jsk.findChild<JoystickPad*>("Picture1");
  auto* jop = jsk.findChild<ClickLabel*>("jop");
  QCOMPARE(jop->text(), QString("0/0"));
  const Qt::MouseButtons both = Qt::LeftButton | Qt::RightButton;
  // With both buttons held, a move to the pad's centre sends controllers 7 and 10 on channel index
  // 0, each at 64.
  const QPoint centre(pad->width() / 2, pad->height() / 2 - 1);
  SendMouse(pad, QEvent::MouseMove, centre, Qt::NoButton, both);
  QCOMPARE(take(), (Msgs{{0xB0, 7, 64}, {0xB0, 10, 64}}));
  QCOMPARE(jop->text(), QString("64/64"));
  // Releasing the left button while the right stays down sends both controllers back to 0 and the
  // label back to 0/0.
  SendMouse(pad, QEvent::MouseButtonRelease, centre, Qt::LeftButton, Qt::RightButton);
  QCOMPARE(take(), (Msgs{{0xB0, 7, 0}, {0xB0, 10, 0}}));
  QCOMPARE(jop->text(), QString("0/0"));

  // The edge pixels give the end values.
  const QPoint corner(pad->width() - 1, pad->height() - 1);
  // The right button at the far corner sends controller 7 at 127. The left button sends controller
  // 10: 0 at that corner and 127 at the top-left origin.
  SendMouse(pad, QEvent::MouseMove, corner, Qt::NoButton, Qt::RightButton);
  SendMouse(pad, QEvent::MouseMove, corner, Qt::NoButton, Qt::LeftButton);
  SendMouse(pad, QEvent::MouseMove, QPoint(0, 0), Qt::NoButton, Qt::LeftButton);
  QCOMPARE(take(), (Msgs{{0xB0, 7, 127}, {0xB0, 10, 0}, {0xB0, 10, 127}}));

  // After the coma button is clicked, its caption turns to the off state and a release no longer
  // sends the controllers back to 0.
  QTest::mouseClick(jsk.findChild<QPushButton*>("coma"), Qt::LeftButton);
  QCOMPARE(jsk.findChild<QPushButton*>("coma")->text(), QString("JS Auto R Off"));
  SendMouse(pad, QEvent::MouseButtonRelease, QPoint(0, 0), Qt::LeftButton, Qt::NoButton);
  QVERIFY(take().empty());
  QCOMPARE(jop->text(), QString("127/0"));
}

void PerformWindowTest::joystickSlidersAndLabels() {
  JoystickWindow jsk(*m_perf);
  jsk.show();
  // While held, the bend slider sends its value (0xE0 with 0 and 100); when let go, it springs
  // back to 64 and sends that.
  auto* bend = jsk.findChild<QSlider*>("vsph");
  bend->setSliderDown(true);
  bend->setValue(100);
  bend->setSliderDown(false);
  QCOMPARE(bend->value(), 64);
  // The touch slider sends 0xD0 with 50 while held and returns to 0 when let go.
  auto* touch = jsk.findChild<QSlider*>("vsaf");
  touch->setSliderDown(true);
  touch->setValue(50);
  touch->setSliderDown(false);
  QCOMPARE(touch->value(), 0);
  QCOMPARE(take(), (Msgs{{0xE0, 0, 100}, {0xE0, 0, 64}, {0xD0, 50}, {0xD0, 0}}));

  // Slider vsaa_0 drives controller 10 and its label shows the value. The first click on the label
  // sends 0 and the second sends 63.
  auto* c1 = jsk.findChild<QSlider*>("vsaa_0");
  c1->setValue(30);
  QCOMPARE(jsk.findChild<ClickLabel*>("sva_0")->text(), QString("30"));
  QTest::mouseClick(jsk.findChild<ClickLabel*>("sva_0"), Qt::LeftButton);
  QTest::mouseClick(jsk.findChild<ClickLabel*>("sva_0"), Qt::LeftButton);
  QCOMPARE(c1->value(), 63);
  // Slider vsbb_0 drives controller 7. One click on its label sets 0 and sends it.
  auto* c2 = jsk.findChild<QSlider*>("vsbb_0");
  c2->setValue(90);
  QTest::mouseClick(jsk.findChild<ClickLabel*>("svb_0"), Qt::LeftButton);
  QCOMPARE(c2->value(), 0);
  QCOMPARE(jsk.findChild<ClickLabel*>("svb_0")->text(), QString("0"));
  QCOMPARE(take(), (Msgs{{0xB0, 10, 30}, {0xB0, 10, 0}, {0xB0, 10, 63}, {0xB0, 7, 90}, {0xB0, 7, 0}}));
}

void PerformWindowTest::joystickControllerListAndChannel() {
  // The settings values 0 and 250 come out as controller 7 on RM and 99 on LM.
  m_perf->joystick.SetControllers(0, 250);  // settings values: 0 and above 99
  JoystickWindow jsk(*m_perf);
  jsk.show();
  QVERIFY(QTest::qWaitForWindowExposed(&jsk));
  auto* rm = jsk.findChild<ClickLabel*>("conh");
  auto* lm = jsk.findChild<ClickLabel*>("conv");
  auto* con = jsk.findChild<QListWidget*>("con");
  QCOMPARE(rm->text(), QString(" RM: 7:Volume"));
  QCOMPARE(lm->text(), QString(" LM: 99:CC"));
  QCOMPARE(con->count(), 100);

  // Clicking the RM label opens the 100-entry list at the current controller, row 7. Choosing row
  // 0 hides the list and sets RM to None.
  QTest::mouseClick(rm, Qt::LeftButton);
  QVERIFY(con->isVisible());
  QCOMPARE(con->currentRow(), 7);
  con->scrollToTop();
  QTest::mouseClick(con->viewport(), Qt::LeftButton, {}, con->visualItemRect(con->item(0)).center());
  QVERIFY(!con->isVisible());
  QCOMPARE(rm->text(), QString(" RM:  None"));

  // Choosing row 11 from the LM label's list sets LM to controller 11.
  QTest::mouseClick(lm, Qt::LeftButton);
  con->scrollToItem(con->item(11));
  QTest::mouseClick(con->viewport(), Qt::LeftButton, {}, con->visualItemRect(con->item(11)).center());
  QCOMPARE(lm->text(), QString(" LM: 11:Expression"));

  // Channel list rows are zero-based: the last row reads Chan 16, and row 3 sets channel index 3.
  auto* chan = jsk.findChild<QListWidget*>("chan");
  QCOMPARE(chan->item(15)->text(), QString("Chan 16"));
  chan->scrollToItem(chan->item(3));
  QTest::mouseClick(chan->viewport(), Qt::LeftButton, {}, chan->visualItemRect(chan->item(3)).center());
  QCOMPARE(m_perf->state.PlayChannel, 3);

  auto* pad = jsk.findChild<JoystickPad*>("Picture1");
  // With RM set to None, the move sends only LM's controller 11, on channel index 3 (0xB3).
  SendMouse(pad, QEvent::MouseMove, QPoint(50, 50), Qt::NoButton, Qt::LeftButton | Qt::RightButton);
  const Msgs sent = take();
  QCOMPARE(sent.size(), size_t(1));  // RM is " None": only LM
  QCOMPARE(sent[0][0], Byte{0xB3});
  QCOMPARE(sent[0][1], Byte{11});
}

void PerformWindowTest::joystickReaderEvents() {
  FakeReader reader;
  // The fake reader is handed to the window, so its signals stand in for a real controller.
  JoystickWindow jsk(*m_perf, &reader);
  jsk.show();
  auto* pcj = jsk.findChild<QPushButton*>("pcj");
  QCOMPARE(pcj->text(), QString("PC Joystick OFF"));
  // While the pcj button is off, the reader's events send nothing.
  reader.emitDown(1);
  reader.emitMove(635, 635);
  QVERIFY(take().empty());

  QTest::mouseClick(pcj, Qt::LeftButton);
  QCOMPARE(pcj->text(), QString("PC Joystick ON"));
  QVERIFY(reader.enabled());
  // Sets controller 10's slider to 20 before reader input; the take() below drops the message this
  // sends.
  jsk.findChild<QSlider*>("vsaa_0")->setValue(20);
  take();
  reader.emitDown(1);
  // A button-down and a move to the midpoint send 63 on controllers 7 and 10.
  reader.emitMove(635, 635);
  QCOMPARE(jsk.findChild<ClickLabel*>("jop")->text(), QString("63/63"));
  // Button-up sends both controllers back to 0, returns the vsaa_0 slider to 0 and the label to
  // 0/0.
  reader.emitUp();
  QCOMPARE(take(), (Msgs{{0xB0, 7, 63}, {0xB0, 10, 63}, {0xB0, 7, 0}, {0xB0, 10, 0}}));
  QCOMPARE(jsk.findChild<QSlider*>("vsaa_0")->value(), 0);
  QCOMPARE(jsk.findChild<ClickLabel*>("jop")->text(), QString("0/0"));

  // A second click disables the reader, and its events again send nothing.
  QTest::mouseClick(pcj, Qt::LeftButton);
  QVERIFY(!reader.enabled());
  reader.emitDown(1);
  reader.emitMove(0, 0);
  QVERIFY(take().empty());
}

// Creates the QApplication and runs every private slot of the test object as a test.
QTEST_MAIN(PerformWindowTest)
#include "perform_window_test.moc"
