// The MIDI monitor in the program: its log takes every message of the module's input and output
// and of the keyboard-controller input from start-up on (a copy per message, nothing formatted);
// the window "MIDI Monitor" is built when first shown and then only hidden.
#pragma once

#include <functional>

#include <QObject>
#include <QPointer>
#include <QString>

#include "app/file_chooser.h"
#include "midi/monitor_log.h"

class QWidget;

namespace tb {

class MidiLink;
class MidiMonitorWindow;

class MonitorWiring : public QObject {
  Q_OBJECT
 public:
  // Attaches the log to the link's three ports; the link must outlive this object.
  MonitorWiring(MidiLink& link, QWidget* mainWindow);
  ~MonitorWiring() override;

  void SetReporter(std::function<void(const QString& text)> report) { m_report = std::move(report); }
  // Done once for the window when it is built (the computer-keyboard preview).
  void SetWindowPrepare(std::function<void(QWidget* window)> prepare) { m_prepare = std::move(prepare); }
  // The save dialogs (tests script them).
  FileChooser& Chooser() { return m_chooser; }

  void Show();
  MidiMonitorWindow* Window() const;
  MonitorLog& Log() { return m_log; }

 private:
  MidiLink& m_link;
  QWidget* m_mainWindow;
  MonitorLog m_log;
  FileChooser m_chooser;
  QPointer<MidiMonitorWindow> m_window;
  std::function<void(const QString&)> m_report;
  std::function<void(QWidget*)> m_prepare;
};

}  // namespace tb
