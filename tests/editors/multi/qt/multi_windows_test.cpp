// The multi window, the sixteen-channel window and the program select window driven through their
// controls: each kind of control sends its exact message; files go through the given dialogs.
#include <QComboBox>
#include <QDropEvent>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QSlider>
#include <QUrl>
#include <QtTest>

#include <filesystem>
#include <functional>

#include "editors/multi/qt/chn16_window.h"
#include "editors/multi/qt/multi_window.h"
#include "editors/multi/qt/name_panel.h"
#include "editors/multi/qt/p_lamp.h"
#include "editors/program_select/qt/prg_sel.h"
#include "files/file_io.h"
#include "midi/recording_output.h"
#include "perform/qt/click_label.h"

using namespace tb;
namespace fs = std::filesystem;
using Msgs = std::vector<Bytes>;

namespace {

// The same ten-byte parameter change as the fixture's: header, parameter low and high, value low
// and high, then F7.
Bytes Change(Byte pl, Byte ph, Byte vl, Byte vh) { return {0xF0, 0x42, 0x30, 0x30, 0x41, pl, ph, vl, vh, 0xF7}; }

template <class T>
T* Find(QWidget& w, const char* name) {
  // qFatal stops the run when no control has the given object name, so a renamed control fails
  // loudly.
  T* found = w.findChild<T*>(name);
  if (!found) qFatal("no control %s", name);
  return found;
}

// An owner of eight instruments that records what the window asks of it.
struct FakeOwner : ProgramSelectOwner {
  // Eight channels; channel 4 (index 3) starts off, and the window starts on index 2.
  int ChannelCount() const override { return 8; }
  // Off channels get " off" added, so the channel list shows their state.
  std::string ChannelName(int c) const override { return " Inst" + std::to_string(c) + (on[c] ? "" : " off"); }
  int CurrentChannel() const override { return current; }
  void SetCurrentChannel(int c) override {
    current = c;
    calls.push_back("current " + std::to_string(c));
  }
  ProgramChoice Choice(int c) const override { return {on[c], list[c], row[c]}; }
  int Volume(int c) const override { return 10 * c; }
  void ChooseProgram(ProgramList l, int r) override {
    on[current] = true;
    list[current] = l;
    row[current] = r;
    calls.push_back("program " + std::to_string(static_cast<int>(l)) + " " + std::to_string(r));
  }
  bool ToggleOn() override {
    // Toggling resets the choice to bank A row 0 and reports whether the channel is now on.
    on[current] = !on[current];
    row[current] = 0;
    list[current] = ProgramList::BankA;
    calls.push_back("toggle");
    return on[current];
  }
  void SetVolume(int v) override { calls.push_back("volume " + std::to_string(v)); }
  int current = 2;
  std::array<bool, 8> on{true, true, true, false, true, true, true, true};
  std::array<ProgramList, 8> list{};
  std::array<int, 8> row{};
  // Every owner call in order, for exact checks.
  std::vector<std::string> calls;
};

}  // namespace

class MultiWindowsTest : public QObject {
  Q_OBJECT

  struct Rig {
    // Each window link bumps a counter or answers from openPath or savePath, so no real dialog or
    // other window opens. An empty path stands for a cancelled dialog, and reports collects what
    // the window reports, such as an unreadable file.
    Rig() {
      session.SetOutput(&out);
      session.DeviceMode = kModeMulti;
      MultiWindow::Links l;
      l.showProgramSelect = [this] { ++opened["PrgSel"]; };
      l.showChn16 = [this] { ++opened["Chn16"]; };
      l.showEffects = [this] { ++opened["FX_K"]; };
      l.chooseOpen = [this] { return openPath; };
      l.chooseSave = [this] { return savePath; };
      l.report = [this](const QString& text) { reports << text; };
      // The multi window and the sixteen-channel window share one model, so an edit made in one
      // shows in the other.
      multi = std::make_unique<MultiWindow>(model, l);
      chn16 = std::make_unique<Chn16Window>(session, model);
    }
    Session session;
    RecordingOutput out;
    MultiModel model{session};
    std::unique_ptr<MultiWindow> multi;
    std::unique_ptr<Chn16Window> chn16;
    std::map<std::string, int> opened;
    QString openPath, savePath;
    QStringList reports;
  };

