/*
 * Maps a Qt key event to the computer-keyboard player's key code: four keypad operators, letters,
 * digits, space, colon, comma and period; every other key gives kKeyNone.
 */
#include "perform/qt/qt_key_codes.h"

#include <QKeyEvent>

#include "perform/key_codes.h"

namespace tb {

int PlayerKeyCode(const QKeyEvent& event) {
  const int key = event.key();
  // Checked first so a keypad key never falls through to the main-keyboard mapping below.
  if (event.modifiers() & Qt::KeypadModifier) {
    switch (key) {
      case Qt::Key_Asterisk: return kKeyPadMultiply;
      case Qt::Key_Slash: return kKeyPadDivide;
      case Qt::Key_Plus: return kKeyPadAdd;
      case Qt::Key_Minus: return kKeyPadSubtract;
      default: return kKeyNone;  // keypad digits and the keypad point are other keys
    }
  }
  // Letters keep their distance from B, so B gives kKeyB, A one below it and Z 24 above it.
  if (key >= Qt::Key_A && key <= Qt::Key_Z) return int{kKeyB} + (key - int{Qt::Key_B});
  // Digits become their ASCII characters, e.g. Qt::Key_7 gives '7'.
  if (key >= Qt::Key_0 && key <= Qt::Key_9) return '0' + (key - Qt::Key_0);
  switch (key) {
    case Qt::Key_Space: return kKeySpace;
    case Qt::Key_Colon: return kKeyPad10;
    case Qt::Key_Comma: return kKeyComma;
    case Qt::Key_Period: return kKeyPeriod;
    default: return kKeyNone;
  }
}

}  // namespace tb
