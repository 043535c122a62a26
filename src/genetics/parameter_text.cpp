/*
 * Turns one bred byte's value into display text. The byte index is tested against fixed groups in
 * this order: name bytes, oscillator mode, multisound, octave, key, pan, the two MG wave bytes,
 * then the switch-and-polarity ranges. Anything left over is shown as a plain number. Named values
 * come from TableText lookups, and packed bytes are unpacked bit field by bit field before lookup.
 */
#include "genetics/parameter_text.h"

#include <algorithm>
#include <array>

#include "genetics/gene_table.h"

namespace tb {

namespace {

constexpr int kLastNameByte = 9;
constexpr std::array<int, 2> kOctaveBytes = {14, 17};
constexpr std::array<int, 2> kMultisoundBytes = {12, 15};
constexpr std::array<int, 4> kKeyBytes = {51, 66, 102, 117};
constexpr std::array<int, 2> kPanBytes = {90, 141};
// Each entry starts a run of kSwPolCount bytes, so the runs cover 78..81 and 129..132.
constexpr std::array<int, 2> kSwPolFirst = {78, 129};  // four switch-and-polarity bytes each
constexpr int kSwPolCount = 4;
constexpr std::array<const char*, 4> kSegmentLetters = {"A", "D", "S", "R"};

template <std::size_t N>
bool In(const std::array<int, N>& bytes, int k) {
  return std::find(bytes.begin(), bytes.end(), k) != bytes.end();
}

std::string Bracket(const std::string& s) { return "[" + s + "]"; }

// Only the low three bits are used, and values 5..7 are capped at 4. For example, v = 0x26 gives
// 6, which shows entry 4.
std::string WaveText(int v) { return Bracket(TableText(WaveNames(), std::min(v & 7, 4))); }

std::string SwPolText(int v) {
  std::string text;
  for (int n = 0; n < kSwPolCount; ++n) {
    // Bit n switches the segment on. When it is on, bit n + 4 chooses state 2 over state 1. For v
    // = 0x13: A gets 2 (bits 0 and 4 set), D gets 1 (bit 1 set, bit 5 clear), and S and R get 0.
    const int state = ((v >> n) & 1) == 0 ? 0 : (((v >> (n + 4)) & 1) ? 2 : 1);
    if (n > 0) text += ' ';
    text += kSegmentLetters[static_cast<std::size_t>(n)] + Bracket(TableText(SwPolNames(), state));
  }
  return text;
}

}  // namespace

std::string ParameterValueText(int k, int v, const ValueTables& tables) {
  // A name byte is shown as a single character, with its top bit dropped.
  if (k >= 0 && k <= kLastNameByte) return std::string(1, static_cast<char>(v & 0x7F));
  if (k == kByteOscMode) return TableText(OscModeNames(), v);
  if (In(kMultisoundBytes, k)) return TableText(tables.MultisoundNames(), v);
  // The octave table is read from v + 2, so v = -2 reads entry 0.
  if (In(kOctaveBytes, k)) return TableText(OctaveNames(), v + 2);
  if (In(kKeyBytes, k)) return TableText(KeyNamesFromMinus2(), v);
  if (In(kPanBytes, k)) return TableText(PanNames(), v);
  if (k == kByteCutoffMgWave) {
    // A negative scroll value is clamped to 0 before it is converted. In the converted byte, bits
    // 5-6 choose the MG oscillator and bit 7 chooses off or on.
    const int w = CutoffMgWaveForm(std::max(v, 0));
    return WaveText(w) + " " + Bracket(TableText(MgOscNames(), (w >> 5) & 3)) + " " +
           Bracket(TableText(OffOnNames(), w >> 7));
  }
  if (In(kBytePitchMgWave, k)) {
    const int w = PitchMgWaveForm(std::max(v, 0));
    return WaveText(w) + " " + Bracket(TableText(OffOnNames(), w >> 7));
  }
  for (const int first : kSwPolFirst)
    if (k >= first && k < first + kSwPolCount) return SwPolText(v);
  return std::to_string(v);
}

}  // namespace tb
