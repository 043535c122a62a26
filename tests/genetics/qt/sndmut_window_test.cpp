// SndMut driven through its controls: parents chosen from the pop-up, a breeding button, a kid
// dragged to Top Offspring, "Change Kids Parameter", "Rename All" and the resize rules.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QtTest>

#include "core/record_drag.h"
#include "genetics/genetics_model.h"
#include "genetics/qt/record_lists.h"
#include "genetics/qt/sndmut_window.h"
#include "genetics_fixtures.h"

using namespace tb;

namespace {

// Finds a menu item by its exact text, mnemonic "&" and trailing blanks included. qFatal stops the
// whole test run if the item is missing.
QAction* Action(QMenu* menu, const QString& text) {
  for (QAction* a : menu->actions())
    if (a->text() == text) return a;
  qFatal("no menu item %s", qPrintable(text));
}

}  // namespace

class SndMutTest : public QObject {
  Q_OBJECT

 private:
  template <class T>
  T* Find(SndMut& w, const char* name) {
    T* c = w.findChild<T*>(name);
    if (!c) qFatal("no control %s", name);
    return c;
  }
  void Click(QListWidget* list, int row) {
    // The row is scrolled into view first, because the rectangle of a row out of view would miss
    // the viewport and the click would not reach it.
    list->scrollToItem(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
  }
  // Both parents from bank A (lines 1 and 2), then a breeding button.
  void Breed(SndMut& w, int button) {
    Action(w.ParentMenu(0), "Insert From Bank A")->trigger();
    Action(w.ParentMenu(1), "Insert From Bank A")->trigger();
    Click(Find<QListWidget>(w, "PrList_0"), 1);
    Click(Find<QListWidget>(w, "PrList_1"), 2);
    // Buttons are named SSCommand1_N. Button 0 is Mix and button 1 is Morph.
    QTest::mouseClick(Find<QPushButton>(w, QString("SSCommand1_%1").arg(button).toLatin1()), Qt::LeftButton);
  }

  // Each slot builds a new session, so a breeding, an audition or a Top Offspring entry from one
  // slot never reaches the next.
  void Setup() {
    session = std::make_unique<Session>();
    session->DeviceMode = kModeProgram;
    Bank bank;
    for (int i = 0; i < 100; ++i) bank.push_back(InRangeProgram(i, "PROG " + std::to_string(i)));
    session->store.ReplaceProgramBank(kBankA, bank);
    model = std::make_unique<GeneticsModel>(*session);
  }

  std::unique_ptr<Session> session;
  std::unique_ptr<GeneticsModel> model;

 private slots:
  void breedAndDragAKidToTopOffspring() {
    Setup();
    SndMut w(*session, *model);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(w.windowTitle(), QString("Genetics"));
    // Showing the window sets its WindowOpen flag to 1.
    QCOMPARE(session->WindowOpen[kWinSndMut], 1);
    // Text2 is shown until a parent line is clicked.
    QVERIFY(Find<QLabel>(w, "Text2")->isVisible());

    Breed(w, 1);  // Morph
    QVERIFY(!Find<QLabel>(w, "Text2")->isVisible());
    QCOMPARE(session->store.CurrentProgram(), session->store.ProgramAt(kBankA, 2));  // Auto Edit
    auto* kids = Find<KidsList>(w, "Kids");
    QCOMPARE(kids->count(), 100);
    QCOMPARE(kids->item(0)->text(), QString("00  PROG 1    "));
    QCOMPARE(kids->item(99)->text(), QString("99  PROG 2    "));
    QCOMPARE(Find<QProgressBar>(w, "PBar")->value(), 0);

    // A kid dragged onto TheBest: the payload is its record, the drop appends it.
    std::unique_ptr<QMimeData> payload(kids->PayloadOf({5}));
    const QByteArray bytes = payload->data(kProgramRecordsMime);
    // 172 bytes is one whole program record.
    QCOMPARE(bytes.size(), 172);
    QCOMPARE(Bytes(bytes.begin(), bytes.end()), model->Mutants()[5]);
    auto* best = Find<BestList>(w, "TheBest");
    QVERIFY(best->acceptDrops());
    QVERIFY(best->TakePayload(payload.get()));
    QCOMPARE(best->count(), 1);
    QCOMPARE(best->item(0)->text(), QString("00  ") + QString::fromLatin1(RecordName(model->Mutants()[5]).c_str()));
    QCOMPARE(session->TopOffspringList.size(), std::size_t{1});
    QCOMPARE(session->TopOffspringList[0], model->Mutants()[5]);

    // A payload that is not whole programs is left alone.
    QMimeData odd;
    // 100 bytes is not a whole number of 172-byte records, so the drop is refused and the list
    // keeps its one entry.
    odd.setData(kProgramRecordsMime, QByteArray(100, 'x'));
    QVERIFY(!best->TakePayload(&odd));
    QCOMPARE(best->count(), 1);

    // Clicking a Top Offspring line auditions it.
    Click(best, 0);
    QCOMPARE(session->store.CurrentProgram(), model->Mutants()[5]);
    w.close();
    QCOMPARE(session->WindowOpen[kWinSndMut], 1);  // hidden, still loaded
  }

  // The selected line is the parent whichever way it was chosen.
  void keysChooseTheParents() {
    Setup();
    SndMut w(*session, *model);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    Action(w.ParentMenu(0), "Insert From Bank A")->trigger();
    Action(w.ParentMenu(1), "Insert From Bank A")->trigger();
    auto* daddy = Find<QListWidget>(w, "PrList_1");
    Click(daddy, 1);
    // Both a mouse click and the keys that move the selection choose the parent, and each choice
    // auditions it.
    QCOMPARE(model->SelectedParent(1), std::optional<std::size_t>(1));
    QCOMPARE(session->store.CurrentProgram(), session->store.ProgramAt(kBankA, 1));
    QTest::keyClick(daddy, Qt::Key_End);
    QCOMPARE(model->SelectedParent(1), std::optional<std::size_t>(99));
    QCOMPARE(session->store.CurrentProgram(), session->store.ProgramAt(kBankA, 99));  // auditioned
    QTest::keyClick(daddy, Qt::Key_Up);
    QCOMPARE(model->SelectedParent(1), std::optional<std::size_t>(98));
    QTest::keyClick(daddy, Qt::Key_Home);
    QCOMPARE(model->SelectedParent(1), std::optional<std::size_t>(0));
    QTest::keyClicks(daddy, "42");
    QCOMPARE(model->SelectedParent(1), std::optional<std::size_t>(42));

    auto* mommy = Find<QListWidget>(w, "PrList_0");
    Click(mommy, 3);
    QTest::keyClick(mommy, Qt::Key_Down);
    QCOMPARE(model->SelectedParent(0), std::optional<std::size_t>(4));
    QTest::mouseClick(Find<QPushButton>(w, "SSCommand1_1"), Qt::LeftButton);  // Morph
    QCOMPARE(model->Mutants().size(), std::size_t{100});
    // Kid 0 carries the mother's name and kid 99 the father's, so the morph used the lines chosen
    // by keys.
    QCOMPARE(RecordName(model->Mutants()[0]), RecordName(session->store.ProgramAt(kBankA, 4)));
    QCOMPARE(RecordName(model->Mutants()[99]), RecordName(session->store.ProgramAt(kBankA, 42)));
  }

  void changeKidsParameterAndRenameAll() {
    Setup();
    SndMut w(*session, *model);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // "Do" starts disabled.
    QVERIFY(!Find<QPushButton>(w, "Do")->isEnabled());
    auto* exclude = Find<QListWidget>(w, "ListEn");
    // One row for each of the 142 bred bytes. Byte 11's row starts checked.
    QCOMPARE(exclude->count(), 142);
    QCOMPARE(exclude->item(11)->text(), QString("11  ASSIGN/HOLD"));
    QCOMPARE(exclude->item(11)->checkState(), Qt::Checked);
    Breed(w, 0);  // Mix

    Click(exclude, 29);  // selects the same byte in compar
    auto* compar = Find<QComboBox>(w, "compar");
    QCOMPARE(compar->currentIndex(), 29);
    // By now the parents are bred and a byte is chosen, and "Do" is enabled.
    QVERIFY(Find<QPushButton>(w, "Do")->isEnabled());
    auto* scroll = Find<QScrollBar>(w, "HScroll1");
    QCOMPARE(scroll->minimum(), 0);
    // The scroll bar takes the chosen byte's range, 0..228 for byte 29.
    QCOMPARE(scroll->maximum(), 228);
    // 1 + 32 + 128 = 161. The label shows its text, and "Do" writes 161 into byte 29 of every kid.
    scroll->setValue(1 + 32 + 128);
    QCOMPARE(Find<QLabel>(w, "valab")->text(), QString("[SAW UP] [OSC1] [ON]"));
    QTest::mouseClick(Find<QPushButton>(w, "Do"), Qt::LeftButton);
    for (const Bytes& kid : model->Mutants()) QCOMPARE(int(kid[29]), 161);
    compar->setCurrentIndex(82);
    // Byte 82 takes its scroll range, -1..59.
    QCOMPARE(scroll->minimum(), -1);
    QCOMPARE(scroll->maximum(), 59);

    auto* kids = Find<KidsList>(w, "Kids");
    kids->setCurrentRow(3);
    Action(w.KidsMenu(), "Rename All")->trigger();
    auto* box = Find<QLineEdit>(w, "Text1");
    QVERIFY(box->isVisible());
    // The edit box's "tag" property marks it for Rename All. Return applies the name to all kids
    // and hides the box.
    QCOMPARE(box->property("tag").toString(), QString("Kall"));
    box->clear();
    QTest::keyClicks(box, "BRASS");
    QTest::keyClick(box, Qt::Key_Return);
    QVERIFY(!box->isVisible());
    QCOMPARE(kids->item(3)->text(), QString("03  BRASS   03"));
    QCOMPARE(RecordName(model->Mutants()[99]), std::string("BRASS   99"));

    // One kid renamed as it is typed; the line keeps its number.
    kids->setCurrentRow(7);
    // The single-kid rename opens the box with the kid's current name. Each typed key renames the
    // kid at once, with no Return needed.
    Action(w.KidsMenu(), "&Rename ")->trigger();
    QCOMPARE(box->text(), QString("BRASS   07"));
    box->clear();
    QTest::keyClicks(box, "Horn");
    QCOMPARE(kids->item(7)->text(), QString("07  Horn      "));
    QCOMPARE(RecordName(model->Mutants()[7]), std::string("Horn      "));
    // "Move All Kids to Bank A" is enabled while there are 100 kids.
    QVERIFY(Action(w.KidsMenu(), "Move All Kids to Bank A")->isEnabled());
  }

  void resizeRules() {
    Setup();
    SndMut w(*session, *model);
    // It opens within the screen and scrolls its controls when the screen is smaller than they are.
    const QSize room = w.screen()->availableGeometry().size();
    // Before showing, the window fits the screen's available area.
    QVERIFY(w.width() <= room.width() && w.height() <= room.height());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    for (const QSize size : {QSize(900, 720), QSize(1200, 900)}) {
      w.resize(size);
      QCoreApplication::processEvents();
      const QWidget* central = Find<QWidget>(w, "Body");
      auto* kids = Find<KidsList>(w, "Kids");
      auto* best = Find<BestList>(w, "TheBest");
      auto* exclude = Find<QListWidget>(w, "ListEn");
      // At each size, the kids and exclusion lists end 10 pixels inside the body's right edge, and
      // the kids list leaves 47 pixels below it. Top Offspring is as tall as the kids list.
      QCOMPARE(kids->geometry().right() + 1, central->width() - 10);
      QCOMPARE(exclude->geometry().right() + 1, central->width() - 10);
      QCOMPARE(kids->height(), central->height() - kids->y() - 47);
      QCOMPARE(best->height(), kids->height());
      // The kids list is split into as many columns as parent lists fit across it, plus one. The
      // grid cell width is the viewport width less 2, divided by that count.
      const int columns = kids->width() / Find<QListWidget>(w, "PrList_0")->width() + 1;
      QCOMPARE(kids->gridSize().width(), (kids->viewport()->width() - 2) / columns);
    }
  }

  // With TB_SCREENSHOT_DIR set, the window after a breeding is saved there as a picture.
  void screenshot() {
    const QString dir = qEnvironmentVariable("TB_SCREENSHOT_DIR");
    // Without TB_SCREENSHOT_DIR the slot is skipped and no picture is written.
    if (dir.isEmpty()) QSKIP("TB_SCREENSHOT_DIR not set");
    Setup();
    SndMut w(*session, *model);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    Breed(w, 0);
    QCoreApplication::processEvents();
    QVERIFY(w.grab().save(dir + "/SndMut.png", "PNG"));
  }
};

// QTEST_MAIN makes the application object and runs each private slot as a test. The generated moc
// file is included because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(SndMutTest)
#include "sndmut_window_test.moc"
