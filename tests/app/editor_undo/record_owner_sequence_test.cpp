// Records never bleed into each other: the whole program with the virtual module as its module,
// driven through its windows. A table of scripted sessions that once sent one record's bytes into
// another, then a seeded random sequence of edits in every editor, mode switches, receives, file
// loads, pastes, writes, library edits, undo and redo. After every step the module's edit buffer of
// the current mode holds the editor's record and only the records the step may touch changed; at
// the end undoing everything and redoing everything gives every record back byte for byte.
//
// TONEBENCH_SEQUENCE_SEED picks the seed (default 1, "random" for a new one each run),
// TONEBENCH_SEQUENCE_STEPS the number of steps (default 10000, about 20 s), and
// TONEBENCH_SEQUENCE_TRACE=1 prints every step. A failure names the seed and the step, so the run
// can be replayed.
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSlider>
#include <QUndoStack>
#include <QtTest>

#include <deque>
#include <functional>
#include <map>
#include <random>

#include "app/bank_list_widget.h"
#include "app/main_commands.h"
#include "app/main_menus.h"
#include "app/summary_panel.h"
#include "app/undo_wiring.h"
#include "app/editor_undo/whole_program_rig.h"
#include "core/sysex_messages.h"
#include "editors/program/qt/prg_window.h"
#include "editors/program/qt/quick_menus.h"
#include "editors/program/qt/slider_window.h"
#include "perform/qt/click_label.h"
#include "files/file_io.h"
#include "library/qt/librarian_window.h"
#include "midi/dispatcher.h"
#include "midi/message_set.h"
#include "sim/virtual_module.h"

namespace tb {
namespace {

// The module on the other end of the cable: it takes every message and answers later, when the
// program would next handle its input.
struct ModuleCable : MidiOutput {
  VirtualModule module;
  std::deque<Bytes> answers;
  std::vector<Bytes> heard;  // what the module took during the current step
  void send(const Bytes& message) override {
    heard.push_back(message);
    for (Bytes& a : module.Receive(message)) answers.push_back(std::move(a));
  }
};

// Everything the computer and the module hold.
struct World {
  std::map<std::string, Bytes> computer;
  Bytes moduleMemory;
  bool operator==(const World&) const = default;
};

struct Rig {
  Rig() {
    program.session.SetOutput(&cable);
    program.session.GlobalChannel = 0;
    program.window.SetReporter([](const QString&) {});
    // The module and the computer start from the same memory and the same edit buffers.
    cable.module.LoadMemory(program.session.store.BuildAllDataImage());
    const auto mode = [](Byte m) { return Bytes{0xF0, 0x42, 0x30, 0x30, 0x4E, m, 0x00, 0xF7}; };
    cable.module.Receive(mode(0));
    cable.module.Receive(BuildCombiDump(0, program.session.store.combination.Record()));
    cable.module.Receive(mode(2));
    cable.module.Receive(BuildProgramDump(0, program.session.store.program.Record()));
    Settle();
    Undo().clear();
  }
  Session& S() { return program.session; }
  MainWindow& W() { return program.window; }
  QUndoStack& Undo() {
    return program.wiring.Undo().Stack();
  }
  // The module's answers reach the program, one message at a time, until none is left.
  void Settle() {
    for (int round = 0; round < 50; ++round) {
      QCoreApplication::processEvents();
      if (cable.answers.empty()) break;
      while (!cable.answers.empty()) {
        const Bytes a = cable.answers.front();
        cable.answers.pop_front();
        ReceiveMessage(S(), a);
      }
    }
    QCoreApplication::processEvents();
  }
  World Now() {
    World w;
    const DeviceStore& st = S().store;
    w.computer["program"] = st.program.Record();
    w.computer["combination"] = st.combination.Record();
    w.computer["multi"] = st.multi.Record();
    w.computer["global"] = st.GlobalRecord();
    w.computer["drums"] = st.DrumKitRecord();
    for (int b : {kBankA, kBankC, kBankD}) {
      Bytes all;
      for (const Bytes& r : st.ProgramBank(b)) all.insert(all.end(), r.begin(), r.end());
      w.computer["programs " + std::to_string(b)] = all;
      all.clear();
      for (const Bytes& r : st.CombiBank(b)) all.insert(all.end(), r.begin(), r.end());
      w.computer["combinations " + std::to_string(b)] = all;
    }
    w.moduleMemory = cable.module.Memory();
    return w;
  }
  // The module's edit buffer of the current mode holds the editor's record (a typed name goes to
  // the module with the next transmit or write: names are left out). Empty when it does.
  QString BufferMismatch() {
    const DeviceStore& st = S().store;
    const auto differ = [](const Bytes& module, const Bytes& editor) -> QString {
      if (module.size() != editor.size()) return "in length";
      for (std::size_t i = kNameLength; i < module.size(); ++i)
        if (module[i] != editor[i]) {
          const std::size_t fx = module.size() == kProgramRecordSize ? kProgramEffectOffset : kCombiEffectOffset;
          QString block;
          for (std::size_t k = fx; k < fx + kEffectBlockSize; ++k) block += QString(" %1/%2").arg(module[k]).arg(editor[k]);
          return QString("at byte %1 (module %2, editor %3; effect block module/editor:%4)")
              .arg(i).arg(module[i]).arg(editor[i]).arg(block);
        }
      return {};
    };
    if (S().DeviceMode == kModeProgram)
      if (const QString d = differ(cable.module.ProgramEditBuffer(), st.program.Record()); !d.isEmpty())
        return "the module's program differs from the editor's " + d;
    if (S().DeviceMode == kModeCombi)
      if (const QString d = differ(cable.module.CombiEditBuffer(), st.combination.Record()); !d.isEmpty())
        return "the module's combination differs from the editor's " + d;
    if (S().DeviceMode == kModeMulti &&
        Bytes(cable.module.Memory().begin() + kAllDataMultiOffset, cable.module.Memory().end()) != st.multi.Record())
      return "the module's multi set-up differs from the editor's";
    return {};
  }
  QWidget* Window(const char* name) { return TopLevel(name); }

