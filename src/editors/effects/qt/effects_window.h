// `FX_K`, "Effects Editor": both effect units side by side with their type lists, parameter rows,
// on lamps and dynamic modulation, the placement button and the two mixes. It shows what the
// effect editor model tells it and hands every user edit to the model.
#pragma once

#include <array>
#include <functional>

#include <QMainWindow>

#include "editors/effects/effect_editor_model.h"

class QAction;
class QComboBox;
class QLabel;
class QPushButton;
class QScrollBar;

namespace tb {

class ClickLabel;

class EffectsWindow : public QMainWindow, public EffectsView {
  Q_OBJECT
 public:
  EffectsWindow(Session& session, EffectEditorModel& model, QWidget* parent = nullptr);
  ~EffectsWindow() override;

  // The effect library exists: "Effect &Library" shows it (until then the command is disabled).
  void SetLibraryOpener(std::function<void()> open);

  // The window becomes active / is left (also called by the activation events).
  void Activate();
  void Deactivate();

  // EffectsView
  void ShowUnit(int unit, const EffectUnitView& view) override;
  void ShowRow(int unit, int row, int value, const std::string& text) override;
  void ShowOn(int unit, bool on) override;
  void ShowSource(int unit, int source) override;
  void ShowIntensity(int unit, int value, const std::string& text) override;
  void ShowPlacement(const std::string& text) override;
  void ShowMix(int mix, int sliderValue, const std::string& text) override;
  void ShowCaption(const std::string& caption) override;
  void EnablePaste(bool enabled) override;

 protected:
  void changeEvent(QEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  struct UnitControls {
    QWidget* panel = nullptr;         // SSFXp
    QComboBox* types = nullptr;       // fxf1
    ClickLabel* lamp = nullptr;       // FXS
    std::array<QLabel*, 8> captions{};        // SC / SD 0..7
    std::array<QScrollBar*, 8> sliders{};     // VS / YS 0..7
    std::array<ClickLabel*, 8> values{};      // SV / SY 0..7
    QLabel* modulationCaption = nullptr;      // dmx
    QWidget* modulationStrip = nullptr;       // SC(8) / SD(8)
    QComboBox* sources = nullptr;             // VC(0) / YC(1)
    QScrollBar* intensity = nullptr;          // VS(9) / YS(9)
    ClickLabel* intensityValue = nullptr;     // SV(9) / SY(9)
  };

  QWidget* BuildUnit(int unit);
  QWidget* BuildBottom();
  void BuildMenus();

  Session& m_session;
  EffectEditorModel& m_model;
  std::array<UnitControls, 2> m_units;
  QPushButton* m_placement = nullptr;  // mfxsel
  std::array<QScrollBar*, 2> m_mix{};  // mix
  std::array<ClickLabel*, 2> m_mixValue{};  // mixP
  QAction* m_paste = nullptr;
  QAction* m_library = nullptr;
  std::function<void()> m_openLibrary;
  int m_updating = 0;  // programmatic updates in progress: control changes are not edits
};

}  // namespace tb
