// FX_K's edits undone and redone through the run's undo stack, in the numbers of the program's
// block; activation takes the owner's block without a step.
#include <QComboBox>
#include <QPushButton>

#include "app/editor_undo/undo_window_rig.h"
#include "editors/effects/effect_undo_target.h"
#include "editors/effects/qt/effects_window.h"
#include "perform/qt/click_label.h"

namespace tb {
namespace {

// Program numbers: 151 + n, sent as 23 + n with the high byte 1.
Bytes Change(int parameter, Byte vl, Byte vh) {
  return {0xF0, 0x42, 0x30, 0x30, 0x41, static_cast<Byte>(parameter - 128), 1, vl, vh, 0xF7};
}

struct Rig : UndoSession {
  Rig() {
    session.DeviceMode = kModeProgram;
    Bytes block = MakeInitEffects();
    block[0] = 0;  // FX1 without an effect, FX2 "19"
    session.store.SetCurrentEffects(block);
    target = std::make_unique<UndoAttachment<EffectUndoTarget>>(undo.Recorder(), model);
    model.Replaced = [this] { target->Rebase(); };
    window = std::make_unique<EffectsWindow>(session, model);
    window->Activate();
    QCoreApplication::processEvents();
    out.sent.clear();
  }
  template <class T>
  T* Find(const char* name) {
    return FindControl<T>(*window, name);
  }
  EffectEditorModel model{session};
  std::unique_ptr<UndoAttachment<EffectUndoTarget>> target;
  std::unique_ptr<EffectsWindow> window;
};

}  // namespace

class EffectsUndoWindowTest : public QObject {
  Q_OBJECT
 private slots:
  void eachKindOfControlIsOneStepUndoneAndRedone() {
    struct Case {
      UndoCase c;
      std::function<void(Rig&)> act;
    };
    const std::vector<Case> cases = {
        {{"type list", "EFFECT 1 TYPE", {Change(151, 0, 0), Change(151, 0, 0)}, {Change(151, 17, 0), Change(151, 17, 0)}},
         [](Rig& r) { emit r.Find<QComboBox>("fxf1_0")->activated(17); }},
        {{"lamp", "EFFECT 2 ON/OFF", {Change(154, 0, 0)}, {Change(154, 1, 0)}},
         [](Rig& r) { QTest::mouseClick(r.Find<ClickLabel>("FXS_1"), Qt::LeftButton); }},
        {{"placement button", "PLACEMENT", {Change(157, 0, 0)}, {Change(157, 1, 0)}},
         [](Rig& r) { QTest::mouseClick(r.Find<QPushButton>("mfxsel"), Qt::LeftButton); }},
        {{"mix label", "MIX 3", {Change(155, 1, 0)}, {Change(155, 101, 0)}},
         [](Rig& r) { QTest::mouseClick(r.Find<ClickLabel>("mixP_0"), Qt::LeftButton); }},
        {{"source list", "EFFECT 2 SOURCE", {Change(169, 0, 0)}, {Change(169, 6, 0)}},
         [](Rig& r) { emit r.Find<QComboBox>("YC_1")->activated(10); }},
    };
    for (const Case& k : cases) {
      Rig rig;
      QVERIFY2(rig.undo.Stack().count() == 0, "activation is no step");
      const Bytes before = rig.model.Encode();
      k.act(rig);
      QVERIFY2(CheckUndoRedo(rig, k.c, [&rig] { return rig.model.Encode(); }, before), k.c.what);
    }
  }

  void theWindowShowsWhatUndoRestored() {
    Rig rig;
    QTest::mouseClick(rig.Find<QPushButton>("mfxsel"), Qt::LeftButton);
    QTRY_COMPARE(rig.undo.Stack().count(), 1);
    QCOMPARE(rig.Find<QPushButton>("mfxsel")->text(), QString("PARALLEL"));
    rig.undo.Stack().undo();
    QCOMPARE(rig.Find<QPushButton>("mfxsel")->text(), QString("SERIAL"));
  }
};

}  // namespace tb

QTEST_MAIN(tb::EffectsUndoWindowTest)
#include "effects_undo_window_test.moc"
