// The global settings window driven through its widgets: each kind of control changes the record
// that "Send" transmits; the file buttons go through the dialogs they are given.
#include <QComboBox>
#include <QPushButton>
#include <QSlider>
#include <QtTest>

#include <filesystem>

#include "core/sysex_messages.h"
#include "editors/global/qt/global_window.h"
#include "midi/dispatcher.h"
#include "midi/recording_output.h"
#include "perform/qt/click_label.h"

using namespace tb;

class GlobalWindowTest : public QObject {
  Q_OBJECT

 private slots:
  // Each test gets a fresh session, model and window; the dialogs are functions returning the
  // paths a test sets, and reports are collected for checking.
  void init() {
    session = std::make_unique<Session>();
    session->SetOutput(&out);
    out.sent.clear();
    model = std::make_unique<GlobalEditorModel>(*session);
    model->InstallHooks();
    GlobalWindow::Files files;
    files.chooseSave = [this] { return savePath; };
    files.chooseOpen = [this] { return openPath; };
    files.report = [this](const QString& text) { reports << text; };
    window = std::make_unique<GlobalWindow>(*model, files);
  }
  void cleanup() {
    // The window is built on the model, so it goes first; the session is replaced by the next
    // init.
    window.reset();
    model.reset();
  }

  void eachControlChangesTheRecordSent() {
    struct Case {
      const char* what;
      std::function<void(GlobalWindow&)> act;
      std::size_t offset;
      Byte expected;
    };
    // The cases share one record and window, so each edit stays in place for the cases after it;
    // only the output is cleared between them.
    const Case cases[] = {
        {"master tune slider", [](GlobalWindow& w) { w.findChild<QSlider*>("mtc_0")->setValue(-50); }, 0, 206},
        {"transpose label click", [](GlobalWindow& w) {
           w.findChild<QSlider*>("mtc_1")->setValue(7);
           // Clicking the transpose label after moving the slider to 7 leaves the byte at 0.
           emit w.findChild<ClickLabel*>("tpp")->clicked();
         }, 1, 0},
        {"scale type list", [](GlobalWindow& w) {
           auto* st = w.findChild<QComboBox*>("st");
           st->setCurrentIndex(4);
           emit st->activated(4);
         }, 5, 4},
        {"user scale label and slider", [](GlobalWindow& w) {
           // Clicking a note label selects that note, so the slider then writes -7, as 249, to
           // byte 7 + 6 = 13; scale type 4 from the case before makes the slider usable.
           emit w.findChild<ClickLabel*>("us_6")->clicked();
           w.findChild<QSlider*>("hus")->setValue(-7);
         }, 13, 249},
        {"velocity curve slider", [](GlobalWindow& w) { w.findChild<QSlider*>("vcr")->setValue(8); }, 19, 7},
    };
    for (const Case& c : cases) {
      out.sent.clear();
      c.act(*window);
      QVERIFY2(out.sent.empty(), c.what);  // edits are not sent one by one
      // Only the Send button transmits: one 31-byte global dump, from which the case's byte is
      // read back.
      window->findChild<QPushButton*>("gsen")->click();
      QCOMPARE(out.sent.size(), std::size_t{1});
      QCOMPARE(out.sent[0].size(), std::size_t{31});
      QVERIFY2((*GlobalFromDump(out.sent[0]))[c.offset] == c.expected, c.what);
    }
    // These reflect the cases above: master tune -50, the user scale panel shown since scale type
    // 4 was chosen, and note 6 at -7.
    QCOMPARE(window->findChild<QLabel*>("SSMst")->text(), QString("427.47 Hz"));
    QVERIFY(window->findChild<QWidget*>("hus")->isVisibleTo(window.get()));
    QCOMPARE(window->findChild<QLabel*>("us_6")->text(), QString("-7"));
  }

