// The combination editor: its model lives for the run and fills the main window's combination
// summary; its window `Combi` (with the zone window) is built when first shown. Fills the main
// window's links and the MIDI link's zone hooks for it.
#pragma once

#include <functional>
#include <memory>

#include <QObject>
#include <QPointer>

#include "app/window_links.h"
#include "core/session.h"

namespace tb {

class Combi;
class CombiUndoTarget;
class EditRecorder;
template <class Target>
class UndoAttachment;
class CombiEditorModel;
class CombiEditorView;
class MainWindow;
class MidiLink;
class ProgramSelectOwner;

class CombiWiring : public QObject {
  Q_OBJECT
 public:
  CombiWiring(Session& session, MainWindow& window);
  ~CombiWiring() override;

  // Adds the links of the combination editor (keeping the links already there for other windows).
  void Fill(WindowLinks& links);
  // Notes of the keyboard controller reach the zone window while it is open.
  void AttachMidi(MidiLink& link);
  // How an instrument's name panel opens the program select window (until it is set, nothing
  // opens).
  void SetProgramSelectOpener(std::function<void(ProgramSelectOwner&)> open) { m_openProgramSelect = std::move(open); }
  // How the program select window is shown again after undo or redo.
  void SetProgramSelectRefresher(std::function<void(ProgramSelectOwner&)> refresh) {
    m_refreshProgramSelect = std::move(refresh);
  }

  CombiEditorModel& Model() { return *m_model; }
  // The editor's edits become undo steps of the recorder's.
  void AttachUndo(EditRecorder& recorder);
  // The window, built the first time it is asked for.
  Combi* Window();

 private:
  void Show();

  Session& m_session;
  MainWindow& m_window;
  std::unique_ptr<CombiEditorModel> m_model;
  std::unique_ptr<CombiEditorView> m_summary;
  std::unique_ptr<UndoAttachment<CombiUndoTarget>> m_undo;
  QPointer<Combi> m_combi;
  MidiLink* m_link = nullptr;
  std::function<void(ProgramSelectOwner&)> m_openProgramSelect;
  std::function<void(ProgramSelectOwner&)> m_refreshProgramSelect;
};

}  // namespace tb
