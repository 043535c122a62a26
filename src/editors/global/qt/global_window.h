// The global settings window `glbKorg` ("Global Settings", modal): binds its sliders, lists, labels
// and buttons to the global editor model and shows what the model tells it.
#pragma once

#include <array>
#include <functional>

#include <QDialog>
#include <QString>

#include "editors/global/global_editor_model.h"

class QComboBox;
class QLabel;
class QPushButton;
class QSlider;
class QWidget;

namespace tb {

class ClickLabel;

class GlobalWindow : public QDialog, public GlobalView {
  Q_OBJECT
 public:
  // The file dialogs: each returns the chosen path, or "" when cancelled.
  struct Files {
    std::function<QString()> chooseSave;
    std::function<QString()> chooseOpen;
    std::function<void(const QString& text)> report;
  };

  GlobalWindow(GlobalEditorModel& model, Files files, QWidget* parent = nullptr);
  ~GlobalWindow() override;

  // GlobalView
  void ShowGlobal(const GlobalSettings& settings) override;
  void SetRestoreEnabled(bool enabled) override;

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void TuneChanged();
  void ScaleTypeChosen(int position);
  void NoteClicked(int note);
  void UserScaleMoved(int value);
  void SaveAs();
  void Open();
  void ShowUserScale(bool visible);
  void MarkSelectedNote();

  GlobalEditorModel& m_model;
  Files m_files;
  std::array<QSlider*, 2> m_mtc{};
  QLabel* m_ssmst = nullptr;
  ClickLabel* m_mtp = nullptr;
  ClickLabel* m_tpp = nullptr;
  QComboBox* m_st = nullptr;
  QComboBox* m_stk = nullptr;
  QSlider* m_vcr = nullptr;
  QSlider* m_vat = nullptr;
  QLabel* m_vcp = nullptr;
  QLabel* m_vap = nullptr;
  std::array<ClickLabel*, global::kNotes> m_us{};
  QSlider* m_hus = nullptr;
  QWidget* m_userScale = nullptr;
  QPushButton* m_res = nullptr;
};

}  // namespace tb
