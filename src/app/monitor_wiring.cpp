#include "app/monitor_wiring.h"

#include "core/session.h"
#include "editors/parameter_names/editor_parameter_namer.h"
#include "midi/midi_link.h"
#include "midi/qt/midi_monitor_window.h"

namespace tb {

namespace {
const DialogSettings kSaveSyx = {"Save MIDI Monitor Messages", true, "syx", {},
                                 "Sysex Raw Data (*.syx)|*.syx|All files (*.*)|*.*|"};
const DialogSettings kSaveText = {"Save MIDI Monitor Text", true, "txt", {}, "Text (*.txt)|*.txt|All files (*.*)|*.*|"};
}  // namespace

MonitorWiring::MonitorWiring(Session& session, MidiLink& link, QWidget* mainWindow)
    : QObject(),
      m_session(session),
      m_link(link),
      m_mainWindow(mainWindow),
      m_namer(std::make_unique<EditorParameterNamer>(session)),
      m_chooser(mainWindow) {
  // Before the ports log anything: a message goes out with the context of the moment it is sent.
  // The mode changes through the session; the oscillator mode and the effect types change with the
  // records, which an edit writes only after sending it, so a type change goes out under the old
  // type and the rows after it under the new one.
  FollowContext();
  m_session.hooks.DeviceModeChanged = [this](int) { FollowContext(); };
  DeviceStore& store = m_session.store;
  for (RecordBuffer* buffer : {&store.program, &store.combination, &store.multi})
    m_listening.emplace_back(buffer, buffer->Listen([this](const RecordChange&) { FollowContext(); }));

  m_link.MidiInX().SetMonitor(&m_log, MonitorDirection::In);
  m_link.MidiOutX().SetMonitor(&m_log, MonitorDirection::Out);
  m_link.MIDIkbd().SetMonitor(&m_log, MonitorDirection::Keyboard);
  m_chooser.SetMidiPause([this](bool on) { m_link.SetInputEventsEnabled(on); });
}

void MonitorWiring::FollowContext() { m_log.SetContext(CurrentParameterContext(m_session)); }

MonitorWiring::~MonitorWiring() {
  m_session.hooks.DeviceModeChanged = nullptr;
  for (const auto& [buffer, id] : m_listening) buffer->Unlisten(id);
  for (MidiPort* port : std::initializer_list<MidiPort*>{&m_link.MidiInX(), &m_link.MidiOutX(), &m_link.MIDIkbd()})
    port->SetMonitor(nullptr, MonitorDirection::In);
  delete m_window.data();
}

MidiMonitorWindow* MonitorWiring::Window() const { return m_window; }

void MonitorWiring::Show() {
  if (!m_window) {
    m_window = new MidiMonitorWindow(m_log, m_mainWindow);
    m_window->Table().SetNamer(m_namer.get());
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
