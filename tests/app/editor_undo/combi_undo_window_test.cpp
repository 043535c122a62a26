// The combination editor window's edits undone and redone through the run's undo stack: one of
// each kind of control, the name box and a zone drag as one step.
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

#include "app/editor_undo/undo_window_rig.h"
#include "editors/combination/combi_undo_target.h"
#include "editors/combination/qt/combi_window.h"
#include "editors/combination/qt/switch_lamp.h"
#include "editors/combination/qt/zone_picture.h"
#include "perform/qt/click_label.h"

namespace tb {
namespace {

// Every instrument ON on channel i + 1: program 10 + i, volume 90 + i, key zone 20..100.
Bytes Fixture() {
  // The record starts as an initial combination and gets a known name, so the rig can also give
  // that name to the editor.
  Bytes r = MakeInitCombi();
  SetRecordName(r, "WINDOW");
  for (int i = 0; i < 8; ++i) {
    // Instrument i's eleven-byte entry starts at byte 40 + 11 * i, so the eighth starts at byte
    // 117.
    Byte* e = r.data() + 40 + 11 * i;
    const Byte entry[11] = {static_cast<Byte>(10 + i), static_cast<Byte>(90 + i), 0, 7, 9, 100, 20, 110, 10, 0,
                            static_cast<Byte>(i)};
    std::copy(std::begin(entry), std::end(entry), e);
  }
  return r;
}

// A ten-byte change message: F0 42 30 30 41, the parameter, a zero, vl, vh, F7. For example,
// Change(11, 93, 0) is what undoing the volume case sends.
Bytes Change(int parameter, int vl, int vh) {
  return {0xF0, 0x42, 0x30, 0x30, 0x41, static_cast<Byte>(parameter), 0, static_cast<Byte>(vl), static_cast<Byte>(vh), 0xF7};
}

// Clicks at the widget's centre, so the click lands inside it whatever size the layout gave it.
void Click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center()); }

// One combination window over the fixture in combination mode, with the undo target attached
// before the window is built.
struct Rig : UndoSession {
  Rig() {
    session.DeviceMode = kModeCombi;
    session.store.SetCurrentCombi(Fixture());
    // The editor's name is set from the fixture as well as the stored record, so the name box
    // starts out matching the record.
    session.store.combination.EditName(RecordName(Fixture()), nullptr);
    model.DecodeCombination(session.store.CurrentCombi());
    target = std::make_unique<UndoAttachment<CombiUndoTarget>>(undo.Recorder(), session, model);
    window = std::make_unique<Combi>(session, model, CombiLinks{});
    window->show();
    // Events from showing the window run first. The stack and output are then cleared, so only a
    // case's own action is measured.
    QApplication::processEvents();
    undo.Stack().clear();
    out.sent.clear();
  }
  template <class T>
  T* Find(const QString& name) const {
    return FindControl<T>(*window, name);
  }
  // The undo target's snapshot is the state that is compared before the action and after undo and
  // redo.
  Bytes State() { return target->Get().Snapshot(); }
  CombiEditorModel model{session};
  std::unique_ptr<UndoAttachment<CombiUndoTarget>> target;
  std::unique_ptr<Combi> window;
};

// A drag on a zone picture from key 60 over several keys to `to`.
void DragKeyZone(Rig& r, int instrument, const std::vector<int>& keys) {
  auto* pic = r.Find<ZonePicture>("KbdPic");
  // The press is on key 60 in the instrument's row. XOf and YOf give a key's and an instrument's
  // coordinates in the picture.
  const QPoint on(qRound(pic->XOf(60)), qRound(pic->YOf(instrument)));
  QTest::mousePress(pic, Qt::LeftButton, {}, on);
  for (const int key : keys) {
    const QPointF at(pic->XOf(key), on.y());
    // Each move carries the held left button, and events are processed after each one, so every
    // key on the way is handled before the next.
    QMouseEvent move(QEvent::MouseMove, at, pic->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(pic, &move);
    QApplication::processEvents();
  }
  // The release is at the press point, yet redo expects key 40, the last key moved over, so the
  // value comes from the moves.
  QTest::mouseRelease(pic, Qt::LeftButton, {}, on);
}

}  // namespace

