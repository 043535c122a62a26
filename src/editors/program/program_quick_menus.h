// The quick menus of the program editor (the hidden window `MENU`): their entries, and the byte an
// entry builds for the setter it calls.
#pragma once

#include <span>
#include <string_view>

#include "core/session.h"
#include "editors/program/program_editor_model.h"

namespace tb {

enum class QuickMenu { OscMode, Assign, Octave, Mode, Pgm, OscDes, Drum };

// The menu's object name ("QOscMode", "QAssign", "QOctave", "QMode", "QPGM", "QOscDes", "Drum").
std::string_view QuickMenuName(QuickMenu menu);
// Its entries in order; the index of an entry is its position.
std::span<const std::string_view> QuickMenuEntries(QuickMenu menu);
// The entry of the wave menu that the program editor hides ("SQUARE 2").
inline constexpr int kHiddenWaveEntry = 5;

// One setter call: the record offset of the byte and its new value.
struct QuickEdit {
  int offset = -1;
  Byte value = 0;
};

// What choosing entry index of menu (opened with tag) sets, from the shown values of the store:
//  QOscMode: mode = index.  QAssign: index + hold x 2.  QOctave (tag 101 / 201): index - 2.
//  QMode (tags 57, 58 / 157, 158): VDF mode + VDA mode x 16 with the chosen one replaced.
//  QPGM (tag 18: cutoff MG; 1 / 101: pitch MG of oscillator 1 / 2): wave = index, the other
//  sub-fields kept.  QOscDes: cutoff MG oscillator select = index.  Drum: oscillator 1 multisound
//  = index, then bank 0 (two edits). Bits a formula does not name become 0. Returns how many
//  edits were made (0 for an unknown tag or entry).
int QuickMenuEdits(const ProgramParamStore& store, QuickMenu menu, int tag, int index, QuickEdit (&edits)[2]);

// An entry's click: clears LoadingRecord (the "Drum" menu leaves it), calls the setters. The
// oscillator mode menu then also needs the editor activated and the current program requested:
// the caller does that when this returns true.
bool ChooseQuickMenuEntry(Session& session, ProgramEditorModel& model, QuickMenu menu, int tag, int index);

// What a click on a value label of the program editor opens (osc -1 for `QXQ`, 0 for `YTY`, 1 for
// `YTV`; slot = the label's index), in the oscillator mode given.
enum class LabelAction { Nothing, Menu, Slider, MultisoundPicker };
struct LabelClick {
  LabelAction action = LabelAction::Nothing;
  QuickMenu menu = QuickMenu::OscMode;
  int tag = 0;
};
LabelClick ClickOfLabel(int osc, int slot, int oscMode);

// An LED image click (common slots 2 hold and 20 cutoff-MG key sync, oscillator slot 2 pitch-MG
// key sync; oscillator 2's only in mode 1): the byte with that bit flipped goes to its setter.
// Returns false when the click does nothing.
bool ToggleLed(ProgramEditorModel& model, int osc, int slot);

}  // namespace tb
