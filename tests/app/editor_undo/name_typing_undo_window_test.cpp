// Typing a name in the program editor, the combination editor or the main window is one undo step
// for the whole name: until the box loses the focus, Enter is pressed or another edit is made.
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QUndoStack>

#include "app/app_wiring.h"
#include "app/editor_undo/undo_window_rig.h"
#include "app/main_window.h"
#include "app/summary_panel.h"
#include "core/sysex_messages.h"
#include "editors/program/qt/prg_window.h"
#include "midi/dispatcher.h"

namespace tb {
namespace {

struct Rig {
  explicit Rig(int mode) : window(session), wiring(session, window) {
    window.RunStartup();
    window.Change_K_Mode(mode);
    Bytes program = MakeInitProgram();
    SetRecordName(program, "OLD PROG");
    DispatchMessage(session, BuildProgramDump(0, program));
    Bytes combi = MakeInitCombi();
    SetRecordName(combi, "OLD COMBI");
    DispatchMessage(session, BuildCombiDump(0, combi));
    session.SetOutput(&out);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
  }
  QUndoStack& Stack() { return wiring.Undo().Stack(); }
  // The name typed into the box is where undo starts.
  void Start(QLineEdit* box, const QString& name) {
    box->activateWindow();
    box->setFocus();
    QTRY_VERIFY(box->hasFocus());
    box->selectAll();
    QTest::keyClicks(box, name);
    QCoreApplication::processEvents();
    wiring.Undo().Recorder().EndTyping();
    wiring.Undo().Recorder().RebaseAll();
    Stack().clear();
  }
  // Letters typed one event after the other, each one handled (and committed) before the next.
  static void Type(QLineEdit* box, const QString& letters) {
    for (const QChar c : letters) {
      if (c == '\b')
        QTest::keyClick(box, Qt::Key_Backspace);
      else
        QTest::keyClicks(box, QString(c));
      QCoreApplication::processEvents();
    }
  }
  QTemporaryDir dir;
  Session session{dir.path().toStdString()};
  RecordingOutput out;
  MainWindow window;
  AppWiring wiring;
};

struct Box {
  const char* what;
  int mode;
  std::function<QLineEdit*(Rig&)> open;
  std::function<std::string(const Session&)> name;  // what the session holds as the name
};

std::vector<Box> Boxes() {
  return {
      {"program editor", kModeProgram,
       [](Rig& r) {
         Prg* prg = r.wiring.ProgramEditor();
         prg->show();
         return prg->NameBox();
       },
       [](const Session& s) { return s.store.program.Name(); }},
      {"combination editor", kModeCombi,
       [](Rig& r) {
         r.window.Links().showCombiEditor();
         QWidget* combi = nullptr;
         for (QWidget* w : QApplication::topLevelWidgets())
           if (w->objectName() == "Combi") combi = w;
         return combi ? FindControl<QLineEdit>(*combi, "scnam") : nullptr;
       },
       [](const Session& s) { return s.store.combination.Name(); }},
      {"main window", kModeProgram, [](Rig& r) { return r.window.Panel().nameBox; },
       [](const Session& s) { return s.store.program.Name(); }},
  };
}

// A name as the record holds it, without the blanks that pad it.
QString Trimmed(const std::string& name) { return QString::fromLatin1(name).trimmed(); }

}  // namespace

class NameTypingUndoWindowTest : public QObject {
  Q_OBJECT
 private slots:
  void aTypedNameIsOneStepThatUndoesAndRedoesWhole() {
    for (const Box& b : Boxes()) {
      Rig rig(b.mode);
      QLineEdit* box = b.open(rig);
      QVERIFY2(box, b.what);
      QVERIFY(QTest::qWaitForWindowExposed(box->window()));
      rig.Start(box, "OLD");
      Rig::Type(box, "\bMAN");  // "OLMAN"
      QCOMPARE(Trimmed(b.name(rig.session)), QString("OLMAN"));
      QTRY_VERIFY2(!rig.wiring.Undo().Recorder().Pending(), b.what);
      QCOMPARE(rig.Stack().count(), 1);
      QCOMPARE(rig.Stack().undoText(), QString("NAME"));

      rig.out.sent.clear();
      rig.Stack().undo();
      QCOMPARE(Trimmed(b.name(rig.session)), QString("OLD"));
      QCOMPARE(box->text().trimmed(), QString("OLD"));
      QVERIFY2(rig.out.sent.empty(), b.what);  // a name goes out with the next transmit or write
      rig.Stack().redo();
      QCOMPARE(Trimmed(b.name(rig.session)), QString("OLMAN"));
      QCOMPARE(box->text().trimmed(), QString("OLMAN"));
      QCoreApplication::processEvents();
      QCOMPARE(rig.Stack().count(), 1);
    }
  }