class CombiUndoWindowTest : public QObject {
  Q_OBJECT
 private slots:
  void eachKindOfControlIsOneStepUndoneAndRedone() {
    struct Case {
      UndoCase c;
      std::function<void(Rig&)> act;
    };
    // Each case gives the step's undo text, then what undo and what redo send. For example,
    // instrument 4 starts at volume 90 + 3 = 93 and the slider goes to 64, so undo sends 93 and
    // redo sends 64. The name box step sends nothing either way.
    const std::vector<Case> cases = {
        {{"volume slider", "INST 4 VOLUME", {Change(11, 93, 0)}, {Change(11, 64, 0)}},
         [](Rig& r) { r.Find<QSlider>("volp_3")->setValue(64); }},
        {{"channel slider", "INST 2 CHANNEL", {Change(17, 1, 0)}, {Change(17, 9, 0)}},
         [](Rig& r) { r.Find<QSlider>("ChnV_1")->setValue(9); }},
        {{"transpose label", "INST 1 TRANSPOSE", {Change(56, 0, 0)}, {Change(56, 104, 127)}},
         [](Rig& r) { Click(r.Find<ClickLabel>("InsTrn_0")); }},
        {{"switch lamp", "INST 5 SWITCH P", {Change(76, 0, 0)}, {Change(76, 1, 0)}},
         [](Rig& r) { Click(r.Find<SwitchLamp>("Cpr_4")); }},
        {{"ON/OFF button", "INST 1 ON/OFF", {Change(0, 11, 0)}, {Change(0, 0, 0)}},
         [](Rig& r) { Click(r.Find<QPushButton>("mods_0")); }},
        {{"name box", "NAME", {}, {}},
         [](Rig& r) {
           // With all of the name selected, one X replaces the whole name in a single keystroke.
           auto* name = r.Find<QLineEdit>("scnam");
           name->setFocus();
           name->selectAll();
           QTest::keyClick(name, Qt::Key_X);
         }},
        // A drag over several keys is one step: undo sends the zone's first value once.
        {{"key picture drag", "INST 3 KEY BOTTOM", {Change(34, 20, 0)}, {Change(34, 40, 0)}},
         [](Rig& r) { DragKeyZone(r, 2, {55, 50, 45, 40}); }},
    };
    // Each case gets a fresh Rig, so its step is the only one on the stack.
    for (const Case& k : cases) {
      Rig rig;
      const Bytes before = rig.State();
      k.act(rig);
      QVERIFY2(CheckUndoRedo(rig, k.c, [&rig] { return rig.State(); }, before), k.c.what);
    }
  }

  void theWindowShowsWhatUndoRestored() {
    Rig rig;
    rig.Find<QSlider>("volp_3")->setValue(64);
    QTRY_COMPARE(rig.undo.Stack().count(), 1);
    rig.out.sent.clear();
    // Undo is triggered through the stack's action, as a menu or shortcut would do it.
    rig.undo.UndoAction()->trigger();
    QCOMPARE(rig.Find<QSlider>("volp_3")->value(), 93);
    QCOMPARE(rig.Find<ClickLabel>("InsVol_3")->text(), QString("93"));
    QVERIFY(rig.out.sent == std::vector<Bytes>{Change(11, 93, 0)});  // moving the slider back is no edit
    QCoreApplication::processEvents();
    // Once events have settled the count is still 1, so the slider's move back to 93 added no
    // step.
    QCOMPARE(rig.undo.Stack().count(), 1);
  }
};

}  // namespace tb

QTEST_MAIN(tb::CombiUndoWindowTest)
#include "combi_undo_window_test.moc"