  WholeProgram program;
  ModuleCable cable;
};

// A control of a window, chosen among the visible and enabled ones of its kind.
template <class T>
T* AnyControl(QWidget* window, std::mt19937& rng, const std::function<bool(const QWidget*)>& allowed = {}) {
  if (!window || !window->isVisible()) return nullptr;
  std::vector<T*> all;
  for (T* c : window->findChildren<T*>())
    if (c->isVisibleTo(window) && c->isEnabled() && (!allowed || allowed(c))) all.push_back(c);
  if (all.empty()) return nullptr;
  return all[std::uniform_int_distribution<std::size_t>(0, all.size() - 1)(rng)];
}

// Moves a slider as the keyboard does (a step or a page either way).
bool Nudge(QAbstractSlider* slider, std::mt19937& rng) {
  if (!slider) return false;
  static const QAbstractSlider::SliderAction kMoves[] = {
      QAbstractSlider::SliderSingleStepAdd, QAbstractSlider::SliderSingleStepSub,
      QAbstractSlider::SliderPageStepAdd, QAbstractSlider::SliderPageStepSub};
  slider->triggerAction(kMoves[std::uniform_int_distribution<int>(0, 3)(rng)]);
  return true;
}

bool ChooseEntry(QComboBox* box, std::mt19937& rng) {
  if (!box || box->count() == 0) return false;
  const int i = std::uniform_int_distribution<int>(0, box->count() - 1)(rng);
  box->setCurrentIndex(i);
  emit box->activated(i);
  return true;
}

// A value label clicked (it steps its value, or opens the slider or menu it stands for).
bool ClickAny(QWidget* window, std::mt19937& rng, const std::function<bool(const QWidget*)>& allowed = {}) {
  ClickLabel* label = AnyControl<ClickLabel>(window, rng, allowed);
  if (!label) return false;
  QTest::mouseClick(label, Qt::LeftButton);
  return true;
}

// The program editor as a user edits it: a value label clicked, then a value chosen on the slider
// or in the menu that opens.
void EditProgram(Prg* prg, std::mt19937& rng) {
  if (!ClickAny(prg, rng)) return;
  QCoreApplication::processEvents();
  SliderWindow* slider = prg->Slider();
  if (slider && slider->isVisible()) {
    QSlider* vs = slider->VS();
    vs->setValue(std::uniform_int_distribution<int>(vs->minimum(), vs->maximum())(rng));
    slider->hide();
    return;
  }
  for (QMenu* menu : prg->QuickMenus()->findChildren<QMenu*>()) {
    if (!menu->isVisible()) continue;
    QList<QAction*> entries;  // what the menu offers (a hidden entry cannot be chosen)
    for (QAction* a : menu->actions())
      if (a->isVisible() && a->isEnabled() && !a->isSeparator()) entries.push_back(a);
    menu->hide();
    if (!entries.isEmpty()) entries[std::uniform_int_distribution<qsizetype>(0, entries.size() - 1)(rng)]->trigger();
    return;
  }
}

void ClickLine(BankListWidget* list, int row) {
  list->ScrollToRow(row);
  QTest::mouseClick(list, Qt::LeftButton, {}, list->RowRect(row).center());
}

void Trigger(QMenu* menu, QAction* action) {
  emit menu->aboutToShow();  // the menu sets what it offers as it opens
  action->trigger();
}

}  // namespace

class RecordOwnerSequenceTest : public QObject {
  Q_OBJECT
 private slots:
  // The ten sessions that once mixed records up.
  void scriptedSessionsKeepEveryRecordItsOwn() {
    // 1. The multi set-up's block never reaches the program.
    {
      Rig r;
      ClickLine(r.W().ProgList(), 3);
      r.Settle();
      const Bytes program = r.S().store.program.Record();
      r.W().Change_K_Mode(kModeMulti);
      r.Settle();
      r.W().Change_K_Mode(kModeProgram);
      r.Settle();
      QCOMPARE(r.S().store.program.Record(), program);
      Trigger(r.W().Menus().midiMenu, r.W().Menus().sendCurrent);
      r.Settle();
      QCOMPARE(r.cable.module.ProgramEditBuffer(), program);
    }
    // 2. A program that arrives while FX_K is open is what FX_K shows; closing it writes nothing.
    {
      Rig r;
      r.W().Links().showEffects();
      r.Settle();
      Bytes clav = r.S().store.ProgramAt(kBankA, 5);
      clav[kProgramEffectOffset] = 32;
      r.S().store.ReplaceProgramAt(kBankA, 5, clav);
      ReceiveMessage(r.S(), BuildProgramDump(0, clav));
      r.Settle();
      QWidget* fx = r.Window("FX_K");
      QVERIFY(fx);
      QCOMPARE(fx->findChild<QComboBox*>("fxf1_0")->currentIndex(), 32);
      fx->close();
      r.Settle();
      QCOMPARE(r.S().store.program.Record(), clav);
    }
    // 3. Mode switches change no name and no effect block.
    {
      Rig r;
      Bytes named = r.S().store.program.Record();
      SetRecordName(named, "New Tines ");
      named[kProgramEffectOffset] = 7;
      ReceiveMessage(r.S(), BuildProgramDump(0, named));
      r.Settle();
      const World before = r.Now();
      const int steps = r.Undo().count();  // the receive is one
      for (int mode : {kModeCombi, kModeDrumKit, kModeMulti, kModeProgram, kModeCombi, kModeProgram}) {
        r.W().Change_K_Mode(mode);
        r.Settle();
      }
      QVERIFY(r.Now() == before);
      QCOMPARE(r.W().Panel().nameBox->text(), QString("New Tines "));
      QCOMPARE(r.Undo().count(), steps);  // no hidden step
    }
    // 4. Opening and closing FX_K on a record it cannot show changes nothing.
    {
      Rig r;
      Bytes odd = r.S().store.program.Record();
      std::fill(odd.begin() + kNameLength, odd.end(), Byte{0xFF});
      ReceiveMessage(r.S(), BuildProgramDump(0, odd));
      r.Settle();
      r.W().Links().showEffects();
      r.Settle();
      r.Window("FX_K")->close();
      r.Settle();
      QCOMPARE(r.S().store.program.Record(), odd);
    }
    // 5. Undo of combination and multi edits never goes into the program the module plays.
    {
      Rig r;
      r.W().Change_K_Mode(kModeCombi);
      r.Settle();
      r.S().store.combination.Replace(r.S().store.combination.Record());
      r.W().Links().showCombiEditor();
      r.Settle();
      std::mt19937 rng(1);
      QVERIFY(Nudge(AnyControl<QSlider>(r.Window("Combi"), rng), rng));
      r.Settle();
      r.W().Change_K_Mode(kModeProgram);
      r.Settle();
      const Bytes module = r.cable.module.ProgramEditBuffer();
      r.Undo().undo();
      r.Settle();
      QCOMPARE(r.cable.module.ProgramEditBuffer(), module);
      r.W().Change_K_Mode(kModeCombi);
      r.Settle();
      QCOMPARE(r.cable.module.CombiEditBuffer(), r.S().store.combination.Record());
    }
    // 6. Undoing a receive of all data sends nothing into the module's memory.
    {
      Rig r;
      Bytes memory = r.cable.module.Memory();
      memory[1] = 5;  // master tune
      for (std::size_t i = 0; i < 10; ++i) memory[kAllDataDrumOffset + i * kDrumKitEntrySize + 4] = Byte(30 + i);
      r.cable.module.LoadMemory(memory);
      memory = r.cable.module.Memory();
      Trigger(r.W().Menus().midiMenu, r.W().Menus().receiveAll);
      r.Settle();
      QCOMPARE(r.S().store.GlobalRecord()[1], Byte{5});
      r.Undo().undo();
      r.Settle();
      const Bytes now = r.cable.module.Memory();
      const auto at = std::mismatch(now.begin(), now.end(), memory.begin()).first - now.begin();
      QVERIFY2(now == memory, qPrintable(QString("the module's memory changed at %1").arg(at)));
    }
    // 7. Undo of a paste puts the whole record back, effects included.
    {
      Rig r;
      ClickLine(r.W().ProgList(), 1);
      r.Settle();
      Trigger(r.W().Menus().editMenu, r.W().Menus().copy);
      ClickLine(r.W().ProgList(), 2);
      r.Settle();
      const Bytes before = r.S().store.program.Record();
      Trigger(r.W().Menus().editMenu, r.W().Menus().paste);
      r.Settle();
      r.Undo().undo();
      r.Settle();
      QCOMPARE(r.S().store.program.Record(), before);
      QCOMPARE(r.cable.module.ProgramEditBuffer(), before);
    }
    // 8. A write is a step of its own that undo does not take back.
    {
      Rig r;
      r.S().store.program.EditName("Renamed", nullptr);
      WriteToModule(r.S(), kBankA, 5);
      r.Settle();
      QTRY_COMPARE(r.Undo().undoText(), QString("Write A05"));
      QCOMPARE(r.W().Panel().bankLabel->text(), QString("A: 05 "));  // the label names the slot written
      const World written = r.Now();
      r.Undo().undo();
      r.Settle();
      QVERIFY(r.Now() == written);
      QVERIFY(r.W().StatusText(kStatMain).contains("the module keeps what was written"));
    }
    // 9. Ctrl+Z in a librarian undoes the librarian's own edit, and nothing else.
    {
      Rig r;
      ClickLine(r.W().ProgList(), 4);
      r.Settle();
      const World before = r.Now();
      Trigger(r.W().Menus().editMenu, r.W().Menus().copy);
      r.W().Links().showLibrarian(0);
      auto* lib = qobject_cast<LibrarianWindow*>(r.Window("Lib_PR"));
      QVERIFY(lib);
      r.program.wiring.Undo().ActivateStackOf(lib);
      const std::size_t count = lib->library().Entries().Count();
      lib->PasteAddClipboard();
      r.Settle();
      QCOMPARE(lib->library().Entries().Count(), count + 1);
      r.program.wiring.Undo().UndoAction()->trigger();
      r.Settle();
      QCOMPARE(lib->library().Entries().Count(), count);
      QVERIFY(r.Now() == before);
    }
  }