  // A box shows the name padded with blanks, as the record holds it: typed at the end, a letter
  // follows the name instead of being refused (or cut when the name is stored).
  void aLetterTypedAtTheEndOfAPaddedNameFollowsTheName() {
    for (const Box& b : Boxes()) {
      Rig rig(b.mode);
      QLineEdit* box = b.open(rig);
      QVERIFY2(box, b.what);
      QVERIFY(QTest::qWaitForWindowExposed(box->window()));
      box->activateWindow();
      box->setFocus();
      QTRY_VERIFY(box->hasFocus());
      const QString shown = box->text();
      QVERIFY2(shown.size() == 10 && shown.endsWith(' '), b.what);
      box->end(false);
      Rig::Type(box, "X");
      QCOMPARE(Trimmed(b.name(rig.session)), shown.trimmed() + "X");
    }
  }

  // Typing on after the focus came back, after Enter or after undo is a step of its own; a click
  // inside the box to place the cursor is not the end of the typing.
  void theTypingEndsWhenTheFocusLeavesEnterIsPressedOrUndoIsUsed() {
    Rig rig(kModeProgram);
    Prg* prg = rig.wiring.ProgramEditor();
    prg->show();
    QLineEdit* box = prg->NameBox();
    QVERIFY(QTest::qWaitForWindowExposed(prg));
    rig.Start(box, "OLD");
    Rig::Type(box, "A");
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() - 4, box->height() / 2));
    QCoreApplication::processEvents();
    Rig::Type(box, "B");
    QTRY_VERIFY(!rig.wiring.Undo().Recorder().InGesture());
    QCOMPARE(rig.Stack().count(), 1);

    QPushButton* write = FindControl<QPushButton>(*prg, "WriComC");
    write->setFocus();
    QTRY_VERIFY(!box->hasFocus());
    box->setFocus();
    QTRY_VERIFY(box->hasFocus());
    Rig::Type(box, "C");
    QCOMPARE(rig.Stack().count(), 2);

    QTest::keyClick(box, Qt::Key_Return);
    box->setFocus();
    QTRY_VERIFY(box->hasFocus());
    Rig::Type(box, "D");
    QCOMPARE(rig.Stack().count(), 3);

    rig.Stack().undo();
    QCOMPARE(Trimmed(rig.session.store.program.Name()), QString("OLDABC"));
    box->setFocus();
    QTRY_VERIFY(box->hasFocus());
    box->setCursorPosition(6);  // the box shows the name with its padding
    Rig::Type(box, "E");
    QCOMPARE(Trimmed(rig.session.store.program.Name()), QString("OLDABCE"));
    QCOMPARE(rig.Stack().count(), 3);  // the undone step gave way to the new one
    rig.Stack().undo();
    QCOMPARE(Trimmed(rig.session.store.program.Name()), QString("OLDABC"));
    rig.Stack().undo();
    QCOMPARE(Trimmed(rig.session.store.program.Name()), QString("OLDAB"));
    rig.Stack().undo();
    QCOMPARE(Trimmed(rig.session.store.program.Name()), QString("OLD"));
  }
};

}  // namespace tb

QTEST_MAIN(tb::NameTypingUndoWindowTest)
#include "name_typing_undo_window_test.moc"
