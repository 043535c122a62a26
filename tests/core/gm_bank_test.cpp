/*
 * Checks the built-in General MIDI bank G. Only records 0 to 128 exist; the first and last match
 * fixed byte listings, each record is 172 bytes and carries its GM name, and chosen programs use
 * the expected ROM multisound and envelope shape. BuildGmBank is compared record by record with
 * GmRecord. The store test fills a list sink through FillProgramList before and after a packed
 * program-bank dump, so it exercises how DeviceStore builds bank G on demand and rebuilds it.
 */
#include <gtest/gtest.h>

#include <array>
#include <sstream>
#include <string>
#include <vector>

#include "core/bank_list.h"
#include "core/device_store.h"
#include "core/gm_bank.h"
#include "core/packing.h"
#include "core/value_tables.h"

namespace tb {
namespace {

// Parses whitespace-separated hex tokens into bytes; reading stops at the first token that is not
// hex, and each value is cast down to a byte.
Bytes Hex(const std::string& text) {
  std::istringstream in(text);
  Bytes out;
  unsigned v = 0;
  while (in >> std::hex >> v) out.push_back(static_cast<Byte>(v));
  return out;
}

// Unlike a bare value_or, this helper also flags an absent record as a test failure before falling
// back to an empty vector.
Bytes Record(int i) {
  const std::optional<Bytes> r = GmRecord(i);
  EXPECT_TRUE(r) << i;
  return r.value_or(Bytes{});
}

TEST(GmBank, FirstAndLastRecordsAreTheModulesOwnBytes) {
  const Bytes piano = Hex(
      "50 69 61 6E 6F 20 20 20 20 20 00 00 00 00 00 00 "
      "00 00 00 00 00 00 00 00 00 00 00 00 00 A0 0F 0F "
      "03 00 00 00 00 02 00 00 00 84 32 00 0B 02 19 00 "
      "00 00 09 35 D4 49 06 18 3B 00 61 3D 63 62 17 5D "
      "06 5A 30 F3 37 05 04 00 51 38 63 5A 00 27 04 02 "
      "0E 46 FF 63 00 63 00 30 40 33 05 00 00 32 00 00 "
      "00 00 00 00 00 63 3C 00 00 00 00 00 00 00 00 00 "
      "00 00 00 00 32 3C 00 00 00 00 00 63 00 63 00 63 "
      "00 00 00 00 00 80 63 00 63 00 00 00 00 05 00 13 "
      "01 14 14 15 15 65 01 0F 41 04 03 00 02 00 0A 0C "
      "08 07 15 00 1E 3C 3E 00 00 02 09 FC");
  const Bytes drumKit = Hex(
      "47 4D 20 44 72 75 6D 4B 69 74 02 02 02 00 00 00 "
      "00 00 00 00 00 00 00 00 00 00 00 00 00 00 32 00 "
      "00 00 00 00 00 0B 00 00 00 00 32 00 00 00 00 00 "
      "00 00 00 3C 00 63 00 00 0A 00 63 00 63 00 63 63 "
      "63 50 3C 00 28 00 00 00 63 53 00 00 00 00 00 00 "
      "00 00 80 63 00 63 00 00 00 00 05 00 00 32 00 00 "
      "00 00 00 00 00 63 3C 00 00 00 00 00 00 00 00 00 "
      "00 00 00 00 32 3C 00 00 00 00 00 63 00 63 00 63 "
      "00 00 00 00 00 80 63 00 63 00 00 00 00 05 00 01 "
      "1C 13 13 3C 3C 65 01 0F 11 00 14 0E 11 00 F9 FE "
      "08 08 46 01 00 00 00 00 05 07 02 0F");
  // Both listings must hold exactly one 172-byte record before they are compared.
  ASSERT_EQ(piano.size(), 172u);
  ASSERT_EQ(drumKit.size(), 172u);
  EXPECT_EQ(Record(0), piano);
  EXPECT_EQ(Record(128), drumKit);
}

// -1, 129 and 1000 all lie outside 0..128 and must give no record; BuildGmBank must return the
// same 129 records in the same order.
TEST(GmBank, OnlyRecordsZeroTo128Exist) {
  for (int i : {-1, 129, 1000}) EXPECT_FALSE(GmRecord(i)) << i;
  const std::vector<Bytes> bank = BuildGmBank();
  ASSERT_EQ(bank.size(), 129u);
  for (int i = 0; i < 129; ++i) EXPECT_EQ(bank[static_cast<std::size_t>(i)], Record(i)) << i;
}

TEST(GmBank, EveryRecordIsWholeAndCarriesItsGeneralMidiName) {
  // The names as stored, unpadded: 129 entries, with the drum kit at index 128.
  const std::array<const char*, 129> names = {
      "Piano", "BritePiano", "HammerPno", "HonkeyTonk", "New Tines", "Digi Piano", "Harpsicord", "Clav",
      "Celesta", "Glocken", "Music Box", "Vibes", "Marimba", "Xylophone", "Tubular", "Santur",
      "Full Organ", "Perc Organ", "BX-3 Organ", "ChurchPipe", "Positive", "Musette", "Harmonica", "Tango",
      "ClassicGtr", "A.Guitar", "JazzGuitar", "Clean Gtr", "MuteGuitar", "Over Drive", "Wah Guitar",
      "RockMonics", "Jazz Bass", "Deep Bass", "Pick Bass", "Fretless", "SlapBass 1", "SlapBass 2",
      "SynthBass1", "SynthBass2", "Violin", "Viola", "Cello", "ContraBass", "TremeloStr", "Pizzicato",
      "Harp", "Timpani", "Marcato", "SlowString", "Analog Pad", "String Pad", "Choir", "Do Voice",
      "Voices", "Orch Hit", "Trumpet", "Trombone 1", "Tuba", "Muted Trpt", "FrenchHorn", "Brass 1",
      "SynBrass 1", "SynBrass 2", "SopranoSax", "Alto Sax", "Tenor Sax", "Bari Sax", "Sweet Oboe",
      "EnglishHrn", "BasoonOboe", "Clarinet", "Piccolo", "Flute", "Recorder", "Pan Flute", "Bottle",
      "Shakuhachi", "Whistle", "Ocarina", "SquareWave", "Saw Wave", "SynCaliope", "Syn Chiff", "Charang",
      "Air Chorus", "Rezzo 4ths", "Bass&Lead", "Fantasia", "Warm Pad", "Poly Pad", "Ghost Pad",
      "BowedGlass", "Metal Pad", "Halo Pad", "Sweep", "Ice Rain", "SoundTrack", "Crystal", "Atmosfear",
      "Brightness", "Goblin", "Echo Drop", "Star Theme", "Sitar", "Banjoe", "Shamisen", "Koto", "Kalimba",
      "Scotland", "Fiddle", "Shanai", "Metal Bell", "Agogo", "SteelDrums", "Woodblock", "Taiko", "A.Tom",
      "Synth Tom", "Rev Cymbal", "Fret Noise", "Flute Taps", "Seashore", "Birds", "Telephone",
      "Helicopter", "Stadium!!!", "GunShot", "GM DrumKit"};
  for (int i = 0; i < 129; ++i) {
    const Bytes r = Record(i);
    EXPECT_EQ(r.size(), 172u) << i;
    // Stored names fill a fixed 10-character field, so each expected name is padded with trailing
    // spaces; "Piano" becomes "Piano" followed by five spaces.
    std::string padded = names[static_cast<std::size_t>(i)];
    padded.resize(10, ' ');
    EXPECT_EQ(RecordName(r), padded) << "record " << i;
  }
}

// Each program plays the multisound of the instrument it is named after.
TEST(GmBank, ProgramsPlayTheMultisoundOfTheirInstrument) {
  struct Case {
    // Program numbers count from 1, so the record index is number - 1; for example, 7 reads record
    // 6.
    int number;  // GM program number, as the list shows it
    const char* multisound;
  };
  const Case cases[] = {
      {7, " 015  Harpsicord"}, {13, " 068  Marimba"},  {17, " 021  Organ 1"},    {25, " 030  G.Guitar"},
      {33, " 047  A. Bass 1"}, {41, " 124  Violin"},   {47, " 046  Harp"},       {53, " 128  Choir"},
      {57, " 112  Trumpet"},   {67, " 101  Tenor Sax"}, {74, " 086  HardFlute2"}, {105, " 042  Sitar"},
      {117, " 217  Taiko"},    {127, " 139  Stadium"},
  };
  for (const Case& c : cases) {
    const Bytes r = Record(c.number - 1);
    ASSERT_EQ(r.size(), 172u);
    // Byte 13 being 0 marks a ROM multisound, and in that case byte 12 indexes RomMultisoundNames.
    EXPECT_EQ(r[13], 0) << c.number << ": a ROM multisound";
    EXPECT_EQ(RomMultisoundNames().at(r[12]), c.multisound) << c.number;
  }
}

// Struck and plucked sounds die away; organs, bowed strings, winds and pads hold; pads swell.
TEST(GmBank, EnvelopesFollowHowTheInstrumentIsPlayed) {
  // Only oscillator 1's envelope is checked, and the thresholds 80 and 40 below are this test's
  // own limits for holding and swelling.
  constexpr std::size_t kVdaAttackTime = 71;  // oscillator 1, offsets 40 + 31 and 40 + 36
  constexpr std::size_t kVdaSustain = 76;
  // For struck and plucked sounds, sustain 0 means the note dies away to silence, and attack time
  // 0 means it starts at full level.
  for (int number : {7, 8, 12, 13, 25, 29, 46, 47, 106, 109, 114, 116}) {
    const Bytes r = Record(number - 1);
    EXPECT_EQ(r[kVdaSustain], 0) << number << " decays";
    EXPECT_EQ(r[kVdaAttackTime], 0) << number << " speaks at once";
  }
  for (int number : {17, 20, 41, 43, 49, 53, 57, 66, 72, 74, 82, 90, 95})
    EXPECT_GE(Record(number - 1)[kVdaSustain], 80) << number << " holds";
  // Programs 90 and 95 also appear in the hold list above, so a pad must both hold and swell.
  for (int number : {50, 90, 95, 92}) EXPECT_GE(Record(number - 1)[kVdaAttackTime], 40) << number << " swells";
  // Organ 17 is in the hold list too, yet has no attack swell; sustain and attack are checked
  // independently.
  EXPECT_EQ(Record(17 - 1)[kVdaAttackTime], 0) << "an organ speaks at once";
}

TEST(GmBank, StoreBuildsBankGWhenFirstShownOnceAndAgainAfterABankDump) {
  struct Lines : ListSink {
    void ClearList() override { items.clear(); }
    void AddListItem(const std::string& line) override { items.push_back(line); }
    void SetListVisible(bool) override {}
    std::vector<std::string> items;
  };
  // A fresh store has no bank G programs; the bank is only made when it is first needed.
  DeviceStore store;
  EXPECT_EQ(store.ProgramCount(kBankG), 0u);
  Lines list;
  // FillProgramList builds bank G on its first call and writes one 14-character line per record:
  // two digits and two blanks (three digits and one blank from 100 on), then the 10-character
  // name.
  ASSERT_TRUE(FillProgramList(store, kBankG, list));
  ASSERT_EQ(list.items.size(), 129u);
  EXPECT_EQ(list.items.front(), "01  Piano     ");
  EXPECT_EQ(list.items[99], "100 Atmosfear ");
  EXPECT_EQ(list.items.back(), "129 GM DrumKit");
  // A second EnsureGmBank returns false because the bank already exists, so it does no work.
  EXPECT_FALSE(store.EnsureGmBank()) << "built once";

  // 17200 bytes are 100 records of 172. Loading this dump leaves bank G empty in the store, so the
  // next list fill must build it again, and record 128 is once more the drum kit.
  ASSERT_TRUE(store.FillProgramBankFromPacked(PackDump(Bytes(17200, 0x11))));
  EXPECT_EQ(store.ProgramCount(kBankG), 0u);
  ASSERT_TRUE(FillProgramList(store, kBankG, list));
  EXPECT_EQ(list.items.size(), 129u);
  EXPECT_EQ(store.ProgramAt(kBankG, 128), Record(128));
}

}  // namespace
}  // namespace tb
