// The drum kit window's edits undone and redone through the run's undo stack: the drum parameter
// changes of the first key, a send level that sends nothing, the sound selector.
#include <QListWidget>
#include <QSlider>

#include "app/editor_undo/undo_window_rig.h"
#include "editors/drums/drum_undo_target.h"
#include "editors/drums/qt/drum_kit_window.h"
#include "editors/drums/qt/drum_sound_selector.h"
#include "perform/qt/click_label.h"

namespace tb {
namespace {

// F0 42 30 30 53 00, the entry, the parameter, the value's low and high seven bits, F7.
Bytes DrumChange(Byte entry, Byte parameter, Byte vl, Byte vh) {
  return {0xF0, 0x42, 0x30, 0x30, 0x53, 0x00, entry, parameter, vl, vh, 0xF7};
}

// Every entry is filled before the target and window exist, so the target's starting record and
// the window's first view are this kit.
struct Rig : UndoSession {
  Rig() {
    // Entry e: sound 0, note e, group 0, pan 5, the rest 0.
    for (std::size_t e = 0; e < kDrumKitEntryCount; ++e)
      session.store.SetDrumKitEntry(e, Bytes{0, static_cast<Byte>(e), 0x05, 0, 0, 0, 0});
    // The target is attached before the window is built, and the stack and output are cleared
    // after events settle. Whatever building the window does is not counted.
    target = std::make_unique<UndoAttachment<DrumUndoTarget>>(undo.Recorder(), session, model);
    window = std::make_unique<DrumKitWindow>(model, DrumKitWindow::Files{});
    QCoreApplication::processEvents();
    undo.Stack().clear();
    out.sent.clear();
  }
  template <class T>
  T* Find(const char* name) {
    return FindControl<T>(*window, name);
  }
  // Declared before model because model is built from it, and members are built in declaration
  // order.
  PlayState play;
  DrumKitModel model{session, play};
  std::unique_ptr<UndoAttachment<DrumUndoTarget>> target;
  std::unique_ptr<DrumKitWindow> window;
};

}  // namespace

class DrumUndoWindowTest : public QObject {
  Q_OBJECT
 private slots:
  void eachKindOfControlIsOneStepUndoneAndRedone() {
    struct Case {
      UndoCase c;
      std::function<void(Rig&)> act;
    };
    // Level -3 goes out as two seven-bit parts: -3 is 16381 in fourteen bits, which is 127 * 128 +
    // 125, so redo sends 0x7D, 0x7F and undo sends 0, 0. Pan goes from 5 to 9. The send level
    // still makes a named step while undo and redo send nothing.
    const std::vector<Case> cases = {
        {{"level slider", "KEY C-2 LEVEL", {DrumChange(0, 4, 0, 0)}, {DrumChange(0, 4, 0x7D, 0x7F)}},
         [](Rig& r) { r.Find<QSlider>("Level_0")->setValue(-3); }},
        {{"pan slider", "KEY C-2 PAN", {DrumChange(0, 6, 5, 0)}, {DrumChange(0, 6, 9, 0)}},
         [](Rig& r) { r.Find<QSlider>("PanS_0")->setValue(9); }},
        {{"send slider", "KEY C-2 SEND D", {}, {}}, [](Rig& r) { r.Find<QSlider>("SendD_0")->setValue(9); }},
        {{"sound selector", "KEY C-2 SOUND", {DrumChange(0, 1, 0, 0)}, {DrumChange(0, 1, 20, 0)}},
         [](Rig& r) {
           // Clicking the name label opens the sound selector. Clicking row 20 of its list picks
           // the sound whose number, 20, redo sends.
           emit r.Find<ClickLabel>("Drnm_0")->clicked();
           QListWidget* list = r.window->Selector()->List();
           emit list->itemClicked(list->item(20));
         }},
    };
    // Each case is compared on the whole drum kit record, not on the control it moved.
    for (const Case& k : cases) {
      Rig rig;
      const Bytes before = rig.session.store.DrumKitRecord();
      k.act(rig);
      QVERIFY2(CheckUndoRedo(rig, k.c, [&rig] { return rig.session.store.DrumKitRecord(); }, before), k.c.what);
    }
  }

  void theWindowShowsWhatUndoRestored() {
    Rig rig;
    rig.Find<QSlider>("Level_0")->setValue(-3);
    QTRY_COMPARE(rig.undo.Stack().count(), 1);
    rig.undo.Stack().undo();
    // Both the slider and its value label show the restored 0, and the slider moving back adds no
    // step.
    QCOMPARE(rig.Find<QSlider>("Level_0")->value(), 0);
    QCOMPARE(rig.Find<QLabel>("LevelP_0")->text(), QString("0"));
    QCOMPARE(rig.undo.Stack().count(), 1);
  }
};

}  // namespace tb

QTEST_MAIN(tb::DrumUndoWindowTest)
#include "drum_undo_window_test.moc"
