/*
 * Checks for a running MIDI system using file checks alone. ThisComputersProbe fills a probe from
 * the environment and the user id. MidiSystemPresent then tries the ALSA sequencer, a JACK2
 * socket, PipeWire's socket and JACK1's folder, in that order.
 */
#include "midi/midi_presence.h"

#include <unistd.h>

#include <cstdlib>
#include <system_error>

namespace tb {

namespace fs = std::filesystem;

MidiPresenceProbe ThisComputersProbe() {
  MidiPresenceProbe probe;
  if (const char* dir = std::getenv("XDG_RUNTIME_DIR"); dir && *dir) probe.runtimeDir = dir;
  if (const char* name = std::getenv("JACK_DEFAULT_SERVER"); name && *name) probe.jackServer = name;
  probe.uid = static_cast<unsigned>(::getuid());
  return probe;
}

bool MidiSystemPresent(const MidiPresenceProbe& probe) {
  std::error_code ec;
  if (fs::exists(probe.sequencer, ec)) return true;
  // A JACK2 server listens on <shm>/jack_<server>_<uid>_<n>.
  const std::string jackPrefix = "jack_" + probe.jackServer + "_" + std::to_string(probe.uid) + "_";
  for (fs::directory_iterator it(probe.shm, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.rfind(jackPrefix, 0) == 0 && it->is_socket(ec)) return true;
  }
  if (!probe.runtimeDir.empty()) {
    // PipeWire (which also serves JACK clients), and a JACK1 server's folder.
    if (fs::exists(probe.runtimeDir / "pipewire-0", ec)) return true;
    if (fs::exists(probe.runtimeDir / ("jack-" + std::to_string(probe.uid)), ec)) return true;
  }
  return false;
}

}  // namespace tb
