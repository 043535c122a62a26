// The bank list on its own: what the user's keys, clicks and wheel do, what they report, and how the
// lines are laid out in columns or in one scrolling column. On the offscreen platform.
#include <QMimeData>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

#include "app/bank_list_widget.h"

namespace tb {
namespace {

// A list of n lines as the bank list fill writes them ("00  Name0", ..., "100 Name100").
std::unique_ptr<BankListWidget> Filled(int n, QSize size, int columns = 2) {
  auto list = std::make_unique<BankListWidget>("ProgList");
  list->resize(size);
  list->SetColumns(columns);
  list->SetListVisible(false);
  for (int i = 0; i < n; ++i) {
    char line[32];
    std::snprintf(line, sizeof line, i < 100 ? "%02d  Name%d" : "%d Name%d", i, i);
    list->AddListItem(line);
  }
  list->SetListVisible(true);
  list->show();
  return list;
}

}  // namespace

class BankListWidgetTest : public QObject {
  Q_OBJECT
 private slots:
  void keysMoveTheLineAndReportOnlyRealMoves() {
    // 30 lines in columns of a few lines, two columns in sight: the list scrolls sideways.
    auto list = Filled(30, {300, 90}, 2);
    QVERIFY(QTest::qWaitForWindowExposed(list.get()));
    QSignalSpy chosen(list.get(), &BankListWidget::lineChosen);
    struct Case {
      int from;
      Qt::Key key;
      int to;        // the current line afterwards
      bool reported;  // lineChosen(to) once
    };
    const int across = [&] {  // lines in one column
      for (int r = 1; r < list->count(); ++r)
        if (list->RowRect(r).left() != list->RowRect(0).left()) return r;
      return 0;
    }();
    QVERIFY(across >= 2);
    const Case cases[] = {
        {5, Qt::Key_Down, 6, true},
        {5, Qt::Key_Up, 4, true},
        {0, Qt::Key_Up, 0, false},  // nothing before the first line
        {29, Qt::Key_Down, 29, false},
        {2, Qt::Key_Right, 2 + across, true},
        {2, Qt::Key_Left, 2, false},  // no column before the first
        {12, Qt::Key_Home, 0, true},
        {12, Qt::Key_End, 29, true},
        {0, Qt::Key_PageDown, across * 2, true},
        {29, Qt::Key_PageUp, 29 - across * 2, true},
    };
    for (const Case& c : cases) {
      list->SelectQuietly(c.from);
      chosen.clear();
      QTest::keyClick(list.get(), c.key);
      QCOMPARE(list->currentRow(), c.to);
      QCOMPARE(chosen.size(), c.reported ? 1 : 0);
      if (c.reported) QCOMPARE(chosen.front().front().toInt(), c.to);
      // The current line is in sight after every move.
      QVERIFY(!list->RowRect(c.to).isEmpty());
    }
    // Typing jumps to the line that starts with what was typed.
    chosen.clear();
    QTest::keyClicks(list.get(), "17");
    QCOMPARE(list->currentRow(), 17);
    QCOMPARE(chosen.last().front().toInt(), 17);
  }

  void clicksChooseReclicksChooseAgainAndTheRightButtonAsksForThePopup() {
    auto list = Filled(10, {400, 200});
    QVERIFY(QTest::qWaitForWindowExposed(list.get()));
    QSignalSpy chosen(list.get(), &BankListWidget::lineChosen);
    QSignalSpy popup(list.get(), &BankListWidget::popupRequested);

    QTest::mouseClick(list.get(), Qt::RightButton, {}, list->RowRect(4).center());
    QCOMPARE(popup.size(), 0);  // no selection, no pop-up
    QTest::mouseClick(list.get(), Qt::LeftButton, {}, list->RowRect(4).center());
    QTest::mouseClick(list.get(), Qt::LeftButton, {}, list->RowRect(4).center());
    QCOMPARE(chosen.size(), 2);
    QCOMPARE(list->SelectedLine(), QString("04  Name4"));
    // The second click of a double click (its press comes as the double click) sends nothing more.
    QTest::mouseDClick(list.get(), Qt::LeftButton, {}, list->RowRect(4).center());
    QCOMPARE(chosen.size(), 2);
    QTest::mouseClick(list.get(), Qt::RightButton, {}, list->RowRect(7).center());
    QCOMPARE(popup.size(), 1);
    QCOMPARE(list->currentRow(), 4);  // the right button does not move the selection

    // Below the last line: nothing is chosen.
    const QPoint below = list->RowRect(9).center() + QPoint(0, 3 * list->RowRect(9).height());
    QCOMPARE(list->RowAt(below), -1);
    QTest::mouseClick(list.get(), Qt::LeftButton, {}, below);
    QCOMPARE(chosen.size(), 2);

    // What the program selects is not reported; a dragged line carries its text.
    list->SelectQuietly(8);
    QCOMPARE(chosen.size(), 2);
    std::unique_ptr<QMimeData> mime(list->DragMime());
    QCOMPARE(mime->text(), QString("08  Name8"));
    list->clearSelection();
    QCOMPARE(list->SelectedLine(), QString());
  }

  void aSingleScrollingColumnScrollsAnyLineToTheTopAndTheWheelScrolls() {
    auto list = std::make_unique<BankListWidget>("Combo1");
    list->SetSingleScrollingColumn();
    list->resize(200, 150);
    list->SetListVisible(false);
    for (int i = 0; i < 100; ++i) list->AddListItem(QString("%1  Name").arg(i, 2, 10, QChar('0')).toStdString());
    list->SetListVisible(true);
    list->show();
    QVERIFY(QTest::qWaitForWindowExposed(list.get()));
    const QPoint top(4, list->frameWidth() + 2);
    for (int row : {0, 42, 99}) {
      list->ScrollToTop(row);
      QCOMPARE(list->RowAt(top), row);
    }
    list->ScrollToTop(0);
    QWheelEvent wheel(QPointF(20, 20), list->mapToGlobal(QPointF(20, 20)), {}, QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(list.get(), &wheel);
    QCOMPARE(list->RowAt(top), 3);
    // A refill starts again at the top and forgets the selection.
    list->SelectQuietly(50);
    list->ClearList();
    QCOMPARE(list->count(), 0);
    QCOMPARE(list->currentRow(), -1);
    QCOMPARE(list->RowAt(top), -1);
  }
};

}  // namespace tb

QTEST_MAIN(tb::BankListWidgetTest)
#include "bank_list_widget_test.moc"
