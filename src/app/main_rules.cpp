/*
 * Turns session state and window measurements into plain values for the main window to apply.
 * These are captions, the windows each mode hides, menu captions and enablement, the bank label, a
 * verdict on a dropped file and a list column count. Each function only reads its arguments, the
 * Session and constants; none changes the session or touches a widget.
 */
#include "app/main_rules.h"

#include "core/sysex_messages.h"

namespace tb {

std::string MainCaption(int major, int minor, int revision) {
  return "Tonebench  -  Ver." + std::to_string(major) + "." + std::to_string(minor) + " Rev." +
         std::to_string(revision);
}

// An index outside 0..kBankCount-1 falls back to 'A'. Index 1 yields 'G' from "Bank G", so the
// letter is not the index's place in the alphabet.
char BankLetter(int bank) {
  if (bank < 0 || bank >= kBankCount) return 'A';
  const std::string caption = kBankCaptions[static_cast<std::size_t>(bank)];
  return caption.back();
}

// Multi, drum kit and unknown modes keep the defaults: no commands, no summaries, listShown -1 and
// empty captions, so the list and the four captions stay as they are. An unknown mode also hides
// no window.
ModeLayout LayoutForMode(int mode) {
  ModeLayout l;
  switch (mode) {
    case kModeProgram:
      l.hiddenWindows = {kWinOsl, kWinCombi, kWinLib_CB, kWinMulti, kWinDrumS};
      l.commandsVisible = true;
      l.bankGVisible = true;
      l.programSummaryVisible = true;
      l.listShown = kModeProgram;
      l.nameBoxAndWrite = true;
      l.captions = {"&Save Program Bank", "&Load Program Bank", "&Send Current Program to 03W",
                    "&Get Current Program from 03W"};
      break;
    case kModeCombi:
      l.hiddenWindows = {kWinPrg, kWinOsl, kWinVDF, kWinVDA, kWinPEG, kWinPGM, kWinLib_PR, kWinSndMut, kWinMulti,
                         kWinDrumS};
      l.commandsVisible = true;
      l.combiSummaryVisible = true;
      l.listShown = kModeCombi;
      l.nameBoxAndWrite = true;
      l.captions = {"&Save Combi Bank", "&Load Combi Bank", "&Send Current Combi to 03W",
                    "&Get Current Combi from 03W"};
      break;
    case kModeMulti:
      l.hiddenWindows = {kWinPrg, kWinOsl, kWinVDF, kWinVDA, kWinPEG, kWinPGM, kWinCombi, kWinLib_CB, kWinLib_PR,
                         kWinSndMut, kWinDrumS};
      break;
    case kModeDrumKit:
      l.hiddenWindows = {kWinPrg, kWinOsl, kWinVDF, kWinVDA, kWinPEG, kWinPGM, kWinCombi, kWinMulti, kWinLib_CB,
                         kWinLib_PR, kWinSndMut};
      break;
    default:
      break;
  }
  return l;
}

// Outside program and combination mode the default state comes back, with changes false. Copy is
// enabled only when the current record is longer than kNameLength bytes.
EditMenuState EditMenuFor(const Session& s) {
  EditMenuState e;
  const bool program = s.DeviceMode == kModeProgram;
  if (!program && s.DeviceMode != kModeCombi) return e;
  e.changes = true;
  e.newCaption = program ? "&New Program" : "&New Combination";
  const Bytes& clip = program ? s.ProgramClipboard : s.CombiClipboard;
  // A disabled item names nothing, as in the pop-up menu: it never shows the other mode's record.
  e.pasteEnabled = !ClipboardEmpty(clip);
  e.pasteCaption = e.pasteEnabled ? "&Paste " + RecordName(clip) : "&Paste ";
  const Bytes& current = program ? s.store.CurrentProgram() : s.store.CurrentCombi();
  e.copyEnabled = current.size() > kNameLength;
  e.copyCaption = e.copyEnabled ? "&Copy " + RecordName(current) : "&Copy ";
  return e;
}

// Example: name box text "Brass" gives "&Send Brass  Program to 03W". Other modes get nothing.
std::optional<std::string> SendCurrentCaption(const Session& s, const std::string& nameBoxText) {
  if (s.DeviceMode != kModeProgram) return std::nullopt;
  return "&Send " + nameBoxText + "  Program to 03W";
}

// Every mode except combination takes the program side, so multi and drum kit mode show program
// names. Copy, save and write use the current buffer's name; edit uses the selected bank record's
// name.
PopupMenuState PopupFor(const Session& s, const Bytes& selectedRecord) {
  PopupMenuState p;
  const bool program = s.DeviceMode != kModeCombi;
  const std::string n = program ? s.store.program.Name() : s.store.combination.Name();
  const Bytes& clip = program ? s.ProgramClipboard : s.CombiClipboard;
  p.copy = "&Copy " + n;
  p.pasteEnabled = !ClipboardEmpty(clip);
  p.paste = p.pasteEnabled ? "&Paste " + RecordName(clip) : "&Paste ";
  p.edit = "&Edit " + RecordName(selectedRecord);
  p.newRecord = program ? "&New Program" : "&New Combination";
  p.save = "&Save " + n;
  p.load = program ? "&Load Program" : "&Load Combination";
  p.write = "&Write " + n;
  return p;
}

// Example: bank 1 and line "012 Brass" give "G: 012" for a program and "G: 01" for a combination.
// A line shorter than the count is taken whole.
std::string BankLabelText(int bank, const std::string& line, bool program) {
  return std::string(1, BankLetter(bank)) + ": " + line.substr(0, program ? 3 : 2);
}

// All-data files of either size are accepted on every target before the target is checked. An
// unmeasured length is never accepted. The summary takes a single record only of the current
// mode's kind, so a program file dropped in combination mode gets " NO DROP".
DropVerdict JudgeDrop(DropTarget target, std::optional<std::uintmax_t> length, int mode, const std::string& path) {
  DropVerdict v;
  const std::uintmax_t n = length.value_or(0);
  if (length && (n == kAllDataImageSize || n == kAllDataDumpLength)) {
    v.action = DropAction::LoadDeviceFile;
    v.status = " ALL DATA: " + path;
    return v;
  }
  switch (target) {
    case DropTarget::Background:
      v.status = " DROP ALL DATA ONLY...";
      return v;
    case DropTarget::ProgramList:
      if (length && n == kProgramBankDumpLength) {
        v.action = DropAction::LoadDeviceFile;
        v.status = " PROGRAM BANK: " + path;
        return v;
      }
      break;
    case DropTarget::CombiList:
      if (length && n == kCombiBankDumpLength) {
        v.action = DropAction::LoadDeviceFile;
        v.status = " COMBI BANK: " + path;
        return v;
      }
      break;
    case DropTarget::Summary:
      if (length && n == kProgramDumpLength && mode == kModeProgram) {
        v.action = DropAction::DispatchSingle;
        v.status = " PROGRAM: " + path;
        return v;
      }
      if (length && n == kCombiDumpLength && mode == kModeCombi) {
        v.action = DropAction::DispatchSingle;
        v.status = " COMBI: " + path;
        return v;
      }
      break;
  }
  v.status = " NO DROP";
  return v;
}

// One column, plus one for each full 1900 twips right of the panel; a window no wider than the
// panel still gets one. Example: width 9300 and panel at 3500 leave 5800, and 5800 / 1900 = 3, so
// 4 columns.
int ListColumns(int windowWidthTwips, int panelLeftTwips) {
  const int free = windowWidthTwips - panelLeftTwips;
  return free <= 0 ? 1 : free / 1900 + 1;
}

}  // namespace tb
