// The drum key set-up window `DrmCal` ("Drum Calibration"): sixteen pad columns with number,
// channel, name, velocity, note box, note name and level meter; the key and channel lists open
// over a pad. Everything it shows comes from the drum calibration model.
#pragma once

#include <array>
#include <functional>

#include <QMainWindow>

#include "editors/drums/drum_calibration_model.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;

namespace tb {

class ClickLabel;

class DrumCalibrationWindow : public QMainWindow, public DrumCalibrationView {
  Q_OBJECT
 public:
  static constexpr int kPads = DrumCalibrationModel::kPads;

  DrumCalibrationWindow(DrumCalibrationModel& model, QWidget* parent = nullptr);
  ~DrumCalibrationWindow() override;

  // Where a failed write of the pad file is reported.
  void SetReporter(std::function<void(const QString&)> report) { m_report = std::move(report); }

  // DrumCalibrationView
  void ShowPad(int pad) override;
  void ShowMeter(int pad, int velocity) override;
  void ShowIncoming(const std::string& text) override;
  void KeyListClosed() override;

  QListWidget* KeyList() const { return m_keylist; }
  QListWidget* ChannelList() const { return m_channels; }
  void OpenKeyList(int pad);
  void OpenChannelList(int pad);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Column {
    QLabel* number = nullptr;
    ClickLabel* channel = nullptr;
    QLineEdit* name = nullptr;
    QLabel* velocity = nullptr;
    QLineEdit* note = nullptr;
    ClickLabel* noteName = nullptr;
    QProgressBar* meter = nullptr;
  };

  DrumCalibrationModel& m_model;
  std::array<Column, kPads> m_columns{};
  QLabel* m_sspan = nullptr;
  QLabel* m_sskey = nullptr;
  QListWidget* m_keylist = nullptr;
  QListWidget* m_channels = nullptr;
  int m_channelPad = -1;
  std::function<void(const QString&)> m_report;
};

}  // namespace tb
