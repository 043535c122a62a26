// FX_K's edits undone and redone through the run's undo stack as steps of the program they edit
// (the program goes back to the module whole); activation takes the owner's block without a step.
#include <QComboBox>
#include <QPushButton>

#include "app/editor_undo/undo_window_rig.h"
#include "core/sysex_messages.h"
#include "editors/program/program_undo_target.h"
#include "editors/effects/qt/effects_window.h"
#include "perform/qt/click_label.h"

namespace tb {
namespace {

// Program mode with a fresh effect block. The attached target is the program's, so effect edits
// are recorded as program steps.
struct Rig : UndoSession {
  Rig() {
    session.DeviceMode = kModeProgram;
    Bytes block = MakeInitEffects();
    block[0] = 0;  // FX1 without an effect, FX2 "19"
    // The block is handed to whichever record owns the effects in the current mode, here the
    // program.
    session.store.EffectOwnerOfMode(session.DeviceMode).ReplaceEffectBlock(block);
    // The program target and the effects window share the session. The window edits through its
    // own effect model while the program model backs the target.
    target = std::make_unique<UndoAttachment<ProgramUndoTarget>>(undo.Recorder(), session, program);
    window = std::make_unique<EffectsWindow>(session, model);
    window->Activate();
    QCoreApplication::processEvents();
    // The stack is not cleared here, unlike the other rigs, so each case can check that activation
    // left no step.
    out.sent.clear();
  }
  template <class T>
  T* Find(const char* name) {
    return FindControl<T>(*window, name);
  }
  ProgramEditorModel program{session};
  EffectEditorModel model{session};
  std::unique_ptr<UndoAttachment<ProgramUndoTarget>> target;
  std::unique_ptr<EffectsWindow> window;
};

}  // namespace

class EffectsUndoWindowTest : public QObject {
  Q_OBJECT
 private slots:
  void eachKindOfControlIsOneStepUndoneAndRedone() {
    struct Case {
      const char* what;
      std::string name;
      std::function<void(Rig&)> act;
    };
    // Cases carry only the action and the step text. The messages are checked against whole
    // program dumps built from the records.
    const std::vector<Case> cases = {
        {"type list", "EFFECT 1 TYPE", [](Rig& r) { emit r.Find<QComboBox>("fxf1_0")->activated(17); }},
        {"lamp", "EFFECT 2 ON/OFF", [](Rig& r) { QTest::mouseClick(r.Find<ClickLabel>("FXS_1"), Qt::LeftButton); }},
        {"placement button", "PLACEMENT", [](Rig& r) { QTest::mouseClick(r.Find<QPushButton>("mfxsel"), Qt::LeftButton); }},
        {"mix label", "MIX 3", [](Rig& r) { QTest::mouseClick(r.Find<ClickLabel>("mixP_0"), Qt::LeftButton); }},
        {"source list", "EFFECT 2 SOURCE", [](Rig& r) { emit r.Find<QComboBox>("YC_1")->activated(10); }},
    };
    for (const Case& k : cases) {
      Rig rig;
      QVERIFY2(rig.undo.Stack().count() == 0, "activation is no step");
      const Bytes before = rig.session.store.program.Record();
      k.act(rig);
      // Waits until there is exactly one step and the recorder holds nothing pending, so an edit
      // committed after a delay is still counted.
      QVERIFY2(QTest::qWaitFor([&] { return rig.undo.Stack().count() == 1 && !rig.undo.Recorder().Pending(); }), k.what);
      const Bytes after = rig.session.store.program.Record();
      QVERIFY2(after != before, k.what);
      QCOMPARE(rig.undo.Stack().undoText(), QString::fromStdString(k.name));
      rig.out.sent.clear();
      rig.undo.Stack().undo();
      QVERIFY2(rig.session.store.program.Record() == before, k.what);
      // Undo sends the whole program back as one program dump of the restored record, not the
      // single parameter that changed.
      QVERIFY2(rig.out.sent == std::vector<Bytes>{BuildProgramDump(0, before)}, k.what);
      rig.out.sent.clear();
      rig.undo.Stack().redo();
      QVERIFY2(rig.session.store.program.Record() == after, k.what);
      // Redo likewise sends the whole edited program as one dump.
      QVERIFY2(rig.out.sent == std::vector<Bytes>{BuildProgramDump(0, after)}, k.what);
    }
  }

  void theWindowShowsWhatUndoRestored() {
    Rig rig;
    QTest::mouseClick(rig.Find<QPushButton>("mfxsel"), Qt::LeftButton);
    QTRY_COMPARE(rig.undo.Stack().count(), 1);
    // The placement button's text shows the placement. One click turns SERIAL into PARALLEL, and
    // undo turns it back.
    QCOMPARE(rig.Find<QPushButton>("mfxsel")->text(), QString("PARALLEL"));
    rig.undo.Stack().undo();
    QCOMPARE(rig.Find<QPushButton>("mfxsel")->text(), QString("SERIAL"));
  }
};

}  // namespace tb

QTEST_MAIN(tb::EffectsUndoWindowTest)
#include "effects_undo_window_test.moc"
