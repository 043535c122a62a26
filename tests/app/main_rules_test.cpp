/*
 * Tests the rules behind the main window: its caption, the layout each mode asks for, the verdict
 * on dropped files, the captions of the popup, edit and send menus, bank labels and list columns.
 * Each rule is a function of its arguments or of a Session, so no window is built here.
 * Table-driven cases pair each input with the action and status text expected.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "app/main_rules.h"

namespace tb {
namespace {

TEST(MainRules, CaptionHasTwoBlanksAroundTheDash) { EXPECT_EQ(MainCaption(1, 2, 3), "Tonebench  -  Ver.1.2 Rev.3"); }

// Program mode shows the command bar and the bank G button, lists programs, and hides five
// windows. Combi mode hides bank G and hides the program editor window, kWinPrg.
TEST(MainRules, ModeLayoutsFollowTheModeTable) {
  const ModeLayout program = LayoutForMode(kModeProgram);
  EXPECT_TRUE(program.commandsVisible);
  EXPECT_TRUE(program.bankGVisible);
  EXPECT_EQ(program.listShown, kModeProgram);
  EXPECT_EQ(program.captions[0], "&Save Program Bank");
  EXPECT_EQ(program.captions[3], "&Get Current Program from 03W");
  EXPECT_EQ(program.hiddenWindows.size(), 5u);

  const ModeLayout combi = LayoutForMode(kModeCombi);
  EXPECT_FALSE(combi.bankGVisible);
  EXPECT_EQ(combi.listShown, kModeCombi);
  EXPECT_EQ(combi.captions[2], "&Send Current Combi to 03W");
  EXPECT_NE(std::find(combi.hiddenWindows.begin(), combi.hiddenWindows.end(), kWinPrg), combi.hiddenWindows.end());

  // Modes without a bank list show no commands, list nothing (-1), and leave the first caption
  // empty.
  for (int mode : {kModeMulti, kModeDrumKit}) {
    const ModeLayout l = LayoutForMode(mode);
    EXPECT_FALSE(l.commandsVisible);
    EXPECT_EQ(l.listShown, -1);
    EXPECT_TRUE(l.captions[0].empty());
  }
  // The multi window stays up in multi mode, the drum kit window in drum kit mode.
  const auto multi = LayoutForMode(kModeMulti).hiddenWindows;
  EXPECT_EQ(std::find(multi.begin(), multi.end(), kWinMulti), multi.end());
  const auto drums = LayoutForMode(kModeDrumKit).hiddenWindows;
  EXPECT_EQ(std::find(drums.begin(), drums.end(), kWinDrumS), drums.end());
}

struct DropCase {
  DropTarget target;
  std::optional<std::uintmax_t> length;
  int mode;
  DropAction action;
  const char* status;
};

// The verdict rests on the drop target, the file length and the mode. 30890 and 35310 bytes load
// as all data on the background, and 30890 also on the summary. 19665 bytes load only on the
// program list and 14636 only on the combi list. 203 and 153 bytes on the summary are dispatched
// as single records in program and combi mode. A length of zero or an unknown length is refused.
TEST(MainRules, DroppedFilesAreJudgedByLengthAndTarget) {
  const DropCase cases[] = {
      {DropTarget::Background, 30890, kModeProgram, DropAction::LoadDeviceFile, " ALL DATA: /f"},
      {DropTarget::Background, 35310, kModeCombi, DropAction::LoadDeviceFile, " ALL DATA: /f"},
      {DropTarget::Background, 19665, kModeProgram, DropAction::None, " DROP ALL DATA ONLY..."},
      {DropTarget::ProgramList, 19665, kModeProgram, DropAction::LoadDeviceFile, " PROGRAM BANK: /f"},
      {DropTarget::CombiList, 19665, kModeCombi, DropAction::None, " NO DROP"},
      {DropTarget::CombiList, 14636, kModeCombi, DropAction::LoadDeviceFile, " COMBI BANK: /f"},
      {DropTarget::ProgramList, 14636, kModeProgram, DropAction::None, " NO DROP"},
      {DropTarget::Summary, 203, kModeProgram, DropAction::DispatchSingle, " PROGRAM: /f"},
      {DropTarget::Summary, 203, kModeCombi, DropAction::None, " NO DROP"},
      {DropTarget::Summary, 153, kModeCombi, DropAction::DispatchSingle, " COMBI: /f"},
      {DropTarget::Summary, 30890, kModeMulti, DropAction::LoadDeviceFile, " ALL DATA: /f"},
      {DropTarget::ProgramList, 0, kModeProgram, DropAction::None, " NO DROP"},
      {DropTarget::ProgramList, std::nullopt, kModeProgram, DropAction::None, " NO DROP"},
  };
  for (const DropCase& c : cases) {
    // "/f" is the path, which the status text repeats after the kind of file.
    const DropVerdict v = JudgeDrop(c.target, c.length, c.mode, "/f");
    EXPECT_EQ(v.action, c.action) << c.status << " " << c.length.value_or(0);
    EXPECT_EQ(v.status, c.status) << c.length.value_or(0);
  }
}

TEST(MainRules, PopupAndEditMenuCaptionsFollowTheClipboard) {
  Session s;
  s.DeviceMode = kModeProgram;
  s.store.program.EditName("My Prog   ", nullptr);
  Bytes entry = MakeInitProgram();
  SetRecordName(entry, "Bank Entry");

  // Copy and write name the current record, and edit names the selected bank entry. Paste names
  // the clipboard's record only while that clipboard holds a whole record.
  PopupMenuState p = PopupFor(s, entry);
  EXPECT_EQ(p.paste, "&Paste ");
  EXPECT_FALSE(p.pasteEnabled);
  EXPECT_EQ(p.copy, "&Copy My Prog   ");
  EXPECT_EQ(p.edit, "&Edit Bank Entry");
  EXPECT_EQ(p.newRecord, "&New Program");
  EXPECT_EQ(p.load, "&Load Program");
  EXPECT_EQ(p.write, "&Write My Prog   ");

  s.ProgramClipboard = Bytes(10, 'x');  // 10 bytes still count as empty
  EXPECT_FALSE(PopupFor(s, entry).pasteEnabled);
  EXPECT_FALSE(EditMenuFor(s).pasteEnabled);
  s.ProgramClipboard = entry;
  p = PopupFor(s, entry);
  EXPECT_TRUE(p.pasteEnabled);
  EXPECT_EQ(p.paste, "&Paste Bank Entry");
  // The edit menu follows the same clipboard rule as the popup.
  const EditMenuState e = EditMenuFor(s);
  EXPECT_EQ(e.pasteCaption, "&Paste Bank Entry");
  EXPECT_EQ(e.copyCaption, "&Copy My Prog   ");  // the name typed is the record's
  EXPECT_EQ(e.newCaption, "&New Program");

  s.DeviceMode = kModeCombi;
  EXPECT_EQ(PopupFor(s, entry).newRecord, "&New Combination");
  EXPECT_EQ(EditMenuFor(s).newCaption, "&New Combination");
  // The program clipboard is full, the combination clipboard empty: nothing of the program shows.
  EXPECT_FALSE(EditMenuFor(s).pasteEnabled);
  EXPECT_EQ(EditMenuFor(s).pasteCaption, "&Paste ");
  EXPECT_EQ(PopupFor(s, entry).paste, "&Paste ");
  s.DeviceMode = kModeMulti;
  // In multi mode the edit menu offers no changes.
  EXPECT_FALSE(EditMenuFor(s).changes);
}

TEST(MainRules, SendCaptionOnlyInProgramMode) {
  Session s;
  s.DeviceMode = kModeProgram;
  // In program mode the caption embeds the name given between "&Send " and " Program to 03W".
  EXPECT_EQ(SendCurrentCaption(s, "Piano 1"), "&Send Piano 1  Program to 03W");
  s.DeviceMode = kModeCombi;
  // Outside program mode no caption is returned.
  EXPECT_FALSE(SendCurrentCaption(s, "Piano 1"));
}

TEST(MainRules, BankLabelsAndListColumns) {
  // A program label keeps one trailing blank after a two-digit number, taken from the list line. A
  // three-digit line such as "129" fills the width without one, and a combi label has none.
  EXPECT_EQ(BankLabelText(kBankA, "07  INIT PROG ", true), "A: 07 ");
  EXPECT_EQ(BankLabelText(kBankG, "129 GM Kit", true), "G: 129");
  EXPECT_EQ(BankLabelText(kBankD, "42  INIT COMBI", false), "D: 42");
  // At the widest window the list takes 5 columns. A narrow width gives 1 column, never 0.
  EXPECT_EQ(ListColumns(kMainMaxWidthTwips, 705), 5);
  EXPECT_EQ(ListColumns(2000, 705), 1);
  EXPECT_EQ(ListColumns(100, 705), 1);
}

}  // namespace
}  // namespace tb
