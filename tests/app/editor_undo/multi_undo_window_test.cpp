// The multi and sixteen-channel windows' edits undone and redone through the run's undo stack.
#include <QComboBox>
#include <QPushButton>
#include <QSlider>

#include "app/editor_undo/undo_window_rig.h"
#include "editors/multi/multi_undo_target.h"
#include "editors/multi/qt/chn16_window.h"
#include "editors/multi/qt/multi_window.h"
#include "editors/multi/qt/p_lamp.h"
#include "perform/qt/click_label.h"

namespace tb {
namespace {

// The same ten-byte change layout as in the other editors, with pl as the parameter.
Bytes Change(Byte pl, Byte vl, Byte vh) { return {0xF0, 0x42, 0x30, 0x30, 0x41, pl, 0, vl, vh, 0xF7}; }

struct Rig : UndoSession {
  Rig() {
    session.DeviceMode = kModeMulti;
    // This target watches only the model, unlike the other rigs that hand the session to their
    // targets.
    target = std::make_unique<UndoAttachment<MultiUndoTarget>>(undo.Recorder(), model);
    // Whenever the model is replaced as a whole, the target is rebased on its new contents.
    model.Replaced = [this] { target->Rebase(); };
    multi = std::make_unique<MultiWindow>(model, MultiWindow::Links{});
    chn16 = std::make_unique<Chn16Window>(session, model);
  }
  // Lets what was done so far settle and forgets it.
  void Settle() {
    QCoreApplication::processEvents();
    undo.Stack().clear();
    out.sent.clear();
  }
  template <class T>
  T* Find(QWidget& w, const char* name) {
    return FindControl<T>(w, name);
  }
  Bytes State() { return target->Get().Snapshot(); }
  MultiModel model{session};
  std::unique_ptr<UndoAttachment<MultiUndoTarget>> target;
  std::unique_ptr<MultiWindow> multi;
  std::unique_ptr<Chn16Window> chn16;
};

}  // namespace

class MultiUndoWindowTest : public QObject {
  Q_OBJECT
 private slots:
  void openingTheWindowIsNoEdit() {
    Rig rig;
    rig.model.SetMultiChannel(MultiField::Vol, 0, 20);
    // The volume of 20 is settled and forgotten, so it is not part of any step.
    rig.Settle();
    // The window's load step gives every channel its initial values without the user.
    rig.multi = std::make_unique<MultiWindow>(rig.model, MultiWindow::Links{});
    rig.model.SetMultiChannel(MultiField::Vol, 5, 50);
    // Only the edit to channel 5 is a step. Loading the window replaced channel 0's 20 with 100,
    // and that state is what undo returns to.
    QTRY_COMPARE(rig.undo.Stack().count(), 1);
    rig.undo.Stack().undo();
    QCOMPARE(rig.model.Channel(0).volume, 100);
    QCOMPARE(rig.model.Channel(5).volume, 100);
  }

  void eachKindOfControlIsOneStepUndoneAndRedone() {
    struct Case {
      UndoCase c;
      std::function<void(Rig&)> prepare;
      std::function<void(Rig&)> act;
    };
    // The P lamp on channel 4 sends parameter 99 with 1 on undo and 0 on redo. The sixteen-channel
    // case first switches Combo1 to index 1, then moves channel 3's pan from 15 to 5. The Init
    // case first sets channel 2's volume to 30, so undo sends 30 and redo sends 100.
    const std::vector<Case> cases = {
        {{"P lamp", "CH 4 P", {Change(99, 1, 0)}, {Change(99, 0, 0)}}, nullptr,
         [](Rig& r) { emit r.Find<PLamp>(*r.multi, "cat_3")->clicked(); }},
        {{"sixteen-channel slider", "CH 3 PAN", {Change(34, 15, 0)}, {Change(34, 5, 0)}},
         [](Rig& r) {
           auto* combo = r.Find<QComboBox>(*r.chn16, "Combo1");
           combo->setCurrentIndex(1);
           // Both setting the index and emitting activated are needed to reproduce a user's choice
           // in the list.
           emit combo->activated(1);
         },
         [](Rig& r) { r.Find<QSlider>(*r.chn16, "VS_2")->setValue(5); }},
        // "Init" sends nothing; undoing it sends the channels back, redoing it the initial values.
        {{"Init button", "CH 2 VOLUME", {Change(17, 30, 0)}, {Change(17, 100, 0)}},
         [](Rig& r) { r.model.SetMultiChannel(MultiField::Vol, 1, 30); },
         [](Rig& r) { r.Find<QPushButton>(*r.multi, "OpenC_4")->click(); }},
    };
    for (const Case& k : cases) {
      Rig rig;
      // A case without preparation has a null prepare.
      if (k.prepare) k.prepare(rig);
      // Settling after the preparation keeps its changes out of the step the action makes.
      rig.Settle();
      const Bytes before = rig.State();
      k.act(rig);
      QVERIFY2(CheckUndoRedo(rig, k.c, [&rig] { return rig.State(); }, before), k.c.what);
    }
  }

  void theWindowsShowWhatUndoRestored() {
    Rig rig;
    auto* combo = rig.Find<QComboBox>(*rig.chn16, "Combo1");
    combo->setCurrentIndex(1);
    emit combo->activated(1);
    rig.Settle();
    rig.Find<QSlider>(*rig.chn16, "VS_2")->setValue(5);
    QTRY_COMPARE(rig.undo.Stack().count(), 1);
    rig.undo.Stack().undo();
    QCOMPARE(rig.Find<QSlider>(*rig.chn16, "VS_2")->value(), 15);
    // The multi window was not touched, yet its channel 3 pan label shows the restored value too,
    // as PRG.
    QCOMPARE(rig.Find<QLabel>(*rig.multi, "InsPan_2")->text(), QString("PRG"));
  }
};

}  // namespace tb

QTEST_MAIN(tb::MultiUndoWindowTest)
#include "multi_undo_window_test.moc"
