/*
 * Holds the module's data in memory: the three edit-buffer records, global, the drum kit entries,
 * and a program and a combination bank for each bank index. Setters cut or pad records to their
 * exact length through FitRecord, and the methods that take a bank index throw std::out_of_range
 * for one outside 0..kBankCount-1. The all-data image and packed bank dumps are read only into
 * bank A. Program bank G stays empty until EnsureGmBank builds it.
 */
#include "core/device_store.h"

#include <stdexcept>

#include "core/gm_bank.h"
#include "core/packing.h"

namespace tb {

namespace {
// The packed byte lengths of a whole program and a whole combination bank; the asserts below check
// them against PackedLength at compile time, so a changed record or bank size fails the build.
constexpr std::size_t kPackedProgramBank = 19658;
constexpr std::size_t kPackedCombiBank = 14629;
static_assert(PackedLength(kProgramRecordSize * kBankSize) == kPackedProgramBank);
static_assert(PackedLength(kCombiRecordSize * kBankSize) == kPackedCombiBank);

Bank Copies(const Bytes& r, std::size_t n) { return Bank(n, r); }
}  // namespace

// SetDefaults fills global, multi, the drums and bank A; banks C and D are filled only here, and
// program bank G starts empty.
DeviceStore::DeviceStore()
    : program(kModeProgram, MakeInitProgram(), kProgramEffectOffset, kNameLength),
      combination(kModeCombi, MakeInitCombi(), kCombiEffectOffset, kNameLength),
      multi(kModeMulti, MakeInitEffects(), 0, 0) {
  SetDefaults();
  m_programBanks[kBankC] = Copies(MakeInitProgram(), kBankSize);
  m_programBanks[kBankD] = Copies(MakeInitProgram(), kBankSize);
  m_combiBanks[kBankC] = Copies(MakeInitCombi(), kBankSize);
  m_combiBanks[kBankD] = Copies(MakeInitCombi(), kBankSize);
}

void DeviceStore::SetDefaults() {
  m_global = MakeInitGlobal();
  multi.Replace(MakeInitEffects());
  for (auto& e : m_drums) e = MakeInitDrumKitEntry();
  m_programBanks[kBankA] = Copies(MakeInitProgram(), kBankSize);
  m_combiBanks[kBankA] = Copies(MakeInitCombi(), kBankSize);
}

RecordBuffer* DeviceStore::BufferOfMode(int mode) {
  if (mode == kModeProgram) return &program;
  if (mode == kModeCombi) return &combination;
  if (mode == kModeMulti) return &multi;
  return nullptr;
}

std::size_t DeviceStore::Index(int bank) {
  if (bank < 0 || bank >= kBankCount) throw std::out_of_range("bank index");
  return static_cast<std::size_t>(bank);
}

Bytes DeviceStore::DrumKitRecord() const {
  Bytes out;
  out.reserve(kDrumKitRecordSize);
  for (const auto& e : m_drums) out.insert(out.end(), e.begin(), e.end());
  return out;
}

void DeviceStore::SetDrumKitRecord(std::span<const Byte> data) {
  // Entry k takes the bytes from k*kDrumKitEntrySize onward; positions past the end of the data
  // read as 0, so short input still fills every entry.
  for (std::size_t k = 0; k < kDrumKitEntryCount; ++k) {
    Bytes e(kDrumKitEntrySize, 0);
    for (std::size_t i = 0; i < kDrumKitEntrySize; ++i) {
      const std::size_t pos = k * kDrumKitEntrySize + i;
      if (pos < data.size()) e[i] = data[pos];
    }
    m_drums[k] = std::move(e);
  }
}

void DeviceStore::ReplaceProgramBank(int bank, Bank records) {
  for (auto& r : records)
    if (r.size() != kProgramRecordSize) r = FitRecord(r, kProgramRecordSize);
  m_programBanks.at(Index(bank)) = std::move(records);
}

void DeviceStore::ReplaceCombiBank(int bank, Bank records) {
  for (auto& r : records)
    if (r.size() != kCombiRecordSize) r = FitRecord(r, kCombiRecordSize);
  m_combiBanks.at(Index(bank)) = std::move(records);
}

namespace {
void ReplaceAt(Bank& b, std::size_t slot, Bytes record) {
  // A slot inside the bank replaces that record; a slot at or past the count appends at the end,
  // so slot 150 of a 100-record bank lands at index 100.
  if (slot < b.size())
    b[slot] = std::move(record);
  else
    b.push_back(std::move(record));
}
}  // namespace

void DeviceStore::ReplaceProgramAt(int bank, std::size_t slot, const Bytes& record) {
  ReplaceAt(m_programBanks.at(Index(bank)), slot, FitRecord(record, kProgramRecordSize));
}

void DeviceStore::ReplaceCombiAt(int bank, std::size_t slot, const Bytes& record) {
  ReplaceAt(m_combiBanks.at(Index(bank)), slot, FitRecord(record, kCombiRecordSize));
}

void DeviceStore::NewProgramBank(int bank) {
  m_programBanks.at(Index(bank)) = Copies(MakeInitProgram(), kBankSize);
}

void DeviceStore::NewCombiBank(int bank) {
  m_combiBanks.at(Index(bank)) = Copies(MakeInitCombi(), kBankSize);
}

bool DeviceStore::EnsureGmBank() {
  // Only a bank with fewer than kGmBankSize records is rebuilt; a full bank G is kept as it is.
  if (m_programBanks[kBankG].size() > kGmBankSize - 1) return false;
  Bank gm = BuildGmBank();
  if (gm.empty()) return false;
  ReplaceProgramBank(kBankG, std::move(gm));
  return true;
}

bool DeviceStore::FillProgramBankFromPacked(std::span<const Byte> packed) {
  // Data of any other length changes nothing; the rest is unpacked and cut into kBankSize records
  // for bank A.
  if (packed.size() != kPackedProgramBank) return false;
  const Bytes data = UnpackDump(packed, 0, packed.size());
  m_programBanks[kBankA] = SliceRecords(data, kProgramRecordSize, kBankSize);
  // Emptying bank G makes the next FillProgramList of G build it again.
  m_programBanks[kBankG].clear();
  return true;
}

bool DeviceStore::FillCombiBankFromPacked(std::span<const Byte> packed) {
  if (packed.size() != kPackedCombiBank) return false;
  const Bytes data = UnpackDump(packed, 0, packed.size());
  m_combiBanks[kBankA] = SliceRecords(data, kCombiRecordSize, kBankSize);
  return true;
}

Bytes DeviceStore::BuildAllDataImage() const {
  Bytes image;
  image.reserve(kAllDataImageSize);
  // Appends exactly `size` bytes: a longer record is cut and a shorter one is padded with zeros,
  // so a 5-byte record appended with size 8 adds its 5 bytes and 3 zeros.
  auto append = [&image](const Bytes& r, std::size_t size) {
    image.insert(image.end(), r.begin(), r.begin() + static_cast<std::ptrdiff_t>(std::min(size, r.size())));
    if (r.size() < size) image.resize(image.size() + size - r.size(), 0);
  };
  append(m_global, kGlobalRecordSize);
  // The image holds global, the drum entries, combination bank A, program bank A and then multi,
  // in that order; a drum entry of the wrong length is written as an init entry.
  for (const auto& e : m_drums) append(e.size() == kDrumKitEntrySize ? e : MakeInitDrumKitEntry(), kDrumKitEntrySize);
  const Bytes initCombi = MakeInitCombi();
  const Bytes initProgram = MakeInitProgram();
  const Bank& combis = m_combiBanks[kBankA];
  for (std::size_t n = 0; n < kBankSize; ++n) append(n < combis.size() ? combis[n] : initCombi, kCombiRecordSize);
  const Bank& programs = m_programBanks[kBankA];
  for (std::size_t n = 0; n < kBankSize; ++n)
    append(n < programs.size() ? programs[n] : initProgram, kProgramRecordSize);
  append(multi.Record(), kMultiRecordSize);
  return image;
}

bool DeviceStore::SplitAllDataImage(std::span<const Byte> image) {
  // Only an image of exactly kAllDataImageSize is split; the multi record takes every byte from
  // kAllDataMultiOffset to the end.
  if (image.size() != kAllDataImageSize) return false;
  m_global.assign(image.begin(), image.begin() + kGlobalRecordSize);
  SetDrumKitRecord(image.subspan(kAllDataDrumOffset, kDrumKitRecordSize));
  m_combiBanks[kBankA] = SliceRecords(image.subspan(kAllDataCombiOffset, kCombiRecordSize * kBankSize),
                                      kCombiRecordSize, kBankSize);
  m_programBanks[kBankA] = SliceRecords(
      image.subspan(kAllDataProgramOffset, kProgramRecordSize * kBankSize), kProgramRecordSize, kBankSize);
  multi.Replace(Bytes(image.begin() + kAllDataMultiOffset, image.end()));
  return true;
}

}  // namespace tb
