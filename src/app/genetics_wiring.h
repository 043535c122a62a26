// The breeding window: its model lives for the run, the window is built when first shown. Fills
// the main window's links for it.
#pragma once

#include <functional>
#include <memory>

#include <QObject>
#include <QPointer>

#include "app/window_links.h"
#include "core/session.h"

namespace tb {

class GeneticsModel;
class MainWindow;
class SndMut;

class GeneticsWiring : public QObject {
  Q_OBJECT
 public:
  // activateProgramEditor: the program editor refreshes itself after an "Auto Edit" audition.
  GeneticsWiring(Session& session, MainWindow& window, std::function<void()> activateProgramEditor);
  ~GeneticsWiring() override;

  // Adds "&Genetics" and the hiding of SndMut (keeping the links already there).
  void Fill(WindowLinks& links);

  GeneticsModel& Model() { return *m_model; }
  // The window, built the first time it is asked for.
  SndMut* Window();

 private:
  Session& m_session;
  MainWindow& m_window;
  std::unique_ptr<GeneticsModel> m_model;
  QPointer<SndMut> m_sndMut;
};

}  // namespace tb
