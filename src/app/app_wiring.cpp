#include "app/app_wiring.h"

#include <QAction>
#include <QMimeData>
#include <QPointer>
#include <QUndoStack>

#include "app/bank_list_widget.h"
#include "app/file_list_wiring.h"
#include "app/combi_wiring.h"
#include "app/genetics_wiring.h"
#include "app/global_drum_wiring.h"
#include "app/librarian_wiring.h"
#include "app/main_menus.h"
#include "app/main_window.h"
#include "app/midi_wiring.h"
#include "app/multi_wiring.h"
#include "app/monitor_wiring.h"
#include "app/program_editor_links.h"
#include "app/summary_panel.h"
#include "app/undo_attachment.h"
#include "app/undo_wiring.h"
#include "editors/combination/combi_editor_model.h"
#include "editors/effects/effect_editor_model.h"
#include "editors/effects/effect_undo_target.h"
#include "editors/effects/qt/effects_window.h"
#include "editors/program/program_editor_model.h"
#include "editors/program/program_undo_target.h"
#include "editors/program/program_view_fanout.h"
#include "core/banks_undo_target.h"
#include "core/record_drag.h"
#include "editors/program/qt/prg_window.h"
// ProgramWindows hands out its windows by pointer: their types must be complete here.
#include "editors/program/qt/envelope_osc_window.h"
#include "editors/program/qt/envelope_peg_window.h"
#include "editors/program/qt/modulation_window.h"
#include "editors/program/qt/multisound_picker.h"
#include "editors/program/qt/program_windows.h"
#include "perform/performance.h"
#include "perform/qt/joystick_window.h"
#include "perform/qt/keyboard_filter.h"
#include "perform/qt/piano_window.h"
#include "perform/qt/window_helpers.h"

namespace tb {

namespace {
// The program editor model shows its summary in the main window's panel.
class SummaryAdapter : public ProgramSummaryView {
 public:
  explicit SummaryAdapter(MainWindow& window) : m_window(window) {}
  void ShowProgramSummary(const ProgramSummary& summary) override { m_window.Panel().ShowProgramSummary(summary); }

