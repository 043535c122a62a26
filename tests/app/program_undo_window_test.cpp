// Undo and redo of edits made through the program editor and its serving windows, in the program
// as the user runs it: each edit is one named step, undo sends the module the old value and the
// control shows it, redo sends the new value again.
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSlider>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QtTest>

#include <functional>

#include "app/app_wiring.h"
#include "app/main_window.h"
#include "app/undo_wiring.h"
#include "core/sysex_messages.h"
#include "editors/program/qt/envelope_area.h"
#include "editors/program/qt/envelope_peg_window.h"
#include "editors/program/qt/led_image.h"
#include "editors/program/qt/multisound_picker.h"
#include "editors/program/qt/prg_window.h"
#include "editors/program/qt/quick_menus.h"
#include "editors/program/qt/slider_window.h"
#include "midi/dispatcher.h"

namespace tb {
namespace {

// Installed as the session's output only after start-up, so it holds just what the edits and their
// undo and redo send.
struct Recording : MidiOutput {
  void send(const Bytes& m) override { sent.push_back(m); }
  std::vector<Bytes> sent;
};

// Builds the 10-byte parameter change, with parameter and value each split into low and high seven
// bits: the slider's -12 goes out as 0x74 0x7F (16372 = 16384 − 12), and list item 254 as 0x7E
// 0x01 (1 × 128 + 126).
Bytes Change(int pl, int ph, int vl, int vh) {
  return {0xF0, 0x42, 0x30, 0x30, 0x41, Byte(pl), Byte(ph), Byte(vl), Byte(vh), 0xF7};
}

// DOUBLE mode; pitch EG start 20, attack 30 / 50, decay 10, release 40 / -10; oscillator 1's pitch
// MG wave with key sync on; oscillator 2: VDF track mode LOW, VDA track mode OFF; the rest 0.
Bytes Fixture() {
  Bytes r = MakeInitProgram();
  // Clears bytes 10 to 141 of the init program, so only the values put below differ from 0 and
  // each case's undo value is known.
  std::fill(r.begin() + 10, r.begin() + 142, Byte{0});
  SetRecordName(r, "UNDO PRG  ");
  const auto put = [&r](int offset, std::initializer_list<int> values) {
    // Stores a run of values at consecutive offsets starting at offset, each through StoredByteOf,
    // so negative values like -10 are stored in the record's own form.
    for (const int v : values) r[static_cast<std::size_t>(offset++)] = StoredByteOf(v);
  };
  put(10, {1});
  put(21, {20, 30, 50, 10, 40, -10});
  put(41, {0x81});
  put(91 + 49, {0x01});
  return r;
}

// A missing control gives null and a warning; Click then fails its check, and Text returns "<no
// text>".
QWidget* In(QWidget* root, const char* name) {
  QWidget* w = root ? root->findChild<QWidget*>(name) : nullptr;
  if (!w) qWarning("no control %s", name);
  return w;
}

void Click(QWidget* w) {
  QVERIFY(w);
  // QVERIFY here returns only from this helper, so the test goes on and fails at its next
  // comparison.
  QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}

void Choose(Prg* prg, const char* menuName, const QString& text) {
  QMenu* menu = prg->QuickMenus()->findChild<QMenu*>(menuName);
  QVERIFY(menu);
  // Hides the pop-up before triggering the entry, so the test does not depend on the menu being
  // open.
  menu->hide();
  for (QAction* a : menu->actions())
    if (a->text() == text) return a->trigger();
  QFAIL("no such entry");
}

QString Text(QWidget* w) {
  if (auto* b = qobject_cast<QPushButton*>(w)) return b->text();
  if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
  if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
  return "<no text>";
}

}  // namespace

class ProgramUndoWindowTest : public QObject {
  Q_OBJECT

