// The bytes the windows around the program editor build before they call a setter: the keyboard
// track mode of the envelope editors, the pitch-MG byte of the modulation window, and the choice
// made in the multisound picker.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/records.h"
#include "editors/program/envelope_editor.h"

namespace tb {

class ProgramEditorModel;
class ValueTables;
struct ProgramParamStore;

// The keyboard-track-mode byte of an oscillator with the filter's (kind Filter) or the amplifier's
// (kind Amp) mode replaced by chosen (0..3): VDF mode + VDA mode x 16, the other mode as shown.
Byte KbdTrackModeByte(const ProgramParamStore& store, int osc, EnvelopeKind kind, int chosen);

// The pitch-MG wave an oscillator shows (0..4).
int ShownPitchMgWave(const ProgramParamStore& store, int osc);
bool PitchMgKeySync(const ProgramParamStore& store, int osc);
// The pitch-MG byte for a new wave with the key sync as shown: wave + key sync x 128.
Byte PitchMgWaveByte(const ProgramParamStore& store, int osc, int wave);
// The pitch-MG byte with the key sync turned over: wave + 128 when it was off, the wave alone when on.
Byte PitchMgKeySyncToggled(const ProgramParamStore& store, int osc);

// The multisound picker: in drum mode (oscillator mode 2) it offers the two drum kits, otherwise
// every entry of MultisoundNames.
bool PickerOffersDrumKits(const ProgramParamStore& store);
std::vector<std::string> MultisoundPickerEntries(const ProgramParamStore& store, const ValueTables& tables);

struct MultisoundChoice {
  Byte multisound = 0;
  Byte bank = 0;
  bool operator==(const MultisoundChoice&) const = default;
};
// A click on list entry index with text: a card entry (" C" and its number) gives that number with
// bank 16; another entry gives (index mod 256, index div 256); a drum kit gives (index, 0). No
// choice for a card number that does not fit a byte or for an index outside the list.
std::optional<MultisoundChoice> MultisoundPickerChoice(bool drumKits, int index, std::string_view text);
// The row that shows what the oscillator plays now, or -1 when the list has no such row.
int MultisoundPickerRow(const ProgramParamStore& store, const ValueTables& tables, int osc);
// Calls the multisound setter and then the bank setter, which shows and sends.
void ApplyMultisoundChoice(ProgramEditorModel& model, int osc, MultisoundChoice choice);

}  // namespace tb
