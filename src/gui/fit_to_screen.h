// No window opens larger than the screen it opens on.
#pragma once

class QWidget;

namespace tb {

// Shrinks a top-level window's size, where it must, to the available area of its screen less room
// for the window frame; never below the window's minimum size. Windows that may shrink this way
// scroll inside where their contents need more room.
void FitToScreen(QWidget* window);

}  // namespace tb
