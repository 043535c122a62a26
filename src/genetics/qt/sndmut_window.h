// `SndMut`, "Genetics": two parent lists, the gene switches, the breeding buttons with their
// progress bar, the kids, the Top Offspring, the excluded parameters and "Change Kids Parameter".
// It shows what the genetics model tells it and hands every user action to the model.
#pragma once

#include <array>
#include <functional>

#include <QMainWindow>

#include "genetics/genetics_model.h"

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QScrollBar;

namespace tb {

class BestList;
class KidsList;

class SndMut : public QMainWindow, public GeneticsView {
  Q_OBJECT
 public:
  SndMut(Session& session, GeneticsModel& model, QWidget* parent = nullptr);
  ~SndMut() override;

  // "&File" > "&Program Libralian" (disabled until set).
  void SetLibrarianOpener(std::function<void()> open);
  // The save dialog of "Save As Program Library File": the chosen path, "" when cancelled.
  void SetSaveChooser(std::function<QString()> choose) { m_chooseSave = std::move(choose); }

  // GeneticsView
  void ShowParentLines(int list, const std::vector<std::string>& lines) override;
  void ShowKidLines(const std::vector<std::string>& lines) override;
  void ShowTopLines(const std::vector<std::string>& lines) override;
  void ShowProgress(int maximum, int value) override;
  void ShowMessage(const std::string& text) override;
  void HideInfo() override;
  void FocusKids() override;

  // The menus as the right button opens them (tests and the context-menu handlers).
  QMenu* ParentMenu(int list);
  QMenu* KidsMenu();
  QMenu* TopMenu();
  // The tag of `Kids`: the index of the line last pressed (-1 none).
  int KidsTag() const { return m_kidsTag; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildMenus();
  void BuildTop(QWidget* central);
  void BuildParameterBox(QWidget* central);
  void BuildLists(QWidget* central);
  void Arrange();
  void OpenRename(RenameMode mode, QListWidget* list, int row);
  void CloseRename();
  void ChooseParameter(int k);
  void SaveTop();
  static void SetLines(QListWidget* list, const std::vector<std::string>& lines);

  Session& m_session;
  GeneticsModel& m_model;
  QWidget* m_body = nullptr;                // the controls, inside the window's scroll area
  std::array<QListWidget*, 2> m_parents{};  // PrList(0), PrList(1)
  std::array<QCheckBox*, kGeneCount> m_genes{};
  std::array<QPushButton*, kBreedOpCount> m_breed{};  // SSCommand1
  QCheckBox* m_autoDump = nullptr;
  QCheckBox* m_autoEdit = nullptr;
  QProgressBar* m_bar = nullptr;        // PBar
  QGroupBox* m_paramBox = nullptr;      // "Change Kids Parameter"
  QComboBox* m_compar = nullptr;
  QScrollBar* m_scroll = nullptr;       // HScroll1
  QLabel* m_valab = nullptr;
  QPushButton* m_do = nullptr;
  QLabel* m_excludeCaption = nullptr;
  QListWidget* m_exclude = nullptr;     // ListEn
  QLabel* m_bestCaption = nullptr;
  BestList* m_best = nullptr;           // TheBest
  KidsList* m_kids = nullptr;           // Kids
  QLabel* m_info = nullptr;             // Text2
  QLineEdit* m_rename = nullptr;        // Text1, its mode in the tag
  RenameMode m_renameMode = RenameMode::Kid;
  int m_renameRow = -1;
  QAction* m_library = nullptr;
  std::function<void()> m_openLibrary;
  std::function<QString()> m_chooseSave;
  int m_menuList = 0;   // the parent list whose pop-up is open
  int m_kidsTag = -1;
  int m_bestTag = -1;
  int m_parameter = -1; // the byte chosen in compar
  int m_updating = 0;   // programmatic updates: control changes are not user actions
};

}  // namespace tb
