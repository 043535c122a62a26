// The program select window shows what undo and redo of the multi set-up put back: the program
// choice, the ON/OFF button and the volume of the current channel.
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QUndoStack>

#include "app/app_wiring.h"
#include "app/editor_undo/undo_window_rig.h"
#include "app/main_window.h"
#include "app/multi_wiring.h"
#include "editors/multi/multi_model.h"
#include "editors/multi/qt/multi_window.h"
#include "editors/program_select/qt/prg_sel.h"

namespace tb {

class ProgramSelectUndoWindowTest : public QObject {
  Q_OBJECT
 private slots:
  void undoAndRedoOfAChoiceShowInTheWindow() {
    QTemporaryDir dir;
    Session session{dir.path().toStdString()};
    RecordingOutput out;
    MainWindow window(session);
    AppWiring wiring(session, window);
    window.RunStartup();
    session.SetOutput(&out);
    // The multi window's activation switches the mode first (which closes a program select window).
    window.Links().showMulti();
    QVERIFY(QTest::qWaitForWindowExposed(wiring.Multi().Multi()));
    QCoreApplication::processEvents();
    QPointer<PrgSel> sel = wiring.Multi().ProgramSelect();
    sel->show();
    QVERIFY(QTest::qWaitForWindowExposed(sel));
    QCoreApplication::processEvents();
    QVERIFY(sel);
    wiring.Undo().Stack().clear();

    auto* bankA = FindControl<QListWidget>(*sel, "List1_0");
    auto* gm = FindControl<QListWidget>(*sel, "List1_1");
    auto* onOff = FindControl<QPushButton>(*sel, "mods");
    auto* volume = FindControl<QSlider>(*sel, "volp");
    const int channel = wiring.Multi().Model().CurrentChannel();
    const int programBefore = wiring.Multi().Model().Channel(channel).program;
    const int rowBefore = bankA->currentRow();
    const int gmRowBefore = gm->currentRow();
    const QString onOffBefore = onOff->text();

    // A GM program for the current channel.
    emit gm->itemClicked(gm->item(40));
    QTRY_COMPARE(wiring.Undo().Stack().count(), 1);
    QCOMPARE(gm->currentRow(), 40);
    QVERIFY(wiring.Multi().Model().Channel(channel).program != programBefore);
    wiring.Undo().Stack().undo();
    QCOMPARE(wiring.Multi().Model().Channel(channel).program, programBefore);
    QCOMPARE(gm->currentRow(), gmRowBefore);
    QCOMPARE(bankA->currentRow(), rowBefore);
    QCOMPARE(onOff->text(), onOffBefore);
    wiring.Undo().Stack().redo();
    QCOMPARE(gm->currentRow(), 40);
    QCOMPARE(bankA->currentRow(), -1);
    QCOMPARE(onOff->text(), QString("ON"));

    // The volume slider follows too.
    const int volumeBefore = volume->value();
    volume->setValue(volumeBefore == 10 ? 20 : 10);
    QTRY_COMPARE(wiring.Undo().Stack().count(), 2);
    wiring.Undo().Stack().undo();
    QCOMPARE(volume->value(), volumeBefore);
  }
};

}  // namespace tb

QTEST_MAIN(tb::ProgramSelectUndoWindowTest)
#include "program_select_undo_window_test.moc"
