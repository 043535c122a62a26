// The program editor window's rules without the window: activation, the captions and commands of
// its pop-up menu, the oscillator clipboard, dropped files, the name box, closing, and the size
// limits.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "core/session.h"
#include "editors/program/program_editor_model.h"

namespace tb {

inline constexpr int kProgramEditMode = 3;  // the module's program edit mode

// `Prog_Activate` without the window's own part: program edit mode, the edit bounds, the refresh,
// and EditorStale cleared.
void ProgActivate(Session& session, ProgramEditorModel& model);
// "Program - " followed by the name box text.
std::string ProgramWindowCaption(const std::string& nameBoxText);
// Oscillator 2 is shown active only in mode 1 ("DOUBLE").
inline bool Osc2Active(int oscMode) { return oscMode == kOscModeDouble; }

// The window's oscillator clipboard: empty or one 51-byte oscillator block.
struct OscClipboard {
  Bytes block;
  bool Full() const { return block.size() == static_cast<std::size_t>(kOscBlockSize); }
};

// The captions of `MnuMenu` as it opens ("name" is the first 10 characters of the record concerned).
struct ProgramMenuState {
  std::string save;     // "&Save " + CurrentProgram's name
  std::string copy;     // "&Copy " + CurrentProgram's name
  std::string transmit; // "&Transmit " + the program's name
  std::string paste;    // "&Paste " + the clipboard's name, or "&Paste " when it is empty
  bool pasteEnabled = false;
  bool pasteOscEnabled = false;
};
ProgramMenuState ProgramMenuFor(const Session& session, const OscClipboard& oscClipboard);

// "&New": CurrentProgram = the initial program, sent as a dump, decoded. The caller activates.
void NewProgram(Session& session, ProgramEditorModel& model);
// "&Copy": ProgramClipboard = the program encoded with the program's name.
void CopyProgram(Session& session, ProgramEditorModel& model);
// "&Paste": EditorStale, the clipboard sent as a dump, CurrentProgram = it, decoded. False (and
// nothing done) while the clipboard is empty. The caller activates.
bool PasteProgram(Session& session, ProgramEditorModel& model);
// "Copy OSC 1" / "Copy OSC 2": the block of CurrentProgram (as last built or received).
void CopyOscillator(const Session& session, int osc, OscClipboard& clipboard);
// "Paste Program OSC to": the block overwrites that oscillator of CurrentProgram, which is sent
// as a dump and decoded. False (nothing done) unless the clipboard holds 51 bytes.
bool PasteOscillator(Session& session, ProgramEditorModel& model, int osc, const OscClipboard& clipboard);
// "&Save ": the program encoded with the name box text as a program dump, and the file name to
// propose (the program's name). CurrentProgram is left as it was.
struct ProgramFileMessage {
  Bytes message;
  std::string name;
};
ProgramFileMessage ProgramSaveMessage(Session& session, ProgramEditorModel& model, const std::string& nameBoxText);
// A single-program message read from a file (or dropped): EditorStale, then the receive
// dispatcher takes it. True when it was a program dump. The caller activates and sends it.
bool TakeProgramMessage(Session& session, const Bytes& buffer);
// A file dropped on the window: only a file of exactly 203 bytes is taken (others are ignored,
// and so are read errors); then activate runs (`Prog_Activate`) and it is sent (SendCurrent).
// True when taken.
bool DropProgramFile(Session& session, const std::filesystem::path& path, const std::function<void()>& activate);

// The name box changed: its text (one byte per character, as typed), fitted to 10 characters,
// becomes the name of the program edit buffer.
// Typing on in the box until it loses the focus is one undo step.
inline constexpr std::string_view kProgramNameBox = "Prg scnam";
// `box` is the name box (it shows the text already).
void ProgramNameTyped(Session& session, const std::string& text, const void* box = nullptr);

// The window may grow to the right edge of `TileX(6)` + 120 twips and the bottom edge of
// `TileX(5)` + 420 twips (all in the same unit).
inline constexpr int kPrgWidthMarginTwips = 120;
inline constexpr int kPrgHeightMarginTwips = 420;

}  // namespace tb
