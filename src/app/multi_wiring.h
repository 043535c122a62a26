// The multi set-up: its model lives for the run; the multi window, the sixteen-channel window and
// the program select window are built when first shown. Fills the main window's links and the
// session's hook for them.
#pragma once

#include <functional>
#include <memory>

#include <QObject>
#include <QPointer>

#include "app/window_links.h"
#include "core/session.h"

namespace tb {

class Chn16Window;
class EditRecorder;
template <class Target>
class UndoAttachment;
class MultiUndoTarget;
class MainWindow;
class MultiModel;
class MultiWindow;
class PrgSel;
class ProgramSelectOwner;
struct EffectSummary;

class MultiWiring : public QObject {
  Q_OBJECT
 public:
  MultiWiring(Session& session, MainWindow& window);
  ~MultiWiring() override;

  // Adds the links of these windows (keeping the links already there for other windows).
  void Fill(WindowLinks& links);
  // The effect editor changed the block of the multi set-up: the effect labels follow.

  MultiModel& Model() { return *m_model; }
  // The channels' edits become undo steps of the recorder's.
  void AttachUndo(EditRecorder& recorder);
  // The windows, built the first time they are asked for.
  MultiWindow* Multi();
  Chn16Window* Chn16();
  PrgSel* ProgramSelect();
  // The program select window for owner (built again when it served another owner).
  PrgSel* ProgramSelectFor(ProgramSelectOwner& owner);
  // The program select window for another owner (the combination editor), shown and refreshed.
  void ShowProgramSelectFor(ProgramSelectOwner& owner);
  // The program select window, when it serves owner, shows the owner's state again.
  void RefreshProgramSelectFor(ProgramSelectOwner& owner);

 private:
  void ShowMulti();
  void Attach(QWidget* w);

  Session& m_session;
  MainWindow& m_window;
  std::unique_ptr<MultiModel> m_model;
  std::unique_ptr<UndoAttachment<MultiUndoTarget>> m_undo;
  QPointer<MultiWindow> m_multi;
  QPointer<Chn16Window> m_chn16;
  QPointer<PrgSel> m_prgSel;
  ProgramSelectOwner* m_prgSelOwner = nullptr;  // the owner m_prgSel was built for
};

}  // namespace tb
