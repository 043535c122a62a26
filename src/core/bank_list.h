// The lines of the program and combination bank lists, and filling a list control with them.
#pragma once

#include <string>
#include <vector>

#include "core/device_store.h"

namespace tb {

// What a list control offers to the fill (the main window's lists, the write dialog, tests).
class ListSink {
 public:
  virtual ~ListSink() = default;
  virtual void ClearList() = 0;
  virtual void SetListVisible(bool visible) = 0;
  virtual void AddListItem(const std::string& text) = 0;
};

// The line of a record: "07  " + name for banks of 100, "01  " .. "100 " .. for the GM bank.
std::string BankListLine(const Bytes& record, std::size_t slot, bool gmBank);
std::vector<std::string> ProgramListLines(const DeviceStore& store, int bank);
std::vector<std::string> CombiListLines(const DeviceStore& store, int bank);

// Fills the list from a program bank; the GM bank is first built when it holds 128 records or
// fewer. A bank without records leaves the list unchanged (returns false).
bool FillProgramList(DeviceStore& store, int bank, ListSink& list);
bool FillCombiList(const DeviceStore& store, int bank, ListSink& list);

}  // namespace tb
