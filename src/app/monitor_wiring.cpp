#include "app/monitor_wiring.h"

#include "midi/midi_link.h"
#include "midi/qt/midi_monitor_window.h"

namespace tb {

namespace {
const DialogSettings kSaveSyx = {"Save MIDI Monitor Messages", true, "syx", {},
                                 "Sysex Raw Data (*.syx)|*.syx|All files (*.*)|*.*|"};
const DialogSettings kSaveText = {"Save MIDI Monitor Text", true, "txt", {}, "Text (*.txt)|*.txt|All files (*.*)|*.*|"};
}  // namespace

MonitorWiring::MonitorWiring(MidiLink& link, QWidget* mainWindow)
    : QObject(), m_link(link), m_mainWindow(mainWindow), m_chooser(mainWindow) {
  m_link.MidiInX().SetMonitor(&m_log, MonitorDirection::In);
  m_link.MidiOutX().SetMonitor(&m_log, MonitorDirection::Out);
  m_link.MIDIkbd().SetMonitor(&m_log, MonitorDirection::Keyboard);
  m_chooser.SetMidiPause([this](bool on) { m_link.SetInputEventsEnabled(on); });
}

MonitorWiring::~MonitorWiring() {
  for (MidiPort* port : std::initializer_list<MidiPort*>{&m_link.MidiInX(), &m_link.MidiOutX(), &m_link.MIDIkbd()})
    port->SetMonitor(nullptr, MonitorDirection::In);
  delete m_window.data();
}

MidiMonitorWindow* MonitorWiring::Window() const { return m_window; }

void MonitorWiring::Show() {
  if (!m_window) {
    m_window = new MidiMonitorWindow(m_log, m_mainWindow);
    m_window->SetPathChooser([this](bool syx) { return m_chooser.Save(syx ? kSaveSyx : kSaveText); });
    m_window->SetMessageBox([this](const QString& text) {
      if (m_report) m_report(text);
    });
    if (m_prepare) m_prepare(m_window);
  }
  m_window->show();
  m_window->raise();
  m_window->activateWindow();
}

}  // namespace tb
