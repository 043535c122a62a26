// The envelope editors, the modulation window and the multisound picker driven through their real
// widgets on the offscreen platform, against a recording MIDI output.
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QScrollBar>
#include <QSlider>
#include <QStackedWidget>
#include <QtTest>

#include <functional>

#include "core/session.h"
#include "core/sysex_messages.h"
#include "editors/program/program_editor_model.h"
#include "editors/program/program_view_fanout.h"
#include "editors/program/qt/envelope_area.h"
#include "editors/program/qt/envelope_osc_window.h"
#include "editors/program/qt/envelope_peg_window.h"
#include "editors/program/qt/modulation_window.h"
#include "editors/program/qt/multisound_picker.h"
#include "editors/program/qt/program_windows.h"
#include "perform/performance.h"
#include "perform/qt/keyboard_filter.h"

namespace tb {
namespace {

struct Recorder : MidiOutput {
  std::vector<Bytes> sent;
  void send(const Bytes& message) override { sent.push_back(message); }
};

// A parameter change on global channel 0: F0 42 30 30 41 pl ph vl vh F7.
Bytes Change(Byte pl, Byte ph, Byte vl, Byte vh) { return {0xF0, 0x42, 0x30, 0x30, 0x41, pl, ph, vl, vh, 0xF7}; }

// Pitch EG SL 20, AT 30, AL 50, DT 10, RT 40, RL -10; oscillator 1's filter EG AT 10, AL 80, DT 20,
// BP 40, ST 30, SL 20, RT 5, RL -30; oscillator 1's pitch MG SAW UP with key sync.
Bytes Fixture(int mode) {
  Bytes r = MakeInitProgram();
  const Bytes fx = MakeInitEffects();
  // The effects block is copied in so the program carries initial effect settings as well as an
  // initial program.
  std::copy(fx.begin(), fx.end(), r.begin() + kProgramEffectOffset);
  // Each value goes through StoredByteOf into consecutive bytes from the given offset, so a
  // negative level such as -10 is written in the program's stored form.
  const auto put = [&r](int offset, std::initializer_list<int> values) {
    for (const int v : values) r[static_cast<std::size_t>(offset++)] = StoredByteOf(v);
  };
  // The oscillator mode comes from the argument, which is what lets a test build a program outside
  // double mode.
  put(10, {mode});
  put(21, {20, 30, 50, 10, 40, -10});
  put(57, {10, 80, 20, 40, 30, 20, 5, -30});
  put(41, {0x81});
  put(91 + 31, {10, 99, 20, 50, 30, 40, 60});
  return r;
}

// The program editor's side as the app builds it, with the windows around it.
struct Rig {
  // Members are built in declaration order, so the session, the recorder, the model, the fanout
  // and the keyboard filter all exist before ProgramWindows is given references to them.
  explicit Rig(int mode = kOscModeDouble) {
    session.SetOutput(&out);
    session.DeviceMode = kModeProgram;
    model.SetView(&fanout);
    model.DecodeProgram(Fixture(mode));
    // Whatever the setup sent is dropped, so each case compares only the messages its own action
    // caused.
    out.sent.clear();
  }
  template <class W = QWidget>
  W* Find(const char* name) {
    // The search is recursive under the owner, so it finds controls inside every window built with
    // the owner as parent. A missing name is warned about and comes back null, and the QVERIFY in
    // Click and Step then stops the case.
    auto* w = owner.findChild<W*>(name);
    if (!w) qWarning("no control %s", name);
    return w;
  }
  Session session;
  Recorder out;
  ProgramEditorModel model{session};
  ProgramViewFanout fanout;
  Performance perf{session};
  KeyboardFilter keys{perf.keyboard};
  QWidget owner;
  ProgramWindows windows{session, model, fanout, &owner, &keys};
};

// Reads the visible text by widget type. Any other widget gives a marker text, so a display check
// made on the wrong kind of control fails rather than matching.
QString Shown(QWidget* w) {
  if (auto* label = qobject_cast<QLabel*>(w)) return label->text();
  if (auto* combo = qobject_cast<QComboBox*>(w)) return combo->currentText();
  if (auto* list = qobject_cast<QListWidget*>(w)) return list->currentItem() ? list->currentItem()->text() : QString();
  return "<no text>";
}

// Drags handle n of an envelope area to the given point of the area and lets go.
void DragHandle(EnvelopeArea* area, int n, QPoint to) {
  // The handle's geometry is taken in the area's coordinates. The press goes to the area itself,
  // so the area's own hit test has to pick the handle.
  auto* handle = area->findChild<QWidget*>(QString("dxd_%1").arg(n));
  QVERIFY(handle);
  QTest::mousePress(area, Qt::LeftButton, {}, handle->geometry().center());
  QTest::mouseMove(area, to);
  QTest::mouseRelease(area, Qt::LeftButton, {}, to);
}

void Click(QWidget* w) {
  QVERIFY(w);
  QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}

void Choose(QComboBox* combo, int index) {
  QVERIFY(combo);
  // Opening the popup and scrolling the row to the centre makes its visual rectangle land inside
  // the viewport. The click then chooses the item the way a user would, instead of setting the
  // index directly.
  combo->showPopup();
  QAbstractItemView* view = combo->view();
  const QModelIndex item = view->model()->index(index, 0);
  view->scrollTo(item, QAbstractItemView::PositionAtCenter);
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(item).center());
}

void Step(QAbstractSlider* slider, QAbstractSlider::SliderAction action) {
  QVERIFY(slider);
  // triggerAction moves the value by the slider's own single or page step and emits the same
  // signals as a user's step.
  slider->triggerAction(action);
}

}  // namespace

