/*
 * Keeps the two bank-select controllers and banks 2 and 3 of programs and combinations, answering
 * bank 1 from the General MIDI table. Banks 2 and 3 stay empty vectors, read as init records,
 * until a first write fills them with init records and stores the one slot.
 */
#include "sim/module_banks.h"

#include "core/gm_bank.h"

namespace tb::sim {

namespace {
constexpr Byte kBankSelectHigh = 0;
constexpr Byte kBankSelectLow = 32;
}  // namespace


bool ModuleBanks::ControlChange(Byte controller, Byte value) {
  // Values are kept to 7 bits; high 1 with low 0 then selects bank 128, which Program and Combi
  // answer with nothing.
  if (controller == kBankSelectHigh)
    m_high = value & 0x7F;
  else if (controller == kBankSelectLow)
    m_low = value & 0x7F;
  else
    return false;
  return true;
}

std::optional<Bytes> ModuleBanks::Program(int bank, std::size_t slot) const {
  // Bank 1 holds only General MIDI programs, so Combi answers nothing for it.
  if (bank == kGeneralMidi) return slot < kGmBankSize ? GmRecord(static_cast<int>(slot)) : std::nullopt;
  if (!Extra(bank) || slot >= kBankSize) return std::nullopt;
  const std::vector<Bytes>& records = m_programs[static_cast<std::size_t>(bank - kFirstExtra)];
  // A bank never written reads as a fresh init program in every slot.
  return records.empty() ? MakeInitProgram() : records[slot];
}

std::optional<Bytes> ModuleBanks::Combi(int bank, std::size_t slot) const {
  if (!Extra(bank) || slot >= kBankSize) return std::nullopt;
  const std::vector<Bytes>& records = m_combis[static_cast<std::size_t>(bank - kFirstExtra)];
  return records.empty() ? MakeInitCombi() : records[slot];
}

bool ModuleBanks::WriteProgram(int bank, std::size_t slot, const Bytes& record) {
  if (!Extra(bank) || slot >= kBankSize) return false;
  std::vector<Bytes>& records = m_programs[static_cast<std::size_t>(bank - kFirstExtra)];
  // The first write fills all kBankSize slots with init programs so the slots not written still
  // read as before.
  if (records.empty()) records.assign(kBankSize, MakeInitProgram());
  records[slot] = record;
  return true;
}

bool ModuleBanks::WriteCombi(int bank, std::size_t slot, const Bytes& record) {
  if (!Extra(bank) || slot >= kBankSize) return false;
  std::vector<Bytes>& records = m_combis[static_cast<std::size_t>(bank - kFirstExtra)];
  if (records.empty()) records.assign(kBankSize, MakeInitCombi());
  records[slot] = record;
  return true;
}

}  // namespace tb::sim
