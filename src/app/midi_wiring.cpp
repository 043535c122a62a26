#include "app/midi_wiring.h"

#include <QTimer>
#include <QWidget>

#include "midi/qt/send_progress_dialog.h"

namespace tb {

MidiWiring::MidiWiring(Session& session, MidiBackend* system, QWidget* mainWindow)
    : QObject(),
      m_session(session),
      m_mainWindow(mainWindow),
      m_devices({system, &m_virtual}),
      m_link(session, m_devices) {
  m_bridge.Attach(m_link.MidiInX());
  m_bridge.Attach(m_link.MidiOutX());
  m_bridge.Attach(m_link.MIDIkbd());
  m_link.view.MessageBox = [this](const std::string& text) { Report(text); };
  m_link.view.Notice = [this](const std::string& text) { Notice(text); };
  m_link.view.FinishSending = [this](MidiOutPort& output) { SendProgressDialog::FinishSending(output, m_mainWindow); };
  if (mainWindow) m_quitGuard = new QuitWhileSendingGuard(m_link.MidiOutX(), mainWindow);
  // A module program restarted, an interface unplugged and plugged in again: noticed within half a
  // second, and the link connects again by itself.
  m_deviceWatch = new QTimer(this);
  m_deviceWatch->setInterval(500);
  connect(m_deviceWatch, &QTimer::timeout, this, [this] { m_link.WatchDevices(); });
}

MidiWiring::~MidiWiring() {
  delete m_quitGuard.data();  // it watches the output that goes with this object
  UnloadWindow();
  m_link.view.MessageBox = nullptr;
}

void MidiWiring::Report(const std::string& text) {
  if (m_report) m_report(QString::fromStdString(text).replace("\r\n", "\n"));
}

void MidiWiring::Notice(const std::string& text) {
  m_notices << QString::fromStdString(text).replace("\r\n", "\n");
  if (m_notices.size() > 1) return;  // the text goes with those already waiting
  // Both ports of a link that went away report within a moment: one notice names them all.
  QTimer::singleShot(0, this, [this] {
    const QString all = m_notices.join("\n\n");
    m_notices.clear();
    if (m_noticeSink)
      m_noticeSink(all);
    else if (m_report)
      m_report(all);
  });
}

void MidiWiring::Load() {
  m_loaded = true;
  m_link.Load();
  m_deviceWatch->start();
}

void MidiWiring::Show() {
  if (!m_window) {
    m_window = new MidiSetupWindow(m_link, m_mainWindow);
    m_window->SetMessageBox([this](const std::string& text) { Report(text); });
    if (m_prepare) m_prepare(m_window);
    // Shown for the first time after a start-up that loaded the link: show what it holds.
    if (m_loaded) m_window->AdoptLoadedLink();
    m_loaded = true;
  }
  m_window->show();
  m_window->raise();
  m_window->activateWindow();
}

void MidiWiring::UnloadWindow() {
  delete m_window.data();
  // The window's messages went through it; from now on they come here again.
  m_link.view.MessageBox = [this](const std::string& text) { Report(text); };
  m_link.view.Refresh = nullptr;
}

std::optional<std::string> MidiWiring::Shutdown() {
  if (!m_loaded) return std::nullopt;
  m_loaded = false;
  m_deviceWatch->stop();
  auto error = m_link.WriteIni();
  m_link.Unload();
  UnloadWindow();
  return error;
}

}  // namespace tb
