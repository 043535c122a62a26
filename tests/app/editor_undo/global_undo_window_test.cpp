// The global settings window's edits undone and redone through the run's undo stack: each edit
// is a step, and undo and redo send the record as the global dump.
#include <QComboBox>
#include <QPushButton>
#include <QSlider>

#include "app/editor_undo/undo_window_rig.h"
#include "editors/global/global_dump_fixture.h"
#include "editors/global/global_undo_target.h"
#include "editors/global/qt/global_window.h"
#include "perform/qt/click_label.h"

namespace tb {
namespace {

using global_fixture::Dump;
using global_fixture::Record;

// The global record starts from the fixture with no changes. The target is attached, then the
// window is shown and filled before the state is cleared.
struct Rig : UndoSession {
  Rig() {
    session.store.SetGlobalRecord(Record({}));
    target = std::make_unique<UndoAttachment<GlobalUndoTarget>>(undo.Recorder(), session, model);
    window = std::make_unique<GlobalWindow>(model, GlobalWindow::Files{});
    window->show();
    // Glob_Change runs once after show. Whatever it records or sends is cleared just below, so a
    // case starts from nothing.
    model.Glob_Change();
    QCoreApplication::processEvents();
    undo.Stack().clear();
    out.sent.clear();
  }
  template <class T>
  T* Find(const char* name) {
    return FindControl<T>(*window, name);
  }
  GlobalEditorModel model{session};
  std::unique_ptr<UndoAttachment<GlobalUndoTarget>> target;
  std::unique_ptr<GlobalWindow> window;
};

}  // namespace

class GlobalUndoWindowTest : public QObject {
  Q_OBJECT
 private slots:
  void eachKindOfControlIsOneStepUndoneAndRedone() {
    // Global settings reach the module only with "Send": undo and redo send nothing.
    struct Case {
      UndoCase c;
      std::function<void(Rig&)> act;
    };
    const std::vector<Case> cases = {
        {{"master tune slider", "MASTER TUNE", {}, {}},
         [](Rig& r) { r.Find<QSlider>("mtc_0")->setValue(-50); }},
        {{"scale key list", "SCALE KEY", {}, {}},
         [](Rig& r) { emit r.Find<QComboBox>("stk")->activated(3); }},
        {{"velocity curve slider", "VELOCITY CURVE", {}, {}},
         [](Rig& r) { r.Find<QSlider>("vcr")->setValue(3); }},
        {{"user scale note and slider", "USER SCALE C#", {}, {}},
         [](Rig& r) {
           // The click chooses the user scale note the hus slider edits, and the step is named
           // after that note, C#.
           QTest::mouseClick(r.Find<ClickLabel>("us_1"), Qt::LeftButton);
           r.Find<QSlider>("hus")->setValue(30);
         }},
        {{"Default button", "USER SCALE E", {}, {}},
         [](Rig& r) { QTest::mouseClick(r.Find<QPushButton>("Command2"), Qt::LeftButton); }},
    };
    // Each case is compared on the whole global record, read from the session's store.
    for (const Case& k : cases) {
      Rig rig;
      const Bytes before = rig.session.store.GlobalRecord();
      k.act(rig);
      QVERIFY2(CheckUndoRedo(rig, k.c, [&rig] { return rig.session.store.GlobalRecord(); }, before), k.c.what);
    }
  }

  void theWindowShowsWhatUndoRestored() {
    Rig rig;
    rig.Find<QSlider>("mtc_0")->setValue(-50);
    QTRY_COMPARE(rig.undo.Stack().count(), 1);
    rig.undo.Stack().undo();
    QCOMPARE(rig.Find<QSlider>("mtc_0")->value(), 0);
    QCOMPARE(rig.undo.Stack().count(), 1);
    // Undo puts back the whole record, equal to the fixture it started from, not only the master
    // tune.
    QCOMPARE(rig.session.store.GlobalRecord(), Record({}));
  }
};

}  // namespace tb

QTEST_MAIN(tb::GlobalUndoWindowTest)
#include "global_undo_window_test.moc"
