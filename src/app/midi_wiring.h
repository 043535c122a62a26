// The program's MIDI side: the computer's MIDI system (where there is one) and the virtual module in
// one port list, the MIDI link on them with its settings file, the bridge that raises the ports'
// events on the user-interface thread, and the Midi Setup window `MIDI_IOI`. The link is loaded at
// start-up; the window that shows it is built the first time it is shown.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include "core/session.h"
#include "midi/midi_devices.h"
#include "midi/midi_link.h"
#include "midi/qt/midi_event_bridge.h"
#include "midi/qt/midi_setup_window.h"
#include "midi/virtual_backend.h"
#include "sim/virtual_module.h"

class QTimer;
class QWidget;

namespace tb {


class MidiWiring : public QObject {
  Q_OBJECT
 public:
  // system: the computer's MIDI system, listed before the virtual module; null when there is none.
  // Not owned; it outlives this object. mainWindow: the owner of the Midi Setup window.
  MidiWiring(Session& session, MidiBackend* system, QWidget* mainWindow);
  ~MidiWiring() override;

  MidiLink& Link() { return m_link; }
  VirtualModule& Module() { return m_module; }
  // The Midi Setup window; null until it is first shown.
  MidiSetupWindow* Window() const { return m_window; }

  // How problems are shown (the main window's MessageBox).
  void SetReporter(std::function<void(const QString& text)> report) { m_report = std::move(report); }
  // Where the ports' trouble goes (not modal); the notices of one moment go as one text.
  void SetNoticeSink(std::function<void(const QString& text)> sink) { m_noticeSink = std::move(sink); }
  // Done once for the window when it is built (the computer-keyboard preview).
  void SetWindowPrepare(std::function<void(QWidget* window)> prepare) { m_prepare = std::move(prepare); }

  // Loading the MIDI window hidden: the settings, the port lists and, with "Start Midi on
  // Start-Up", the ports and the device inquiry.
  void Load();
  void Show();
  // Writes the settings file, closes the ports and unloads the window. Returns why the settings
  // could not be written. Does nothing when the settings were never read.
  std::optional<std::string> Shutdown();

 private:
  void Report(const std::string& text);
  void UnloadWindow();

  Session& m_session;
  QWidget* m_mainWindow;
  VirtualModule m_module;
  VirtualModuleBackend m_virtual{m_module};
  MidiDevices m_devices;
  MidiLink m_link;
  MidiEventBridge m_bridge;  // destroyed before the ports it serves
  QPointer<MidiSetupWindow> m_window;
  QPointer<QObject> m_quitGuard;  // asks before the main window closes while a dump goes out
  std::function<void(const QString&)> m_report;
  std::function<void(const QString&)> m_noticeSink;
  QStringList m_notices;  // waiting to go as one
  QTimer* m_deviceWatch = nullptr;  // looks for devices that went or came back
  void Notice(const std::string& text);
  std::function<void(QWidget*)> m_prepare;
  bool m_loaded = false;
};

}  // namespace tb