  static fs::path Dir(const char* name) {
    // The process id keeps runs in different processes apart; the folder is emptied and made
    // afresh.
    const fs::path d = fs::temp_directory_path() / (std::string("tb-multi-win-") + name + std::to_string(::getpid()));
    fs::remove_all(d);
    fs::create_directories(d);
    return d;
  }

 private slots:
  void multiControlsSendTheirMessages() {
    struct Case {
      const char* what;
      std::function<void(Rig&)> act;
      Msgs sent;
    };
    // P lamp cat_3 switches channel 4 off: parameter 96 + 3 = 99, value 0. The receive button
    // sends the multi request; the initialise button and a value label send nothing.
    const Case cases[] = {
        {"P lamp", [](Rig& r) { emit Find<PLamp>(*r.multi, "cat_3")->clicked(); }, {Change(99, 0, 0, 0)}},
        {"P lamp twice", [](Rig& r) {
           for (int i = 0; i < 2; ++i) emit Find<PLamp>(*r.multi, "cat_15")->clicked();
         }, {Change(111, 0, 0, 0), Change(111, 0, 1, 0)}},
        {"receive button", [](Rig& r) { Find<QPushButton>(*r.multi, "OpenC_2")->click(); },
         {{0xF0, 0x42, 0x30, 0x30, 0x06, 0x00, 0xF7}}},
        {"initialise button", [](Rig& r) { Find<QPushButton>(*r.multi, "OpenC_4")->click(); }, {}},
        {"value label", [](Rig& r) { emit Find<ClickLabel>(*r.multi, "InsBn_4")->clicked(); }, {}},
    };
    for (const Case& c : cases) {
      // A fresh rig for each case, so one case's edits can't reach the next.
      Rig rig;
      c.act(rig);
      QVERIFY2(rig.out.sent == c.sent, c.what);
    }
  }

  void sendAllSendsEveryChannelThenTheDump() {
    Rig rig;
    // Channel 1's P is switched off first, so send-all must carry the new value.
    emit Find<PLamp>(*rig.multi, "cat_0")->clicked();
    rig.out.sent.clear();
    Find<QPushButton>(*rig.multi, "OpenC_3")->click();
    QCOMPARE(rig.out.sent.size(), std::size_t(113));
    // Message 6 is channel 1's P switch (96), now 0; message 63 is channel 10's program 229 as 101
    // and 1; the last is the 41-byte dump with command 0x55.
    QCOMPARE(rig.out.sent[0], Change(0, 0, 101, 0));
    QCOMPARE(rig.out.sent[6], Change(96, 0, 0, 0));
    QCOMPARE(rig.out.sent[9 * 7], Change(9, 0, 101, 1));
    QCOMPARE(rig.out.sent.back().size(), std::size_t(41));
    QCOMPARE(int(rig.out.sent.back()[4]), 0x55);
  }

