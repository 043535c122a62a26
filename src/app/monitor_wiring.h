// The MIDI monitor in the program: its log takes every message of the module's input and output
// and of the keyboard-controller input from start-up on (a copy per message, nothing formatted);
// the window "MIDI Monitor" is built when first shown and then only hidden. The log's parameter
// context follows the session's mode and the records the modes edit, so each message keeps what its
// parameter numbers meant when it was logged; the window names parameter changes from the
// editors' tables.
#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include <QObject>
#include <QPointer>
#include <QString>

#include "app/file_chooser.h"
#include "midi/monitor_log.h"

class QWidget;

namespace tb {

class EditorParameterNamer;
class MidiLink;
class MidiMonitorWindow;
class RecordBuffer;
class Session;

class MonitorWiring : public QObject {
  Q_OBJECT
 public:
  // Attaches the log to the link's three ports and follows the session's mode and edit buffers;
  // the session and the link must outlive this object.
  MonitorWiring(Session& session, MidiLink& link, QWidget* mainWindow);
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
  // The log takes the session's parameter context as it is now.
  void FollowContext();

  Session& m_session;
  MidiLink& m_link;
  QWidget* m_mainWindow;
  MonitorLog m_log;
  std::unique_ptr<EditorParameterNamer> m_namer;
  std::vector<std::pair<RecordBuffer*, int>> m_listening;  // the edit buffers followed, with their listener ids
  FileChooser m_chooser;
  QPointer<MidiMonitorWindow> m_window;
  std::function<void(const QString&)> m_report;
  std::function<void(QWidget*)> m_prepare;
};

}  // namespace tb
