/*
 * Builds the numbered list lines for records and edits the kids' bytes in place after breeding.
 * RecordLines numbers records from 0 with TwoDigitPosition and RecordName. The rename functions
 * fit their text to a fixed width with FitText before SetRecordName writes it. Both effect-block
 * operations go through CopyEffectBlock, which leaves any kid shorter than a whole program record
 * untouched.
 */
#include "genetics/kid_records.h"

#include <algorithm>
#include <cmath>

#include "genetics/gene_table.h"

namespace tb {

namespace {
// Cuts the text first and then pads it with blanks, so the result always has exactly `width`
// characters. At width 5, "ABC" becomes "ABC  " and "ABCDEFG" becomes "ABCDE".
std::string FitText(std::string_view text, std::size_t width) {
  std::string s(text.substr(0, std::min(text.size(), width)));
  s.resize(width, ' ');
  return s;
}

void CopyEffectBlock(Bytes& kid, const Byte* block) {
  // Only the kid's length is checked here; the caller must supply at least kEffectBlockSize
  // readable bytes at `block`.
  if (kid.size() < kProgramRecordSize) return;
  std::copy_n(block, kEffectBlockSize, kid.begin() + kProgramEffectOffset);
}
}  // namespace

std::string TwoDigitPosition(std::size_t position) {
  return (position < 10 ? "0" : "") + std::to_string(position);
}

std::string RecordLine(std::size_t position, const Bytes& record) {
  return TwoDigitPosition(position) + "  " + RecordName(record);
}

std::vector<std::string> RecordLines(const std::vector<Bytes>& records) {
  std::vector<std::string> lines;
  lines.reserve(records.size());
  for (std::size_t i = 0; i < records.size(); ++i) lines.push_back(RecordLine(i, records[i]));
  return lines;
}

std::string RenameStartText(std::string_view line) {
  // A line of kLineNameColumn characters or fewer gives an empty start text.
  if (line.size() <= kLineNameColumn) return {};
  std::string name(line.substr(kLineNameColumn));
  // If the name is all blanks, find_last_not_of returns npos, npos + 1 wraps to 0, and the whole
  // string is erased.
  name.erase(name.find_last_not_of(' ') + 1);
  return name;
}

void RenameOne(Bytes& record, std::string_view text) { SetRecordName(record, FitText(text, kNameLength)); }

void RenameAll(std::vector<Bytes>& kids, std::string_view text) {
  const std::string stem = FitText(text, kKidNameStem);
  // Kids transferred from the GM bank go past 99: their three digits take the stem's last character.
  for (std::size_t i = 0; i < kids.size(); ++i) {
    const std::string position = TwoDigitPosition(i);
    // The stem is cut so that the stem and the position together fit kNameLength. A position of
    // three digits takes one more stem character than a position of two digits.
    SetRecordName(kids[i], stem.substr(0, kNameLength - position.size()) + position);
  }
}

void ChangeKidsParameter(std::vector<Bytes>& kids, int k, int v) {
  if (k < 0 || k >= kBredByteCount) return;
  // The byte is worked out once and the same value goes into every kid that is long enough to hold
  // byte k.
  const Byte b = ByteOfValue(ParameterForm(k, v));
  for (Bytes& kid : kids)
    if (static_cast<std::size_t>(k) < kid.size()) kid[static_cast<std::size_t>(k)] = b;
}

bool PasteEffectToAll(std::vector<Bytes>& kids, const Bytes& effectClipboard) {
  if (effectClipboard.size() < kEffectBlockSize) return false;
  // The block is taken from the end of the entry, so a longer entry, such as a whole program,
  // gives its last kEffectBlockSize bytes.
  const Byte* block = effectClipboard.data() + effectClipboard.size() - kEffectBlockSize;
  for (Bytes& kid : kids) CopyEffectBlock(kid, block);
  return true;
}

bool ApplyFxWizToKids(std::vector<Bytes>& kids, const std::vector<Bytes>& motherList, RandomSource& random) {
  if (motherList.empty()) return false;
  for (Bytes& kid : kids) {
    // Each kid draws its own number. With r = 0.437 the position is 43, and with a mother list of
    // 30 programs the source is 43 % 30 = 13. A source that is not exactly program-sized leaves
    // that kid unchanged, yet the function still returns true.
    const auto position = static_cast<std::size_t>(std::floor(100 * random.Next()));
    const Bytes& source = motherList[position % motherList.size()];
    if (source.size() == kProgramRecordSize) CopyEffectBlock(kid, source.data() + kProgramEffectOffset);
  }
  return true;
}

}  // namespace tb
