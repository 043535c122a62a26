/*
 * Maps the patch view's ten buttons to the listing each one produces. A constant table pairs each
 * button's index and caption with a source kind and a bank index or first drum kit entry.
 * PatchViewButtons exposes only the button halves, in table order. ButtonListing looks an index up
 * in the same table and builds a bank or drum kit listing from the session's store and drum sound
 * names.
 */
#include "patchview/patch_view_buttons.h"

#include "patchview/listing.h"

namespace tb {

namespace {
enum class Source { ProgramBank, CombiBank, DrumKit };
struct ButtonSource {
  PatchViewButton button;
  Source source;
  int where;  // the bank index, or the first drum kit entry
};
// Indexes 1 and 5 have no entry, so ButtonListing gives nothing for them.
constexpr std::array<ButtonSource, 10> kButtons = {{
    {{0, "Program Bank A"}, Source::ProgramBank, kBankA},
    {{2, "Program Bank C"}, Source::ProgramBank, kBankC},
    {{3, "Program Bank D"}, Source::ProgramBank, kBankD},
    {{4, "Combination Bank A"}, Source::CombiBank, kBankA},
    {{6, "Combination Bank C"}, Source::CombiBank, kBankC},
    {{7, "Combination Bank D"}, Source::CombiBank, kBankD},
    {{8, "Drum Kit A1"}, Source::DrumKit, 0},
    {{9, "Drum Kit A2"}, Source::DrumKit, 60},
    {{10, "Drum Kit B1"}, Source::DrumKit, 120},  // beyond the module's 120 entries: the title only
    {{11, "Drum Kit B2"}, Source::DrumKit, 180},
}};
}  // namespace

const std::array<PatchViewButton, 10>& PatchViewButtons() {
  // Built once, on the first call, by copying the button half of each table entry, so the order
  // matches kButtons.
  static const std::array<PatchViewButton, 10> buttons = [] {
    std::array<PatchViewButton, 10> b{};
    for (std::size_t i = 0; i < kButtons.size(); ++i) b[i] = kButtons[i].button;
    return b;
  }();
  return buttons;
}

// Scans the table in order and the first entry with a matching index wins. An index with no entry
// (1, 5, a negative one or one above 11) falls through to nullopt.
std::optional<std::string> ButtonListing(const Session& session, int index, std::string_view lineEnd) {
  for (const ButtonSource& b : kButtons) {
    if (b.button.index != index) continue;
    const std::string_view title = b.button.caption;
    switch (b.source) {
      case Source::ProgramBank: return BankListing(title, session.store.ProgramBank(b.where), lineEnd);
      case Source::CombiBank: return BankListing(title, session.store.CombiBank(b.where), lineEnd);
      case Source::DrumKit:
        return DrumKitListing(title, session.store, static_cast<std::size_t>(b.where),
                              session.tables.DrumSoundNames(), lineEnd);
    }
  }
  return std::nullopt;
}

}  // namespace tb
