// What the program editor and the main window's program summary show: texts of values, the effect
// summary and the line ends of the envelope pictures.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/records.h"
#include "core/value_tables.h"
#include "editors/program/program_layout.h"
#include "editors/program/program_param_store.h"

namespace tb {

inline constexpr std::array<std::string_view, 2> kDrumKitCaptions = {"Drum Kit 1", "Drum Kit 2"};

// A short text: a table entry (referenced, the tables live for the whole run) or a number or card
// caption formatted into its own buffer. Building one never allocates.
class ShownText {
 public:
  ShownText() = default;
  static ShownText Ref(std::string_view text);
  static ShownText Number(long long value);
  // " C" followed by the number.
  static ShownText CardNumber(int number);

  std::string_view View() const { return m_owned ? std::string_view(m_buffer.data(), m_length) : m_ref; }
  std::string Str() const { return std::string(View()); }

 private:
  std::string_view m_ref;
  std::array<char, 24> m_buffer;
  std::size_t m_length = 0;
  bool m_owned = false;
};

// The entry at index, or the plain shown value where the table has no entry there.
ShownText EntryOr(const TextTable& table, long long index, long long plain);
// The text a slot shows for a shown value (not for the multisound slot). LED fields give "OFF"/"ON".
ShownText FieldText(const ParamField& field, int shown);
// A card multisound: its entry at 255 + number, or " C" + number when the card names are not loaded.
ShownText CardMultisoundText(const TextTable& multisoundNames, int number);
// A ROM multisound entry; a byte with no ROM entry (255) shows as the plain number.
ShownText RomMultisoundText(const TextTable& multisoundNames, int number);

// The multisound label for the value a parameter change carries (a ROM multisound n as n, a card
// multisound n as 255 + n) in an oscillator mode: in mode 2 a ROM value names the drum kit.
ShownText MultisoundValueText(const TextTable& multisoundNames, int oscMode, int value);
// The text the program editor shows for the value a parameter change of `parameter` (0..150)
// carries, in an oscillator mode; nothing for another number or a value its field cannot carry.
std::optional<std::string> ProgramValueText(const TextTable& multisoundNames, int oscMode, int parameter, int value);

// The effect group: the two effect types, the placement and the two on/off lamps.
struct EffectSummary {
  int type1 = 0;
  int type2 = 0;
  int placement = 0;
  std::string effect1Text;  // EffectTypeNames at the type (the plain number past the table)
  std::string effect2Text;
  // "SERIAL", "PARALLEL", "PARALLEL2" or "PARALLEL3" (placement bits 4-5 give 0..3).
  std::string placementText;
  bool effect1On = false;
  bool effect2On = false;
};
// From an effect block: types in bytes 0 and 1; byte 8 holds effect 1 on (bit 0), effect 2 on
// (bit 2) and the placement (bits 4-5). Missing bytes read as 0.
EffectSummary MakeEffectSummary(const Bytes& effectBlock);

// The main window's program summary.
struct ProgramSummary {
  std::string name;
  bool osc2MultisoundEnabled = false;
  std::string modeText;
  std::array<std::string, 2> multisoundText;
  std::array<std::string, 2> levelText;
  std::array<std::string, 2> panText;
  EffectSummary effects;
};

// Envelope pictures: lines in the picture's user scale (origin top-left of the inner area,
// x one unit per time step, y = 100 - level).
enum class EnvelopeId { Pitch, Filter1, Filter2, Amp1, Amp2 };
inline constexpr int kEnvelopeScaleWidth = 500;

struct EnvelopeLine {
  int x1, y1, x2, y2;
  bool operator==(const EnvelopeLine&) const = default;
};

struct EnvelopePicture {
  int scaleWidth = kEnvelopeScaleWidth;
  int scaleHeight = 0;           // 210 pitch and filter, 110 amplifier
  std::optional<int> zeroLineY;  // the dotted line: 105 pitch, 98 filter, none amplifier
  std::array<EnvelopeLine, 6> lines{};
  int lineCount = 0;             // 5 pitch, 6 filter, 5 amplifier
};

// The picture from the shown values of the store's slots.
EnvelopePicture MakeEnvelopePicture(const ProgramParamStore& store, EnvelopeId id);

}  // namespace tb
