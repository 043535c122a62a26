#include <dlfcn.h>

#include "midi/rtmidi_module.h"

namespace tb {

std::unique_ptr<MidiBackend> LoadMidiSystem(const std::filesystem::path& module, const std::string& clientName,
                                            std::string& error) {
  // RTLD_LOCAL: RtMidi, JACK and ALSA stay the module's own. RTLD_LAZY: only the functions that
  // are called get looked up (binding every one of those libraries at once costs milliseconds).
  void* handle = dlopen(module.c_str(), RTLD_LAZY | RTLD_LOCAL);
  if (!handle) {
    const char* why = dlerror();
    error = "The MIDI system module could not be loaded: " + std::string(why ? why : module.string());
    return nullptr;
  }
  auto create = reinterpret_cast<TbCreateMidiSystem>(dlsym(handle, kCreateMidiSystemSymbol));
  if (!create) {
    error = "The MIDI system module " + module.string() + " has no entry " + kCreateMidiSystemSymbol + ".";
    return nullptr;
  }
  return std::unique_ptr<MidiBackend>(create(clientName.c_str()));
}

}  // namespace tb
