#include "midi/jack_watch.h"

#ifdef TB_HAVE_JACK
#include <jack/jack.h>
#endif

namespace tb {

bool JackWatch::Supported() {
#ifdef TB_HAVE_JACK
  return true;
#else
  return false;
#endif
}

JackWatch::JackWatch([[maybe_unused]] const std::string& clientName) {
#ifdef TB_HAVE_JACK
  jack_client_t* client = jack_client_open(clientName.c_str(), JackNoStartServer, nullptr);
  if (!client) return;
  jack_on_shutdown(client, &JackWatch::OnShutdown, this);
  if (jack_activate(client) != 0) {
    jack_client_close(client);
    return;
  }
  m_client = client;
#endif
}

JackWatch::~JackWatch() {
#ifdef TB_HAVE_JACK
  // A client of a dead server is left alone (see above); a live one is closed.
  if (m_client && !Gone()) jack_client_close(static_cast<jack_client_t*>(m_client));
#endif
}

void JackWatch::OnShutdown(void* self) {
  auto* watch = static_cast<JackWatch*>(self);
  watch->m_gone->store(true);
  std::lock_guard lock(watch->m_mutex);
  for (auto& [id, listener] : watch->m_listeners) listener(kJackServerGone);
}

int JackWatch::Listen(std::function<void(const std::string&)> listener) {
  std::lock_guard lock(m_mutex);
  m_listeners[m_next] = std::move(listener);
  return m_next++;
}

void JackWatch::Unlisten(int id) {
  std::lock_guard lock(m_mutex);
  m_listeners.erase(id);
}

}  // namespace tb
