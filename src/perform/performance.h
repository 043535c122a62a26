// Everything that plays the module from the computer, owned by the main window for the run and
// passed by reference to the piano and joystick windows and the keyboard filter.
#pragma once

#include "core/session.h"
#include "perform/channel_messages.h"
#include "perform/drum_pad_table.h"
#include "perform/joystick_controller.h"
#include "perform/keyboard_player.h"
#include "perform/piano_player.h"

namespace tb {

class Performance {
 public:
  explicit Performance(Session& session)
      : keyboard(session, state, drumPads), piano(session, state), joystick(session, state) {}
  Performance(const Performance&) = delete;
  Performance& operator=(const Performance&) = delete;

  // Ends every note held by a key or by the piano (focus lost, output closing, exit).
  void ReleaseAll() {
    keyboard.ReleaseAll();
    piano.Drop();
  }

  PlayState state;
  DrumPadTable drumPads;
  KeyboardPlayer keyboard;
  PianoPlayer piano;
  JoystickController joystick;
};

}  // namespace tb
