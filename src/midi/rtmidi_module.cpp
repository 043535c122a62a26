// The MIDI system module of the editor: RtMidi with ALSA and JACK behind one function, loaded on a
// worker thread when the program starts.
#include "midi/rtmidi_module.h"

#include "midi/rtmidi_backend.h"

extern "C" __attribute__((visibility("default"))) tb::MidiBackend* tb_create_midi_system(const char* clientName) {
  return tb::RtMidiBackend::Create(clientName).release();
}
