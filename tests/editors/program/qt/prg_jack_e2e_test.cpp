// Edits made through the program editor window reach tonebench-module over a JACK server with the
// dummy backend; the module's program edit buffer then equals the editor's encoded program.
// Skipped with a message where no JACK server can run.
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSlider>
#include <QtTest>

#include <condition_variable>
#include <filesystem>
#include <map>

#include "core/sysex_messages.h"
#include "editors/program/program_view_fanout.h"
#include "editors/program/qt/led_image.h"
#include "editors/program/qt/prg_window.h"
#include "editors/program/qt/quick_menus.h"
#include "editors/program/qt/slider_window.h"
#include "files/file_io.h"
#include "module_over_jack_qt.h"
#include "midi/message_set.h"
#include "midi/midi_link.h"
#include "midi/rtmidi_backend.h"

namespace tb {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

class PrgOverJack : public QObject {
  Q_OBJECT

  testing::WindowModuleOverJack m_jack;
  // These are references to the rig's own unique_ptrs, not to the objects they hold, so each use
  // sees whatever the rig holds at that moment; they are declared after m_jack and bound once it
  // is built.
  std::unique_ptr<Session>& m_session = m_jack.rig.session;
  std::unique_ptr<MidiLink>& m_link = m_jack.rig.link;
  std::map<int, std::string>& m_status = m_jack.rig.status;

  bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds timeout = 10s) {
    return m_jack.WaitFor(done, timeout);
  }

 private slots:
  // QtTest runs init and cleanup around each test function, so each one gets a freshly started
  // module and stops it afterwards.
  void init() { TB_START_MODULE_OVER_JACK(m_jack, "tb_prg_jack_"); }
  void cleanup() { m_jack.Stop(); }

  void EditsThroughTheWindowEndInTheModulesProgram() {
    Session& s = *m_session;
    s.DeviceMode = kModeProgram;
    ProgramEditorModel model(s);
    ProgramViewFanout views;
    model.SetView(&views);
    Bytes start = MakeInitProgram();
    SetRecordName(start, "JACK EDITS");
    s.store.SetCurrentProgram(start);
    model.DecodeProgram(start);
    // The module's edit buffer and the editor start from the same program, so the final dump
    // comparison measures only the edits below.
    SendCurrent(s);  // the module's edit buffer starts from the same program
    Prg prg(s, model, views, nullptr);
    prg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&prg));
    prg.Prog_Activate();  // program edit mode, as on activation

    const auto click = [&prg](const char* name) {
      QWidget* w = prg.findChild<QWidget*>(name);
      QVERIFY2(w, name);
      QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
    };
    const auto slide = [&](const char* label, std::initializer_list<int> values) {
      click(label);
      for (const int v : values) prg.Slider()->VS()->setValue(v);
      prg.Slider()->hide();
    };
    const auto choose = [&](const char* label, QuickMenu menu, const char* entry) {
      click(label);
      QMenu* m = prg.QuickMenus()->Menu(menu);
      // The popup is hidden and the entry triggered directly by its text; if no text matches,
      // nothing is triggered.
      m->hide();
      for (QAction* a : m->actions())
        if (a->text() == entry) a->trigger();
    };
    choose("QXQ_0", QuickMenu::OscMode, "DOUBLE");
    // Oscillator 2's controls used below act only in DOUBLE mode, and the test waits for the
    // status to report a reception before going on.
    QVERIFY(WaitFor([&] { return m_status[kStatMain].find("received!") != std::string::npos; }));
    slide("QXQ_7", {-3, -12});
    slide("QXQ_8", {25, -50});
    slide("QXQ_10", {-99});
    slide("YTY_26", {80});
    slide("YTV_38", {10, 88});
    slide("YTV_56", {-7});
    slide("YTY_59", {14});
    choose("YTV_101", QuickMenu::Octave, "OCT 32'");
    choose("YTV_58", QuickMenu::Mode, "HIGH");
    choose("YTY_57", QuickMenu::Mode, "ALL");
    choose("YTY_1", QuickMenu::Pgm, "RANDOM");
    choose("QXQ_18", QuickMenu::Pgm, "SAW UP");
    choose("QXQ_19", QuickMenu::OscDes, "OSC 2");
    choose("QXQ_1", QuickMenu::Assign, "MONO");
    // YTVI_2 gets three clicks, an odd count of toggles, and YTVC_47 also gets three, which the
    // segment button's +, -, off cycle brings back to off.
    for (const char* led : {"QXQX_2", "QXQX_20", "YTYI_2", "YTVI_2", "YTVI_2", "YTVI_2"}) click(led);
    for (const char* button : {"YTYC_39", "YTYC_39", "YTYC_46", "YTVC_54", "YTVC_47", "YTVC_47", "YTVC_47"})
      click(button);

    // The module's copy is requested only after all edits; the exact status line marks its
    // arrival, and the stored current program must then match the editor's encoding byte for byte.
    const Bytes expected = model.EncodeProgram(s.store.program.Name());
    m_status.clear();
    RequestCurrent(s);
    QVERIFY(WaitFor([&] { return m_status[kStatMain] == " PRG : JACK EDITS - received!"; }));
    QCOMPARE(s.store.CurrentProgram(), expected);
    // 244 is -12 as an unsigned byte (256 - 12), the last value slid on the interval.
    QCOMPARE(expected[18], Byte{244});  // the interval, as a spot check that edits were made
    QCOMPARE(m_link->MidiInX().Dropped(), std::size_t{0});
  }
};

}  // namespace tb

QTEST_MAIN(tb::PrgOverJack)
#include "prg_jack_e2e_test.moc"
