/*
 * Checks the 141-byte multi set-up file: a 29-byte effect block, then seven bytes for each of the
 * 16 channels, in the order program, volume, pan, transpose, detune, bend and P switch. The tests
 * write a file and compare it with one built by hand. They load files and check both the model and
 * what the view was told, and they feed in bytes past every range to see them limited. Loading
 * sends no MIDI. Files of any other length, missing files and directories are turned away and
 * leave the set-up as it was.
 */
#include <gtest/gtest.h>

#include "editors/effects/effect_block.h"
#include "editors/multi/multi_setup_file.h"
#include "files/file_io.h"
#include "files/temp_dir.h"
#include "multi_fixture.h"

namespace tb {
namespace {

namespace fs = std::filesystem;

// A set-up file with every channel at its initial values.
Bytes InitialFile() {
  // Channel 10 (index 9) starts on program 229, shown as G:129 GM Kit, and the rest start on 101,
  // G:01; the other six bytes are the shared initial volume, pan, transpose, detune, bend and P
  // switch.
  Bytes file = MakeInitEffects();
  for (int c = 0; c < 16; ++c) {
    const Bytes ch = {static_cast<Byte>(c == 9 ? 229 : 101), 100, 15, 0, 0, 2, 1};
    file.insert(file.end(), ch.begin(), ch.end());
  }
  return file;
}

TEST_F(MultiTest, SavedFileHoldsBlockThenSevenBytesPerChannel) {
  model.SetMultiChannel(MultiField::Trn, 3, -5);
  const Bytes file = model.SetupBytes();
  // 29 + 16 × 7 = 141.
  ASSERT_EQ(file.size(), 141u);
  // Offset 53 = 29 + 7 × 3 + 3 is channel 4's transpose; −5 is stored as the byte 256 − 5 = 251.
  EXPECT_EQ(file[53], 251);
  Bytes expected = InitialFile();
  expected[53] = 251;
  EXPECT_EQ(file, expected);

  const fs::path dir = MakeTestDir("tb-multi-");
  // Saving returns no error value on success, hence ASSERT_FALSE.
  ASSERT_FALSE(model.SaveMultiSetup(dir / "set.03m"));
  EXPECT_EQ(ReadFileBytes(dir / "set.03m").data, expected);
  fs::remove_all(dir);
}

TEST_F(MultiTest, LoadingAFileShowsEverythingAndSendsNothing) {
  Bytes file = InitialFile();
  file[0] = 2;                // effect 1 type
  file[29 + 7 * 0] = 0;       // channel 1 OFF
  file[29 + 7 * 1] = 10;      // channel 2 program A09
  file[29 + 7 * 2 + 3] = 232; // channel 3 transpose -24
  file[29 + 7 * 2 + 4] = 206; // detune -50
  file[29 + 7 * 2 + 5] = 244; // bend -12
  // Loading only updates the model and the view: nothing goes out, and the loading flag is cleared
  // again afterwards.
  ASSERT_TRUE(model.LoadMultiSetup(file));
  EXPECT_TRUE(out.sent.empty());
  EXPECT_FALSE(session.LoadingRecord);
  EXPECT_EQ(view.rows[0].name, " OFF");
  EXPECT_EQ(view.rows[1].name, " A:09  " + RecordName(session.store.ProgramAt(kBankA, 9)));
  EXPECT_EQ(model.Channel(2).transpose, -24);
  EXPECT_EQ(model.Channel(2).detune, -50);
  EXPECT_EQ(model.Channel(2).bend, -12);
  EXPECT_EQ(view.rows[2].values[2], "-24");
  // The store keeps just the effect block, the first 29 bytes.
  EXPECT_EQ(session.store.MultiRecord(), Bytes(file.begin(), file.begin() + 29));
  EXPECT_EQ(view.effects.effect1Text, " 02  Ensemble Hall");
  EXPECT_EQ(model.SetupBytes(), file) << "saved again byte for byte";
}

TEST_F(MultiTest, OutOfRangeBytesAreLimitedToTheirRanges) {
  Bytes file = InitialFile();
  // Channel 5's program, volume, pan, transpose, detune, bend and P switch bytes, each past its
  // range.
  const Bytes wild = {250, 200, 200, 100, 127, 200, 5};
  std::copy(wild.begin(), wild.end(), file.begin() + 29 + 7 * 4);
  ASSERT_TRUE(model.LoadMultiSetup(file));
  const MultiChannel& ch = model.Channel(4);
  // Program 250 is read unsigned and capped at 229; a transpose of 100 becomes 24, a detune of 127
  // becomes 50 and a P switch of 5 becomes 1.
  EXPECT_EQ(ch.program, 229);
  EXPECT_EQ(ch.volume, 127);
  EXPECT_EQ(ch.pan, 15);
  EXPECT_EQ(ch.transpose, 24);
  EXPECT_EQ(ch.detune, 50);
  EXPECT_EQ(ch.bend, -12);  // 200 reads as -56
  EXPECT_EQ(ch.pSwitch, 1);
  EXPECT_EQ(view.rows[4].values[1], "PRG");
  model.SendAllMulti();
  // Every data byte between F0 and F7 must be under 0x80, so no limited value goes out as an
  // out-of-range MIDI byte.
  for (const Bytes& m : out.sent)
    for (std::size_t i = 1; i + 1 < m.size(); ++i) EXPECT_LT(m[i], 0x80) << "data byte " << i;
}

TEST_F(MultiTest, OutOfRangeEffectBytesAreLimitedToo) {
  Bytes file = InitialFile();
  file[0] = 255;                            // effect 1 type
  file[1] = 2;                              // effect 2: a type with rows
  for (std::size_t i = 19; i < 27; ++i) file[i] = 250;  // its eight parameter bytes
  file[2] = file[3] = file[4] = file[5] = 255;          // balances
  file[6] = file[7] = 255;                  // mixes
  file[8] = 0xFF;                           // flags
  file[17] = 99;                            // source
  file[18] = 50;                            // intensity
  file[28] = 150;                           // intensity, negative
  ASSERT_TRUE(model.LoadMultiSetup(file));
  const Bytes block = session.store.MultiRecord();
  // Type 255 falls back to 0, the flag byte keeps only its low six bits (0xFF becomes 0x3F), a
  // source of 99 becomes 0, and both intensities are held to ±15, the negative one stored as 256 −
  // 15 = 241.
  EXPECT_EQ(block[0], 0);
  EXPECT_EQ(block[1], 2);
  EXPECT_EQ(block[6], 101);
  EXPECT_EQ(block[8], 0x3F);
  EXPECT_EQ(block[17], 0);
  EXPECT_EQ(block[18], 15);
  EXPECT_EQ(block[28], 256 - 15);
  for (std::size_t i = 2; i <= 5; ++i) EXPECT_LE(block[i], 100) << "balance byte " << i;
  EffectSettings settings;
  ASSERT_TRUE(DecodeEffectBlock(block, settings));
  // A row's min may be greater than its max, so both bounds are taken with std::min and std::max.
  for (const EffectRow& r : FindEffectType(2)->rows) {
    const int v = settings.units[1].rows[static_cast<std::size_t>(r.row)];
    EXPECT_GE(v, std::min(r.min, r.max)) << r.label;
    EXPECT_LE(v, std::max(r.min, r.max)) << r.label;
  }
  // The summary must not show the raw type 255.
  EXPECT_EQ(view.effects.effect1Text.find("255"), std::string::npos) << view.effects.effect1Text;
  model.SendAllMulti();
  for (const Bytes& m : out.sent)
    for (std::size_t i = 1; i + 1 < m.size(); ++i) EXPECT_LT(m[i], 0x80) << "data byte " << i;
}

TEST_F(MultiTest, FilesOfAnyOtherLengthAreNeverLoaded) {
  model.SetMultiChannel(MultiField::Vol, 0, 7);
  const Bytes before = model.SetupBytes();
  const fs::path dir = MakeTestDir("tb-multi-");
  // 0, 29 (just a block), one short of 141, one over, and twice 141 are each refused, both from
  // memory and from disk.
  for (std::size_t length : {0u, 29u, 140u, 142u, 282u}) {
    const Bytes data(length, 3);
    EXPECT_FALSE(model.LoadMultiSetup(data)) << length;
    ASSERT_FALSE(WriteFileAtomic(dir / "bad.03m", data));
    EXPECT_EQ(model.LoadFile(dir / "bad.03m"), MultiFileResult::WrongLength) << length;
  }
  // A missing file and a directory both come back as Unreadable, not WrongLength.
  EXPECT_EQ(model.LoadFile(dir / "missing.03m"), MultiFileResult::Unreadable);
  EXPECT_EQ(model.LoadFile(dir), MultiFileResult::Unreadable);
  // The volume of 7 set earlier survives every refused load.
  EXPECT_EQ(model.SetupBytes(), before);
  // The drag caption names only a file of the right length; any other file shows MULTI.
  EXPECT_EQ(MultiModel::DragCaption(dir / "bad.03m"), "MULTI");
  ASSERT_FALSE(model.SaveMultiSetup(dir / "good.03m"));
  EXPECT_EQ(MultiModel::DragCaption(dir / "good.03m"), (dir / "good.03m").string());
  EXPECT_EQ(model.LoadFile(dir / "good.03m"), MultiFileResult::Loaded);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace tb
