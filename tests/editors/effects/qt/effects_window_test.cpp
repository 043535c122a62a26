// FX_K driven through its controls against a recording output: the exact messages a type choice,
// a row, the lamp, the placement and a mix send, and the controls the program sets sending nothing.
#include <QComboBox>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>

#include "core/session.h"
#include "editors/effects/effect_editor_model.h"
#include "editors/effects/qt/effects_window.h"
#include "perform/qt/click_label.h"

using namespace tb;
using Msgs = std::vector<Bytes>;

namespace {

// Collects every message sent to the session's output, in order, for exact comparison.
struct RecordingOutput : MidiOutput {
  void send(const Bytes& message) override { sent.push_back(message); }
  std::vector<Bytes> sent;
};

// Builds the parameter-change message the window sends: a fixed header, parameter low and high
// bytes, value low and high bytes, then F7. Callers below pass the parameter as n - 128 with high
// byte 1, so parameter n = low + 128 * high.
Bytes Change(Byte pl, Byte ph, Byte vl, Byte vh) { return {0xF0, 0x42, 0x30, 0x30, 0x41, pl, ph, vl, vh, 0xF7}; }

}  // namespace

class EffectsWindowTest : public QObject {
  Q_OBJECT

 private:
  // Looks a control up by object name and stops the test at once if it is missing, so no later
  // line uses a null pointer.
  template <class T>
  T* Find(EffectsWindow& w, const char* name) {
    T* c = w.findChild<T*>(name);
    if (!c) qFatal("no control %s", name);
    return c;
  }

 private slots:
  void typeAndRowSendExactMessages() {
    Session session;
    RecordingOutput out;
    session.SetOutput(&out);
    session.DeviceMode = kModeProgram;
    session.store.program.EditName("Brass     ", nullptr);
    session.store.EffectOwnerOfMode(session.DeviceMode).ReplaceEffectBlock(MakeInitEffects());
    EffectEditorModel model(session);
    EffectsWindow w(session, model);
    // Constructing the window already counts it as open, before Activate runs.
    QCOMPARE(session.WindowOpen[kWinFX_K], 1);
    w.Activate();
    // Activation sends this one message and nothing else; in program mode its sixth byte is 0x03,
    // where multi mode below gives 0x04.
    QCOMPARE(out.sent, (Msgs{{0xF0, 0x42, 0x30, 0x30, 0x4E, 0x03, 0x00, 0xF7}}));
    QCOMPARE(w.windowTitle(), QString("Effects Editor - Brass     "));
    auto* types = Find<QComboBox>(w, "fxf1_0");
    QCOMPARE(types->count(), 48);
    QCOMPARE(types->currentText(), QString("1 Hall"));
    QCOMPARE(Find<QLabel>(w, "SC_0")->text(), QString(" Reverb Time (s)"));
    QCOMPARE(Find<QLabel>(w, "SV_7")->text(), QString("WET"));
    QCOMPARE(Find<QLabel>(w, "mixP_0")->text(), QString("LEFT"));
    QCOMPARE(Find<QPushButton>(w, "mfxsel")->text(), QString("SERIAL"));
    out.sent.clear();

    // "17 Multi-Tap 2": the type twice, the defaults shown and not sent.
    emit types->activated(17);
    // Type 17 goes out as parameter 151 = 23 + 128 with value 17, and the same message is sent
    // twice for the one choice.
    const Bytes type = Change(151 - 128, 1, 17, 0);
    QCOMPARE(out.sent, (Msgs{type, type}));
    QCOMPARE(types->currentText(), QString("17 Multi-Tap 2"));
    QCOMPARE(Find<QLabel>(w, "SC_2")->text(), QString(" Delay Time 2"));
    QCOMPARE(Find<QLabel>(w, "SV_2")->text(), QString("400 ms"));
    QCOMPARE(Find<QScrollBar>(w, "VS_2")->maximum(), 500);
    // For this type row 2 shows its default of 400 ms on a scale up to 500, and row 1 is hidden.
    QVERIFY(Find<QLabel>(w, "SC_1")->isHidden());
    QCOMPARE(Find<QLabel>(w, "dmx_0")->text(), QString("Dynamic Modulation - FX Balance      "));
    out.sent.clear();

    // Row 2 to 450 ms: sent twice as 195 + 2 * 128.
    Find<QScrollBar>(w, "VS_2")->setValue(450);
    // 450 splits into low byte 450 - 384 = 66 and high byte 3, sent for parameter 161 = 33 + 128.
    const Bytes row = Change(161 - 128, 1, 450 - 384, 3);
    QCOMPARE(out.sent, (Msgs{row, row}));
    QCOMPARE(Find<QLabel>(w, "SV_2")->text(), QString("450 ms"));
    out.sent.clear();

    // FX2 row 0 ("19 Chorus 1" " Time (ms)") in the other unit's numbering.
    Find<QScrollBar>(w, "YS_0")->setValue(150);
    // 150 goes out as 22 + 1 * 128 for parameter 171, a number of FX2's own apart from FX1's rows.
    const Bytes fx2 = Change(171 - 128, 1, 22, 1);
    QCOMPARE(out.sent, (Msgs{fx2, fx2}));
    out.sent.clear();

    // Lamp, placement, mix label, source.
    QTest::mouseClick(Find<ClickLabel>(w, "FXS_1"), Qt::LeftButton);
    QTest::mouseClick(Find<QPushButton>(w, "mfxsel"), Qt::LeftButton);
    QTest::mouseClick(Find<ClickLabel>(w, "mixP_0"), Qt::LeftButton);
    emit Find<QComboBox>(w, "YC_1")->activated(10);
    // Each of these four controls sends its message once, not twice; the source list's index 10
    // goes out as value 6, so list position and sent value differ.
    QCOMPARE(out.sent, (Msgs{Change(154 - 128, 1, 1, 0), Change(157 - 128, 1, 1, 0), Change(155 - 128, 1, 101, 0),
                             Change(169 - 128, 1, 6, 0)}));
    QCOMPARE(Find<QPushButton>(w, "mfxsel")->text(), QString("PARALLEL"));
    QCOMPARE(Find<QLabel>(w, "mixP_0")->text(), QString("RIGHT"));
    QCOMPARE(Find<QComboBox>(w, "YC_1")->currentText(), QString("VDA-EG"));
    QCOMPARE(Find<QComboBox>(w, "YC_1")->itemText(10), QString("10"));  // sources without a name: their number
    // A picture of the window for a look by eye, when asked for.
    if (const QByteArray png = qgetenv("TB_FX_K_PICTURE"); !png.isEmpty()) {
      w.show();
      QVERIFY(QTest::qWaitForWindowExposed(&w));
      QVERIFY(w.grab().save(QString::fromLocal8Bit(png)));
    }

    // Leaving gives the block to the program.
    w.Deactivate();
    // After Deactivate the current program holds the block from offset 143: unit 0's type 17
    // there, and byte 143 + 8 at 12 + 16.
    const Bytes& program = session.store.CurrentProgram();
    QCOMPARE(program[143], Byte{17});
    QCOMPARE(program[143 + 8], Byte{12 + 16});
  }