  void rowsShowTheChannelsAndTheCurrentOne() {
    Rig rig;
    QCOMPARE(Find<QLabel>(*rig.multi, "InsNam_9")->text(), QString(" G:129 GM Kit"));
    QCOMPARE(Find<QLabel>(*rig.multi, "InsPan_0")->text(), QString("PRG"));
    QCOMPARE(Find<QLabel>(*rig.multi, "InsNam_0")->toolTip(), QString("Inst 1 sound"));
    QCOMPARE(Find<QLabel>(*rig.multi, "FXLab_2")->text(), QString("SERIAL"));
    QCOMPARE(rig.multi->windowTitle(), QString("MULTI"));
    QCOMPARE(rig.session.WindowOpen[kWinMulti], 1);
    // Clicking a name makes its channel current and opens program select; only that panel is
    // marked current.
    QTest::mouseClick(Find<NamePanel>(*rig.multi, "InsNam_5"), Qt::LeftButton);
    QCOMPARE(rig.model.CurrentChannel(), 5);
    QCOMPARE(rig.opened["PrgSel"], 1);
    QVERIFY(Find<NamePanel>(*rig.multi, "InsNam_5")->property("current").toBool());
    QVERIFY(!Find<NamePanel>(*rig.multi, "InsNam_0")->property("current").toBool());
    emit Find<ClickLabel>(*rig.multi, "FXLab_0")->clicked();
    QCOMPARE(rig.opened["FX_K"], 1);
    QCOMPARE(Find<QPushButton>(*rig.multi, "OpenC_3")->toolTip(), QString("Send All Multi Settings"));
    // Destroying the window marks it closed.
    rig.multi.reset();
    QCOMPARE(rig.session.WindowOpen[kWinMulti], 0);
  }

  void bendLabelOpensSixteenChannelsOnPitchBend() {
    Rig rig;
    // The bend label makes channel 5 current and points the sixteen-channel window at bend,
    // without sending.
    emit Find<ClickLabel>(*rig.multi, "InsBn_4")->clicked();
    QCOMPARE(rig.opened["Chn16"], 1);
    // Activate makes the window show the chosen parameter: title, combo, reset caption, slider
    // range and value.
    rig.chn16->Activate();
    QCOMPARE(rig.chn16->windowTitle(), QString("Pitch Bend"));
    QCOMPARE(Find<QComboBox>(*rig.chn16, "Combo1")->currentText(), QString("Pitch Bend"));
    QCOMPARE(Find<QPushButton>(*rig.chn16, "SSCommand1")->text(), QString("Reset Bn"));
    QCOMPARE(Find<QSlider>(*rig.chn16, "VS_4")->minimum(), -12);
    QCOMPARE(Find<QSlider>(*rig.chn16, "VS_4")->value(), 2);
    QCOMPARE(rig.model.CurrentChannel(), 4);
    QVERIFY(rig.out.sent.empty());
  }

  void sixteenChannelControlsSendTheirMessages() {
    Rig rig;
    auto* combo = Find<QComboBox>(*rig.chn16, "Combo1");
    combo->setCurrentIndex(1);
    // setCurrentIndex alone does not emit activated, so the test emits it as a user's choice
    // would.
    emit combo->activated(1);
    QVERIFY(rig.out.sent.empty());
    QCOMPARE(rig.chn16->windowTitle(), QString("Pan"));
    // Slider VS_2 is channel 3: parameter 34 goes out, and both windows show CNT.
    Find<QSlider>(*rig.chn16, "VS_2")->setValue(5);
    QCOMPARE(rig.out.sent, (Msgs{Change(34, 0, 5, 0)}));
    QCOMPARE(Find<QLabel>(*rig.chn16, "InsVol_2")->text(), QString("CNT"));
    QCOMPARE(Find<QLabel>(*rig.multi, "InsPan_2")->text(), QString("CNT"));
    // Reset sends pan to all 16 channels after the slider's message, 17 in all, with channel 3's
    // at index 3.
    Find<QPushButton>(*rig.chn16, "SSCommand1")->click();
    QCOMPARE(rig.out.sent.size(), std::size_t(17));
    QCOMPARE(rig.out.sent[3], Change(34, 0, 15, 0));
    QCOMPARE(Find<QSlider>(*rig.chn16, "VS_2")->value(), 15);
    rig.out.sent.clear();
    // Reset all sends 80 changes, starting with channel 1's volume, and ends on Pitch Bend.
    Find<QPushButton>(*rig.chn16, "SSCommand2")->click();
    QCOMPARE(rig.out.sent.size(), std::size_t(80));
    QCOMPARE(rig.out.sent[0], Change(16, 0, 100, 0));
    QCOMPARE(rig.chn16->windowTitle(), QString("Pitch Bend"));
    // A multi window edit moves the slider of the parameter shown.
    rig.out.sent.clear();
    // An edit from the model moves the slider, and moving it that way sends no second message.
    rig.model.SetMultiChannel(MultiField::Bn, 7, -3);
    QCOMPARE(Find<QSlider>(*rig.chn16, "VS_7")->value(), -3);
    QCOMPARE(rig.out.sent.size(), std::size_t(1));
  }