 private:
  // The members are built in declaration order: the temporary directory, then the session on it,
  // then the window and the wiring.
  struct Rig {
    Rig() : window(session), wiring(session, window) {
      window.RunStartup();
      session.DeviceMode = kModeProgram;
      // Loads the fixture as if the module had sent it, before the recording output is set, so the
      // load itself is not recorded.
      DispatchMessage(session, BuildProgramDump(0, Fixture()));
      session.SetOutput(&out);
      prg = wiring.ProgramEditor();
      prg->show();
      QTest::qWaitForWindowExposed(prg);
      QCoreApplication::processEvents();
      // Rebases the recorder and empties the stack and the record, so each case starts with no
      // history and its edit is the first step.
      wiring.Undo().Recorder().RebaseAll();
      Stack().clear();
      out.sent.clear();
    }
    QUndoStack& Stack() { return wiring.Undo().Stack(); }
    QTemporaryDir dir;
    Session session{dir.path().toStdString()};
    Recording out;
    MainWindow window;
    AppWiring wiring;
    Prg* prg = nullptr;
  };

 private slots:
  void eachEditIsAStepThatUndoAndRedoSendAndShow() {
    struct Case {
      const char* name;
      std::function<void(Prg*)> edit;
      const char* step;
      std::vector<Bytes> undone;  // what undo sends
      std::vector<Bytes> redone;  // what redo sends
      const char* control;        // where the value shows, and its text after undo
      QString shownAfterUndo;
    };
    const std::vector<Case> cases = {
        {"slider", [](Prg* p) {
           Click(p->Label(kCommonOsc, 7));
           p->Slider()->VS()->setValue(-12);
         }, "INTERVAL", {Change(86, 0, 0, 0)}, {Change(86, 0, 0x74, 0x7F)}, "QXQ_7", "0"},
        {"quick menu", [](Prg* p) {
           Click(p->Label(1, 58));
           Choose(p, "QMode", "HIGH");
         }, "F-2:A-2 KBD TRACK MODE", {Change(6, 1, 0, 0)}, {Change(6, 1, 2, 0)}, "YTV_58", "OFF"},
        {"LED", [](Prg* p) { Click(p->Led(kCommonOsc, 2)); }, "ASSIGN/HOLD", {Change(2, 0, 0, 0)},
         {Change(2, 0, 1, 0)}, "", ""},
        {"switch and polarity", [](Prg* p) { Click(p->SegmentButton(1, 54)); }, "VDA2 EG TIME VEL. SW&POL",
         {Change(4, 1, 0, 0)}, {Change(4, 1, 1, 0)}, "YTVC_54", " "},
        {"PEG handle drag", [](Prg* p) {
           Click(In(p, "Picture1"));
           EnvelopeArea* area = p->findChild<EnvelopePegWindow*>("PEG")->Area();
           QWidget* handle = area->findChild<QWidget*>("dxd_1");
           const QPoint to(area->width() - 1, 0);
           QTest::mousePress(area, Qt::LeftButton, {}, handle->geometry().center());
           // Moves in steps of 7 pixels, so the drag is many moves in one gesture; still one step,
           // which undoes both parameters 4 and 5 (30 and 50) and redoes both to 99.
           for (int x = handle->geometry().center().x(); x < to.x(); x += 7) QTest::mouseMove(area, QPoint(x, 0));
           QTest::mouseMove(area, to);
           QTest::mouseRelease(area, Qt::LeftButton, {}, to);
         }, "PEG ATTACK Time", {Change(4, 0, 30, 0), Change(5, 0, 50, 0)}, {Change(4, 0, 99, 0), Change(5, 0, 99, 0)},
         "QXQ_11", "30"},
        {"VDF slider", [](Prg* p) {
           Click(In(p, "Picture2_0"));
           qobject_cast<QSlider*>(In(In(p, "VDF"), "mv_11"))->triggerAction(QAbstractSlider::SliderSingleStepAdd);
         }, "VDF1 CUTOFF", {Change(29, 0, 0, 0)}, {Change(29, 0, 1, 0)}, "YTY_11", "0"},
        {"PGM key-sync LED", [](Prg* p) {
           // The fixture has key sync on (0x81), so this click turns it off: redo sends 0 and undo
           // sends 1 again.
           Click(In(p, "PGM1"));
           Click(In(In(p, "PGM"), "YTYI_2"));
         }, "PMG1 WAVE Form", {Change(81, 0, 1, 0)}, {Change(81, 0, 0, 0)}, "", ""},
        {"osl", [](Prg* p) {
           Click(p->Label(0, 100));
           QListWidget* list = p->findChild<MultisoundPicker*>("osl")->List();
           // Item 254 is scrolled into view first, so its rectangle lies in the viewport when it
           // is clicked.
           list->scrollToItem(list->item(254));
           QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(254)).center());
         }, "OSC-1 MULTISOUND", {Change(24, 0, 0, 0)}, {Change(24, 0, 0x7E, 0x01)}, "", ""},
        {"name box", [](Prg* p) {
           p->NameBox()->setFocus();
           // Backspace then X changes the last letter of the name: one step named NAME that sends
           // nothing either way, and undo puts back "UNDO PRG  ".
           p->NameBox()->end(false);
           QTest::keyClick(p->NameBox(), Qt::Key_Backspace);
           QTest::keyClick(p->NameBox(), Qt::Key_X);
         }, "NAME", {}, {}, "scnam", "UNDO PRG  "},
    };
    for (const Case& c : cases) {
      // A fresh Rig per case, so no case sees another case's steps or messages.
      Rig rig;
      c.edit(rig.prg);
      // Waits until the step is on the stack and the gesture has ended; the count is checked again
      // after the remaining events, so a drag split into several steps would fail here.
      QTRY_VERIFY2(rig.Stack().count() >= 1 && !rig.wiring.Undo().Recorder().InGesture(), c.name);
      QCoreApplication::processEvents();
      QVERIFY2(rig.Stack().count() == 1, c.name);
      QCOMPARE(rig.Stack().undoText(), QString(c.step));
      QCOMPARE(rig.wiring.Undo().UndoAction()->text(), "&Undo " + QString(c.step));

      rig.out.sent.clear();
      rig.Stack().undo();
      QVERIFY2(rig.out.sent == c.undone, c.name);
      // An empty control name skips the shown-text check, for cases whose value has no text
      // control.
      if (*c.control) QCOMPARE(Text(In(rig.prg, c.control)), c.shownAfterUndo);
      rig.out.sent.clear();
      rig.Stack().redo();
      QVERIFY2(rig.out.sent == c.redone, c.name);
    }
  }

  // The main window's "&Edit" menu offers the step by name; Ctrl+Z in the editor undoes it.
  void editMenuNamesTheStepAndTheKeysWorkInTheEditor() {
    Rig rig;
    rig.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&rig.window));
    Click(rig.prg->Label(kCommonOsc, 7));
    rig.prg->Slider()->VS()->setValue(-12);
    rig.prg->Slider()->hide();
    QTRY_COMPARE(rig.Stack().count(), 1);
    QMenu* edit = rig.window.findChild<QMenu*>("mnuEdit");
    QVERIFY(edit);
    rig.window.activateWindow();
    edit->popup(rig.window.mapToGlobal(QPoint(8, 8)));
    QVERIFY(QTest::qWaitForWindowExposed(edit));
    QCOMPARE(edit->actions().at(0)->text(), QString("&Undo INTERVAL"));
    QVERIFY(edit->actions().at(0)->isEnabled());
    QCOMPARE(edit->actions().at(1)->text(), QString("&Redo"));
    QVERIFY(!edit->actions().at(1)->isEnabled());
    // A screenshot of the open menu is saved only when TB_SCREENSHOT_DIR is set.
    if (const QString dir = qEnvironmentVariable("TB_SCREENSHOT_DIR"); !dir.isEmpty()) {
      QTest::qWait(200);
      QScreen* screen = rig.window.screen();
      QVERIFY(screen->grabWindow(0).save(dir + "/edit_menu_undo.png"));
    }
    edit->hide();

    rig.out.sent.clear();
    rig.prg->activateWindow();
    // The key goes to the program editor, not the main window, so the undo shortcut must work
    // while the editor is active.
    QTest::keyClick(rig.prg, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(rig.out.sent, std::vector<Bytes>{Change(86, 0, 0, 0)});
    QCOMPARE(rig.prg->Label(kCommonOsc, 7)->text(), QString("0"));
    // After the undo the same step moves to the redo entry, under its name.
    QCOMPARE(edit->actions().at(1)->text(), QString("&Redo INTERVAL"));
  }
};

}  // namespace tb

QTEST_MAIN(tb::ProgramUndoWindowTest)
#include "program_undo_window_test.moc"
