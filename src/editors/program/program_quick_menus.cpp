/*
 * Turns a chosen quick-menu entry into at most two byte edits. Each edit is rebuilt from the
 * store's shown values, so the other sub-fields of a packed byte keep their setting.
 * ChooseQuickMenuEntry applies the edits through SetByte. ClickOfLabel picks what a label opens
 * from the oscillator mode, producing the tags that QuickMenuEdits decodes. ToggleLed flips one
 * packed bit the same way.
 */
#include "editors/program/program_quick_menus.h"

#include <array>

#include "editors/program/program_subwindow_rules.h"

namespace tb {

namespace {

// An entry's position is the value it sets: SINGLE 0, DOUBLE 1 (kOscModeDouble), DRUMS 2
// (kOscModeDrums).
constexpr std::array<std::string_view, 3> kOscMode = {"SINGLE", "DOUBLE", "DRUMS"};
constexpr std::array<std::string_view, 2> kAssign = {"POLY", "MONO"};
constexpr std::array<std::string_view, 4> kOctave = {"OCT 32'", "OCT 16'", "OCT 8'", "OCT 4'"};
constexpr std::array<std::string_view, 4> kMode = {"OFF", "LOW", "HIGH", "ALL"};
constexpr std::array<std::string_view, 6> kPgm = {"TRIANGLE", "SAW UP", "SAW DOWN", "SQUARE", "RANDOM", "SQUARE 2"};
constexpr std::array<std::string_view, 4> kOscDes = {"OFF", "OSC 1", "OSC 2", "BOTH"};
constexpr std::array<std::string_view, 2> kDrum = {"Drum Kit 1", "Drum Kit 2"};

// Common slots of the packed sub-fields.
constexpr int kSlotHold = 2;
constexpr int kSlotCutoffWave = 18;
constexpr int kSlotCutoffOsc = 19;
constexpr int kSlotCutoffSync = 20;
// Oscillator slots.
constexpr int kSlotPitchWave = 1;
constexpr int kSlotPitchSync = 2;
constexpr int kSlotVdfMode = 57;
constexpr int kSlotVdaMode = 58;
constexpr int kOsc2Tag = 100;  // oscillator 2's tags are oscillator 1's + 100

// Keeps the low eight bits, so a negative value is stored as value + 256; for example, -2 becomes
// 254.
Byte B(int v) { return static_cast<Byte>(v & 0xFF); }

}  // namespace

std::string_view QuickMenuName(QuickMenu menu) {
  switch (menu) {
    case QuickMenu::OscMode: return "QOscMode";
    case QuickMenu::Assign: return "QAssign";
    case QuickMenu::Octave: return "QOctave";
    case QuickMenu::Mode: return "QMode";
    case QuickMenu::Pgm: return "QPGM";
    case QuickMenu::OscDes: return "QOscDes";
    case QuickMenu::Drum: return "Drum";
  }
  return {};
}

std::span<const std::string_view> QuickMenuEntries(QuickMenu menu) {
  switch (menu) {
    case QuickMenu::OscMode: return kOscMode;
    case QuickMenu::Assign: return kAssign;
    case QuickMenu::Octave: return kOctave;
    case QuickMenu::Mode: return kMode;
    case QuickMenu::Pgm: return kPgm;
    case QuickMenu::OscDes: return kOscDes;
    case QuickMenu::Drum: return kDrum;
  }
  return {};
}

int QuickMenuEdits(const ProgramParamStore& s, QuickMenu menu, int tag, int index, QuickEdit (&edits)[2]) {
  if (index < 0 || static_cast<std::size_t>(index) >= QuickMenuEntries(menu).size()) return 0;
  const auto common = [&s](int slot) { return s.Shown(kCommonOsc, slot); };
  // Oscillator 2's tags are oscillator 1's + 100: 1 / 101, 57 / 157, 58 / 158, 101 / 201.
  const int osc = tag >= kOsc2Tag + (menu == QuickMenu::Octave ? kSlotOctave : 0) ? 1 : 0;
  // Removes oscillator 2's shift: tag 158 gives osc 1 and local 58. The octave menu's threshold is
  // 201, so its tag 101 stays oscillator 1 with local 101.
  const int local = tag - osc * kOsc2Tag;
  switch (menu) {
    case QuickMenu::OscMode: edits[0] = {kOffsetOscMode, B(index)}; return 1;
    // Assign is bit 0 and the hold shown value goes to bit 1; for example, MONO (1) with hold on
    // gives 1 + 2 = 3.
    case QuickMenu::Assign: edits[0] = {kOffsetAssignHold, B(index + common(kSlotHold) * 2)}; return 1;
    case QuickMenu::Octave:
      if (local != kSlotOctave) return 0;
      // Entries 0..3 become octaves -2..1, so OCT 32' is -2, stored as 254.
      edits[0] = {kOffsetOctave[static_cast<std::size_t>(osc)], B(index - 2)};
      return 1;
    case QuickMenu::Mode: {
      if (local != kSlotVdfMode && local != kSlotVdaMode) return 0;
      const EnvelopeKind kind = local == kSlotVdfMode ? EnvelopeKind::Filter : EnvelopeKind::Amp;
      edits[0] = {kOscOffset[static_cast<std::size_t>(osc)] + kOscKbdTrackMode, KbdTrackModeByte(s, osc, kind, index)};
      return 1;
    }
    case QuickMenu::Pgm:
      // Tag 18 is matched whole before the oscillator check, because its local value is not 1 and
      // would otherwise make no edit. Wave takes bits 0-2, the oscillator select is multiplied by
      // 32 and key sync by 128; for example, SQUARE (3) with OSC 2 (2) and sync on gives 3 + 64 +
      // 128 = 195.
      if (tag == kSlotCutoffWave) {
        edits[0] = {kOffsetCutoffMgWave, B(index + common(kSlotCutoffOsc) * 32 + common(kSlotCutoffSync) * 128)};
        return 1;
      }
      if (local != kSlotPitchWave) return 0;
      edits[0] = {kOscOffset[static_cast<std::size_t>(osc)] + kOscPitchMgWave, PitchMgWaveByte(s, osc, index)};
      return 1;
    case QuickMenu::OscDes:
      edits[0] = {kOffsetCutoffMgWave, B(common(kSlotCutoffWave) + index * 32 + common(kSlotCutoffSync) * 128)};
      return 1;
    case QuickMenu::Drum:
      // The multisound edit comes first, so the loop in ChooseQuickMenuEntry applies it before the
      // bank byte is set to 0.
      edits[0] = {kOffsetMultisound[0], B(index)};
      edits[1] = {kOffsetBank[0], 0};
      return 2;
  }
  return 0;
}

bool ChooseQuickMenuEntry(Session& session, ProgramEditorModel& model, QuickMenu menu, int tag, int index) {
  QuickEdit edits[2];
  const int n = QuickMenuEdits(model.Store(), menu, tag, index, edits);
  if (n == 0) return false;
  if (menu != QuickMenu::Drum) session.LoadingRecord = false;
  for (int i = 0; i < n; ++i) model.SetByte(edits[i].offset, edits[i].value);
  return menu == QuickMenu::OscMode;
}

LabelClick ClickOfLabel(int osc, int slot, int oscMode) {
  const bool dbl = oscMode == kOscModeDouble;
  if (osc == kCommonOsc) {
    switch (slot) {
      case 0: return {LabelAction::Menu, QuickMenu::OscMode, 0};
      case 1: return {LabelAction::Menu, QuickMenu::Assign, 1};
      case kSlotCutoffWave: return {LabelAction::Menu, QuickMenu::Pgm, kSlotCutoffWave};
      case kSlotCutoffOsc: return {LabelAction::Menu, QuickMenu::OscDes, kSlotCutoffOsc};
      case 7:
      case 8:
      // Common slots 7, 8 and 9 open a slider only in double mode and do nothing otherwise.
      case 9: return dbl ? LabelClick{LabelAction::Slider, QuickMenu::OscMode, slot} : LabelClick{};
      default: return {LabelAction::Slider, QuickMenu::OscMode, slot};
    }
  }
  if (osc != 0 && osc != 1) return {};
  if (osc == 1 && !dbl) return {};
  const int shift = osc == 1 ? kOsc2Tag : 0;
  switch (slot) {
    case kSlotPitchWave: return {LabelAction::Menu, QuickMenu::Pgm, kSlotPitchWave + shift};
    case kSlotVdfMode:
    case kSlotVdaMode: return {LabelAction::Menu, QuickMenu::Mode, slot + shift};
    case kSlotMultisound:
      // In drums mode, oscillator 1's multisound label opens the drum kit menu instead of the
      // picker, whose tag is the oscillator.
      if (osc == 0 && oscMode == kOscModeDrums) return {LabelAction::Menu, QuickMenu::Drum, kSlotMultisound};
      return {LabelAction::MultisoundPicker, QuickMenu::OscMode, osc};
    case kSlotOctave: return {LabelAction::Menu, QuickMenu::Octave, kSlotOctave + shift};
    case 61: return osc == 1 ? LabelClick{} : LabelClick{LabelAction::Slider, QuickMenu::OscMode, slot};
    default: return {LabelAction::Slider, QuickMenu::OscMode, slot};
  }
}

bool ToggleLed(ProgramEditorModel& model, int osc, int slot) {
  const ProgramParamStore& s = model.Store();
  // Hold is bit 1 of the assign/hold byte, and adding 2 only when hold is off flips it; for
  // example, assign 1 gives 3 with hold off and 1 with hold on.
  if (osc == kCommonOsc && slot == kSlotHold) {
    const int hold = s.Shown(kCommonOsc, kSlotHold);
    model.SetAssignHold(B(s.Shown(kCommonOsc, 1) + (hold ? 0 : 2)));
    return true;
  }
  if (osc == kCommonOsc && slot == kSlotCutoffSync) {
    const int sync = s.Shown(kCommonOsc, kSlotCutoffSync);
    // Keeps the wave and select and flips bit 7; for example, wave 3, select 1 and sync off give 3
    // + 32 + 128 = 163.
    model.SetCutoffMgWave(B(s.Shown(kCommonOsc, kSlotCutoffWave) + s.Shown(kCommonOsc, kSlotCutoffOsc) * 32 +
                            (sync ? 0 : 128)));
    return true;
  }
  if ((osc == 0 || (osc == 1 && s.OscMode() == kOscModeDouble)) && slot == kSlotPitchSync) {
    model.SetOscillatorByte(osc, kOscPitchMgWave, PitchMgKeySyncToggled(s, osc));
    return true;
  }
  return false;
}

}  // namespace tb