  void combinationNumbersAndClipboard() {
    Session session;
    RecordingOutput out;
    session.SetOutput(&out);
    session.DeviceMode = kModeCombi;
    Bytes block = MakeInitEffects();
    block[1] = 19;
    session.store.EffectOwnerOfMode(session.DeviceMode).ReplaceEffectBlock(block);
    EffectEditorModel model(session);
    EffectsWindow w(session, model);
    w.Activate();
    out.sent.clear();
    Find<QScrollBar>(w, "YS_1")->setValue(30);
    // In combination mode FX2 row 1 is parameter 133 = 5 + 128, and 30 fits in the low value byte,
    // sent twice as for program mode.
    const Bytes row = Change(133 - 128, 1, 30, 0);
    QCOMPARE(out.sent, (Msgs{row, row}));

    QAction* paste = w.findChild<QAction*>("mnuPaste");
    // Paste stays disabled until Copy has put this window's settings on the clipboard.
    QVERIFY(paste && !paste->isEnabled());
    w.findChild<QAction*>("mnuCopy")->trigger();
    QVERIFY(paste->isEnabled());
    QAction* library = w.findChild<QAction*>("mnuLibrary");
    QVERIFY(library && !library->isEnabled());
    int opened = 0;
    w.SetLibraryOpener([&opened] { ++opened; });
    // A disabled QAction ignores trigger, so the single call to the opener shows that setting an
    // opener enabled the library item.
    library->trigger();
    QCOMPARE(opened, 1);
  }

  void programmaticUpdatesSendNothing() {
    Session session;
    RecordingOutput out;
    session.SetOutput(&out);
    session.DeviceMode = kModeMulti;
    Bytes block = MakeInitEffects();
    block[0] = 36;
    block[17] = 40;  // a source past the list: the list stays where it was
    session.store.EffectOwnerOfMode(session.DeviceMode).ReplaceEffectBlock(block);
    EffectEditorModel model(session);
    EffectsWindow w(session, model);
    w.Activate();
    // In multi mode activation sends 0x04 where program mode sent 0x03, and nothing else goes out
    // while the controls take the block's values.
    QCOMPARE(out.sent, (Msgs{{0xF0, 0x42, 0x30, 0x30, 0x4E, 0x04, 0x00, 0xF7}}));
    QVERIFY(Find<QScrollBar>(w, "VS_0")->invertedAppearance());
    QCOMPARE(Find<QComboBox>(w, "VC_0")->currentIndex(), 0);
  }

  // Names hold one byte per character: the caption shows "Café Pno" as the program editor does.
  void captionShowsTheNameAsTheEditorsDo() {
    Session session;
    RecordingOutput out;
    session.SetOutput(&out);
    session.DeviceMode = kModeProgram;
    // The stored byte 0xE9 is read as one character, é, and the caption shows the eight-character
    // name followed by two spaces, ten in all.
    session.store.program.EditName("Caf\xE9 Pno", nullptr);
    EffectEditorModel model(session);
    EffectsWindow w(session, model);
    w.Activate();
    QCOMPARE(w.windowTitle(), QString::fromUtf8("Effects Editor - Caf\u00e9 Pno  "));
  }
};

QTEST_MAIN(EffectsWindowTest)
#include "effects_window_test.moc"