  // The user scale chosen after the window opened gets the room it needs, and gives it back.
  void userScaleChosenLaterHasRoom() {
    // The window is shown so its layout runs and its heights can be compared.
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    auto* scale = window->findChild<QWidget*>("hus");
    QVERIFY(!scale->isVisibleTo(window.get()));
    const int closedHeight = window->height();
    auto* st = window->findChild<QComboBox*>("st");
    st->setCurrentIndex(global::kScaleTypeUser);
    emit st->activated(global::kScaleTypeUser);
    // Lets the pending layout changes run before sizes are read.
    QCoreApplication::processEvents();
    QVERIFY(scale->isVisible());
    QCOMPARE(scale->height(), 64);
    for (int i = 0; i < 12; ++i) {
      auto* note = window->findChild<QLabel*>(QString("us_%1").arg(i));
      QCOMPARE(note->width(), 30);
      QVERIFY2(note->height() >= note->sizeHint().height(), qPrintable(note->objectName()));
    }
    QVERIFY(window->height() > closedHeight);
    st->setCurrentIndex(0);
    emit st->activated(0);
    QCoreApplication::processEvents();
    // Choosing type 0 hides the panel and the window returns exactly to its earlier height.
    QCOMPARE(window->height(), closedHeight);
  }

  void buttonsRequestDefaultAndRestore() {
    window->findChild<QPushButton*>("Command1")->click();
    // Command1 sends the request for a global dump on channel 0, the same message Get sends.
    QCOMPARE(out.sent.back(), (Bytes{0xF0, 0x42, 0x30, 0x30, 0x0E, 0x00, 0xF7}));
    QVERIFY(window->findChild<QPushButton*>("res")->isEnabled());
    window->findChild<QSlider*>("mtc_0")->setValue(30);
    window->findChild<QPushButton*>("Command2")->click();
    // Command2 brings back the init record and updates every control: curve 5, master tune 0, the
    // user scale panel hidden.
    QCOMPARE(session->store.GlobalRecord(), MakeInitGlobal());
    QCOMPARE(window->findChild<QSlider*>("vcr")->value(), 5);
    QCOMPARE(window->findChild<QLabel*>("mtp")->text(), QString("0"));
    QVERIFY(!window->findChild<QWidget*>("hus")->isVisibleTo(window.get()));
  }

  void receivedDumpRedisplays() {
    Bytes record = MakeInitGlobal();
    record[0] = 50;
    // The hooks installed in init carry a received dump through the session to the window, which
    // shows master tune 50.
    DispatchOf(BuildGlobalDump(0, record));
    QCOMPARE(window->findChild<QSlider*>("mtc_0")->value(), 50);
    QCOMPARE(window->findChild<QLabel*>("SSMst")->text(), QString("452.89 Hz"));
    QVERIFY(out.sent.empty());  // showing a record is no edit
  }

  void saveAndOpenThroughTheDialogs() {
    // The directory is named after the process id so separate runs don't share it.
    const auto dir = std::filesystem::temp_directory_path() / ("tb-globalwin-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    savePath = QString::fromStdString((dir / "g.03g").string());
    window->findChild<QSlider*>("mtc_1")->setValue(-24);
    window->findChild<QPushButton*>("gsav")->click();
    QVERIFY(std::filesystem::file_size(dir / "g.03g") == 31);
    // Defaults are applied before opening, so the -24 seen afterwards can only have come from the
    // file.
    window->findChild<QPushButton*>("Command2")->click();
    openPath = savePath;
    window->findChild<QPushButton*>("glod")->click();
    QCOMPARE(window->findChild<QSlider*>("mtc_1")->value(), -24);
    // Transpose -24 is stored as 232.
    QCOMPARE(session->store.GlobalRecord()[1], Byte{232});
    QVERIFY(reports.isEmpty());

    // Saving into a missing directory fails, and the failure reaches the report function once.
    savePath = QString::fromStdString((dir / "missing" / "g.03g").string());
    window->findChild<QPushButton*>("gsav")->click();
    QCOMPARE(reports.size(), 1);
    std::filesystem::remove_all(dir);
  }

 private:
  void DispatchOf(const Bytes& m) { DispatchMessage(*session, m); }

  std::unique_ptr<Session> session;
  RecordingOutput out;
  std::unique_ptr<GlobalEditorModel> model;
  std::unique_ptr<GlobalWindow> window;
  QString savePath, openPath;
  QStringList reports;
};

QTEST_MAIN(GlobalWindowTest)
#include "global_window_test.moc"
