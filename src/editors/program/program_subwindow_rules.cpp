/*
 * Builds the bytes that the envelope editors, the modulation window and the multisound picker give
 * to the model's setters, from the values a ProgramParamStore shows now. Any oscillator index
 * other than 1 is read as oscillator 0, and chosen values are clamped to their ranges. The picker
 * helpers go both ways: the store's mode and bytes give the list entries and the current row, a
 * click becomes a MultisoundChoice, and ApplyMultisoundChoice passes that choice to the model.
 */
#include "editors/program/program_subwindow_rules.h"

#include <algorithm>

#include "core/value_tables.h"
#include "editors/program/program_display.h"
#include "editors/program/program_editor_model.h"
#include "editors/program/program_param_store.h"

namespace tb {
namespace {

constexpr int kSlotPitchMgWave = 1;
constexpr int kSlotPitchMgKeySync = 2;
constexpr int kSlotVdfTrackMode = 57;
constexpr int kSlotVdaTrackMode = 58;
constexpr int kKeySyncBit = 128;
constexpr int kMaxWave = 4;
constexpr int kMaxTrackMode = 3;
constexpr int kVdaModeShift = 16;
constexpr std::string_view kCardPrefix = " C";

// Negative and out-of-range indexes all fall to oscillator 0.
int ValidOsc(int osc) { return osc == 1 ? 1 : 0; }

}  // namespace

Byte KbdTrackModeByte(const ProgramParamStore& store, int osc, EnvelopeKind kind, int chosen) {
  osc = ValidOsc(osc);
  chosen = std::clamp(chosen, 0, kMaxTrackMode);
  // Only one mode is replaced; the other is kept as shown. For example, kind Amp, chosen 2, shown
  // VDF mode 1 gives 1 + 2 × 16 = 33.
  const int vdf = kind == EnvelopeKind::Amp ? std::clamp(store.Shown(osc, kSlotVdfTrackMode), 0, kMaxTrackMode) : chosen;
  const int vda = kind == EnvelopeKind::Amp ? chosen : std::clamp(store.Shown(osc, kSlotVdaTrackMode), 0, kMaxTrackMode);
  return static_cast<Byte>(vdf + vda * kVdaModeShift);
}

int ShownPitchMgWave(const ProgramParamStore& store, int osc) {
  return std::clamp(store.Shown(ValidOsc(osc), kSlotPitchMgWave), 0, kMaxWave);
}

bool PitchMgKeySync(const ProgramParamStore& store, int osc) {
  return store.Shown(ValidOsc(osc), kSlotPitchMgKeySync) != 0;
}

Byte PitchMgWaveByte(const ProgramParamStore& store, int osc, int wave) {
  return static_cast<Byte>(std::clamp(wave, 0, kMaxWave) + (PitchMgKeySync(store, osc) ? kKeySyncBit : 0));
}

Byte PitchMgKeySyncToggled(const ProgramParamStore& store, int osc) {
  // For example, shown wave 3 with key sync on gives 3; with key sync off it gives 3 + 128 = 131.
  return static_cast<Byte>(ShownPitchMgWave(store, osc) + (PitchMgKeySync(store, osc) ? 0 : kKeySyncBit));
}

bool PickerOffersDrumKits(const ProgramParamStore& store) { return store.OscMode() == kOscModeDrums; }

std::vector<std::string> MultisoundPickerEntries(const ProgramParamStore& store, const ValueTables& tables) {
  if (PickerOffersDrumKits(store)) return {std::string(kDrumKitCaptions[0]), std::string(kDrumKitCaptions[1])};
  return tables.MultisoundNames();
}

std::optional<MultisoundChoice> MultisoundPickerChoice(bool drumKits, int index, std::string_view text) {
  if (index < 0) return std::nullopt;
  if (drumKits) {
    if (index >= static_cast<int>(kDrumKitCaptions.size())) return std::nullopt;
    return MultisoundChoice{static_cast<Byte>(index), 0};
  }
  // A card entry is recognised by its text, not its index. The digits are read up to the first
  // non-digit, so " C12x" gives 12. The number is rejected as soon as it passes 255, so " C300"
  // fails at 300.
  if (text.starts_with(kCardPrefix)) {
    // The card number: the digits after " C".
    int number = 0;
    std::size_t digits = 0;
    for (std::size_t i = kCardPrefix.size(); i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++digits) {
      number = number * 10 + (text[i] - '0');
      if (number > 255) return std::nullopt;
    }
    if (digits == 0) return std::nullopt;
    return MultisoundChoice{static_cast<Byte>(number), static_cast<Byte>(kCardBank)};
  }
  // A ROM entry splits its index into a low and a high byte. For example, index 300 gives
  // multisound 44, bank 1.
  if (index > 0xFFFF) return std::nullopt;
  return MultisoundChoice{static_cast<Byte>(index % 256), static_cast<Byte>(index / 256)};
}

int MultisoundPickerRow(const ProgramParamStore& store, const ValueTables& tables, int osc) {
  osc = ValidOsc(osc);
  const int ms = store.MultisoundByte(osc);
  if (PickerOffersDrumKits(store)) return ms == 0 ? 0 : 1;
  const int count = static_cast<int>(tables.MultisoundNames().size());
  // Card rows follow all the ROM rows: a card multisound ms sits at row kRomMultisoundCount + ms,
  // and a ROM one sits at row ms.
  const int row = store.BankByte(osc) >= kCardBank ? kRomMultisoundCount + ms : ms;
  // A ROM multisound number past the ROM entries has no row, and neither does any row past the end
  // of the list.
  if (store.BankByte(osc) < kCardBank && ms >= kRomMultisoundCount) return -1;
  return row < count ? row : -1;
}

void ApplyMultisoundChoice(ProgramEditorModel& model, int osc, MultisoundChoice choice) {
  model.SetMultisound(osc, choice.multisound);
  model.SetMultisoundBank(osc, choice.bank);
}

}  // namespace tb
