#include "midi/qt/midi_event_bridge.h"

#include <QMetaObject>

namespace tb {

MidiEventBridge::~MidiEventBridge() {
  for (MidiPort* port : m_ports) port->SetWake(nullptr);  // after this no call reaches us
}

void MidiEventBridge::Attach(MidiPort& port) {
  m_ports.push_back(&port);
  MidiPort* p = &port;
  port.SetWake([this, p] { QMetaObject::invokeMethod(this, [p] { p->DeliverEvents(); }, Qt::QueuedConnection); });
}

}  // namespace tb
