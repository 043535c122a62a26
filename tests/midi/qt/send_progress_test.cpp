/*
 * Tests for SendProgressDialog::FinishSending and QuitWhileSendingGuard against a gated output,
 * whose writes the test releases one at a time. FinishSending and window.close() both block in a
 * modal loop. The test therefore acts inside that loop through WhenModalShows, which polls for the
 * modal window by object name. It then checks which pieces reached the backend, in what order, and
 * whether the port is still busy.
 */
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "../gated_output.h"
#include "gui/question_box.h"
#include "midi/qt/send_progress_dialog.h"

namespace tb {

namespace {
// Builds a SysEx of n bytes: 0xF0 first, 0xF7 last and 0x11 in between. n must be at least 1.
Bytes SysEx(std::size_t n) {
  Bytes b(n, 0x11);
  b.front() = 0xF0;
  b.back() = 0xF7;
  return b;
}

// An output whose writes the test lets through one by one; pieces of 100 bytes, no gaps.
struct Rig {
  Rig() {
    out.SetDeviceID(0);
    if (!out.Open()) qFatal("the gated output does not open");
    out.Start();
    // Pieces of 100 bytes with no pause and a line rate of 0, so a 250-byte dump goes out as 100,
    // 100 and 50.
    out.SetSettings(OutputSettings{100, 0, 0});
  }
  // Opening the gate lets any write that is still blocked finish before the port and backend are
  // destroyed.
  ~Rig() { gate().Open(); }
  testing::Gate& gate() { return *backend.gate; }

  testing::GatedBackend backend;
  MidiDevices devices{{&backend}};
  MidiOutPort out{devices, "tag"};
};

// While it lives: runs `act` once on the modal window of that object name when it shows.
class WhenModalShows {
 public:
  WhenModalShows(const char* name, std::function<void(QWidget*)> act) {
    // The timer is stopped before act runs. Act may spin events while it clicks, and the check
    // must not fire a second time.
    QObject::connect(&m_timer, &QTimer::timeout, [this, name, act] {
      QWidget* modal = QApplication::activeModalWidget();
      if (!modal || modal->objectName() != name) return;
      m_timer.stop();
      act(modal);
    });
    m_timer.start(10);
  }

 private:
  QTimer m_timer;
};
}  // namespace

class SendProgressTest : public QObject {
  Q_OBJECT
 private slots:
  // 250 + 3 + 150 = 403 bytes are queued. Allow(1) releases the first 100-byte piece, and waiting
  // for two attempts ensures the writer is stuck on the second piece. That is why the dialog reads
  // 100 of 403.
  void cancelEndsTheTransferAtAMessageBoundary() {
    Rig r;
    const Bytes first = SysEx(250);
    const Bytes noteOff = {0x80, 0x3C, 0x00};
    r.out.send(first);
    r.out.send(noteOff);
    r.out.send(SysEx(150));
    r.gate().Allow(1);
    QVERIFY(r.gate().WaitForAttempts(2));
    QString shown;
    WhenModalShows watch("SendProgress", [&](QWidget* dialog) {
      shown = dialog->findChild<QLabel*>("Label1")->text();
      // After Cancel, the dump being written still goes out whole, in three pieces. The note-off
      // behind it is sent as the fourth write, and the second SysEx is never written.
      QTest::mouseClick(dialog->findChild<QPushButton*>("CancelButton"), Qt::LeftButton);
      QVERIFY(dialog->isVisible());  // until the dump being written has gone out
      r.gate().Open();
    });
    SendProgressDialog::FinishSending(r.out, nullptr);
    QCOMPARE(shown, QString("Sending to the module: 100 of 403 bytes"));
    QVERIFY(!r.out.Busy());
    const auto writes = r.gate().Writes();
    QCOMPARE(writes.size(), std::size_t{4});
    QVERIFY(testing::Joined({writes.begin(), writes.begin() + 3}) == first);
    QVERIFY(writes[3] == noteOff);
  }

  // With nothing queued, FinishSending returns without showing the dialog.
  void nothingToSendShowsNothing() {
    Rig r;
    bool shown = false;
    WhenModalShows watch("SendProgress", [&](QWidget* dialog) {
      shown = true;
      dialog->close();
    });
    SendProgressDialog::FinishSending(r.out, nullptr);
    QVERIFY(!shown);
  }

  void quittingWhileSendingAsksFirst() {
    Rig r;
    QWidget window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The guard is created with new, the shown window is passed to it, and it is not deleted here.
    new QuitWhileSendingGuard(r.out, &window);
    const Bytes dump = SysEx(250);
    r.out.send(dump);

    // "Cancel": the window stays and so does the transfer.
    QString question;
    WhenModalShows cancelWatch("QuestionBox", [&](QWidget* box) {
      question = static_cast<QuestionBox*>(box)->text();
      QTest::mouseClick(box->findChild<QPushButton*>("CancelButton"), Qt::LeftButton);
    });
    // The gate is still shut, so the dump stays in progress. Cancel makes close() return false and
    // leaves the SysEx sending.
    QVERIFY(!window.close());
    QCOMPARE(question, QString("Data is still being sent to the module.\nQuit when it has been sent?"));
    QVERIFY(window.isVisible());
    QVERIFY(r.out.SendingSysEx());

    // "OK": the dump is finished, then the window closes.
    WhenModalShows okWatch("QuestionBox", [&](QWidget* box) {
      QTest::mouseClick(box->findChild<QPushButton*>("OKButton"), Qt::LeftButton);
      // Clicking OK and then opening the gate lets the dump finish. Only then does close() return
      // true, with every byte of the dump written.
      r.gate().Open();
    });
    QVERIFY(window.close());
    QVERIFY(!r.out.Busy());
    QVERIFY(testing::Joined(r.gate().Writes()) == dump);

    // Nothing being sent: no question.
    window.show();
    bool asked = false;
    WhenModalShows noneWatch("QuestionBox", [&](QWidget* box) {
      asked = true;
      box->close();
    });
    QVERIFY(window.close());
    QVERIFY(!asked);
  }
};

}  // namespace tb

QTEST_MAIN(tb::SendProgressTest)
#include "send_progress_test.moc"
