/*
 * ButtonListing maps a patch-view button index to its listing. Indexes 0, 2–4 and 6–7 are banks;
 * 8–11 are drum kits, each listing 60 keys from the store. Indexes 1 and 5 have no listing. The
 * test gives every bank a distinct name, then checks each listing's start and line count, and the
 * caption order of PatchViewButtons.
 */
#include <gtest/gtest.h>

#include "core/session.h"
#include "patchview/patch_view_buttons.h"

namespace tb {
namespace {

// Overwrites the start of the record with the name. The name must not be longer than the record.
Bytes Named(Bytes record, const std::string& name) {
  std::copy(name.begin(), name.end(), record.begin());
  return record;
}

TEST(PatchViewButtons, EachButtonListsItsOwnSource) {
  Session s;
  s.store.ReplaceProgramBank(kBankA, Bank(100, Named(MakeInitProgram(), "PROG A    ")));
  s.store.ReplaceProgramBank(kBankC, Bank(100, Named(MakeInitProgram(), "PROG C    ")));
  s.store.ReplaceProgramBank(kBankD, Bank(100, Named(MakeInitProgram(), "PROG D    ")));
  s.store.ReplaceCombiBank(kBankA, Bank(100, Named(MakeInitCombi(), "COMB A    ")));
  // The zero bytes in this name appear as spaces in the listing, "COMB C    ".
  s.store.ReplaceCombiBank(kBankC, Bank(100, Named(MakeInitCombi(), std::string("COMB C\0\0  ", 10))));
  s.store.ReplaceCombiBank(kBankD, Bank(100, Named(MakeInitCombi(), "COMB D    ")));
  Bytes entry(7, 0);
  // Sound 1 on kit entry 0 lists as "000  Fat Kick", whereas a zero entry lists as "---  No
  // Assign".
  entry[0] = 1;
  s.store.SetDrumKitEntry(0, entry);
  // The first sound past the ROM names shows as "C0" on the first key of Drum Kit A2, store entry
  // 60.
  entry[0] = static_cast<Byte>(s.tables.DrumSoundNames().size());  // the first card drum sound
  s.store.SetDrumKitEntry(60, entry);

  struct Case {
    int index;
    const char* head;  // the listing's start: title, empty line, first line
    std::size_t lines;
  };
  const Case cases[] = {
      {0, "Program Bank A\r\n\r\n00  PROG A    \r\n01  PROG A    \r\n", 102},
      {2, "Program Bank C\r\n\r\n00  PROG C    \r\n", 102},
      {3, "Program Bank D\r\n\r\n00  PROG D    \r\n", 102},
      {4, "Combination Bank A\r\n\r\n00  COMB A    \r\n", 102},
      {6, "Combination Bank C\r\n\r\n00  COMB C    \r\n", 102},
      {7, "Combination Bank D\r\n\r\n00  COMB D    \r\n", 102},
      {8, "Drum Kit A1\r\n\r\n00   000  Fat Kick\r\n01   ---  No Assign\r\n", 62},
      {9, "Drum Kit A2\r\n\r\nC0\r\n01   ---  No Assign\r\n", 62},
      {10, "Drum Kit B1\r\n\r\n", 2},
      {11, "Drum Kit B2\r\n\r\n", 2},
  };
  for (const Case& c : cases) {
    const auto text = ButtonListing(s, c.index);
    ASSERT_TRUE(text) << c.index;
    EXPECT_EQ(text->rfind(c.head, 0), 0u) << c.index << "\n" << text->substr(0, 80);
    EXPECT_EQ(static_cast<std::size_t>(std::count(text->begin(), text->end(), '\n')), c.lines) << c.index;
  }
  // "\r\n99  PROG A    \r\n" is 18 characters long, so this proves that entry 99 ends the listing.
  EXPECT_EQ(ButtonListing(s, 0)->find("\r\n99  PROG A    \r\n"), ButtonListing(s, 0)->size() - 18);
  EXPECT_FALSE(ButtonListing(s, 1));  // the GM bank has no button
  EXPECT_FALSE(ButtonListing(s, 5));

  std::vector<std::string> order;
  for (const PatchViewButton& b : PatchViewButtons()) order.push_back(b.caption);
  EXPECT_EQ(order, (std::vector<std::string>{"Program Bank A", "Program Bank C", "Program Bank D", "Combination Bank A",
                                             "Combination Bank C", "Combination Bank D", "Drum Kit A1", "Drum Kit A2",
                                             "Drum Kit B1", "Drum Kit B2"}));
}

}  // namespace
}  // namespace tb
