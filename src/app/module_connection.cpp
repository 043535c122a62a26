/*
 * Gives each sent message to the virtual module at once and queues its answers; a zero-delay timer
 * hands them to ReceiveMessage one per turn of the event loop. m_scheduled keeps at most one such
 * timer waiting, and while events are off the answers stay queued until SetEventsEnabled(true)
 * posts delivery again.
 */
#include "app/module_connection.h"

#include <QTimer>

#include "midi/dispatcher.h"

namespace tb {

ModuleConnection::ModuleConnection(Session& session, QObject* parent) : QObject(parent), m_session(session) {}

void ModuleConnection::send(const Bytes& message) {
  for (Bytes& answer : m_module.Receive(message)) m_pending.push_back(std::move(answer));
  if (!m_pending.empty() && m_eventsOn && !m_scheduled) {
    m_scheduled = true;
    QTimer::singleShot(0, this, &ModuleConnection::Deliver);
  }
}

void ModuleConnection::SetEventsEnabled(bool on) {
  m_eventsOn = on;
  if (on && !m_pending.empty() && !m_scheduled) {
    m_scheduled = true;
    QTimer::singleShot(0, this, &ModuleConnection::Deliver);
  }
}

void ModuleConnection::Deliver() {
  // Cleared first so that a queue still holding answers below can schedule the next turn.
  m_scheduled = false;
  // One message per turn of the event loop, as the input delivers them.
  if (!m_eventsOn || m_pending.empty()) return;
  const Bytes message = std::move(m_pending.front());
  m_pending.pop_front();
  ReceiveMessage(m_session, message);
  if (!m_pending.empty() && m_eventsOn && !m_scheduled) {
    m_scheduled = true;
    QTimer::singleShot(0, this, &ModuleConnection::Deliver);
  }
}

}  // namespace tb
