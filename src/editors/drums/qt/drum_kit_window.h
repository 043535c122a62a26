// The drum kit window `DrumS` ("Drum Kit Edit"): the kit buttons, six key panels on a scroll bar,
// the key list and the menus. Every edit goes to the drum kit model, which stores and sends it.
#pragma once

#include <array>
#include <functional>

#include <QMainWindow>
#include <QPointer>

#include "editors/drums/drum_kit_model.h"

class QListWidget;
class QMenu;
class QPushButton;
class QScrollBar;

namespace tb {

class DrumKeyPanel;
class DrumSoundSelector;

class DrumKitWindow : public QMainWindow, public DrumKitView {
  Q_OBJECT
 public:
  // The drum kit files (dialog and load or save of the kit starting at the given entry).
  struct Files {
    std::function<void(int kit)> load;
    std::function<void(int kit)> save;
  };

  DrumKitWindow(DrumKitModel& model, Files files, QWidget* parent = nullptr);
  ~DrumKitWindow() override;

  // DrumKitView
  void ShowKit() override;
  void ShowKey(int key) override;

  // The selector (built on first use); null before.
  DrumSoundSelector* Selector() const;
  void UnloadSelector();
  DrumKeyPanel* PanelAt(int index) const { return m_panels[static_cast<std::size_t>(index)]; }
  QScrollBar* ScrollBar() const { return m_hs; }

 protected:
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void DrawPanels();
  void PanelEdited(int key, int slider, int value);
  void OpenSelector(int panelIndex);
  void SelectorClosed();
  void ExclusiveMenu(int panelIndex, const QPoint& at);
  void KeyMenu(int key, const QPoint& at);
  void BuildMenus();

  DrumKitModel& m_model;
  Files m_files;
  std::array<QPushButton*, 2> m_kitButtons{};
  std::array<DrumKeyPanel*, DrumKitModel::kPanels> m_panels{};
  static constexpr int kPanelSpacing = 4;
  static constexpr int kOpeningHeight = 440;  // room for long sliders
  int m_shownPanels = DrumKitModel::kPanels;  // the panels the window's width has room for
  QScrollBar* m_hs = nullptr;
  QListWidget* m_list = nullptr;
  QMenu* m_editMenu = nullptr;
  QAction* m_pasteKit = nullptr;
  QPointer<DrumSoundSelector> m_selector;
  int m_selectorPanel = -1;    // the panel whose sound name is bold while the selector is open
  bool m_fromSelector = false;  // the next activation is the return from the selector
};

}  // namespace tb
