/*
 * Builds the numbered lines of a program or combination bank and puts them into a ListSink.
 * Program bank G is built first when it is short, and it is numbered from 1 where other banks
 * number from 0.
 */
#include "core/bank_list.h"

#include <cstdio>

namespace tb {

std::string BankListLine(const Bytes& record, std::size_t slot, bool gmBank) {
  char prefix[8];
  if (gmBank) {
    const std::size_t number = slot + 1;
    // Numbers 1 to 99 get two digits and two spaces, and 100 and up get one space, so names start
    // in the same column: slot 6 gives "07  " and slot 99 gives "100 ".
    std::snprintf(prefix, sizeof prefix, number < 100 ? "%02zu  " : "%zu ", number);
  } else {
    std::snprintf(prefix, sizeof prefix, "%02zu  ", slot);
  }
  return prefix + RecordName(record);
}

namespace {
std::vector<std::string> Lines(const Bank& bank, bool gm) {
  std::vector<std::string> lines;
  lines.reserve(bank.size());
  for (std::size_t i = 0; i < bank.size(); ++i) lines.push_back(BankListLine(bank[i], i, gm));
  return lines;
}

bool Fill(const std::vector<std::string>& lines, ListSink& list) {
  if (lines.empty()) return false;
  list.ClearList();
  // The list is hidden while the items go in and is shown again after the last one.
  list.SetListVisible(false);
  for (const auto& l : lines) list.AddListItem(l);
  list.SetListVisible(true);
  return true;
}
}  // namespace

std::vector<std::string> ProgramListLines(const DeviceStore& store, int bank) {
  return Lines(store.ProgramBank(bank), bank == kBankG);
}

std::vector<std::string> CombiListLines(const DeviceStore& store, int bank) {
  return Lines(store.CombiBank(bank), false);
}

bool FillProgramList(DeviceStore& store, int bank, ListSink& list) {
  if (bank == kBankG) store.EnsureGmBank();
  return Fill(ProgramListLines(store, bank), list);
}

bool FillCombiList(const DeviceStore& store, int bank, ListSink& list) {
  return Fill(CombiListLines(store, bank), list);
}

}  // namespace tb