  void setUpFilesGoThroughTheDialogs() {
    Rig rig;
    const fs::path dir = Dir("files");
    // Channel 2's P is switched off so the saved file differs from the initial set-up.
    emit Find<PLamp>(*rig.multi, "cat_1")->clicked();
    rig.savePath = QString::fromStdString((dir / "a.03m").string());
    Find<QPushButton>(*rig.multi, "OpenC_1")->click();
    const auto saved = ReadFileBytes(dir / "a.03m").data;
    QVERIFY(saved && saved->size() == 141);
    // Offset 29 + 7 + 6 is channel 2's P byte.
    QCOMPARE(int((*saved)[29 + 7 + 6]), 0);

    Rig other;
    other.openPath = rig.savePath;
    // Another rig opens the file: the lamp follows it and nothing is sent.
    Find<QPushButton>(*other.multi, "OpenC_0")->click();
    QVERIFY(other.out.sent.empty());
    QVERIFY(!Find<PLamp>(*other.multi, "cat_1")->isOn());
    other.openPath.clear();  // cancelled
    Find<QPushButton>(*other.multi, "OpenC_0")->click();
    // A cancelled dialog reports nothing.
    QVERIFY(other.reports.isEmpty());

    // A file that cannot be read leaves the set-up and says so.
    other.openPath = QString::fromStdString((dir / "gone.03m").string());
    Find<QPushButton>(*other.multi, "OpenC_0")->click();
    QCOMPARE(other.reports.size(), 1);
    QVERIFY(!Find<PLamp>(*other.multi, "cat_1")->isOn());
    fs::remove_all(dir);
  }

