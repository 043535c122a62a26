// The built-in virtual module as the session's MIDI output, for when no MIDI link is set up: every
// message goes to the module at once and its answers arrive on the user-interface thread one at a
// time through the receive loop, as from a MIDI input. Answers wait while input events are off.
#pragma once

#include <deque>

#include <QObject>

#include "core/session.h"
#include "sim/virtual_module.h"

namespace tb {

class ModuleConnection : public QObject, public MidiOutput {
  Q_OBJECT
 public:
  explicit ModuleConnection(Session& session, QObject* parent = nullptr);

  void send(const Bytes& message) override;
  // Input events on or off (off while a file dialog is open).
  void SetEventsEnabled(bool on);
  bool EventsEnabled() const { return m_eventsOn; }
  std::size_t Pending() const { return m_pending.size(); }

  VirtualModule& Module() { return m_module; }

 private:
  void Deliver();

  Session& m_session;
  VirtualModule m_module;
  std::deque<Bytes> m_pending;
  bool m_eventsOn = true;
  bool m_scheduled = false;
};

}  // namespace tb
