#include "sim/module_banks.h"

#include "core/gm_bank.h"

namespace tb::sim {

namespace {
constexpr Byte kBankSelectHigh = 0;
constexpr Byte kBankSelectLow = 32;
}  // namespace

ModuleBanks::ModuleBanks() : m_generalMidi(BuildGmBank()) {
  for (auto& bank : m_programs) bank.assign(kBankSize, MakeInitProgram());
  for (auto& bank : m_combis) bank.assign(kBankSize, MakeInitCombi());
}

bool ModuleBanks::ControlChange(Byte controller, Byte value) {
  if (controller == kBankSelectHigh)
    m_high = value & 0x7F;
  else if (controller == kBankSelectLow)
    m_low = value & 0x7F;
  else
    return false;
  return true;
}

std::optional<Bytes> ModuleBanks::Program(int bank, std::size_t slot) const {
  if (bank == kGeneralMidi) {
    if (slot < m_generalMidi.size()) return m_generalMidi[slot];
    return std::nullopt;
  }
  if (!Extra(bank) || slot >= kBankSize) return std::nullopt;
  return m_programs[static_cast<std::size_t>(bank - kFirstExtra)][slot];
}

std::optional<Bytes> ModuleBanks::Combi(int bank, std::size_t slot) const {
  if (!Extra(bank) || slot >= kBankSize) return std::nullopt;
  return m_combis[static_cast<std::size_t>(bank - kFirstExtra)][slot];
}

bool ModuleBanks::WriteProgram(int bank, std::size_t slot, const Bytes& record) {
  if (!Extra(bank) || slot >= kBankSize) return false;
  m_programs[static_cast<std::size_t>(bank - kFirstExtra)][slot] = record;
  return true;
}

bool ModuleBanks::WriteCombi(int bank, std::size_t slot, const Bytes& record) {
  if (!Extra(bank) || slot >= kBankSize) return false;
  m_combis[static_cast<std::size_t>(bank - kFirstExtra)][slot] = record;
  return true;
}

}  // namespace tb::sim
