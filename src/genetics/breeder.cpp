/*
 * Breeds kids from a mother and a father record. After CheckParents passes, both parents are read
 * as values. Each of the 100 kids gets its first 142 values from the chosen operation under the
 * gene switches, is clamped to each byte's range and adjusted by FixKidValues. It is then written
 * back as a 172-byte record whose last bytes come from the mother, and FX Wiz or Alcoholic then
 * overwrite its effect block from a record in the mother's list. Random numbers are drawn in a
 * fixed per-byte order, so reordering the gene checks changes the kids.
 */
#include "genetics/breeder.h"

#include <algorithm>
#include <cmath>

namespace tb {

namespace {

using Values = std::array<int, kProgramRecordSize>;

// Int(x): the largest whole number not above x.
int Int(double x) { return static_cast<int>(std::floor(x)); }

// Whole division rounded down (for negative numerators too).
int FloorDiv(int a, int b) {
  // Division truncates toward zero, so a remainder with mixed signs steps q down. For example,
  // FloorDiv(-7, 2) gives q = -3 and remainder -1, so the result is -4.
  const int q = a / b;
  return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

// r rounded to the nearest whole number, a half to even: 0 picks the mother, 1 the father.
bool PicksFather(double r) { return r > 0.5; }

// For example, range -99..99 with r = 0.5 gives Int(199 * 0.5 - 99) = Int(0.5) = 0.
int DrawInRange(const GeneRange& g, double r) { return Int((g.max - g.min + 1) * r + g.min); }

Values ReadValues(const Bytes& record) {
  Values v{};
  // The byte's index decides whether it is read signed; see ValueOfByte.
  for (std::size_t j = 0; j < kProgramRecordSize; ++j) v[j] = ValueOfByte(static_cast<int>(j), record[j]);
  return v;
}

const Bytes* FxSource(std::span<const Bytes> list, std::size_t position) {
  if (list.empty()) return nullptr;
  // The position wraps: position 57 in a list of 40 records picks record 17. A record that is not
  // 172 bytes gives no source, and the kid keeps its own effect block.
  const Bytes& r = list[position % list.size()];
  return r.size() == kProgramRecordSize ? &r : nullptr;
}

}  // namespace

std::string BreedErrorText(BreedError error) {
  switch (error) {
    case BreedError::NoData: return "No Data, Click Right mouse on mommy and daddy to insert";
    case BreedError::NoSelection: return "Please select Parent 1 and 2!";
    case BreedError::None: break;
  }
  return {};
}

void FixKidValues(std::array<int, kBredByteCount>& v, bool drumToMulti) {
  // A drum-mode value above 1 becomes double mode with the gene. Without it, a multisound above 1
  // becomes 0 when under 128 and 1 from 128 up.
  if (v[kByteOscMode] > 1) {
    if (drumToMulti) {
      v[kByteOscMode] = 1;
    } else if (v[kByteOsc1Multisound] > 1) {
      v[kByteOsc1Multisound] = v[kByteOsc1Multisound] < 128 ? 0 : 1;
    }
  }
  // Values 2 and 3 become 0 and 1.
  if (v[kByteAssignHold] > 1) v[kByteAssignHold] -= 2;
  if (v[kByteOsc1Bank] > 0) v[kByteOsc1Bank] = 0;
  if (v[kByteOsc2Bank] > 0) v[kByteOsc2Bank] = 0;
  // The wave bytes keep only the bits their form allows; see gene_table.
  v[kByteCutoffMgWave] = CutoffMgWaveForm(v[kByteCutoffMgWave]);
  for (const int k : kBytePitchMgWave) v[static_cast<std::size_t>(k)] = PitchMgWaveForm(v[static_cast<std::size_t>(k)]);
  for (const int k : kByteWaveshapeTable)
    if (v[static_cast<std::size_t>(k)] > kWaveshapeTableLast) v[static_cast<std::size_t>(k)] = kWaveshapeTableOff;
}

BreedError CheckParents(const BreedRequest& q) {
  // Empty lists are checked before the selections, so NoData wins when both are missing.
  if (q.motherList.empty() || q.fatherList.empty()) return BreedError::NoData;
  if (!q.mother || !q.father || *q.mother >= q.motherList.size() || *q.father >= q.fatherList.size())
    return BreedError::NoSelection;
  // A selected parent of the wrong length also counts as NoData.
  if (q.motherList[*q.mother].size() != kProgramRecordSize || q.fatherList[*q.father].size() != kProgramRecordSize)
    return BreedError::NoData;
  return BreedError::None;
}

BreedOutcome Breed(const BreedRequest& q, RandomSource& random, const std::function<void(int)>& progress) {
  BreedOutcome out;
  out.error = CheckParents(q);
  if (out.error != BreedError::None) return out;
  const Bytes& motherRecord = q.motherList[*q.mother];
  const Bytes& fatherRecord = q.fatherList[*q.father];

  // Both parents read as values; gene 5 reads them the same way.
  const Values motherValues = ReadValues(motherRecord);
  // m and f live across all kids, so the Chaos and Mad Cow redraws made for one kid stay in place
  // until the next kid redraws them.
  Values m = motherValues;
  Values f = ReadValues(fatherRecord);
  std::array<GeneRange, kBredByteCount> range;
  for (int k = 0; k < kBredByteCount; ++k) range[static_cast<std::size_t>(k)] = BredRange(k);
  Exclusions excluded = q.excluded;
  // Only the local copy is forced; the request's own marks are untouched.
  excluded[kAlwaysExcludedByte] = true;
  const Genes& g = q.genes;

  out.kids.reserve(kKidCount);
  for (int i = 0; i < kKidCount; ++i) {
    // Every kid starts from the mother's values: excluded bytes, and every byte of FX Wiz and the
    // copies, keep them.
    std::array<int, kBredByteCount> kid;
    std::copy_n(motherValues.begin(), kBredByteCount, kid.begin());
    for (std::size_t k = 0; k < static_cast<std::size_t>(kBredByteCount); ++k) {
      const GeneRange& gr = range[k];
      if (g[kGeneDepression]) kid[k] = motherValues[k];
      // For example, r = 0.25 gives Int(-49.25) = -50.
      if (g[kGeneMadCow]) f[k] = Int(199 * random.Next() - 99);
      if (g[kGeneChaos]) m[k] = DrawInRange(gr, random.Next());
      if (!excluded[k]) {
        switch (q.op) {
          case BreedOp::Mix: kid[k] = PicksFather(random.Next()) ? f[k] : m[k]; break;
          case BreedOp::Morph: {
            // Without Broken Home the divisor is 99, so kid 0 gets the mother's value and kid 99
            // the father's. With it, range 0..99, m = 10, f = 50 and i = 50 give 10 +
            // FloorDiv(2000, 99) = 30. A zero-width range keeps the mother's value.
            const int divisor = g[kGeneBrokenHome] ? gr.max - gr.min : kKidCount - 1;
            kid[k] = divisor > 0 ? m[k] + FloorDiv((f[k] - m[k]) * i, divisor) : m[k];
            break;
          }
          case BreedOp::Mutate: {
            const int low = std::min(m[k], f[k]);
            const int high = std::max(m[k], f[k]);
            // The draw falls between the two parents' values, both ends included.
            kid[k] = low + Int((high - low + 1) * random.Next());
            break;
          }
          case BreedOp::Generate: kid[k] = DrawInRange(gr, random.Next()); break;
          case BreedOp::FxWiz:
          // These leave the mother's values; FX Wiz changes only the effect block further down.
          case BreedOp::Copies: break;
        }
      }
      // Excluded bytes are clamped as well, so a mother's out-of-range value is pulled into range.
      kid[k] = std::clamp(kid[k], gr.min, gr.max);
    }
    FixKidValues(kid, g[kGeneDrumToMulti]);

    Bytes record(kProgramRecordSize);
    for (std::size_t k = 0; k < kProgramRecordSize; ++k)
      record[k] = ByteOfValue(k < static_cast<std::size_t>(kBredByteCount) ? kid[k] : motherValues[k]);
    if (g[kGeneAlcoholic] || q.op == BreedOp::FxWiz) {
      // Alcoholic wins over FX Wiz and draws a position in 0..99. FX Wiz uses the kid's index, so
      // kid i takes record i modulo the list's size.
      const std::size_t position = g[kGeneAlcoholic] ? static_cast<std::size_t>(Int(100 * random.Next()))
                                                     : static_cast<std::size_t>(i);
      if (const Bytes* source = FxSource(q.motherList, position))
        std::copy(source->begin() + kProgramEffectOffset, source->end(), record.begin() + kProgramEffectOffset);
    }
    out.kids.push_back(std::move(record));
    // Called after the kid is stored.
    if (progress) progress(i);
  }
  return out;
}

}  // namespace tb
