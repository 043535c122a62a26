/*
 * Sets up the combination editor for the run. The model is made at once and writes the main
 * window's combination summary through CombiSummary; the editor window is built only on its first
 * request. Fill chains each link onto the callback already there and passes on the cases that are
 * not its own. AttachMidi sends the keyboard's notes to the zone window through the MIDI link's
 * hooks, which the destructor clears again. AttachUndo makes the model's edits undo steps; a
 * restore reopens the program select window.
 */
#include "app/combi_wiring.h"

#include "gui/name_box_typing.h"

#include <QLabel>
#include <QLineEdit>

#include "app/file_commands.h"
#include "app/main_window.h"
#include "app/qt_paths.h"
#include "app/summary_panel.h"
#include "app/undo_attachment.h"
#include "core/sysex_messages.h"
#include "editors/combination/combi_editor_model.h"
#include "editors/combination/combi_undo_target.h"
#include "editors/combination/combi_window_commands.h"
#include "editors/combination/qt/combi_window.h"
#include "editors/combination/qt/zones_window.h"
#include "files/device_files.h"
#include "midi/midi_link.h"

namespace tb {

namespace {

// The main window's combination summary: the name panels, volumes and pans of the eight
// instruments, the name box and the effect labels. Shown only in combination mode (another mode
// empties them when it is left).
class CombiSummary : public CombiEditorView {
 public:
  // Holds references only, so the session and main window must outlive the summary.
  CombiSummary(Session& session, MainWindow& window) : m_session(session), m_window(window) {}

  void ShowName(std::string_view name) override {
    // Each call checks the mode, so names sent while another mode is active are dropped.
    if (Shown()) ShowNameInBox(m_window.Panel().nameBox, FromRecordText(std::string(name)));
  }
  void ShowField(int i, CombiField field, int, std::string_view text) override {
    // An index outside 0..kInstrumentCount-1 is dropped before the panel's arrays are indexed;
    // with eight instruments, i = 8 returns here.
    if (!Shown() || i < 0 || i >= kInstrumentCount) return;
    SummaryPanel& p = m_window.Panel();
    // Runs on every field shown, before the label arrays are read.
    p.EnsureCombiSummary();
    const auto n = static_cast<std::size_t>(i);
    // Fields other than Program, Volume and Pan have no label and are skipped. The unnamed int
    // parameter is not used.
    QLabel* label = field == CombiField::Program ? p.instrumentNames[n]
                    : field == CombiField::Volume ? p.instrumentVolumes[n]
                    : field == CombiField::Pan    ? p.instrumentPans[n]
                                                  : nullptr;
    if (label) label->setText(FromRecordText(std::string(text)));
  }
  void ShowCurrent(int) override {}
  void ShowEffects(const EffectSummary& effects) override {
    if (Shown()) m_window.Panel().ShowEffectLabels(effects);
  }

