// What the windows around the program editor share: a top-level window over the program editor
// model that follows the program through the view fan-out, records itself in `WindowOpen`, reloads
// its controls from the shown values whenever it is activated, and builds its small controls alike.
#pragma once

#include <QWidget>

#include "core/session.h"
#include "editors/program/program_editor_view.h"

class QAbstractSlider;
class QLabel;

namespace tb {

class ClickLabel;
class ProgramEditorModel;
class ProgramViewFanout;

class ProgramWindowBase : public QWidget, public ProgramEditorView {
  Q_OBJECT

 public:
  ProgramWindowBase(Session& session, ProgramEditorModel& model, ProgramViewFanout& fanout, WindowId id,
                    QWidget* parent);
  ~ProgramWindowBase() override;

  // The oscillator the window serves (0 or 1; the pitch envelope ignores it).
  int Osc() const { return m_osc; }
  virtual void SetOsc(int osc) { m_osc = osc == 1 ? 1 : 0; }
  // Loads every control from the shown values of the program (the window's activation).
  virtual void Activate() = 0;

  // What the model tells every window; each window takes what it shows.
  void ShowName(std::string_view) override {}
  void ShowSlot(int, int, int, std::string_view) override {}
  void ShowLed(int, int, bool) override {}
  void EnableOsc2Multisound(bool) override {}
  void ShowEffects(const EffectSummary&) override {}
  void DrawEnvelope(EnvelopeId, const EnvelopePicture&) override {}

 protected:
  void changeEvent(QEvent* event) override;

  // True while controls are set from stored values: their change handlers then send nothing.
  bool Loading() const { return m_updating > 0 || m_session.LoadingRecord; }
  // Sets controls without their handlers sending.
  class Updating {
   public:
    explicit Updating(ProgramWindowBase& w) : m_window(w) { ++m_window.m_updating; }
    ~Updating() { --m_window.m_updating; }
    Updating(const Updating&) = delete;
    Updating& operator=(const Updating&) = delete;

   private:
    ProgramWindowBase& m_window;
  };

  // The grey background tile over the window.
  void PaintTile();
  // A sunken value label (black, light text) and a caption.
  ClickLabel* ValueLabel(const QString& name);
  QLabel* Caption(const QString& text);
  // A horizontal scroll bar or slider named name with its range; it reports a value only when the
  // thumb is let go (and at once for steps), and shows the value in label while it moves.
  void SetUpSlider(QAbstractSlider* slider, const QString& name, int low, int high, QLabel* label);

  Session& m_session;
  ProgramEditorModel& m_model;

 private:
  ProgramViewFanout& m_fanout;
  WindowId m_id;
  int m_osc = 0;
  int m_updating = 0;
};

}  // namespace tb