class ProgramWindowsTest : public QObject {
  Q_OBJECT

 private slots:
  // Every control sends the parameter change of its slot and shows the new value.
  void controlsSendTheirParameterChange() {
    // One row per control: the action run on a fresh rig, the exact messages expected in order,
    // and the control whose text is read. An empty expected text skips the display check.
    struct Case {
      const char* name;
      std::function<void(Rig&)> act;
      std::vector<Bytes> sent;
      const char* shownIn;
      QString shown;
    };
    const std::vector<Case> cases = {
        {"PEG attack handle to the top right", [](Rig& r) {
           r.windows.OpenPitchEnvelope();
           EnvelopeArea* area = r.windows.Pitch()->Area();
           DragHandle(area, 1, QPoint(area->width() - 1, 0));
         }, {Change(4, 0, 99, 0), Change(5, 0, 99, 0)}, "ma_12", "99"},
        {"PEG release handle far left and down", [](Rig& r) {
           r.windows.OpenPitchEnvelope();
           EnvelopeArea* area = r.windows.Pitch()->Area();
           DragHandle(area, 3, QPoint(0, area->height() - 1));
         }, {Change(7, 0, 0, 0), Change(8, 0, 0x1D, 0x7F)}, "ma_15", "-99"},
        {"PEG decay time scroll bar", [](Rig& r) {
           r.windows.OpenPitchEnvelope();
           Step(r.Find<QScrollBar>("mv_13"), QAbstractSlider::SliderPageStepAdd);
         }, {Change(6, 0, 20, 0)}, "ma_13", "20"},
        {"PEG oscillator 2 intensity scroll bar", [](Rig& r) {
           r.windows.OpenPitchEnvelope();
           // From the fixture's 0, one step down gives -1, which is 0x7F 0x7F in the same 14-bit
           // form.
           Step(r.Find<QScrollBar>("mH2_56"), QAbstractSlider::SliderSingleStepSub);
         }, {Change(97, 0, 0x7F, 0x7F)}, "maH2_56", "-1"},
        {"VDF 1 release handle to the top right", [](Rig& r) {
           r.windows.OpenFilterEnvelope(0);
           EnvelopeArea* area = r.windows.Filter()->Area();
           DragHandle(area, 3, QPoint(area->width() - 1, 0));
         }, {Change(39, 0, 99, 0), Change(40, 0, 99, 0)}, "mw_24", "99"},
        {"VDF 2 key", [](Rig& r) {
           r.windows.OpenFilterEnvelope(1);
           Choose(r.Find<QComboBox>("Ckey"), 60);
         }, {Change(112, 0, 60, 0)}, "Ckey", "C5"},
        {"VDF 1 mode", [](Rig& r) {
           r.windows.OpenFilterEnvelope(0);
           Choose(r.Find<QComboBox>("mde"), 2);
         }, {Change(48, 0, 2, 0)}, "mde", "HIGH"},
        {"VDF 1 cutoff slider", [](Rig& r) {
           r.windows.OpenFilterEnvelope(0);
           Step(r.Find<QSlider>("mv_11"), QAbstractSlider::SliderSingleStepAdd);
         }, {Change(29, 0, 1, 0)}, "md_11", "1"},
        {"VDA 2 release direction twice", [](Rig& r) {
           r.windows.OpenAmpEnvelope(1);
           Click(r.Find("YTYC_54"));
           // The first click sends 1 and the second sends -1, so the control toggles rather than
           // setting one fixed value.
           Click(r.Find("YTYC_54"));
         }, {Change(4, 1, 1, 0), Change(4, 1, 0x7F, 0x7F)}, "YTYC_54", "-"},
        {"VDA 1 velocity label steps its slider from the middle to the maximum", [](Rig& r) {
           r.windows.OpenAmpEnvelope(0);
           Click(r.Find("md_29"));
         }, {Change(62, 0, 99, 0)}, "md_29", "99"},
        {"VDA 2 release end far right", [](Rig& r) {
           r.windows.OpenAmpEnvelope(1);
           EnvelopeArea* area = r.windows.Amp()->Area();
           DragHandle(area, 3, QPoint(area->width() - 1, area->height() / 2));
         }, {Change(126, 0, 99, 0)}, "mw_38", "99"},
        {"osl entry 254", [](Rig& r) {
           r.windows.OpenMultisoundPicker(0);
           QListWidget* list = r.windows.Picker()->List();
           list->scrollToItem(list->item(254));
           // The list is scrolled first so that item 254's rectangle is on screen when it is
           // clicked. The value 254 splits as 0x7E + (0x01 << 7).
           QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(254)).center());
         }, {Change(24, 0, 0x7E, 0x01)}, "oscL", " 254  Sine"},
        {"PGM 1 square wave keeps key sync", [](Rig& r) {
           r.windows.OpenModulation(0);
           Click(r.Find("csy_4"));
         }, {Change(76, 0, 3, 0)}, "csx_4", ""},
        {"PGM 1 key-sync LED", [](Rig& r) {
           r.windows.OpenModulation(0);
           Click(r.Find("YTYI_2"));
         }, {Change(81, 0, 0, 0)}, "YTYI_2", ""},
        {"PGM 2 frequency by keyboard", [](Rig& r) {
           r.windows.OpenModulation(1);
           Step(r.Find<QScrollBar>("mv_7"), QAbstractSlider::SliderPageStepSub);
         }, {Change(19, 1, 0x76, 0x7F)}, "mh_7", "-10"},  // parameter 82 + 65
    };
    for (const Case& c : cases) {
      // A fresh rig per case keeps one case's sends and window state out of the next.
      Rig rig;
      c.act(rig);
      // On a mismatch every sent message is printed as hex before the check fails, to show what
      // was sent instead.
      if (rig.out.sent != c.sent)
        for (const Bytes& m : rig.out.sent) qWarning("%s sent %s", c.name, QByteArray(reinterpret_cast<const char*>(m.data()), m.size()).toHex(' ').constData());
      QVERIFY2(rig.out.sent == c.sent, c.name);
      if (!c.shown.isEmpty()) QCOMPARE(Shown(rig.Find(c.shownIn)), c.shown);
    }
  }

  void waveAndLedPicturesShowTheNewState() {
    Rig rig;
    rig.windows.OpenModulation(0);
    // Choosing the square wave swaps its picture to the chosen one and shows SAW UP's unchosen
    // picture again.
    Click(rig.Find("csy_4"));
    QVERIFY(rig.Find("csx_4")->isVisible());
    QVERIFY(!rig.Find("csy_4")->isVisible());
    QVERIFY(rig.Find("csy_2")->isVisible());  // SAW UP is no longer chosen
    QVERIFY(!rig.Find("csy_6")->parentWidget()->isVisible());  // "Square 2" stays hidden
    // This click on the already chosen picture must add no message. Together with the key-sync
    // click, that gives the total of two checked below.
    Click(rig.Find("csx_4"));  // the chosen picture keeps it chosen
    Click(rig.Find("YTYI_2"));
    QCOMPARE(rig.Find("YTYI_2")->toolTip(), QString("Key Sync OFF"));
    QCOMPARE(rig.model.Store().osc[0][kOscPitchMgWave], 3);
    QCOMPARE(rig.out.sent.size(), std::size_t{2});
  }

  // The vertical slider redraws while it moves and sends once, when the move ends.
  void verticalSliderSendsOnceAtTheEnd() {
    Rig rig;
    rig.windows.OpenFilterEnvelope(0);
    // Clicking the sustain-level label binds the shared vertical slider to that slot. Its range
    // and starting value then come from the fixture's SL 20.
    Click(rig.Find("fp_23"));  // sustain level
    auto* vs = rig.Find<QSlider>("vs");
    QCOMPARE(vs->minimum(), -99);
    QCOMPARE(vs->value(), 20);
    QWidget* slope = rig.windows.Filter()->Area()->findChild<QWidget*>("dxd_2");
    const int topBefore = slope->y();
    // With the slider held down, value changes only update the text and the handle position. The
    // single send happens when setSliderDown(false) ends the move, and it carries the last value,
    // 45.
    vs->setSliderDown(true);
    vs->setValue(30);
    vs->setValue(45);
    QCOMPARE(Shown(rig.Find("mw_23")), QString("45"));
    QVERIFY(slope->y() < topBefore);  // the handle rose with the level
    QVERIFY(rig.out.sent.empty());
    vs->setSliderDown(false);
    QCOMPARE(rig.out.sent, (std::vector<Bytes>{Change(38, 0, 45, 0)}));
  }

  void releasingWithoutAHandleSendsNothing() {
    Rig rig;
    rig.windows.OpenPitchEnvelope();
    EnvelopeArea* area = rig.windows.Pitch()->Area();
    // A press near the bottom-right corner lands on no handle, so the drag moves nothing and the
    // attack level stays at the fixture's 50.
    QTest::mousePress(area, Qt::LeftButton, {}, QPoint(area->width() - 2, area->height() - 2));
    QTest::mouseMove(area, QPoint(5, 5));
    QTest::mouseRelease(area, Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(rig.out.sent.empty());
    QCOMPARE(Shown(rig.Find("ma_12")), QString("50"));

    // A drag cut short by hiding the window: the button coming up later sends nothing, and the
    // window shows the program's values again when it reopens.
    QTest::mousePress(area, Qt::LeftButton, {}, area->findChild<QWidget*>("dxd_1")->geometry().center());
    // Moving to the top already shows 99 while the drag is in progress. Hiding the window has to
    // drop that drag, so the later release neither sends nor keeps the shown value.
    QTest::mouseMove(area, QPoint(5, 0));
    QCOMPARE(Shown(rig.Find("ma_12")), QString("99"));
    rig.windows.HideAll();
    rig.windows.OpenPitchEnvelope();
    QTest::mouseRelease(area, Qt::LeftButton, {}, QPoint(5, 0));
    QVERIFY(rig.out.sent.empty());
    QCOMPARE(Shown(rig.Find("ma_12")), QString("50"));
  }

  void oscillator2OnlyInDoubleMode() {
    // Mode 0 is a mode other than double, so the oscillator 2 rows are hidden and no window for
    // oscillator 2 can be created.
    Rig rig(0);
    rig.windows.OpenPitchEnvelope();
    QVERIFY(rig.Find("mv_10")->isVisible());
    QVERIFY(!rig.Find("mH2_55")->isVisible());  // "Emphasis 2" and "Intensity 2" rows hidden
    QVERIFY(!rig.Find("mH2_56")->isVisible());
    for (auto open : {&ProgramWindows::OpenFilterEnvelope, &ProgramWindows::OpenAmpEnvelope,
                      &ProgramWindows::OpenModulation, &ProgramWindows::OpenMultisoundPicker})
      (rig.windows.*open)(1);
    // Each open call for oscillator 2 leaves its window unmade, so all four accessors return null.
    QVERIFY(!rig.windows.Filter() && !rig.windows.Amp() && !rig.windows.Modulation() && !rig.windows.Picker());
    // The already open pitch window follows the mode change through the model, without being
    // reopened.
    rig.model.SetOscMode(kOscModeDouble);  // following the program: the rows come back
    QVERIFY(rig.Find("mH2_55")->isVisible());
  }

  void windowsOpenOnceFollowEditsAndHide() {
    Rig rig;
    rig.windows.OpenFilterEnvelope(0);
    EnvelopeOscWindow* vdf = rig.windows.Filter();
    QCOMPARE(vdf->windowTitle(), QString("VDF 1 - Program ()"));
    // Opening marks the window as open in the session, and the keyboard filter is attached so that
    // keys played in the window still reach the performance.
    QCOMPARE(rig.session.WindowOpen[kWinVDF], 1);
    QVERIFY(rig.keys.isAttached(vdf));
    // The same window object is reused and retargeted; only its title and values change to
    // oscillator 2.
    rig.windows.OpenFilterEnvelope(1);
    QCOMPARE(rig.windows.Filter(), vdf);  // one window, now for oscillator 2
    QCOMPARE(vdf->windowTitle(), QString("VDF 2 - Program ()"));
    // Oscillator index 1, slot 24. The open window shows the value at once, and the one message
    // this sends is the only one counted at the end.
    rig.model.SetProgramParameter(1, 24, 33);  // an edit made elsewhere
    QCOMPARE(Shown(rig.Find("mw_24")), QString("33"));
    // A double click near the bottom-right corner of the window hides it.
    QTest::mouseDClick(vdf, Qt::LeftButton, {}, QPoint(vdf->width() - 3, vdf->height() - 3));
    QVERIFY(!vdf->isVisible());

    rig.windows.OpenPitchEnvelope();
    rig.windows.OpenModulation(0);
    rig.windows.OpenMultisoundPicker(1);
    QCOMPARE(rig.windows.Pitch()->windowTitle(), QString("Pitch EG"));
    QCOMPARE(rig.windows.Modulation()->windowTitle(), QString("PGM 1 - Program ()"));
    QCOMPARE(rig.windows.Picker()->windowTitle(), QString("Oscillator 2 Multisound"));
    QCOMPARE(rig.windows.Picker()->List()->count(), 255);
    for (QWidget* w : {static_cast<QWidget*>(rig.windows.Pitch()), static_cast<QWidget*>(rig.windows.Modulation()),
                       static_cast<QWidget*>(rig.windows.Picker())})
      QVERIFY(rig.keys.isAttached(w));
    // Clicking this command hides only the pitch window; HideAll below hides the rest.
    Click(rig.Find("SSCommand1"));
    QVERIFY(!rig.windows.Pitch()->isVisible());
    rig.windows.HideAll();
    QVERIFY(!rig.windows.Modulation()->isVisible() && !rig.windows.Picker()->isVisible());
    QVERIFY(rig.out.sent.size() == 1);  // only the edit made elsewhere
  }

  void pickerOffersDrumKitsInDrumMode() {
    Rig rig;
    rig.windows.OpenMultisoundPicker(0);
    QListWidget* list = rig.windows.Picker()->List();
    QCOMPARE(list->count(), 255);
    // The mode change may send messages of its own, so they are cleared and only the pick is
    // compared. The open picker refills with the two drum kits.
    rig.model.SetOscMode(kOscModeDrums);  // the open picker follows the mode
    rig.out.sent.clear();
    QCOMPARE(list->count(), 2);
    QCOMPARE(list->item(1)->text(), QString("Drum Kit 2"));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
    // Picking drum kit 2 sends index 1 on the same parameter a multisound pick uses.
    QCOMPARE(rig.out.sent, (std::vector<Bytes>{Change(24, 0, 1, 0)}));
  }

  // A program of bytes no editor would write shows without harm, and edits made from it send
  // values inside their parameter's range only.
  void oddProgramShowsAndEditsStayInRange() {
    Rig rig;
    Bytes odd = Fixture(kOscModeDouble);
    // Every byte from offset 11 to 141 is set to 200, far outside the ranges the editor would
    // write.
    for (int offset = 11; offset < 142; ++offset) odd[static_cast<std::size_t>(offset)] = 200;
    rig.model.DecodeProgram(odd);
    rig.out.sent.clear();
    rig.windows.OpenPitchEnvelope();
    rig.windows.OpenFilterEnvelope(1);
    rig.windows.OpenAmpEnvelope(1);
    rig.windows.OpenModulation(1);
    rig.windows.OpenMultisoundPicker(1);
    // Lines() is called to compute the drawing from the out-of-range values. Handles placed
    // outside the area are skipped, since a press there could not reach them.
    for (EnvelopeArea* area : {rig.windows.Pitch()->Area(), rig.windows.Filter()->Area(), rig.windows.Amp()->Area()}) {
      area->Lines();
      for (int n = 0; n < 4; ++n) {
        auto* handle = area->findChild<QWidget*>(QString("dxd_%1").arg(n));
        if (!area->rect().contains(handle->geometry().center())) continue;  // drawn outside
        // The target is three widths to the right and one height above the area, so the drag has
        // to clamp to the parameter's range.
        DragHandle(area, n, QPoint(area->width() * 3, -area->height()));
      }
    }
    for (QAbstractSlider* slider : rig.owner.findChildren<QAbstractSlider*>()) {
      if (!slider->isEnabled()) continue;
      // Every enabled slider is stepped a page up and a page down, so each sends from whatever
      // range it set up for the odd value.
      Step(slider, QAbstractSlider::SliderPageStepAdd);
      Step(slider, QAbstractSlider::SliderPageStepSub);
    }
    QVERIFY(rig.out.sent.size() > 10);
    rig.model.SetProgramRanges();
    for (const Bytes& m : rig.out.sent) {
      QCOMPARE(m.size(), std::size_t{10});
      // The parameter number is rebuilt from its two 7-bit bytes, mapped back to its field, and
      // the value is checked against that field's bounds in the store.
      const int parameter = m[5] | (m[6] << 7);
      const int value = DecodeValue14(m[7], m[8]);
      const ParamField* f = FieldOfParameter(parameter);
      QVERIFY(f);
      const SlotBounds b = rig.model.Store().Bounds(f->osc, f->slot);
      QVERIFY2(value >= b.low && value <= b.high, qPrintable(QString("parameter %1 sent %2").arg(parameter).arg(value)));
    }
  }

  // With TB_SCREENSHOT_DIR set, each window is saved there as a picture.
  void screenshots() {
    const QString dir = qEnvironmentVariable("TB_SCREENSHOT_DIR");
    // Without the variable the test is skipped, so normal runs write no files.
    if (dir.isEmpty()) QSKIP("TB_SCREENSHOT_DIR not set");
    Rig rig;
    rig.windows.OpenPitchEnvelope();
    rig.windows.OpenFilterEnvelope(0);
    rig.windows.OpenAmpEnvelope(1);
    rig.windows.OpenModulation(0);
    rig.windows.OpenMultisoundPicker(0);
    // The sustain-level label is clicked so the VDF picture shows the vertical slider bound.
    Click(rig.Find<QWidget>("fp_23"));
    const std::pair<QWidget*, const char*> shots[] = {
        {rig.windows.Pitch(), "PEG"}, {rig.windows.Filter(), "VDF"}, {rig.windows.Amp(), "VDA"},
        {rig.windows.Modulation(), "PGM"}, {rig.windows.Picker(), "osl"}};
    for (const auto& [w, name] : shots) {
      // Each window must be exposed before grab(), otherwise the picture could be taken before
      // anything was drawn.
      QVERIFY(QTest::qWaitForWindowExposed(w));
      QVERIFY(w->grab().save(QDir(dir).filePath(QString(name) + ".png")));
    }
  }
};

}  // namespace tb

// The moc include is needed because a Q_OBJECT class is declared in this .cpp file. QTEST_MAIN
// creates the application and runs each private slot as a test.
QTEST_MAIN(tb::ProgramWindowsTest)
#include "program_windows_test.moc"
