/*
 * Owns the global editor, drum kit and drum calibration models for the run and builds their three
 * windows on first show. The constructor installs the models' hooks and sets two hooks on the MIDI
 * link. The destructor clears those hooks and two session hooks, saves the calibration if its
 * window is still visible, and deletes the windows. Fill adds three show links and chains the hide
 * and unload links, so that earlier handlers still run. Undo records global and drum edits only
 * after AttachUndo has been called.
 */
#include "app/global_drum_wiring.h"

#include <QApplication>

#include "app/file_commands.h"
#include "app/main_window.h"
#include "app/undo_attachment.h"
#include "editors/drums/drum_calibration_model.h"
#include "editors/drums/drum_kit_model.h"
#include "editors/drums/drum_undo_target.h"
#include "editors/drums/qt/drum_calibration_window.h"
#include "editors/drums/qt/drum_kit_window.h"
#include "editors/global/global_editor_model.h"
#include "editors/global/global_undo_target.h"
#include "editors/global/qt/global_window.h"
#include "midi/midi_link.h"
#include "perform/performance.h"

namespace tb {

namespace {
template <class W>
void ShowWindow(W* w) {
  w->show();
  w->raise();
  w->activateWindow();
}
}  // namespace

GlobalDrumWiring::GlobalDrumWiring(Session& session, MainWindow& window, Performance& performance, MidiLink& link)
    : m_session(session),
      m_window(window),
      m_perf(performance),
      m_link(link),
      m_globalModel(std::make_unique<GlobalEditorModel>(session)),
      m_drumModel(std::make_unique<DrumKitModel>(session, performance.state)),
      m_calibration(std::make_unique<DrumCalibrationModel>(session, performance.state, performance.drumPads)) {
  m_globalModel->InstallHooks();
  m_drumModel->InstallHooks();
  // The computer keyboard's drum pads play the saved set-up from the start.
  m_calibration->ReadDK();
  // The hook is true only while the set-up window exists and is the active window; a null QPointer
  // gives false.
  m_link.hooks.DrumKeySetupActive = [this] { return m_drumKeys && m_drumKeys->isActiveWindow(); };
  // The MIDI link passes note, velocity and status straight to the calibration model.
  m_link.hooks.Calib = [this](int note, int velocity, int status) { m_calibration->Calib(note, velocity, status); };
}

void GlobalDrumWiring::AttachUndo(EditRecorder& recorder) {
  m_globalUndo = std::make_unique<UndoAttachment<GlobalUndoTarget>>(recorder, m_session, *m_globalModel);
  m_drumUndo = std::make_unique<UndoAttachment<DrumUndoTarget>>(recorder, m_session, *m_drumModel);
}

GlobalDrumWiring::~GlobalDrumWiring() {
  // The set-up is kept also when the program ends with its window open.
  if (m_drumKeys && m_drumKeys->isVisible()) (void)m_calibration->WriteDK();
  // These hooks capture this, so they are cleared before the object goes away; otherwise a later
  // call would reach a destroyed object.
  m_link.hooks.DrumKeySetupActive = nullptr;
  m_link.hooks.Calib = nullptr;
  m_session.hooks.Glob_Change = nullptr;
  m_session.hooks.Activate_Form = nullptr;
  delete m_global.data();
  delete m_drumKit.data();
  delete m_drumKeys.data();
}

// Each getter returns null before the window is first shown, or after it has been destroyed.
GlobalWindow* GlobalDrumWiring::Global() const { return m_global.data(); }
DrumKitWindow* GlobalDrumWiring::DrumKit() const { return m_drumKit.data(); }
DrumCalibrationWindow* GlobalDrumWiring::DrumKeys() const { return m_drumKeys.data(); }

void GlobalDrumWiring::Fill(WindowLinks& links) {
  links.showGlobals = [this] { ShowGlobals(); };
  links.showDrumKit = [this] { ShowDrumKit(); };
  links.showDrumKeys = [this] { ShowDrumKeys(); };
  auto hideOther = links.hideWindow;
  // Only kWinDrumS is handled here; any other id goes on to the handler that was set before Fill.
  links.hideWindow = [this, hideOther](WindowId id) {
    if (id == kWinDrumS) {
      if (m_drumKit) m_drumKit->hide();
    } else if (hideOther) {
      hideOther(id);
    }
  };
  auto unloadOther = links.unloadCardWindows;
  // The drum kit's sound selector is unloaded first, then the previously set unload handler runs.
  links.unloadCardWindows = [this, unloadOther] {
    if (m_drumKit) m_drumKit->UnloadSelector();
    if (unloadOther) unloadOther();
  };
}

void GlobalDrumWiring::ShowGlobals() {
  if (!m_global) {
    FileCommands& files = m_window.Files();
    GlobalWindow::Files dialogs;
    // FileCommands is captured by reference, so the global dialogs use the main window's own file
    // chooser.
    dialogs.chooseSave = [&files] { return files.Chooser().Save(DialogId::SaveGlobal); };
    dialogs.chooseOpen = [&files] { return files.Chooser().Open(DialogId::LoadGlobal); };
    dialogs.report = [this](const QString& text) { m_window.ShowMessage(text); };
    m_global = new GlobalWindow(*m_globalModel, std::move(dialogs), &m_window);
    if (m_window.Links().attachKeyboard) m_window.Links().attachKeyboard(m_global);
  }
  // The window is kept between calls, but exec shows it modally each time.
  m_global->exec();
}

void GlobalDrumWiring::ShowDrumKit() {
  if (!m_drumKit) {
    FileCommands& files = m_window.Files();
    DrumKitWindow::Files kitFiles;
    // The kit number is used as the first drum kit index, 0 or 60; the bool result of the load or
    // save is dropped.
    kitFiles.load = [&files](int kit) { files.LoadDrumKits(static_cast<std::size_t>(kit)); };
    kitFiles.save = [&files](int kit) { files.SaveDrumKits(static_cast<std::size_t>(kit)); };
    m_drumKit = new DrumKitWindow(*m_drumModel, std::move(kitFiles), &m_window);
    m_drumKit->setWindowFlag(Qt::Window);
    if (m_window.Links().attachKeyboard) m_window.Links().attachKeyboard(m_drumKit);
    // The flag is set when the window is built and cleared when it is destroyed, so it tracks
    // whether the window exists, not whether it is visible.
    m_session.WindowOpen[kWinDrumS] = 1;
    connect(m_drumKit, &QObject::destroyed, this, [this] { m_session.WindowOpen[kWinDrumS] = 0; });
  }
  ShowWindow(m_drumKit.data());
}

void GlobalDrumWiring::ShowDrumKeys() {
  if (!m_drumKeys) {
    m_drumKeys = new DrumCalibrationWindow(*m_calibration, &m_window);
    m_drumKeys->setWindowFlag(Qt::Window);
    m_drumKeys->SetReporter([this](const QString& text) { m_window.ShowMessage(text); });
    if (m_window.Links().attachKeyboard) m_window.Links().attachKeyboard(m_drumKeys);
  }
  ShowWindow(m_drumKeys.data());
}

}  // namespace tb
