// Typing into a name box that holds a name padded with blanks to its full length (as the module
// keeps names). Without help such a box is full: a typed character is refused (or, in a box that
// takes longer text, cut when the name is stored) until something is deleted or selected. With this, a character typed into a full box takes the place of one of the
// name's trailing blanks, and one typed at the very end (after the blanks) goes right after the name.
#pragma once

class QLineEdit;
class QString;

namespace tb {

// Installs the behaviour on box (for its life). nameLength is the length of the names it holds: a
// box may take more characters (they are cut when the name is stored), but blanks are given up
// as soon as typing would push the name past nameLength.
void LetTypingUseTrailingBlanks(QLineEdit* box, int nameLength);

// What a full box's text and cursor become before typed text is inserted at cursor; false when
// the name is not full, has no trailing blank to give up, or the text is not to be inserted.
bool MakeRoomForTyping(QString& text, int& cursor, int nameLength, const QString& typed);

// Shows a record's name in a name box. A box the user is typing in that already shows that name
// (perhaps without its trailing blanks) is left alone, so the cursor stays where it is.
void ShowNameInBox(QLineEdit* box, const QString& name);

}  // namespace tb
