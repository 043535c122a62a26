/*
 * Checks the record store behind the device: the exact bytes of the init records, name fitting and
 * the default banks. It also checks how an all-data image is split into global, drum kit,
 * combination, program and multi records and built back. Records keep fixed lengths whatever is
 * stored, and a packed bank fill needs the exact length. The session tests check which list is
 * refreshed after a split and how nested loading guards restore their flag.
 */
#include <gtest/gtest.h>

#include "core/device_store.h"
#include "core/packing.h"
#include "core/session.h"

namespace tb {
namespace {

Bytes Pattern(std::size_t n, unsigned seed) {
  Bytes b(n);
  // Deterministic filler that differs by seed, so a misplaced slice shows up: seed 3 gives 51, 82
  // and 113 as its first bytes.
  for (std::size_t i = 0; i < n; ++i) b[i] = static_cast<Byte>((i * 31 + seed * 17) & 0xFF);
  return b;
}

TEST(InitRecords, HaveTheirExactBytes) {
  const Bytes program = MakeInitProgram();
  ASSERT_EQ(program.size(), 172u);
  EXPECT_EQ(RecordName(program), "INIT PROG ");
  EXPECT_TRUE(std::all_of(program.begin() + 10, program.end(), [](Byte b) { return b == 0; }));

  const Bytes fx = MakeInitEffects();
  EXPECT_EQ(fx, (Bytes{1, 19, 100, 100, 100, 100, 101, 1, 0, 18, 0, 31, 60, 62, 0, 255, 253, 0, 0, 99, 10, 3, 0,
                       26, 0, 4, 4, 0, 0}));

  const Bytes combi = MakeInitCombi();
  ASSERT_EQ(combi.size(), 128u);
  EXPECT_EQ(RecordName(combi), "INIT COMBI");
  // After the 10-byte name come byte 10, then the 29 effect bytes at 11 to 39, then 8 instrument
  // blocks of 11 bytes from 40: 40 + 8 × 11 = 128.
  EXPECT_EQ(combi[10], 4);
  EXPECT_TRUE(std::equal(fx.begin(), fx.end(), combi.begin() + 11));
  const Bytes instrument = {0, 100, 0, 0, 5, 127, 0, 127, 1, 0, 16};
  for (int i = 0; i < 8; ++i) EXPECT_TRUE(std::equal(instrument.begin(), instrument.end(), combi.begin() + 40 + 11 * i));

  const Bytes global = MakeInitGlobal();
  Bytes expected(21, 0);
  expected[11] = 206;
  expected[18] = 206;
  expected[19] = 4;
  EXPECT_EQ(global, expected);
}

TEST(Names, AreFittedToTenCharacters) {
  EXPECT_EQ(FitName("AB"), "AB        ");
  EXPECT_EQ(FitName("0123456789ABCDEF"), "0123456789");
  Bytes r = MakeInitProgram();
  SetRecordName(r, "Piano 1");
  EXPECT_EQ(RecordName(r), "Piano 1   ");
  EXPECT_EQ(r.size(), 172u);
}

TEST(DeviceStore, StartsWithDefaultsEverywhere) {
  DeviceStore store;
  // Banks A, C and D start with 100 init records each, while the GM bank starts empty.
  for (int bank : {kBankA, kBankC, kBankD}) {
    ASSERT_EQ(store.ProgramCount(bank), 100u);
    ASSERT_EQ(store.CombiCount(bank), 100u);
    EXPECT_EQ(store.ProgramAt(bank, 99), MakeInitProgram());
    EXPECT_EQ(store.CombiAt(bank, 0), MakeInitCombi());
  }
  EXPECT_EQ(store.ProgramCount(kBankG), 0u);
  EXPECT_EQ(store.GlobalRecord(), MakeInitGlobal());
  EXPECT_EQ(store.MultiRecord(), MakeInitEffects());
  EXPECT_EQ(store.DrumKitRecord(), Bytes(840, 0));
}

TEST(DeviceStore, SplitThenBuildGivesTheSameImage) {
  DeviceStore store;
  const Bytes image = Pattern(kAllDataImageSize, 3);
  ASSERT_TRUE(store.SplitAllDataImage(image));
  EXPECT_EQ(store.BuildAllDataImage(), image);
  // The slices trace the layout. 21 global bytes come first, then 120 drum kit entries of 7 ending
  // at 21 + 840 = 861. Next are 100 combinations of 128 from 861 and 100 programs of 172 ending at
  // 30861. The 29 multi bytes run up to 30890.
  EXPECT_EQ(store.GlobalRecord(), Bytes(image.begin(), image.begin() + 21));
  EXPECT_EQ(store.DrumKitEntry(119), Bytes(image.begin() + 21 + 7 * 119, image.begin() + 861));
  EXPECT_EQ(store.CombiAt(kBankA, 1), Bytes(image.begin() + 861 + 128, image.begin() + 861 + 256));
  EXPECT_EQ(store.ProgramAt(kBankA, 99), Bytes(image.begin() + 30861 - 172, image.begin() + 30861));
  EXPECT_EQ(store.MultiRecord(), Bytes(image.begin() + 30861, image.end()));
}

TEST(DeviceStore, ImagesOfOtherLengthsChangeNothing) {
  DeviceStore store;
  const Bytes before = store.BuildAllDataImage();
  // An image one byte short or one byte long is refused, and the store keeps its earlier content.
  EXPECT_FALSE(store.SplitAllDataImage(Pattern(30889, 1)));
  EXPECT_FALSE(store.SplitAllDataImage(Pattern(30891, 1)));
  EXPECT_EQ(store.BuildAllDataImage(), before);
}

TEST(DeviceStore, RecordsAlwaysKeepTheirLength) {
  DeviceStore store;
  // Input of the wrong size is brought to the record's length. A 5-byte program still yields 172
  // bytes, 35 multi bytes keep their first 29, and 400 program bytes keep their first 172.
  store.SetCurrentProgram(Bytes(5, 1));
  EXPECT_EQ(store.CurrentProgram().size(), 172u);
  store.SetMultiRecord(Bytes(35, 2));
  EXPECT_EQ(store.MultiRecord(), Bytes(29, 2));
  store.ReplaceProgramAt(kBankC, 3, Bytes(400, 9));
  EXPECT_EQ(store.ProgramAt(kBankC, 3), Bytes(172, 9));
  EXPECT_EQ(store.BuildAllDataImage().size(), kAllDataImageSize);
}

TEST(DeviceStore, ReplaceAtSlotAndAppendAtTheEnd) {
  DeviceStore store;
  Bank shortBank(99, MakeInitProgram());
  store.ReplaceProgramBank(kBankD, shortBank);
  const Bytes rec = Pattern(172, 5);
  // Slot 99 of a 99-record bank is one past its end, so the record is appended. Slot 0 is replaced
  // in place and the count stays at 100.
  store.ReplaceProgramAt(kBankD, 99, rec);
  ASSERT_EQ(store.ProgramCount(kBankD), 100u);
  EXPECT_EQ(store.ProgramAt(kBankD, 99), rec);
  store.ReplaceProgramAt(kBankD, 0, rec);
  EXPECT_EQ(store.ProgramCount(kBankD), 100u);
  EXPECT_EQ(store.ProgramAt(kBankD, 0), rec);
}

TEST(DeviceStore, BankFillNeedsTheExactPackedLengthAndEmptiesTheGmBank) {
  DeviceStore store;
  store.ReplaceProgramBank(kBankG, Bank(129, MakeInitProgram()));
  const Bytes bank = Pattern(17200, 7);
  const Bytes packed = PackDump(bank);
  // Dropping the last packed byte makes the fill fail and change nothing, the GM bank's 129
  // records included.
  EXPECT_FALSE(store.FillProgramBankFromPacked(std::span<const Byte>(packed).first(packed.size() - 1)));
  EXPECT_EQ(store.ProgramAt(kBankA, 0), MakeInitProgram());
  EXPECT_EQ(store.ProgramCount(kBankG), 129u);

  ASSERT_TRUE(store.FillProgramBankFromPacked(packed));
  ASSERT_EQ(store.ProgramCount(kBankA), 100u);
  EXPECT_EQ(store.ProgramAt(kBankA, 42), Bytes(bank.begin() + 42 * 172, bank.begin() + 43 * 172));
  // A successful fill of bank A from 17200 bytes (100 × 172) also empties the GM bank.
  EXPECT_EQ(store.ProgramCount(kBankG), 0u);

  const Bytes combis = Pattern(12800, 8);
  ASSERT_TRUE(store.FillCombiBankFromPacked(PackDump(combis)));
  EXPECT_EQ(store.CombiAt(kBankA, 99), Bytes(combis.end() - 128, combis.end()));
}

TEST(DeviceStore, NewBankRefillsWithInitRecords) {
  DeviceStore store;
  store.ReplaceCombiAt(kBankC, 10, Pattern(128, 1));
  store.NewCombiBank(kBankC);
  EXPECT_EQ(store.CombiBank(kBankC), Bank(100, MakeInitCombi()));
}

TEST(SessionSplit, RebuildsOnlyTheListThatShowsBankAOfTheMode) {
  Session s;
  int programRefreshes = 0, combiRefreshes = 0;
  s.hooks.RefreshProgramList = [&] { ++programRefreshes; };
  s.hooks.RefreshCombiList = [&] { ++combiRefreshes; };
  // Only the list showing bank A of the current mode is rebuilt. Program mode on bank A refreshes
  // the program list once and on bank C not at all, while combination mode refreshes only the
  // combination list.
  s.DeviceMode = kModeProgram;
  ASSERT_TRUE(SplitAllDataImage(s, Pattern(kAllDataImageSize, 2)));
  EXPECT_EQ(programRefreshes, 1);
  EXPECT_EQ(combiRefreshes, 0);
  s.CurrentProgramBank = kBankC;
  SplitAllDataImage(s, Pattern(kAllDataImageSize, 2));
  EXPECT_EQ(programRefreshes, 1);
  s.DeviceMode = kModeCombi;
  SplitAllDataImage(s, Pattern(kAllDataImageSize, 2));
  EXPECT_EQ(combiRefreshes, 1);
}

TEST(LoadingGuard, RestoresThePreviousValueWhenNested) {
  Session s;
  {
    LoadingGuard outer(s);
    {
      LoadingGuard inner(s);
      EXPECT_TRUE(s.LoadingRecord);
    }
    // Leaving the inner guard restores the value it found, which the outer guard had already set
    // to true.
    EXPECT_TRUE(s.LoadingRecord);
  }
  EXPECT_FALSE(s.LoadingRecord);
}

}  // namespace
}  // namespace tb
