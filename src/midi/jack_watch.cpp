#include "midi/jack_watch.h"

#include <thread>

#ifdef TB_HAVE_JACK
#include <jack/jack.h>

#include <cstdio>
#endif

namespace tb {

#ifdef TB_HAVE_JACK
namespace {
// libjack prints its messages on stderr; while a server is only looked for, "no server" is an
// answer, not an error, and its lines are not shown. Every other message is printed as before.
std::atomic<int> g_looking{0};

void PrintJackMessage(const char* text) {
  if (g_looking.load() == 0 && text) std::fprintf(stderr, "%s\n", text);
}

class LookingForServer {
 public:
  LookingForServer() {
    static std::once_flag installed;
    std::call_once(installed, [] {
      jack_set_error_function(&PrintJackMessage);
      jack_set_info_function(&PrintJackMessage);
    });
    ++g_looking;
  }
  ~LookingForServer() { --g_looking; }
  LookingForServer(const LookingForServer&) = delete;
  LookingForServer& operator=(const LookingForServer&) = delete;
};
}  // namespace
#endif

bool JackWatch::Supported() {
#ifdef TB_HAVE_JACK
  return true;
#else
  return false;
#endif
}

JackWatch::JackWatch([[maybe_unused]] const std::string& clientName) {
#ifdef TB_HAVE_JACK
  jack_client_t* client = nullptr;
  {
    const LookingForServer quiet;
    client = jack_client_open(clientName.c_str(), JackNoStartServer, nullptr);
  }
  if (!client) return;
  jack_on_shutdown(client, &JackWatch::OnShutdown, this);
  jack_set_process_callback(client, &JackWatch::OnProcess, this);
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

int JackWatch::OnProcess(std::uint32_t, void* self) {
  ++static_cast<JackWatch*>(self)->m_cycles;
  return 0;
}

bool JackWatch::WaitForCycles(int cycles, std::chrono::milliseconds timeout) const {
  if (!Watching()) return false;
  const std::uint64_t until = m_cycles.load() + static_cast<std::uint64_t>(cycles);
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (m_cycles.load() < until) {
    if (Gone() || std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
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
