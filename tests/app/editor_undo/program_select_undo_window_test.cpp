// The program select window shows what undo and redo of its owner (the multi set-up or the
// combination editor) put back: the program choice, the ON/OFF button and the volume of the
// current channel.
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QUndoStack>

#include "app/app_wiring.h"
#include "app/editor_undo/undo_window_rig.h"
#include "app/editor_undo/whole_program_rig.h"
#include "app/main_window.h"
#include "app/multi_wiring.h"
#include "editors/multi/multi_model.h"
#include "editors/multi/qt/multi_window.h"
#include "editors/program_select/qt/prg_sel.h"
#include "perform/qt/click_label.h"

namespace tb {

class ProgramSelectUndoWindowTest : public QObject {
  Q_OBJECT
 private slots:
  void undoAndRedoOfAChoiceShowInTheWindow() {
    struct Owner {
      const char* what;
      int mode;
      // Shows the owner's editor and opens the program select window from it.
      std::function<void(MainWindow&, AppWiring&)> open;
    };
    const std::vector<Owner> owners = {
        {"multi set-up", kModeMulti,
         [](MainWindow& window, AppWiring& wiring) {
           // The multi window's activation switches the mode first (which closes a program select
           // window).
           window.Links().showMulti();
           QVERIFY(QTest::qWaitForWindowExposed(wiring.Multi().Multi()));
           QCoreApplication::processEvents();
           wiring.Multi().ShowProgramSelectFor(wiring.Multi().Model());  // what a channel's name panel does
         }},
        {"combination editor", kModeCombi,
         [](MainWindow& window, AppWiring&) {
           window.Links().showCombiEditor();
           QWidget* combi = TopLevel("Combi");
           QVERIFY(combi && QTest::qWaitForWindowExposed(combi));
           QCoreApplication::processEvents();
           emit FindControl<ClickLabel>(*combi, "InsNam_0")->clicked();
         }},
    };
    for (const Owner& o : owners) {
      WholeProgram program;
      auto& [dir, session, out, window, wiring] = program;
      window.Change_K_Mode(o.mode);
      program.RecordOutput();
      o.open(window, wiring);
      QPointer<QWidget> sel = TopLevel("PrgSel");
      QVERIFY2(sel, o.what);
      QVERIFY(QTest::qWaitForWindowExposed(sel));
      QCoreApplication::processEvents();
      QVERIFY2(sel, o.what);
      wiring.Undo().Stack().clear();

      auto* bankA = FindControl<QListWidget>(*sel, "List1_0");
      auto* gm = FindControl<QListWidget>(*sel, "List1_1");
      auto* onOff = FindControl<QPushButton>(*sel, "mods");
      auto* volume = FindControl<QSlider>(*sel, "volp");
      const int rowBefore = bankA->currentRow();
      const int gmRowBefore = gm->currentRow();
      const QString onOffBefore = onOff->text();

      // Another GM program for the current channel.
      const int row = gmRowBefore == 40 ? 41 : 40;
      emit gm->itemClicked(gm->item(row));
      QTRY_COMPARE(wiring.Undo().Stack().count(), 1);
      QCOMPARE(gm->currentRow(), row);
      wiring.Undo().Stack().undo();
      QVERIFY2(gm->currentRow() == gmRowBefore, o.what);
      QVERIFY2(bankA->currentRow() == rowBefore, o.what);
      QVERIFY2(onOff->text() == onOffBefore, o.what);
      wiring.Undo().Stack().redo();
      QCOMPARE(gm->currentRow(), row);
      QCOMPARE(bankA->currentRow(), -1);
      QCOMPARE(onOff->text(), QString("ON"));

      // The volume slider follows too.
      const int volumeBefore = volume->value();
      volume->setValue(volumeBefore == 10 ? 20 : 10);
      QTRY_COMPARE(wiring.Undo().Stack().count(), 2);
      wiring.Undo().Stack().undo();
      QVERIFY2(volume->value() == volumeBefore, o.what);
    }
  }
};

}  // namespace tb

QTEST_MAIN(tb::ProgramSelectUndoWindowTest)
#include "program_select_undo_window_test.moc"
