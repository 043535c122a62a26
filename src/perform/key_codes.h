// Key codes of the computer-keyboard player. Letters and digits are their upper-case character
// codes; the others follow the usual virtual-key numbering of desktop keyboards.
#pragma once

namespace tb {

enum KeyCode : int {
  kKeyNone = 0,
  kKeySpace = 32,
  kKeyDigit1 = 49,  // "1" .. "9" are 49 .. 57
  kKeyPad10 = 58,   // the tenth drum pad
  kKeyB = 66, kKeyC = 67, kKeyD = 68, kKeyE = 69, kKeyF = 70, kKeyH = 72, kKeyI = 73, kKeyJ = 74,
  kKeyK = 75, kKeyM = 77, kKeyN = 78, kKeyO = 79, kKeyQ = 81, kKeyR = 82, kKeyT = 84, kKeyU = 85,
  kKeyV = 86, kKeyW = 87, kKeyX = 88, kKeyY = 89, kKeyZ = 90,
  kKeyPadMultiply = 106,
  kKeyPadAdd = 107,
  kKeyPadSubtract = 109,
  kKeyPadDivide = 111,
  kKeyComma = 188,
  kKeyPeriod = 190,
};

}  // namespace tb
