// Whether the computer has a MIDI system running: ALSA's sequencer device, a JACK server's socket
// or a PipeWire socket. Looking costs a few file checks; loading RtMidi with JACK and ALSA to find
// out costs megabytes, so the editor loads them only when there is something to find.
#pragma once

#include <filesystem>
#include <string>

namespace tb {

struct MidiPresenceProbe {
  std::filesystem::path sequencer = "/dev/snd/seq";
  std::filesystem::path shm = "/dev/shm";  // where a JACK2 server keeps its socket
  std::filesystem::path runtimeDir;        // XDG_RUNTIME_DIR (PipeWire's socket, JACK1's folder)
  std::string jackServer = "default";      // JACK_DEFAULT_SERVER
  unsigned uid = 0;
};

// The probe of this process (its environment and user).
MidiPresenceProbe ThisComputersProbe();

bool MidiSystemPresent(const MidiPresenceProbe& probe);

}  // namespace tb
