// What the main window shows and accepts, computed without a window: captions, the layout of each
// mode, menu and pop-up captions, the bank label, dropped files and the list geometry.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/session.h"

namespace tb {

// "Tonebench  -  Ver.0.1 Rev.0"
std::string MainCaption(int major, int minor, int revision);

// The keys of the mode toolbar buttons "programs", "combis", "multi", "drumkit" (mode 0..3).
inline constexpr std::array<const char*, 4> kModeButtonKeys = {"programs", "combis", "multi", "drumkit"};
// Bank button captions by BankIndex; the bank letter is the caption's last character.
inline constexpr std::array<const char*, 4> kBankCaptions = {"Bank A", "Bank G", "Bank C", "Bank D"};
char BankLetter(int bank);

// What a change of DeviceMode does to the window.
struct ModeLayout {
  std::vector<WindowId> hiddenWindows;  // hidden when loaded (WindowOpen entry 1)
  bool commandsVisible = false;         // Toolbar1 and SSPanel
  bool bankGVisible = false;
  bool programSummaryVisible = false;
  bool combiSummaryVisible = false;
  int listShown = -1;                   // kModeProgram: ProgList, kModeCombi: CombList, -1 unchanged
  bool nameBoxAndWrite = false;         // scnam emptied and shown, WriComC shown, FXLab emptied
  // The captions of "&Save  Program Banks", "&Open  Program Banks", "&Send Current to 03W" and
  // "&Get Current From 03W" (empty: unchanged).
  std::array<std::string, 4> captions;
};
ModeLayout LayoutForMode(int mode);

// "&Edit" menu state when it opens; a disabled item's caption is "&Paste " or "&Copy ".
struct EditMenuState {
  bool changes = false;  // false in multi and drum kit mode: the menu stays as it is
  std::string newCaption;
  bool pasteEnabled = false;
  std::string pasteCaption;
  bool copyEnabled = false;
  std::string copyCaption;
};
EditMenuState EditMenuFor(const Session& s);

// The caption of "&Send Current to 03W" when the "&Midi" menu opens (program mode only).
std::optional<std::string> SendCurrentCaption(const Session& s, const std::string& nameBoxText);

// The pop-up menu of the bank lists; entryText is the selected bank line's record name source.
struct PopupMenuState {
  std::string copy, paste, edit, newRecord, save, load, write;
  bool pasteEnabled = false;
};
// selectedRecord: the bank record of the selected line.
PopupMenuState PopupFor(const Session& s, const Bytes& selectedRecord);

// BnkLab: the bank letter, ": " and the first 3 (program) or 2 (combination) characters of the line.
std::string BankLabelText(int bank, const std::string& line, bool program);

// Dropping a file on the window.
enum class DropTarget { Background, ProgramList, CombiList, Summary };
enum class DropAction { None, LoadDeviceFile, DispatchSingle };
struct DropVerdict {
  DropAction action = DropAction::None;
  std::string status;  // stat(0) while dragging over
};
// length: the file's length, or nothing when it cannot be measured.
DropVerdict JudgeDrop(DropTarget target, std::optional<std::uintmax_t> length, int mode, const std::string& path);

// Geometry (twips): the widest the window may be and the number of list columns.
inline constexpr int kMainMaxWidthTwips = 9300;
inline constexpr int kTwipsPerPixel = 15;
int ListColumns(int windowWidthTwips, int panelLeftTwips);

}  // namespace tb
