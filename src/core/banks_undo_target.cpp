/*
 * Snapshots, restores and names changes to the store's seven banks as one byte block for undo.
 * Snapshot writes each bank in kBanks order as a two-byte count followed by its records. Restore
 * reads the same order back with ReadBank, replaces only the banks that differ from the store and
 * refreshes the shown lists. Describe names the bank that holds the first changed byte.
 */
#include "core/banks_undo_target.h"

#include <algorithm>
#include <array>
#include <optional>

namespace tb {

namespace {

struct BankSlot {
  bool program;
  int bank;
};

// The order of banks in a snapshot; Snapshot, Restore and Describe all walk it, so all three must
// agree on it.
constexpr std::array<BankSlot, 7> kBanks = {{{true, kBankA}, {true, kBankG}, {true, kBankC}, {true, kBankD},
                                              {false, kBankA}, {false, kBankC}, {false, kBankD}}};
constexpr std::array<const char*, kBankCount> kBankLetters = {"A", "G", "C", "D"};

std::size_t RecordSize(const BankSlot& b) { return b.program ? kProgramRecordSize : kCombiRecordSize; }

// One bank read from a snapshot at `at`; nullopt when the snapshot ends inside it.
std::optional<Bank> ReadBank(const Bytes& state, std::size_t& at, std::size_t recordSize) {
  // Needs the two count bytes and then count whole records: a count of 3 with 128-byte records
  // needs 384 more bytes.
  if (state.size() < at + 2) return std::nullopt;
  const std::size_t count = static_cast<std::size_t>(state[at]) << 8 | state[at + 1];
  at += 2;
  if (state.size() - at < count * recordSize) return std::nullopt;
  Bank bank;
  bank.reserve(count);
  for (std::size_t i = 0; i < count; ++i, at += recordSize)
    bank.emplace_back(state.begin() + static_cast<std::ptrdiff_t>(at),
                      state.begin() + static_cast<std::ptrdiff_t>(at + recordSize));
  return bank;
}

}  // namespace

Bytes BanksUndoTarget::Snapshot() const {
  const DeviceStore& store = m_session.store;
  std::size_t size = 0;
  for (const BankSlot& b : kBanks)
    size += 2 + RecordSize(b) * (b.program ? store.ProgramCount(b.bank) : store.CombiCount(b.bank));
  Bytes s;
  s.reserve(size);
  for (const BankSlot& b : kBanks) {
    const Bank& bank = b.program ? store.ProgramBank(b.bank) : store.CombiBank(b.bank);
    // The count field has two bytes, so at most 65535 records of a bank are kept.
    const std::size_t count = std::min<std::size_t>(bank.size(), 0xFFFF);
    s.push_back(static_cast<Byte>(count >> 8));
    s.push_back(static_cast<Byte>(count & 0xFF));
    for (std::size_t i = 0; i < count; ++i) s.insert(s.end(), bank[i].begin(), bank[i].end());
  }
  return s;
}

void BanksUndoTarget::Restore(const Bytes& from, const Bytes& to) {
  (void)from;  // the banks now are compared, bank by bank
  DeviceStore& store = m_session.store;
  bool programs = false;
  bool combis = false;
  std::size_t at = 0;
  for (const BankSlot& b : kBanks) {
    // A snapshot that ends early (it cannot, but a damaged one) leaves the banks it lacks alone.
    std::optional<Bank> bank = ReadBank(to, at, RecordSize(b));
    if (!bank) break;
    const Bank& now = b.program ? store.ProgramBank(b.bank) : store.CombiBank(b.bank);
    // A bank equal to the store's is skipped, so only changed banks are replaced and only their
    // lists are refreshed.
    if (*bank == now) continue;
    if (b.program) {
      store.ReplaceProgramBank(b.bank, std::move(*bank));
      programs = true;
    } else {
      store.ReplaceCombiBank(b.bank, std::move(*bank));
      combis = true;
    }
  }
  if (programs && m_session.hooks.RefreshProgramList) m_session.hooks.RefreshProgramList();
  if (combis && m_session.hooks.RefreshCombiList) m_session.hooks.RefreshCombiList();
  if ((programs || combis) && Restored) Restored();
}

std::string BanksUndoTarget::Describe(const Bytes& before, const Bytes& after) const {
  // The first byte where the snapshots differ; when one is a prefix of the other, this is the
  // shorter one's length.
  const std::size_t n = std::min(before.size(), after.size());
  std::size_t first = 0;
  while (first < n && before[first] == after[first]) ++first;
  // The bank the first difference lies in, walking the snapshot before the change.
  std::size_t at = 0;
  for (const BankSlot& b : kBanks) {
    if (before.size() < at + 2) break;
    const std::size_t count = static_cast<std::size_t>(before[at]) << 8 | before[at + 1];
    // A bank spans its count bytes and its records: with 100 records of 172 bytes, program bank A
    // covers bytes 0 to 17201 and bank G's count starts at 17202.
    const std::size_t end = at + 2 + count * RecordSize(b);
    if (first < end) {
      return std::string(b.program ? "Program Bank " : "Combination Bank ") +
             kBankLetters[static_cast<std::size_t>(b.bank)];
    }
    at = end;
  }
  // Reached when the first difference lies past the last bank read from the before snapshot.
  return "Banks";
}

}  // namespace tb
