/*
 * Picks the reader at build time: the SDL2 one when TB_HAVE_SDL2 is defined, otherwise the base
 * reader, which has no device.
 */
#include "perform/qt/joystick_reader.h"

namespace tb {

#ifdef TB_HAVE_SDL2
std::unique_ptr<JoystickReader> CreateSdlJoystickReader();
#endif

std::unique_ptr<JoystickReader> CreateJoystickReader() {
#ifdef TB_HAVE_SDL2
  return CreateSdlJoystickReader();
#else
  return std::make_unique<JoystickReader>();
#endif
}

}  // namespace tb