  void droppedFileOfTheRightLengthIsLoaded() {
    Rig rig;
    const fs::path dir = Dir("drop");
    Bytes file = rig.model.SetupBytes();
    file[29 + 7 * 2] = 0;  // channel 3 OFF
    QVERIFY(!WriteFileAtomic(dir / "d.03m", file));
    QVERIFY(!WriteFileAtomic(dir / "short.03m", Bytes(140, 0)));
    // Sends a drag-enter and then a drop, and returns the title shown between them, which is the
    // drag caption.
    auto drop = [&rig](const fs::path& path) {
      QMimeData mime;
      mime.setUrls({QUrl::fromLocalFile(QString::fromStdString(path.string()))});
      QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(rig.multi.get(), &enter);
      const QString caption = rig.multi->windowTitle();
      QDropEvent dropped(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(rig.multi.get(), &dropped);
      return caption;
    };
    // A 140-byte file shows MULTI while dragged and is not loaded.
    QCOMPARE(drop(dir / "short.03m"), QString("MULTI"));
    QCOMPARE(Find<QLabel>(*rig.multi, "InsNam_2")->text(), QString(" G:01  Piano"));
    // A good file shows its path while dragged and, once dropped, loads channel 3 as OFF; the
    // title returns to MULTI and nothing is sent.
    QCOMPARE(drop(dir / "d.03m"), QString::fromStdString((dir / "d.03m").string()));
    QCOMPARE(Find<QLabel>(*rig.multi, "InsNam_2")->text(), QString(" OFF"));
    QCOMPARE(rig.multi->windowTitle(), QString("MULTI"));
    QVERIFY(rig.out.sent.empty());
    fs::remove_all(dir);
  }

  void programSelectDrivesTheMultiSetUp() {
    Rig rig;
    rig.model.SetCurrentChannel(3);
    auto w = std::make_unique<PrgSel>(rig.session, rig.model);
    QCOMPARE(rig.session.WindowOpen[kWinPrgSel], 1);
    auto* channels = Find<QComboBox>(*w, "Combo1");
    QCOMPARE(channels->count(), 16);
    // Items read "Chn n - " followed by the channel name, which itself starts with a space.
    QCOMPARE(channels->itemText(0), QString("Chn 1 -  G:01  Piano"));
    QCOMPARE(channels->currentIndex(), 3);
    QCOMPARE(w->windowTitle(), QString("Program Select Chn: 4"));
    auto* bankA = Find<QListWidget>(*w, "List1_0");
    auto* gm = Find<QListWidget>(*w, "List1_1");
    // Bank A has 100 rows and GM 129; GM row 128 is program 229.
    QCOMPARE(bankA->count(), 100);
    QCOMPARE(gm->count(), 129);
    QCOMPARE(gm->item(128)->text(), QString("129 GM Kit"));
    QCOMPARE(bankA->toolTip(), QString("Program Bank A"));

    channels->setCurrentIndex(9);
    // Choosing a channel selects its program's row in its list and clears the other list.
    emit channels->activated(9);
    QCOMPARE(w->windowTitle(), QString("Program Select Chn: 10"));
    QCOMPARE(gm->currentRow(), 128);
    QCOMPARE(bankA->currentRow(), -1);
    QCOMPARE(Find<QPushButton>(*w, "mods")->text(), QString("ON"));
    QCOMPARE(Find<QSlider>(*w, "volp")->value(), 100);
    QVERIFY2(rig.out.sent.empty(), "choosing a channel sends nothing");

    emit gm->itemClicked(gm->item(5));
    // GM row 5 is program 101 + 5 = 106.
    QCOMPARE(rig.out.sent.back(), Change(9, 0, 106, 0));
    QCOMPARE(channels->itemText(9), QString("Chn 10 -  G:06  Digi Piano"));
    emit bankA->itemClicked(bankA->item(7));
    // Bank A row 7 is program 8, and the GM list is cleared.
    QCOMPARE(rig.out.sent.back(), Change(9, 0, 8, 0));
    QCOMPARE(gm->currentRow(), -1);

    auto* mods = Find<QPushButton>(*w, "mods");
    // Off sends program 0 and clears both lists; on again sends 1 and selects bank A row 0.
    mods->click();
    QCOMPARE(rig.out.sent.back(), Change(9, 0, 0, 0));
    QCOMPARE(mods->text(), QString("OFF"));
    QCOMPARE(bankA->currentRow(), -1);
    QCOMPARE(Find<QLabel>(*rig.multi, "InsNam_9")->text(), QString(" OFF"));
    mods->click();
    QCOMPARE(rig.out.sent.back(), Change(9, 0, 1, 0));
    QCOMPARE(bankA->currentRow(), 0);
    QCOMPARE(mods->text(), QString("ON"));

    rig.out.sent.clear();
    // Setting the slider sends volume 64 on parameter 16 + 9 = 25; the two label clicks then send
    // 0 and 127.
    Find<QSlider>(*w, "volp")->setValue(64);
    QCOMPARE(Find<QLabel>(*w, "InsVol")->text(), QString("64"));
    emit Find<ClickLabel>(*w, "InsVol")->clicked();
    emit Find<ClickLabel>(*w, "InsVol")->clicked();
    QCOMPARE(rig.out.sent, (Msgs{Change(25, 0, 64, 0), Change(25, 0, 0, 0), Change(25, 0, 127, 0)}));

    w->show();
    // Exit only hides the window; destroying it marks it closed.
    Find<QPushButton>(*w, "Exitcom")->click();
    QVERIFY(w->isHidden());
    w.reset();
    QCOMPARE(rig.session.WindowOpen[kWinPrgSel], 0);
  }

  // Every text of the three windows fits its control. With TB_SCREENSHOT_DIR set, the windows
  // are also saved there as pictures.
  void noTextIsClipped() {
    Rig rig;
    Bank bank = rig.session.store.ProgramBank(kBankA);
    // Ten W's in bank A slot 100 and program 100 on every channel give the widest names; detune
    // −50, with detune chosen in the sixteen-channel window, gives the widest values.
    SetRecordName(bank[99], "WWWWWWWWWW");
    rig.session.store.ReplaceProgramBank(kBankA, bank);
    for (int c = 0; c < 16; ++c) rig.model.SetMultiChannel(MultiField::Prg, c, 100);
    rig.model.SetMultiChannel(MultiField::Det, 0, -50);
    rig.model.ChooseChn16Parameter(3);
    PrgSel prgSel(rig.session, rig.model);
    const std::vector<QWidget*> windows = {rig.multi.get(), rig.chn16.get(), &prgSel};
    for (QWidget* w : windows) {
      w->show();
      QVERIFY(QTest::qWaitForWindowExposed(w));
      for (QLabel* l : w->findChildren<QLabel*>()) {
        if (l->text().isEmpty()) continue;
        // A label needs its text's advance plus its frame on both sides.
        const int needed = l->fontMetrics().horizontalAdvance(l->text()) + 2 * l->frameWidth();
        QVERIFY2(l->contentsRect().width() + 2 * l->frameWidth() >= needed,
                 qPrintable(w->objectName() + "/" + l->objectName() + ": " + l->text()));
      }
      for (QPushButton* b : w->findChildren<QPushButton*>())
        QVERIFY2(b->width() >= b->minimumSizeHint().width(), qPrintable(b->objectName()));
      if (const QByteArray dir = qgetenv("TB_SCREENSHOT_DIR"); !dir.isEmpty())
        w->grab().save(QString("%1/%2.png").arg(QString::fromLocal8Bit(dir), w->objectName()));
    }
  }

  void programSelectServesAnEightInstrumentOwner() {
    Session session;
    FakeOwner owner;
    // The program-select window works with any ProgramSelectOwner, here one with eight channels.
    PrgSel w(session, owner);
    auto* channels = Find<QComboBox>(w, "Combo1");
    QCOMPARE(channels->count(), 8);
    QCOMPARE(channels->itemText(3), QString("Chn 4 -  Inst3 off"));
    QCOMPARE(channels->currentIndex(), 2);
    channels->setCurrentIndex(3);
    emit channels->activated(3);
    QCOMPARE(Find<QPushButton>(w, "mods")->text(), QString("OFF"));
    // Volume comes from the owner: 10 × 3 = 30.
    QCOMPARE(Find<QSlider>(w, "volp")->value(), 30);
    owner.calls.clear();
    Find<QPushButton>(w, "mods")->click();
    QCOMPARE(Find<QListWidget>(w, "List1_0")->currentRow(), 0);
    QCOMPARE(channels->itemText(3), QString("Chn 4 -  Inst3"));
    auto* gm = Find<QListWidget>(w, "List1_1");
    emit gm->itemClicked(gm->item(128));
    // Switching on and then choosing GM row 128 each call the owner once; GM's list value is 1.
    QCOMPARE(owner.calls, (std::vector<std::string>{"toggle", "program 1 128"}));
    QCOMPARE(Find<QListWidget>(w, "List1_0")->currentRow(), -1);
  }
};

// Generates main to run the private slots; the moc include supplies the meta-object code for the
// class defined here.
QTEST_MAIN(MultiWindowsTest)
#include "multi_windows_test.moc"
