// The entry of the MIDI system module (see rtmidi_module.cpp), and its loader.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "midi/midi_backend.h"

extern "C" {
// The computer's MIDI system (ALSA, else JACK), or null when there is none. The caller owns it.
using TbCreateMidiSystem = tb::MidiBackend* (*)(const char* clientName);
inline constexpr const char* kCreateMidiSystemSymbol = "tb_create_midi_system";
}

namespace tb {

// Loads the module (it stays loaded for the rest of the run) and makes the system. Null when there
// is no MIDI system; then also when the module cannot be loaded, with the reason in error.
std::unique_ptr<MidiBackend> LoadMidiSystem(const std::filesystem::path& module, const std::string& clientName,
                                            std::string& error);

}  // namespace tb
