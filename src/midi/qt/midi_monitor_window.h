// "MIDI Monitor": every message in and out with its time, direction, length, summary and bytes.
// Pause, clear, filters by direction and kind, and saving the shown messages as ".syx" or text.
// New rows are taken from the log on a timer in batches, so a flood never holds the window up.
#pragma once

#include <functional>
#include <memory>

#include <QString>
#include <QWidget>

#include "midi/monitor_log.h"
#include "midi/monitor_table.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QTableView;
class QTimer;

namespace tb {

class MonitorTableModel;

class MidiMonitorWindow final : public QWidget {
  Q_OBJECT
 public:
  // How often the window takes what the log gained.
  static constexpr int kPollMs = 100;

  explicit MidiMonitorWindow(MonitorLog& log, QWidget* parent = nullptr);
  ~MidiMonitorWindow() override;

  // Asks where to save: syx true for the ".syx" form, false for text; "" when cancelled.
  void SetPathChooser(std::function<QString(bool syx)> choose) { m_choosePath = std::move(choose); }
  // How a failed save is reported (the main window's MessageBox).
  void SetMessageBox(std::function<void(const QString&)> show) { m_messageBox = std::move(show); }

  // Takes what the log gained (the timer calls it; tests may too).
  void Poll();
  MonitorTable& Table() { return m_table; }
  QTableView* View() const { return m_view; }

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void FilterChanged();
  void Save(bool syx);
  void ShowCount();

  MonitorTable m_table;
  MonitorTableModel* m_model;
  QTableView* m_view;
  QPushButton* m_pause;
  QPushButton* m_clear;
  QPushButton* m_saveSyx;
  QPushButton* m_saveText;
  QCheckBox *m_in, *m_out, *m_keyboard, *m_sysEx, *m_channel, *m_other;
  QLabel* m_count;
  QLabel* m_note;
  QTimer* m_timer;
  std::function<QString(bool)> m_choosePath;
  std::function<void(const QString&)> m_messageBox;
};

}  // namespace tb