  // Windows follow their owner's record and the mode, also while they are hidden.
  void windowsFollowTheirOwnersAndTheMode() {
    Rig r;
    r.W().Links().showProgramEditor();
    r.Settle();
    r.W().Change_K_Mode(kModeCombi);
    r.Settle();
    Bytes clav = r.S().store.program.Record();
    SetRecordName(clav, "Clav      ");
    r.S().store.program.Replace(clav);  // undo or a load while the editor is hidden
    r.W().Change_K_Mode(kModeProgram);
    r.W().Links().showProgramEditor();
    r.Settle();
    QCOMPARE(r.Window("Prg")->windowTitle(), QString("Program - Clav      "));

    // Empty effect labels after a mode switch have dark lamps beside them.
    Bytes lit = r.S().store.program.Record();
    lit[kProgramEffectOffset + 8] = 0x05;  // both effects on
    r.S().store.program.Replace(lit);
    r.W().RefreshSummary();
    QVERIFY(r.W().Panel().effectLamps[0]->property("on").toBool());
    r.W().Change_K_Mode(kModeCombi);
    QVERIFY(!r.W().Panel().effectLamps[0]->property("on").toBool());
    QVERIFY(!r.W().Panel().effectLamps[1]->property("on").toBool());
    r.W().Change_K_Mode(kModeProgram);
    r.Settle();

    // The librarians of programs and combinations go with their modes.
    r.W().Links().showLibrarian(0);
    r.Settle();
    QVERIFY(r.Window("Lib_PR")->isVisible());
    r.W().Change_K_Mode(kModeDrumKit);
    r.Settle();
    QVERIFY(!r.Window("Lib_PR")->isVisible());
  }

