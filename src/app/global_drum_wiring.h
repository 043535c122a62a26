// The global settings window, the drum kit window with its sound selector and the drum key set-up
// window: their models live for the run, the windows are built when first shown. Fills the main
// window's links and the session's and MIDI link's hooks for them.
#pragma once

#include <memory>

#include <QObject>
#include <QPointer>

#include "app/window_links.h"
#include "core/session.h"

namespace tb {

class DrumCalibrationModel;
class DrumUndoTarget;
class EditRecorder;
template <class Target>
class UndoAttachment;
class GlobalUndoTarget;
class DrumCalibrationWindow;
class DrumKitModel;
class DrumKitWindow;
class GlobalEditorModel;
class GlobalWindow;
class MainWindow;
class MidiLink;
class Performance;

class GlobalDrumWiring : public QObject {
  Q_OBJECT
 public:
  GlobalDrumWiring(Session& session, MainWindow& window, Performance& performance, MidiLink& link);
  ~GlobalDrumWiring() override;

  // Adds the links of these windows (keeping the links already there for other windows).
  void Fill(WindowLinks& links);

  // The global and drum kit edits become undo steps of the recorder's.
  void AttachUndo(EditRecorder& recorder);

  // The windows once built (null before).
  GlobalWindow* Global() const;
  DrumKitWindow* DrumKit() const;
  DrumCalibrationWindow* DrumKeys() const;

 private:
  void ShowGlobals();
  void ShowDrumKit();
  void ShowDrumKeys();

  Session& m_session;
  MainWindow& m_window;
  Performance& m_perf;
  MidiLink& m_link;
  std::unique_ptr<GlobalEditorModel> m_globalModel;
  std::unique_ptr<DrumKitModel> m_drumModel;
  std::unique_ptr<DrumCalibrationModel> m_calibration;
  std::unique_ptr<UndoAttachment<GlobalUndoTarget>> m_globalUndo;
  std::unique_ptr<UndoAttachment<DrumUndoTarget>> m_drumUndo;
  QPointer<GlobalWindow> m_global;
  QPointer<DrumKitWindow> m_drumKit;
  QPointer<DrumCalibrationWindow> m_drumKeys;
};

}  // namespace tb
