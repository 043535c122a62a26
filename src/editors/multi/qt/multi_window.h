// The multi window `Multi` ("MULTI"): sixteen channel rows (name panel, five value labels, the P
// lamp), the effect labels and the five file and transfer buttons. It binds them to the multi
// set-up model and shows what the model tells it.
#pragma once

#include <array>
#include <functional>

#include <QString>
#include <QWidget>

#include "editors/multi/multi_model.h"

class QGridLayout;
class QLabel;
class QPushButton;

namespace tb {

class ClickLabel;
class NamePanel;
class PLamp;

class MultiWindow : public QWidget, public MultiView {
  Q_OBJECT
 public:
  // What the window opens and asks for.
  struct Links {
    std::function<void()> showProgramSelect;
    std::function<void()> showChn16;
    std::function<void()> showEffects;
    std::function<QString()> chooseOpen;  // "" when cancelled
    std::function<QString()> chooseSave;
    std::function<void(const QString& text)> report;
  };

  // Runs the model's load step.
  MultiWindow(MultiModel& model, Links links, QWidget* parent = nullptr);
  ~MultiWindow() override;

  // MultiView
  void ShowChannel(int channel, const MultiChannelView& view) override;
  void ShowCurrentChannel(int channel) override;
  void ShowEffects(const EffectSummary& effects) override;

  void OpenSetup();
  void SaveSetup();

 protected:
  void changeEvent(QEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragLeaveEvent(QDragLeaveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void BuildRows(QGridLayout* grid);
  void ValueClicked(int channel, MultiField field);
  void ReportLoad(MultiFileResult result, const QString& path);

  MultiModel& m_model;
  Links m_links;
  std::array<NamePanel*, kMultiChannelCount> m_names{};
  std::array<std::array<ClickLabel*, 5>, kMultiChannelCount> m_values{};
  std::array<PLamp*, kMultiChannelCount> m_lamps{};
  std::array<ClickLabel*, 3> m_fxLab{};
  std::array<QPushButton*, 5> m_openC{};
};

}  // namespace tb
