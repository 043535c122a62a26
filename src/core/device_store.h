// The in-memory image of the module's data: current records, banks, global, drum kits, multi.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <vector>

#include "core/record_buffer.h"
#include "core/records.h"

namespace tb {

using Bank = std::vector<Bytes>;

// Every record the store holds has its exact length; setters cut or zero-pad what they are given.
class DeviceStore {
 public:
  DeviceStore();
  DeviceStore(const DeviceStore&) = delete;
  DeviceStore& operator=(const DeviceStore&) = delete;

  // The owners of the records the module holds in its edit buffers. Each holds the whole record,
  // name and effect block included.
  RecordBuffer program;      // the current program (172 bytes)
  RecordBuffer combination;  // the current combination (128 bytes)
  RecordBuffer multi;        // the multi set-up (29 bytes, one effect block)
  // The owner of a mode's edit buffer (program, combination, multi), or none.
  RecordBuffer* BufferOfMode(int mode);
  // The owner whose effect block the effect editor edits in a mode: the combination or the multi
  // set-up in their modes, the program otherwise.
  RecordBuffer& EffectOwnerOfMode(int mode) {
    return mode == kModeCombi ? combination : mode == kModeMulti ? multi : program;
  }

  // The current records, for reading; setting one replaces the owner's record (a load: every
  // editor follows it).
  const Bytes& CurrentProgram() const { return program.Record(); }
  const Bytes& CurrentCombi() const { return combination.Record(); }
  void SetCurrentProgram(const Bytes& r) { program.Replace(r); }
  void SetCurrentCombi(const Bytes& r) { combination.Replace(r); }

  const Bytes& GlobalRecord() const { return m_global; }
  void SetGlobalRecord(const Bytes& r) { m_global = FitRecord(r, kGlobalRecordSize); }
  const Bytes& MultiRecord() const { return multi.Record(); }
  void SetMultiRecord(const Bytes& r) { multi.Replace(r); }

  // Drum kit entries 0..119 ("D-KIT 1" 0..59, "D-KIT 2" 60..119).
  const Bytes& DrumKitEntry(std::size_t k) const { return m_drums.at(k); }
  void SetDrumKitEntry(std::size_t k, const Bytes& e) { m_drums.at(k) = FitRecord(e, kDrumKitEntrySize); }
  Bytes DrumKitRecord() const;                       // 840 bytes
  void SetDrumKitRecord(std::span<const Byte> data);  // runs of 7; missing bytes read as 0

  // Banks. Program banks by BankIndex 0..3 (1 is the GM bank); combination banks 0, 2, 3.
  // Slots are 0-based (list line 00 is slot 0).
  const Bank& ProgramBank(int bank) const { return m_programBanks.at(Index(bank)); }
  const Bank& CombiBank(int bank) const { return m_combiBanks.at(Index(bank)); }
  std::size_t ProgramCount(int bank) const { return ProgramBank(bank).size(); }
  std::size_t CombiCount(int bank) const { return CombiBank(bank).size(); }
  const Bytes& ProgramAt(int bank, std::size_t slot) const { return ProgramBank(bank).at(slot); }
  const Bytes& CombiAt(int bank, std::size_t slot) const { return CombiBank(bank).at(slot); }
  void ReplaceProgramBank(int bank, Bank records);
  void ReplaceCombiBank(int bank, Bank records);
  // Removes the record at slot and inserts the new one there; appends when slot is the count.
  void ReplaceProgramAt(int bank, std::size_t slot, const Bytes& record);
  void ReplaceCombiAt(int bank, std::size_t slot, const Bytes& record);
  void NewProgramBank(int bank);  // 100 copies of InitProgram
  void NewCombiBank(int bank);    // 100 copies of InitCombi
  // Rebuilds the GM bank when it holds 128 records or fewer. Returns whether it was rebuilt.
  bool EnsureGmBank();

  // Filling bank A from the packed data of a bank dump. Only packed data of exactly the length of a
  // whole bank (19658 / 14629) changes anything; a program bank load also empties the GM bank.
  bool FillProgramBankFromPacked(std::span<const Byte> packed);
  bool FillCombiBankFromPacked(std::span<const Byte> packed);

  // The all-data image: assembled with repairs; split when exactly 30890 bytes.
  Bytes BuildAllDataImage() const;
  bool SplitAllDataImage(std::span<const Byte> image);

  // Sets every store to the defaults (InitGlobal, banks of init records, zero drums, InitEffects multi).
  void SetDefaults();

 private:
  static std::size_t Index(int bank);

  Bytes m_global;
  std::array<Bytes, kDrumKitEntryCount> m_drums;
  std::array<Bank, kBankCount> m_programBanks;
  std::array<Bank, kBankCount> m_combiBanks;  // index 1 unused
};

}  // namespace tb