 private:
  MainWindow& m_window;
};

// The effect editor's edits reach the effect labels of the block's owner at once.
template <class W>
void ShowWindow(W* w) {
  w->show();
  w->raise();
  w->activateWindow();
}
}  // namespace

struct AppWiring::Parts {
  std::unique_ptr<ProgramEditorModel> program;
  std::unique_ptr<ProgramViewFanout> programViews;
  QPointer<Prg> prg;
  std::unique_ptr<ProgramWindows> programWindows;  // PEG, VDF, VDA, PGM, osl
  std::unique_ptr<SummaryAdapter> summary;
  std::unique_ptr<Performance> performance;
  KeyboardFilter* keyboard = nullptr;
  QPointer<PianoWindow> piano;
  QPointer<JoystickWindow> joystick;
  std::unique_ptr<EffectEditorModel> effects;
  std::unique_ptr<UndoAttachment<EffectUndoTarget>> effectsUndo;
  QPointer<EffectsWindow> effectsWindow;
  std::unique_ptr<LibrarianWiring> librarians;
  std::unique_ptr<GeneticsWiring> genetics;
  std::unique_ptr<UndoAttachment<BanksUndoTarget>> banksUndo;
  std::unique_ptr<UndoAttachment<ProgramUndoTarget>> programUndo;  // goes first: it refers to the program model
};

AppWiring::AppWiring(Session& session, MainWindow& window, MidiBackend* midiSystem)
    : QObject(&window), m_session(session), m_window(window), m_undo(std::make_unique<UndoWiring>(session)),
      m_parts(std::make_unique<Parts>()) {
  WindowLinks links;
  Parts& p = *m_parts;
  m_undo->AddActions(*window.Menus().editMenu);
  // What the start-up loads (the saved state, the command line's file) is where undo begins.
  connect(&window, &MainWindow::startedUp, this, [this] {
    m_undo->Recorder().RebaseAll();
    m_undo->Stack().clear();
  });

  p.program = std::make_unique<ProgramEditorModel>(session);
  p.summary = std::make_unique<SummaryAdapter>(window);
  p.program->SetSummaryView(p.summary.get());
  p.programViews = std::make_unique<ProgramViewFanout>();
  p.program->SetView(p.programViews.get());
  p.programUndo = std::make_unique<UndoAttachment<ProgramUndoTarget>>(m_undo->Recorder(), session, *p.program);
  p.banksUndo = std::make_unique<UndoAttachment<BanksUndoTarget>>(m_undo->Recorder(), session);
  links.showProgramEditor = [this] { ShowWindow(ProgramEditor()); };
  links.hideWindow = [this](WindowId id) {
    if (id == kWinPrg && m_parts->prg) m_parts->prg->hide();
    if ((id == kWinPEG || id == kWinVDF || id == kWinVDA || id == kWinPGM || id == kWinOsl) && m_parts->programWindows)
      m_parts->programWindows->HideAll();
  };
  // Before card names are requested the multisound picker goes; it is built again with the new names.
  links.unloadCardWindows = [this] {
    if (m_parts->programWindows) m_parts->programWindows->UnloadMultisoundPicker();
  };
  links.loadEditors = [this] { m_parts->program->DecodeProgram(m_session.store.CurrentProgram()); };
  links.refreshProgramEditor = [this] {
    if (!m_session.EditorStale[0]) return;
    m_parts->program->DecodeProgram(m_session.store.CurrentProgram());
    m_session.EditorStale[0] = false;
  };
  links.programSummary = [this]() -> std::optional<ProgramSummary> { return m_parts->program->ShowProgramSummary(); };

  m_combi = std::make_unique<CombiWiring>(session, window);
  m_combi->Fill(links);
  m_combi->AttachUndo(m_undo->Recorder());

  // FX_K: the model lives for the run, the window is built when first opened.
  p.effects = std::make_unique<EffectEditorModel>(session);
  // The effect editor edits the block of its owner's record, whose undo takes its edits; the
  // multi set-up's block has a target of its own.
  p.effectsUndo = std::make_unique<UndoAttachment<EffectUndoTarget>>(m_undo->Recorder(), session);
  links.showEffects = [this] {
    if (!m_parts->effectsWindow) {
      m_parts->effectsWindow = new EffectsWindow(m_session, *m_parts->effects, &m_window);
      m_parts->keyboard->attach(m_parts->effectsWindow);
      m_parts->effectsWindow->SetLibraryOpener([this] { m_parts->librarians->Show(2); });
    }
    ShowWindow(m_parts->effectsWindow.data());
    m_parts->effectsWindow->Activate();
  };
  links.hideWindow = [this, previous = links.hideWindow](WindowId id) {
    if (id == kWinFX_K && m_parts->effectsWindow) m_parts->effectsWindow->hide();
    else if (previous) previous(id);
  };

  p.performance = std::make_unique<Performance>(session);
  Performance& perf = *p.performance;
  p.keyboard = new KeyboardFilter(perf.keyboard, this);
  KeyboardFilter::markNameBox(window.Panel().nameBox);
  links.attachKeyboard = [this](QWidget* w) { m_parts->keyboard->attach(w); };
  links.keyboardLayout = [&perf] { return perf.keyboard.Layout(); };
  links.setKeyboardLayout = [&perf](int layout) { perf.keyboard.SetLayout(layout); };
  links.releaseNotes = [&perf] { perf.ReleaseAll(); };

  // The libraries live for the run; their windows are built when first opened. A line dragged from
  // a bank list carries its record, which the librarians take.
  p.librarians = std::make_unique<LibrarianWiring>(session, window, [this](QWidget* w, bool on) {
    if (on) m_parts->keyboard->attach(w);
    else m_parts->keyboard->detach(w);
  });
  // A bank put back by undo shows in the librarians' source panes too.
  p.banksUndo->Get().Restored = [this] { m_parts->librarians->BanksChanged(); };
  p.librarians->showEffects = [this] {
    if (m_window.Links().showEffects) m_window.Links().showEffects();
  };
  links.showLibrarian = [this](int kind) { m_parts->librarians->Show(kind); };
  links.hideWindow = [this, previous = links.hideWindow](WindowId id) {
    if (id == kWinLib_PR) m_parts->librarians->Hide(0);
    else if (id == kWinLib_CB) m_parts->librarians->Hide(1);
    else if (previous) previous(id);
  };
  p.librarians->bestOffspring = [this] { return m_session.TopOffspringList; };
  links.unloadLibrarians = [this] { m_parts->librarians->UnloadAll(); };
  window.ProgList()->SetDragRecords([this](QMimeData& mime, int row) {
    const Bank& bank = m_session.store.ProgramBank(m_session.CurrentProgramBank);
    if (row >= 0 && static_cast<std::size_t>(row) < bank.size())
      mime.setData(kProgramRecordsMime, QByteArray(reinterpret_cast<const char*>(bank[static_cast<std::size_t>(row)].data()),
                                                   static_cast<qsizetype>(kProgramRecordSize)));
  });
  window.CombList()->SetDragRecords([this](QMimeData& mime, int row) {
    const Bank& bank = m_session.store.CombiBank(m_session.CurrentCombiBank);
    if (row >= 0 && static_cast<std::size_t>(row) < bank.size())
      mime.setData(kCombiRecordsMime, QByteArray(reinterpret_cast<const char*>(bank[static_cast<std::size_t>(row)].data()),
                                                 static_cast<qsizetype>(kCombiRecordSize)));
  });
  // "V-&Piano" and "CC Joystick" show their windows above the others without taking the focus from
  // the window being edited; the piano's joystick button shows the joystick as an ordinary window.
  links.showPiano = [this] { ShowOnTop(Piano()); };
  links.showJoystick = [this] { ShowOnTop(Joystick()); };

  // MIDI: the link is the session's output from now on; with no MIDI system or no ports its
  // default devices are the virtual module.
  m_midi = std::make_unique<MidiWiring>(session, midiSystem, &window);
  MidiWiring& midi = *m_midi;
  MidiLink& link = midi.Link();
  midi.SetReporter([&window](const QString& text) { window.ShowMessage(text); });
  midi.SetNoticeSink([&window](const QString& text) { window.ShowNotice(text); });
  QObject::connect(window.Menus().dropWaiting, &QAction::triggered, &midi, [&midi] { midi.Link().DropWaiting(); });
  midi.SetWindowPrepare([this](QWidget* w) { m_parts->keyboard->attach(w); });
  link.hooks.PlayChannel = [&perf] { return perf.state.PlayChannel; };
  link.hooks.ShowThruValue = [&window](int value) { window.ShowThruValue(value); };
  link.hooks.ReleaseNotes = [&perf] { perf.ReleaseAll(); };
  link.hooks.OptionsRead = [&perf](const InterfaceSettings& s) {
    perf.keyboard.SetLayout(s.keyboardLayout);
    perf.joystick.SetControllers(s.RmController, s.LmController);
  };
  link.hooks.OptionsToWrite = [&perf](InterfaceSettings& s) {
    s.keyboardLayout = perf.keyboard.Layout();
    s.RmController = perf.joystick.RmController();
    s.LmController = perf.joystick.LmController();
  };
  links.loadMidi = [&midi] { midi.Load(); };
  links.showMidi = [&midi] { midi.Show(); };
  links.shutdownMidi = [&midi] { return midi.Shutdown(); };
  links.setMidiEvents = [&link](bool on) { link.SetInputEventsEnabled(on); };
  m_monitor = std::make_unique<MonitorWiring>(session, link, &window);
  m_monitor->SetReporter([&window](const QString& text) { window.ShowMessage(text); });
  m_monitor->SetWindowPrepare([this](QWidget* w) { m_parts->keyboard->attach(w); });
  links.showMonitor = [this] { m_monitor->Show(); };
  // The editor pictures option lives in the settings file: 0 pictures shown, 1 not.
  links.graphicsOn = [&link] { return link.Settings().graphicsOption == 0; };
  links.setGraphics = [&link](bool on) { link.Settings().graphicsOption = on ? 0 : 1; };

  m_combi->AttachMidi(link);
  p.genetics = std::make_unique<GeneticsWiring>(session, window, [this] {
    if (m_parts->prg) m_parts->prg->Prog_Activate();
  });
  p.genetics->Fill(links);

  m_globalDrums = std::make_unique<GlobalDrumWiring>(session, window, perf, link);
  m_globalDrums->Fill(links);
  m_globalDrums->AttachUndo(m_undo->Recorder());
  m_multi = std::make_unique<MultiWiring>(session, window);
  m_multi->Fill(links);
  m_multi->AttachUndo(m_undo->Recorder());
  // One program select window serves the multi set-up and the combination editor in turn.
  m_combi->SetProgramSelectOpener([this](ProgramSelectOwner& owner) { m_multi->ShowProgramSelectFor(owner); });
  m_combi->SetProgramSelectRefresher([this](ProgramSelectOwner& owner) { m_multi->RefreshProgramSelectFor(owner); });
  m_fileLists = std::make_unique<FileListWiring>(session, window);
  m_fileLists->Fill(links);
  m_fileLists->ConnectLibrarians(*p.librarians);

  window.SetLinks(std::move(links));
}

AppWiring::~AppWiring() {
  // The windows built here use the parts owned here: they go first.
  delete m_parts->prg.data();
  delete m_parts->piano.data();
  delete m_parts->joystick.data();
  delete m_parts->effectsWindow.data();
  m_fileLists.reset();
  m_parts->librarians.reset();
  m_multi.reset();
  m_parts->genetics.reset();
  m_globalDrums.reset();
  m_combi.reset();
  m_monitor.reset();
  m_midi.reset();
}

Performance& AppWiring::Perform() { return *m_parts->performance; }

PianoWindow* AppWiring::Piano() {
  if (!m_parts->piano) {
    m_parts->piano = new PianoWindow(*m_parts->performance, &m_window);
    m_parts->piano->setWindowFlag(Qt::Window);
    m_parts->keyboard->attach(m_parts->piano);
    connect(m_parts->piano, &PianoWindow::joystickRequested, this, [this] { ShowWindow(Joystick()); });
  }
  return m_parts->piano;
}

JoystickWindow* AppWiring::Joystick() {
  if (!m_parts->joystick) {
    m_parts->joystick = new JoystickWindow(*m_parts->performance, nullptr, &m_window);
    m_parts->joystick->setWindowFlag(Qt::Window);
    m_parts->keyboard->attach(m_parts->joystick);
  }
  return m_parts->joystick;
}

LibrarianWiring& AppWiring::Librarians() { return *m_parts->librarians; }

Prg* AppWiring::ProgramEditor() {
  if (m_parts->prg) return m_parts->prg;
  PrgLinks l = ProgramEditorLinks(m_session, m_window);
  l.attachKeyboard = [this](QWidget* w) { m_parts->keyboard->attach(w); };
  m_parts->prg = new Prg(m_session, *m_parts->program, *m_parts->programViews, nullptr, std::move(l), &m_window);
  m_parts->prg->setWindowFlag(Qt::Window);
  m_parts->keyboard->attach(m_parts->prg);
  m_parts->programWindows = std::make_unique<ProgramWindows>(m_session, *m_parts->program, *m_parts->programViews,
                                                             m_parts->prg, m_parts->keyboard);
  m_parts->prg->SetSubwindows(m_parts->programWindows.get());
  return m_parts->prg;
}

}  // namespace tb
