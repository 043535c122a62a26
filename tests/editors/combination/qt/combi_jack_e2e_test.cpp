// Edits made through the combination editor window reach tonebench-module over a JACK server with
// the dummy backend; the module's combination edit buffer then equals the editor's encoded
// combination. Fails where no JACK server can run, unless TONEBENCH_ALLOW_NO_JACK=1.
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSlider>
#include <QApplication>
#include <QtTest>

#include <condition_variable>
#include <filesystem>
#include <map>

#include "core/sysex_messages.h"
#include "editors/combination/combi_window_commands.h"
#include "editors/combination/qt/combi_window.h"
#include "editors/combination/qt/zone_picture.h"
#include "editors/effects/effect_editor_model.h"
#include "files/file_io.h"
#include "module_over_jack_qt.h"
#include "midi/message_set.h"
#include "midi/midi_link.h"
#include "midi/rtmidi_backend.h"

namespace tb {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

class CombiOverJack : public QObject {
  Q_OBJECT

  testing::WindowModuleOverJack m_jack;
  std::unique_ptr<Session>& m_session = m_jack.rig.session;
  std::unique_ptr<MidiLink>& m_link = m_jack.rig.link;
  std::map<int, std::string>& m_status = m_jack.rig.status;

  bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds timeout = 10s) {
    return m_jack.WaitFor(done, timeout);
  }

 private slots:
  void init() { TB_START_MODULE_OVER_JACK(m_jack, "tb_combi_jack_"); }
  void cleanup() { m_jack.Stop(); }

  void EditsThroughTheWindowEndInTheModulesCombination() {
    Session& s = *m_session;
    s.DeviceMode = kModeCombi;
    CombiEditorModel model(s);
    Bytes start = MakeInitCombi();
    SetRecordName(start, "JACK COMBI");
    for (int i = 0; i < 4; ++i) start[40 + 11 * i + 10] = static_cast<Byte>(i);  // instruments 0-3 ON
    s.store.SetCurrentCombi(start);
    model.DecodeCombination(start);
    SendCurrent(s);  // the module's edit buffer starts from the same combination
    Combi combi(s, model);
    combi.show();
    QVERIFY(QTest::qWaitForWindowExposed(&combi));
    SendModeChange(s, kCombiEditMode);  // as on activation

    const auto click = [&combi](const char* name, Qt::MouseButton button = Qt::LeftButton) {
      QWidget* w = combi.findChild<QWidget*>(name);
      QVERIFY2(w, name);
      QTest::mouseClick(w, button, {}, w->rect().center());
    };
    const auto slide = [&combi](const char* name, std::initializer_list<int> values) {
      auto* slider = combi.findChild<QSlider*>(name);
      QVERIFY2(slider, name);
      for (const int v : values) slider->setValue(v);
    };
    slide("volp_0", {90, 12});
    slide("TrnV_1", {-5, -24});
    slide("DetV_2", {30, -50});
    slide("PanV_3", {15});
    slide("ChnV_0", {9});
    click("mods_5");  // ON with A00
    click("mods_2");  // OFF
    click("InsCh_1");
    click("InsTrn_3");
    click("InsDet_2");
    click("InsVol_0");
    for (const char* lamp : {"Cpr_0", "Ccr_1", "Cdp_1", "cat_3", "cat_3", "Cpr_5"}) click(lamp);
    for (const char* label : {"InsLK_4", "InsHV_4"}) click(label);
    auto* keys = combi.findChild<ZonePicture*>("KbdPic");
    const QPoint row(qRound(keys->XOf(64)), qRound(keys->YOf(1)));
    QTest::mousePress(keys, Qt::LeftButton, {}, row);
    QMouseEvent move(QEvent::MouseMove, QPointF(keys->XOf(36), row.y()), keys->mapToGlobal(QPointF(keys->XOf(36), row.y())),
                     Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(keys, &move);
    QTest::mouseRelease(keys, Qt::LeftButton, {}, row);
    // The effect block of the combination.
    EffectEditorModel effects(s);
    effects.Activate();
    effects.ChooseType(1, 9);
    effects.ToggleOn(0);
    effects.Deactivate();

    const Bytes expected = model.EncodeCombination(s.store.combination.Name());
    m_status.clear();
    RequestCurrent(s);
    QVERIFY(WaitFor([&] { return m_status[kStatMain] == " CMB : JACK COMBI - received!"; }));
    QCOMPARE(s.store.CurrentCombi(), expected);
    QCOMPARE(expected[40 + 11 + 2], Byte{232});  // transpose -24, as a spot check that edits were made
    QCOMPARE(expected[40 + 11 + 6], Byte{36});   // the dragged key zone bottom
    QCOMPARE(m_link->MidiInX().Dropped(), std::size_t{0});
  }
};

}  // namespace tb

QTEST_MAIN(tb::CombiOverJack)
#include "combi_jack_e2e_test.moc"
