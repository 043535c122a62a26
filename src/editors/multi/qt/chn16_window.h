// The sixteen-channel window `Chn16`: one vertical slider and value label per channel for the
// parameter chosen in its list, a reset button for that parameter and one for all of them.
#pragma once

#include <array>

#include <QWidget>

#include "editors/multi/multi_model.h"

class QComboBox;
class QLabel;
class QPushButton;
class QSlider;

namespace tb {

class Chn16Window : public QWidget, public Chn16View {
  Q_OBJECT
 public:
  Chn16Window(Session& session, MultiModel& model, QWidget* parent = nullptr);
  ~Chn16Window() override;

  // Chn16View
  void ShowParameter(const Chn16Shown& shown) override;
  void ShowSlider(int channel, int value, const std::string& text) override;

  // What activation does: the list goes to the parameter the multi window asked for.
  void Activate() { m_model.ActivateChn16(); }

 protected:
  void changeEvent(QEvent* event) override;

 private:
  Session& m_session;
  MultiModel& m_model;
  QComboBox* m_combo = nullptr;
  std::array<QSlider*, kMultiChannelCount> m_sliders{};
  std::array<QLabel*, kMultiChannelCount> m_labels{};
  QPushButton* m_reset = nullptr;
  QPushButton* m_resetAll = nullptr;
};

}  // namespace tb
