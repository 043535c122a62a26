// Any bytes as parent programs of any length, bred with any operation, genes and exclusions; then
// the kids' commands and the parameter texts of every bred byte.
#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <string>

#include "core/session.h"
#include "genetics/breeder.h"
#include "genetics/gene_table.h"
#include "genetics/kid_records.h"
#include "genetics/parameter_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Fewer than four bytes leave no header; the four header bytes choose the operation, the gene
  // bits, the first record's length and both parent indexes.
  if (size < 4) return 0;
  const std::uint8_t op = data[0], genes = data[1], cut = data[2], pick = data[3];
  data += 4;
  size -= 4;
  // The rest split into records: the first cut bytes long (0..255), the others 172.
  std::vector<tb::Bytes> records;
  std::size_t at = 0, length = cut;
  // With cut 10 and 400 bytes left, the loop takes 10, then 172 from 10, 172 from 182, and the
  // last 46 bytes from 354, giving four records.
  while (at < size) {
    const std::size_t n = std::min(length, size - at);
    records.emplace_back(data + at, data + at + n);
    at += n;
    length = tb::kProgramRecordSize;
  }
  // The first half, rounded down, become mothers and the rest fathers; a single record leaves no
  // mothers.
  const std::size_t half = records.size() / 2;
  const std::vector<tb::Bytes> mothers(records.begin(), records.begin() + static_cast<std::ptrdiff_t>(half));
  const std::vector<tb::Bytes> fathers(records.begin() + static_cast<std::ptrdiff_t>(half), records.end());

  tb::BreedRequest q;
  q.motherList = mothers;
  q.fatherList = fathers;
  // The low nibble picks the mother and the high nibble the father, each 0..15 whatever the list
  // sizes.
  q.mother = pick & 0x0F;
  q.father = pick >> 4;
  q.op = static_cast<tb::BreedOp>(op % tb::kBreedOpCount);
  // Bit g of the gene byte switches gene g; genes past bit 7 always stay off.
  for (int g = 0; g < tb::kGeneCount; ++g) q.genes[static_cast<std::size_t>(g)] = (genes >> g) & 1;
  // An index is excluded when k*31+op is a multiple of 7; with op 0 that is every seventh index
  // from 0.
  for (std::size_t k = 0; k < q.excluded.size(); ++k) q.excluded[k] = (k * 31 + op) % 7 == 0;
  // Seeding with op makes the same input breed the same kids on every run.
  tb::RandomSource random(op);
  tb::BreedOutcome out = tb::Breed(q, random);
  if (out.error == tb::BreedError::None) {
    if (out.kids.size() != 100) __builtin_trap();
    // Byte 11 is the mother's, limited to 0..2 and fixed; never drawn.
    const int v = std::clamp(tb::ValueOfByte(11, q.motherList[*q.mother][11]), 0, 2);
    // A clamped value of 2 is expected back as byte 0 through v - 2; values 0 and 1 stay as they
    // are.
    for (const tb::Bytes& kid : out.kids)
      if (kid.size() != tb::kProgramRecordSize || kid[11] != (v > 1 ? v - 2 : v)) __builtin_trap();
  } else if (!out.kids.empty()) {
    __builtin_trap();
  }

  // These helpers run even when breeding failed, then on an empty kid list.
  tb::ChangeKidsParameter(out.kids, pick % 150, static_cast<std::int8_t>(op));
  tb::PasteEffectToAll(out.kids, records.empty() ? tb::Bytes{} : records.front());
  tb::ApplyFxWizToKids(out.kids, mothers, random);
  tb::RenameAll(records, std::string(reinterpret_cast<const char*>(data), std::min<std::size_t>(size, 12)));
  for (const tb::Bytes& r : records) tb::RecordLine(300, r);
  const tb::ValueTables tables;
  // Each bred byte's text is built at both ends of its scroll range and at a value taken from
  // pick.
  for (int k = 0; k < tb::kBredByteCount; ++k) {
    const tb::GeneRange g = tb::ScrollRange(k);
    tb::ParameterValueText(k, g.min, tables);
    tb::ParameterValueText(k, g.max, tables);
    tb::ParameterValueText(k, static_cast<std::int8_t>(pick), tables);
  }
  return 0;
}
