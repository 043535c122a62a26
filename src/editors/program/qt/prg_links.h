// What the program editor window `Prg` reaches outside its own folder; the application fills these
// in. An empty link does nothing.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "core/records.h"

class QString;
class QWidget;

namespace tb {

struct PrgLinks {
  // The effect editor `FX_K` (the effect labels and the effect panel).
  std::function<void()> showEffects;
  // The write dialog of the main window, for a program.
  std::function<void()> showWriteDialog;
  // Saves a single-program message, proposing the name as the file name.
  std::function<void(const Bytes& message, const std::string& name)> saveProgramFile;
  // Reads a single-program file chosen by the user; nothing when cancelled or unreadable.
  std::function<std::optional<Bytes>()> readProgramFile;
  // The main window's bank label (`BnkLab`), and its name box (`scnam`) to copy typing into.
  std::function<QString()> bankLabel;
  std::function<void(const QString& text)> setMainName;
  // Whether the tiles carry their picture (the "3D Graphics" option).
  std::function<bool()> graphicsOn;
  // The main window's summary, after the current program changed here.
  std::function<void()> refreshSummary;
  // The computer-keyboard preview for a window this one opens (the slider).
  std::function<void(QWidget* window)> attachKeyboard;
};

}  // namespace tb
