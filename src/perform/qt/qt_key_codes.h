// Translation of Qt key events into the key codes of the computer-keyboard player.
#pragma once

class QKeyEvent;

namespace tb {

// The player's key code of a key event (kKeyNone for keys the player does not know).
int PlayerKeyCode(const QKeyEvent& event);

}  // namespace tb