  void aRandomSessionKeepsEveryRecordItsOwn() {
    // The same session on every run unless another seed is asked for ("random" picks one).
    const QByteArray asked = qgetenv("TONEBENCH_SEQUENCE_SEED");
    const unsigned seed = asked.isEmpty() ? 1u : asked == "random" ? std::random_device{}() % 100000 : asked.toUInt();
    const int steps = qEnvironmentVariableIsSet("TONEBENCH_SEQUENCE_STEPS")
                          ? qEnvironmentVariableIntValue("TONEBENCH_SEQUENCE_STEPS")
                          : 10000;
    qInfo("seed %u, %d steps (TONEBENCH_SEQUENCE_SEED and TONEBENCH_SEQUENCE_STEPS replay or lengthen it)", seed, steps);
    const bool trace = qEnvironmentVariableIsSet("TONEBENCH_SEQUENCE_TRACE");  // every step on standard error
    std::mt19937 rng(seed);
    Rig r;
    QTemporaryDir files;
    int step = 0;
    int mode = kModeProgram;
    const auto where = [&](const QString& what) {
      QString sent;
      for (const Bytes& m : r.cable.heard)
        sent += m.size() == 10 ? QString(" 41 %1 = %2").arg(m[5] | m[6] << 7).arg(m[7] | m[8] << 7)
                               : QString(" %1:%2").arg(m.size() > 4 ? m[4] : m[0], 2, 16, QChar('0')).arg(m.size());
      return QString("seed %1, step %2 (%3, mode %4; the module took%5): ").arg(seed).arg(step).arg(what).arg(mode).arg(sent);
    };
    // What each kind of step may change on the computer (the rest must stay as it was).
    enum Kind { Edit, Mode, Receive, Write, Load, Paste, Library, UndoRedo };
    for (step = 0; step < steps; ++step) {
      const World before = r.Now();
      r.cable.heard.clear();
      mode = r.S().DeviceMode;
      const int pick = std::uniform_int_distribution<int>(0, 15)(rng);
      Kind kind = Edit;
      QString what;
      const auto needMode = [&](int m) {
        if (mode == m) return true;
        r.W().Change_K_Mode(m);
        kind = Mode;
        what = QString("mode %1").arg(m);
        return false;
      };
      switch (pick) {
        case 0:
        case 1:
          if (needMode(kModeProgram)) {
            r.W().Links().showProgramEditor();
            what = "program editor value";
            EditProgram(qobject_cast<Prg*>(r.Window("Prg")), rng);
          }
          break;
        case 2:
          if (needMode(kModeCombi)) {
            r.W().Links().showCombiEditor();
            what = "combination editor value";
            if (std::uniform_int_distribution<int>(0, 1)(rng) == 0) Nudge(AnyControl<QSlider>(r.Window("Combi"), rng), rng);
            else ClickAny(r.Window("Combi"), rng);
          }
          break;
        case 3:
          if (needMode(kModeMulti)) {
            what = "multi value";
            if (std::uniform_int_distribution<int>(0, 1)(rng) == 0) Nudge(AnyControl<QSlider>(r.Window("Multi"), rng), rng);
            else ClickAny(r.Window("Multi"), rng);
          }
          break;
        case 4:
        case 5: {
          if (mode == kModeDrumKit) {
            needMode(kModeProgram);
            break;
          }
          r.W().Links().showEffects();
          what = "effect editor";
          QWidget* fx = r.Window("FX_K");
          // Types 15, 40 and 41 send their second balance row (row 7) with the number of row 3:
          // the module cannot tell the two apart, so those rows are left out here.
          const Bytes block = r.S().store.EffectOwnerOfMode(mode).EffectBlock();
          const auto shared = [](int type) { return type == 15 || type == 40 || type == 41; };
          const auto allowed = [&](const QWidget* w) {
            const QString n = w->objectName();
            if ((n == "VS_7" || n == "SV_7") && shared(block[0])) return false;
            if ((n == "YS_7" || n == "SY_7") && shared(block[1])) return false;
            return true;
          };
          switch (std::uniform_int_distribution<int>(0, 2)(rng)) {
            case 0: ChooseEntry(AnyControl<QComboBox>(fx, rng), rng); break;
            case 1: Nudge(AnyControl<QAbstractSlider>(fx, rng, allowed), rng); break;
            default: ClickAny(fx, rng, allowed); break;
          }
          break;
        }
        case 6:
          if (mode == kModeProgram || mode == kModeCombi) {
            what = "name typed";
            QLineEdit* box = r.W().Panel().nameBox;
            box->setFocus();
            box->end(false);
            box->backspace();
            QTest::keyClicks(box, QString(QChar('A' + std::uniform_int_distribution<int>(0, 25)(rng))));
            r.W().Panel().writeButton->setFocus();
          } else {
            needMode(kModeProgram);
          }
          break;
        case 7:
          kind = Mode;
          what = "mode switch";
          r.W().Change_K_Mode(std::uniform_int_distribution<int>(0, 3)(rng));
          break;
        case 8:
          kind = Receive;
          if (mode == kModeProgram || mode == kModeCombi) {
            what = "list line chosen";
            ClickLine(mode == kModeProgram ? r.W().ProgList() : r.W().CombList(),
                      std::uniform_int_distribution<int>(0, 99)(rng));
          } else {
            needMode(kModeCombi);
          }
          break;
        case 9:
          kind = Write;
          if (mode == kModeProgram || mode == kModeCombi) {
            what = "write";
            WriteToModule(r.S(), kBankA, std::uniform_int_distribution<int>(0, 99)(rng));
          } else {
            needMode(kModeProgram);
          }
          break;
        case 10:
          kind = Load;
          if (mode == kModeProgram) {
            what = "program file loaded";
            const Bytes record = r.S().store.ProgramAt(kBankA, std::uniform_int_distribution<std::size_t>(0, 99)(rng));
            const std::filesystem::path path = files.filePath("p.03p").toStdString();
            QVERIFY(!WriteFileAtomic(path, BuildProgramDump(0, record)));
            LoadSingleRecordFile(r.S(), path);
          } else {
            needMode(kModeProgram);
          }
          break;
        case 11:
          kind = Paste;
          if (mode == kModeProgram || mode == kModeCombi) {
            what = "copy and paste";
            Trigger(r.W().Menus().editMenu, r.W().Menus().copy);
            if (mode == kModeProgram) ClickLine(r.W().ProgList(), std::uniform_int_distribution<int>(0, 99)(rng));
            else ClickLine(r.W().CombList(), std::uniform_int_distribution<int>(0, 99)(rng));
            r.Settle();
            Trigger(r.W().Menus().editMenu, r.W().Menus().paste);
          } else {
            needMode(kModeCombi);
          }
          break;
        case 12:
          kind = Library;
          what = "program library";
          if (mode != kModeProgram) {
            needMode(kModeProgram);
            break;
          }
          Trigger(r.W().Menus().editMenu, r.W().Menus().copy);
          r.W().Links().showLibrarian(0);
          if (auto* lib = qobject_cast<LibrarianWindow*>(r.Window("Lib_PR"))) {
            r.program.wiring.Undo().ActivateStackOf(lib);
            if (std::uniform_int_distribution<int>(0, 3)(rng) == 0) lib->library().Entries().Count() > 0 ? lib->DeleteRows() : void();
            else lib->PasteAddClipboard();
            r.Settle();
            // Its Ctrl+Z now and then, then back to the main window.
            if (std::uniform_int_distribution<int>(0, 2)(rng) == 0)
              r.program.wiring.Undo().UndoAction()->trigger();
            r.program.wiring.Undo().ActivateStackOf(&r.W());
          }
          break;
        case 13:
        case 14:
          kind = UndoRedo;
          what = "undo";
          r.Undo().undo();
          break;
        default:
          kind = UndoRedo;
          what = "redo";
          r.Undo().redo();
          break;
      }
      r.Settle();
      if (trace)
        qInfo("%s -> undo stack %d at %d, next undo \"%s\"", qPrintable(where(what)), int(r.Undo().count()),
              int(r.Undo().index()), qPrintable(r.Undo().undoText()));
      const QString mismatch = r.BufferMismatch();
      QVERIFY2(mismatch.isEmpty(), qPrintable(where(what) + mismatch));
      // Only what the step may touch changed.
      const World after = r.Now();
      std::vector<std::string> allowed;
      switch (kind) {
        case Edit: allowed = {"program", "combination", "multi"}; break;
        case Mode: break;
        case Receive:
        case Load:
        case Paste: allowed = {"program", "combination"}; break;
        case Write: allowed = {"programs 0", "combinations 0", "program", "combination"}; break;
        case Library: break;
        case UndoRedo: allowed = {}; break;
      }
      if (kind != UndoRedo) {
        int ownersChanged = 0;
        for (const auto& [name, bytes] : after.computer) {
          if (before.computer.at(name) == bytes) continue;
          const bool ok = std::find(allowed.begin(), allowed.end(), name) != allowed.end();
          QVERIFY2(ok, qPrintable(where(what) + QString::fromStdString(name) + " changed"));
          ownersChanged += name == "program" || name == "combination" || name == "multi";
        }
        QVERIFY2(ownersChanged <= 1, qPrintable(where(what) + "more than one record changed"));
        // The multi set-up is part of the module's memory: edits in multi mode change it there,
        // and so does entering multi mode after undo changed the set-up elsewhere.
        Bytes was = before.moduleMemory;
        Bytes is = after.moduleMemory;
        if ((kind == Edit && mode == kModeMulti) || (kind == Mode && r.S().DeviceMode == kModeMulti)) {
          was.resize(kAllDataMultiOffset);
          is.resize(kAllDataMultiOffset);
        }
        if (kind != Write) QVERIFY2(is == was, qPrintable(where(what) + "the module's memory changed"));
      }
    }
    // Everything undone, then everything redone: every record as it was.
    r.Settle();
    const World end = r.Now();
    const int endIndex = r.Undo().index();  // steps undone during the session stay undone
    while (r.Undo().canUndo()) {
      r.Undo().undo();
      r.Settle();
      const QString mismatch = r.BufferMismatch();
      QVERIFY2(mismatch.isEmpty(), qPrintable(where("undo all") + mismatch));
    }
    while (r.Undo().index() < endIndex) {
      r.Undo().redo();
      r.Settle();
    }
    const World again = r.Now();
    for (const auto& [name, bytes] : end.computer) {
      const Bytes& now = again.computer.at(name);
      const auto at = std::mismatch(now.begin(), now.end(), bytes.begin(), bytes.end()).first - now.begin();
      QVERIFY2(now == bytes, qPrintable(where("redo all") + QString::fromStdString(name) +
                                        QString(" differs at %1 (%2, was %3)")
                                            .arg(at)
                                            .arg(at < std::ssize(now) ? now[at] : -1)
                                            .arg(at < std::ssize(bytes) ? bytes[at] : -1)));
    }
    const QString mismatch = r.BufferMismatch();
    QVERIFY2(mismatch.isEmpty(), qPrintable(where("redo all") + mismatch));
  }
};

}  // namespace tb

QTEST_MAIN(tb::RecordOwnerSequenceTest)
#include "record_owner_sequence_test.moc"
