/*
 * Checks the plain-text listings: a title line, an empty line, then one line per entry with a
 * zero-padded index and the entry's name. Every line ends in CR LF, and kinds or slots outside the
 * data give the title and empty line alone.
 */
#include <gtest/gtest.h>

#include "patchview/listing.h"

namespace tb {
namespace {

TEST(Listing, BankOfHundredWithCrLf) {
  const std::string text = BankListing("Program Bank A", Bank(100, MakeInitProgram()));
  EXPECT_EQ(text.find("Program Bank A\r\n\r\n00  INIT PROG \r\n"), 0u);
  EXPECT_NE(text.find("\r\n99  INIT PROG \r\n"), std::string::npos);
  // 100 entries plus the title and the empty line make 102 line feeds.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 102);
}

TEST(Listing, DrumKitsBeyondTheStoreShowOnlyTheTitle) {
  DeviceStore store;
  // Kit 120 lies beyond the store, so only the title and the empty line come back.
  EXPECT_EQ(DrumKitListing("Drum Kit B1", store, 120, RomDrumSoundNames()), "Drum Kit B1\r\n\r\n");
  Bytes entry(7, 0);
  entry[0] = static_cast<Byte>(RomDrumSoundNames().size() + 2);
  store.SetDrumKitEntry(61, entry);
  const std::string kit2 = DrumKitListing("Drum Kit A2", store, 60, RomDrumSoundNames());
  EXPECT_EQ(kit2.find("Drum Kit A2\r\n\r\n00   ---  No Assign\r\nC2\r\n02   ---  No Assign\r\n"), 0u);
}

TEST(Listing, LibrariesByKind) {
  Bytes fx(109, 'x');
  fx[85] = 0;
  const std::string effects = LibraryListing("FX", kListEffectLibrary, {fx});
  // Only 80 characters of the 109-byte effect record appear after the index.
  EXPECT_EQ(effects, "FX\r\n\r\n00  " + std::string(80, 'x') + "\r\n");
  std::vector<Bytes> many(101, MakeInitCombi());
  const std::string combis = LibraryListing("C", kListCombiLibrary, many);
  // Index 100 is printed with three digits.
  EXPECT_NE(combis.find("\r\n100  INIT COMBI\r\n"), std::string::npos);
  // An unknown kind letter yields the title and the empty line alone.
  EXPECT_EQ(LibraryListing("?", 'X', many), "?\r\n\r\n");
}

}  // namespace
}  // namespace tb
