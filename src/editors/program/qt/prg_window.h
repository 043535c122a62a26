// The program editor window `Prg`: every parameter of the current program on one screen (common
// parameters, oscillator 1, oscillator 2, each with its envelope pictures), edited through the
// pop-up slider, the quick menus, the LEDs and the switch-and-polarity buttons; the pop-up menu
// `MnuMenu` with its record commands. It shows what the program editor model tells it.
#pragma once

#include <array>
#include <functional>

#include <QWidget>

#include "editors/program/program_editor_model.h"
#include "editors/program/program_quick_menus.h"
#include "editors/program/program_view_fanout.h"
#include "editors/program/program_window_commands.h"
#include "editors/program/qt/prg_links.h"

class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QAction;
class QPushButton;

namespace tb {

class EnvelopeView;
class LedImage;
class ProgramSubwindows;
class QuickMenuWindow;
class SliderWindow;

class Prg : public QWidget, public ProgramEditorView {
  Q_OBJECT

 public:
  // Adds itself to fanout (the model's view) and shows the current program.
  Prg(Session& session, ProgramEditorModel& model, ProgramViewFanout& fanout, ProgramSubwindows* subwindows,
      PrgLinks links = {}, QWidget* parent = nullptr);
  ~Prg() override;

  PrgLinks& Links() { return m_links; }
  void SetSubwindows(ProgramSubwindows* subwindows) { m_subwindows = subwindows; }
  ProgramSubwindows* Subwindows() const { return m_subwindows; }

  // Shows the current ProgramParamStore: program edit mode, bounds, refresh, caption, oscillator 2
  // colours, envelope pictures, EditorStale cleared.
  void Prog_Activate();

  // ProgramEditorView.
  void ShowName(std::string_view name) override;
  void ShowSlot(int osc, int slot, int value, std::string_view text) override;
  void ShowLed(int osc, int slot, bool on) override;
  void EnableOsc2Multisound(bool enabled) override;
  void ShowEffects(const EffectSummary& effects) override;
  void DrawEnvelope(EnvelopeId id, const EnvelopePicture& picture) override;

  // The controls (osc -1 common, 0 / 1 oscillator; nullptr where the slot has none).
  QLabel* Label(int osc, int slot) const;
  LedImage* Led(int osc, int slot) const;
  QPushButton* SegmentButton(int osc, int slot) const;
  EnvelopeView* Envelope(EnvelopeId id) const { return m_envelopes[static_cast<std::size_t>(id)]; }
  QLabel* EffectLabel(int i) const { return m_fxLabels[static_cast<std::size_t>(i)]; }
  LedImage* EffectLed(int i) const { return m_fxLeds[static_cast<std::size_t>(i)]; }
  QLineEdit* NameBox() const { return m_name; }
  QMenu* MnuMenu() const { return m_menu; }
  // Built the first time they are needed.
  SliderWindow* Slider();
  QuickMenuWindow* QuickMenus();
  const OscClipboard& OscClip() const { return m_oscClip; }
  bool Active() const { return m_active; }

  // The right-button menu with its captions refreshed.
  void RefreshMenu();

 protected:
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Building (prg_layout.cpp).
  void BuildTiles();
  QWidget* BuildCommonTop(QWidget* tile);
  QWidget* BuildCommonMiddle(QWidget* tile);
  QWidget* BuildCommonBottom(QWidget* tile);
  QWidget* BuildOscTop(QWidget* tile, int osc);
  QWidget* BuildOscMiddle(QWidget* tile, int osc);
  QWidget* BuildOscBottom(QWidget* tile, int osc);
  QLabel* ValueLabel(int osc, int slot, int minWidth = 24);
  LedImage* MakeLed(int osc, int slot);
  QWidget* SegmentRows(QWidget* parent, int osc, int firstSlot);
  QLabel* Heading(const QString& text, QWidget* parent, const QString& name = {});
  void SetLimits();
  // Menu (prg_menu.cpp).
  void BuildMenu();
  void Activated();
  // The window's part of Prog_Activate: caption, oscillator 2 colours, the hidden wave entry.
  void ShowActivated();
  void AfterLoad();
  // Events of the controls.
  void LabelClicked(int osc, int slot);
  void QuickMenuChosen(QuickMenu menu, int tag, int index);
  void ColourOscillator2();
  std::string NameText() const;

  Session& m_session;
  ProgramEditorModel& m_model;
  ProgramViewFanout& m_fanout;
  ProgramSubwindows* m_subwindows;
  PrgLinks m_links;
  bool m_active = false;
  OscClipboard m_oscClip;

  std::array<QLabel*, kCommonSlotCount> m_commonLabels{};
  std::array<std::array<QLabel*, kOscSlotCount>, 2> m_oscLabels{};
  std::array<LedImage*, kCommonSlotCount> m_commonLeds{};
  std::array<std::array<LedImage*, kOscSlotCount>, 2> m_oscLeds{};
  std::array<std::array<QPushButton*, kOscSlotCount>, 2> m_segments{};
  std::array<EnvelopeView*, 5> m_envelopes{};
  std::array<QLabel*, 3> m_fxLabels{};
  std::array<LedImage*, 2> m_fxLeds{};
  std::array<QFrame*, 9> m_tiles{};
  std::vector<QLabel*> m_osc2Headings;
  QLineEdit* m_name = nullptr;
  QLabel* m_bankLabel = nullptr;
  QPushButton* m_write = nullptr;
  QMenu* m_menu = nullptr;
  struct MenuActions {
    QAction *newProgram, *write, *save, *load, *copy, *paste, *copyOsc1, *copyOsc2, *pasteOsc1, *pasteOsc2,
        *receive, *transmit, *exit;
  } m_actions{};
  SliderWindow* m_slider = nullptr;
  QuickMenuWindow* m_quickMenus = nullptr;
};

}  // namespace tb
