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
  QPointer<GlobalWindow> m_global;
  QPointer<DrumKitWindow> m_drumKit;
  QPointer<DrumCalibrationWindow> m_drumKeys;
};

}  // namespace tb
