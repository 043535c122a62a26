// The run's undo stack: a user action becomes one named step in "&Edit", Ctrl+Z and Ctrl+Shift+Z
// work from any window, a mouse drag is one step, and the stack keeps the newest 500 steps.
#include <QAction>
#include <QDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSlider>
#include <QUndoStack>
#include <QtTest>

#include "app/undo_wiring.h"

namespace tb {

namespace {

// A state of bytes edited through a slider; edits send a SysEx byte through the session.
class SliderTarget : public UndoTarget {
 public:
  explicit SliderTarget(Session& s) : m_session(s) {}
  Bytes Snapshot() const override { return state; }
  void Restore(const Bytes&, const Bytes& to) override {
    state = to;
    m_session.Send(Bytes{0xF0, state[0], 0xF7});
  }
  std::string Describe(const Bytes&, const Bytes&) const override { return "VDF1 CUTOFF"; }
  void Set(int v) {
    state[0] = static_cast<Byte>(v);
    m_session.Send(Bytes{0xF0, state[0], 0xF7});
  }
  Bytes state{0};

 private:
  Session& m_session;
};

struct Recording : MidiOutput {
  void send(const Bytes& m) override { sent.push_back(m); }
  std::vector<Bytes> sent;
};

}  // namespace

class UndoWiringTest : public QObject {
  Q_OBJECT
 private slots:
  void anEditIsANamedStepThatTheMenuUndoesAndRedoesWhileTheModuleFollows() {
    Session session;
    Recording out;
    session.SetOutput(&out);
    UndoWiring undo(session);
    SliderTarget target(session);
    undo.Recorder().Attach(target);
    QMenu menu;
    menu.addAction("Edit OFF-LINE");
    undo.AddActions(menu);
    QCOMPARE(menu.actions().at(0)->text(), QString("&Undo"));
    QVERIFY(!undo.UndoAction()->isEnabled());

    target.Set(35);
    QTRY_COMPARE(undo.Stack().count(), 1);
    QCOMPARE(undo.UndoAction()->text(), QString("&Undo VDF1 CUTOFF"));
    undo.UndoAction()->trigger();
    QCOMPARE(target.state, Bytes{0});
    QCOMPARE(out.sent.back(), (Bytes{0xF0, 0, 0xF7}));
    QCOMPARE(undo.RedoAction()->text(), QString("&Redo VDF1 CUTOFF"));
    undo.RedoAction()->trigger();
    QCOMPARE(target.state, Bytes{35});
    QCOMPARE(out.sent.back(), (Bytes{0xF0, 35, 0xF7}));
    QCoreApplication::processEvents();
    QCOMPARE(undo.Stack().count(), 1);  // what undo and redo sent are no edits
    undo.Recorder().Detach(target);
  }

  void aSliderDragIsOneStepAndTheKeysWorkInAnotherWindow() {
    Session session;
    UndoWiring undo(session);
    SliderTarget target(session);
    undo.Recorder().Attach(target);
    QWidget mainWindow;
    QMenu* edit = new QMenu(&mainWindow);
    undo.AddActions(*edit);
    mainWindow.addActions(edit->actions());
    mainWindow.show();

    QSlider slider(Qt::Horizontal);
    slider.setRange(0, 99);
    slider.resize(200, 30);
    connect(&slider, &QSlider::valueChanged, &slider, [&](int v) { target.Set(v); });
    slider.show();
    QVERIFY(QTest::qWaitForWindowExposed(&slider));
    QTest::mousePress(&slider, Qt::LeftButton, {}, QPoint(2, 15));
    for (int x = 20; x <= 180; x += 40) {
      QMouseEvent move(QEvent::MouseMove, QPointF(x, 15), slider.mapToGlobal(QPointF(x, 15)), Qt::NoButton,
                       Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(&slider, &move);
      QCoreApplication::processEvents();
    }
    QTest::mouseRelease(&slider, Qt::LeftButton, {}, QPoint(180, 15));
    QTRY_VERIFY(!undo.Recorder().InGesture());
    QVERIFY(target.state[0] > 50);
    QCOMPARE(undo.Stack().count(), 1);

    slider.activateWindow();
    QTest::keyClick(&slider, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(target.state, Bytes{0});
    QTest::keyClick(&slider, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(target.state[0] > 50);
    undo.Recorder().Detach(target);
  }

  void theStackKeepsTheNewest500Steps() {
    Session session;
    UndoWiring undo(session);
    SliderTarget target(session);
    undo.Recorder().Attach(target);
    for (int i = 1; i <= 520; ++i) {
      target.Set(i % 200 + 1);
      undo.Recorder().Commit();
    }
    QCOMPARE(undo.Stack().count(), UndoWiring::kUndoLimit);
    while (undo.Stack().canUndo()) undo.Stack().undo();
    QCOMPARE(target.state, Bytes{21});  // back to step 20: the 20 oldest steps are gone
    undo.Recorder().Detach(target);
  }

  void everyWindowOffersUndoAndAWindowWithItsOwnStackUsesIt() {
    Session session;
    UndoWiring undo(session);
    SliderTarget target(session);
    undo.Recorder().Attach(target);
    target.Set(7);
    undo.Recorder().Commit();

    // A window with an "&Edit" menu gets Undo and Redo at its top; the keys work in any window.
    QMainWindow editor;
    QMenu* edit = editor.menuBar()->addMenu("&Edit");
    edit->addAction("&Copy");
    QDialog modal;
    undo.OfferIn(&editor);
    undo.OfferIn(&modal);
    undo.OfferIn(&editor);  // once only
    QCOMPARE(edit->actions().size(), 4);  // Undo, Redo, a separator, Copy
    QCOMPARE(edit->actions()[0], undo.UndoAction());
    QVERIFY(modal.actions().contains(undo.UndoAction()));

    // A librarian's window undoes its own edits while it is the active one.
    QMainWindow librarian;
    QUndoStack own;
    librarian.setProperty("tbUndoStack", QVariant::fromValue<QObject*>(&own));
    own.push(new QUndoCommand("Delete"));
    undo.ActivateStackOf(&librarian);
    QCOMPARE(undo.UndoAction()->text(), QString("&Undo Delete"));
    undo.UndoAction()->trigger();
    QCOMPARE(own.index(), 0);
    QCOMPARE(target.state, Bytes{7});  // the run's step stays
    undo.ActivateStackOf(&editor);
    QCOMPARE(undo.UndoAction()->text(), QString("&Undo VDF1 CUTOFF"));
    undo.Recorder().Detach(target);
  }

  void aLineEditWithNothingOfItsOwnToUndoPassesCtrlZOn() {
    Session session;
    UndoWiring undo(session);
    QLineEdit box;
    QKeyEvent ctrlZ(QEvent::ShortcutOverride, Qt::Key_Z, Qt::ControlModifier);
    QCoreApplication::sendEvent(&box, &ctrlZ);
    QVERIFY2(!ctrlZ.isAccepted(), "no typing of its own: the window's undo takes the keys");
    box.insert("A");
    QKeyEvent again(QEvent::ShortcutOverride, Qt::Key_Z, Qt::ControlModifier);
    QCoreApplication::sendEvent(&box, &again);
    QVERIFY2(again.isAccepted(), "the box undoes its own typing first");
  }
};

}  // namespace tb

QTEST_MAIN(tb::UndoWiringTest)
#include "undo_wiring_test.moc"
