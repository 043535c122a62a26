/*
 * Checks the lines that fill a bank's list, using a recording ListSink that counts clears and
 * keeps the items and visibility changes it was given.
 */
#include <gtest/gtest.h>

#include "core/bank_list.h"

namespace tb {
namespace {

struct RecordingList : ListSink {
  std::vector<std::string> items;
  int clears = 0;
  std::vector<bool> visibility;
  void ClearList() override {
    items.clear();
    ++clears;
  }
  void SetListVisible(bool v) override { visibility.push_back(v); }
  void AddListItem(const std::string& t) override { items.push_back(t); }
};

TEST(BankList, LinesOfABankOfHundred) {
  DeviceStore store;
  Bytes r = MakeInitProgram();
  SetRecordName(r, "Piano 1");
  store.ReplaceProgramAt(kBankA, 7, r);
  RecordingList list;
  ASSERT_TRUE(FillProgramList(store, kBankA, list));
  ASSERT_EQ(list.items.size(), 100u);
  EXPECT_EQ(list.items[0], "00  INIT PROG ");
  EXPECT_EQ(list.items[7], "07  Piano 1   ");
  EXPECT_EQ(list.items[99], "99  INIT PROG ");
  // The list is hidden while it is filled and shown again afterwards.
  EXPECT_EQ(list.visibility, (std::vector<bool>{false, true}));
}

TEST(BankList, GmBankLinesAreNumberedFromOne) {
  Bytes r = MakeInitProgram();
  SetRecordName(r, "Atmosphere");
  // With GM numbering the shown number is the index plus one, and a three-digit number keeps only
  // one space: index 99 gives "100 ".
  EXPECT_EQ(BankListLine(r, 8, true), "09  Atmosphere");
  EXPECT_EQ(BankListLine(r, 99, true), "100 Atmosphere");
  EXPECT_EQ(BankListLine(r, 128, true), "129 Atmosphere");
  EXPECT_EQ(BankListLine(r, 8, false), "08  Atmosphere");
}

TEST(BankList, EmptyBankLeavesTheListUnchanged) {
  DeviceStore store;
  store.ReplaceProgramBank(kBankC, {});
  RecordingList list;
  list.items = {"keep"};
  // An empty bank returns false before any clear, so the old items stay as they were.
  EXPECT_FALSE(FillProgramList(store, kBankC, list));
  EXPECT_EQ(list.items, std::vector<std::string>{"keep"});
  EXPECT_EQ(list.clears, 0);
}

TEST(BankList, CombinationListShowsTheCombinationNames) {
  DeviceStore store;
  RecordingList list;
  ASSERT_TRUE(FillCombiList(store, kBankD, list));
  EXPECT_EQ(list.items[42], "42  INIT COMBI");
}

}  // namespace
}  // namespace tb
