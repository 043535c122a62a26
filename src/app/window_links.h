// The main window's links to the other windows and to the MIDI link. main fills in those that
// exist; an empty link is skipped (the menu command then does nothing beyond its own part).
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "core/session.h"
#include "editors/program/program_display.h"

class QWidget;

namespace tb {

struct WindowLinks {
  // MIDI: load hidden at start-up (settings, ports, device inquiry), show " Midi Setup ",
  // write the settings file and close the ports at shutdown (returns why the settings could not
  // be written), pause input events during dialogs.
  std::function<void()> loadMidi;
  std::function<void()> showMidi;
  std::function<std::optional<std::string>()> shutdownMidi;
  std::function<void(bool on)> setMidiEvents;

  // Editors: load hidden at start-up; "refreshes itself" (re-reads the current record when
  // EditorStale is set) and show.
  std::function<void()> loadEditors;
  std::function<void()> refreshProgramEditor;
  std::function<void()> showProgramEditor;
  std::function<void()> refreshCombiEditor;
  std::function<void()> showCombiEditor;
  // The main window's program summary, from the program editor's values.
  std::function<std::optional<ProgramSummary>()> programSummary;

  // Other windows.
  std::function<void()> showEffects;
  std::function<void()> showGlobals;  // modal
  std::function<void()> showJoystick;
  std::function<void()> showPiano;
  std::function<void()> showGenetics;
  std::function<void()> showDrumKeys;
  std::function<void()> showMulti;
  std::function<void()> showDrumKit;
  std::function<void(int kind)> showLibrarian;  // 0 program, 1 combination, 2 effect
  std::function<void()> showFileList;           // FileL in its all-data mode
  std::function<void()> showPatchView;
  std::function<void()> showMonitor;  // "MIDI Monitor"
  // Hides (or unloads, for PrgSel) a window of the WindowOpen table.
  std::function<void(WindowId id)> hideWindow;
  std::function<void()> unloadCardWindows;  // DrumSel and osl
  // Shutdown: the librarians write their list files (in the order Lib_FX, Lib_PR, Lib_CB).
  std::function<void()> unloadLibrarians;
  // Computer keyboard: the shared key preview for a window, the layout setting (0 QWERTY,
  // 1 QWERTZ) and the editor pictures option.
  std::function<void(QWidget* window)> attachKeyboard;
  std::function<int()> keyboardLayout;
  std::function<void(int layout)> setKeyboardLayout;
  std::function<bool()> graphicsOn;
  std::function<void(bool on)> setGraphics;
  // Held notes end (focus lost, exit).
  std::function<void()> releaseNotes;
};

}  // namespace tb
