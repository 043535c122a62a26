// What the combination editor window `Combi` reaches outside its own folder; the application fills
// these in. An empty link does nothing.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "core/records.h"

class QString;
class QWidget;

namespace tb {

class ProgramSelectOwner;

struct CombiLinks {
  // The effect editor `FX_K` (the effect labels and their captions).
  std::function<void()> showEffects;
  // The write dialog of the main window, for a combination.
  std::function<void()> showWriteDialog;
  // Saves a single-combination message, proposing the name as the file name.
  std::function<void(const Bytes& message, const std::string& name)> saveCombiFile;
  // Reads a single-combination file chosen by the user; nothing when cancelled or unreadable.
  std::function<std::optional<Bytes>()> readCombiFile;
  // The main window's bank label (`BnkLab`), and its name box (`scnam`) to copy typing into.
  std::function<QString()> bankLabel;
  std::function<void(const QString& text)> setMainName;
  // The program select window `PrgSel` for the instruments (the combination editor owns it).
  std::function<void(ProgramSelectOwner& owner)> openProgramSelect;
  // The computer-keyboard preview for a window this one opens (the zone window).
  std::function<void(QWidget* window)> attachKeyboard;
};

}  // namespace tb