 private:
  // The device mode is the only gate for every summary update.
  bool Shown() const { return m_session.DeviceMode == kModeCombi; }
  Session& m_session;
  MainWindow& m_window;
};

}  // namespace

CombiWiring::CombiWiring(Session& session, MainWindow& window)
    : QObject(&window),
      m_session(session),
      m_window(window),
      m_model(std::make_unique<CombiEditorModel>(session)),
      m_summary(std::make_unique<CombiSummary>(session, window)) {
  m_model->SetSummaryView(m_summary.get());
}

CombiWiring::~CombiWiring() {
  // Cleared so that the link cannot call lambdas that capture this after it is gone.
  if (m_link) {
    m_link->hooks.KeyZoneOpen = nullptr;
    m_link->hooks.Set_Kval = nullptr;
  }
  // QPointer reads null once the window has been destroyed elsewhere, and deleting null does
  // nothing.
  delete m_combi.data();
}

void CombiWiring::AttachUndo(EditRecorder& recorder) {
  // Each call replaces the attachment made before.
  m_undo = std::make_unique<UndoAttachment<CombiUndoTarget>>(recorder, m_session, *m_model);
  // Runs after each undo or redo, passing the model to the refresher, but only once one has been
  // set.
  m_undo->Get().Restored = [this] {
    if (m_refreshProgramSelect) m_refreshProgramSelect(*m_model);
  };
}

void CombiWiring::Fill(WindowLinks& links) {
  // The combination editor is loaded at start-up with the initial combination, before the program
  // editor.
  links.loadEditors = [this, previous = links.loadEditors] {
    m_model->DecodeCombination(m_session.store.CurrentCombi());
    if (previous) previous();
  };
  // Without a built window, the model is refreshed through CombiActivate and no window is made.
  links.refreshCombiEditor = [this] {
    if (m_combi)
      m_combi->Combi_Activate();
    else
      CombiActivate(m_session, *m_model);
  };
  links.showCombiEditor = [this] { Show(); };
  // The combination and zone ids are handled here only when the window exists. Both ids hide the
  // zones; only kWinCombi also hides the editor. Any other case goes to the previous handler.
  links.hideWindow = [this, previous = links.hideWindow](WindowId id) {
    if ((id == kWinCombi || id == kWinZones) && m_combi) {
      if (m_combi->Zones()) m_combi->Zones()->hide();
      if (id == kWinCombi) m_combi->hide();
    } else if (previous) {
      previous(id);
    }
  };
}

void CombiWiring::AttachMidi(MidiLink& link) {
  m_link = &link;
  // True only when the window is built, its zone window exists and that window is visible.
  link.hooks.KeyZoneOpen = [this] { return m_combi && m_combi->Zones() && m_combi->Zones()->isVisible(); };
  // Notes arriving while no zone window exists are dropped.
  link.hooks.Set_Kval = [this](int key, int velocity) {
    if (m_combi && m_combi->Zones()) m_combi->Zones()->Set_Kval(key, velocity);
  };
}

// Built lazily. After the window has been destroyed, the QPointer is null and the next call builds
// a new one.
Combi* CombiWiring::Window() {
  if (m_combi) return m_combi;
  CombiLinks l;
  MainWindow* w = &m_window;
  // The main window's links are looked up at call time, so links set after this window is built
  // are still reached.
  l.showEffects = [w] {
    if (w->Links().showEffects) w->Links().showEffects();
  };
  l.showWriteDialog = [w] { w->OpenWriteDialog(); };
  l.saveCombiFile = [w](const Bytes& message, const std::string& name) {
    // The proposed name is the combination's, one byte per character; it cannot choose the folder.
    const QString proposed = FromRecordText(ProposedFilePath({}, name, "03c").string());
    const QString path = w->Files().Chooser().Save(DialogId::SaveCombi, proposed);
    if (path.isEmpty()) return;
    if (auto error = SaveSingleRecordFile(ToPath(path), message)) w->ShowMessage("Could not save " + path + ": " + Q(*error));
  };
  l.readCombiFile = [w]() -> std::optional<Bytes> {
    const QString path = w->Files().Chooser().Open(DialogId::LoadCombi);
    if (path.isEmpty()) return std::nullopt;
    // Only files of kCombiDumpLength are taken; a cancel yields nullopt.
    return ReadAcceptedFile(ToPath(path), {kCombiDumpLength});
  };
  l.bankLabel = [w] { return w->Panel().bankLabel->text(); };
  l.setMainName = [w](const QString& text) { w->Panel().nameBox->setText(text); };
  l.openProgramSelect = [this](ProgramSelectOwner& owner) {
    if (m_openProgramSelect) m_openProgramSelect(owner);
  };
  l.attachKeyboard = [w](QWidget* window) {
    if (w->Links().attachKeyboard) w->Links().attachKeyboard(window);
  };
  // Parented to the main window, but the Qt::Window flag makes it a separate top-level window.
  m_combi = new Combi(m_session, *m_model, std::move(l), &m_window);
  m_combi->setWindowFlag(Qt::Window);
  if (m_window.Links().attachKeyboard) m_window.Links().attachKeyboard(m_combi);
  return m_combi;
}

// Builds the window if needed, brings it to the front, then refreshes its contents with
// Combi_Activate.
void CombiWiring::Show() {
  Combi* c = Window();
  c->show();
  c->raise();
  c->activateWindow();
  c->Combi_Activate();
}

}  // namespace tb
