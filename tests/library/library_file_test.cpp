/*
 * Tests ReadLibraryEntries, which splits library file bytes into records by the file's length and
 * kind, and its counterparts JoinLibraryEntries and EffectEntryFromRecord. Program records are 172
 * bytes, combinations 128 and effect entries 109. A 30890-byte all-data image gives bank A's 100
 * records of either kind.
 */
#include <gtest/gtest.h>

#include "library/library_file.h"

namespace tb {
namespace {

TEST(LibraryFile, LengthsDecideTheEntries) {
  struct Case {
    LibraryKind kind;
    std::size_t length;
    int entries;  // -1: refused
  };
  // An empty effect file is taken as zero entries, but empty program files are refused. A
  // 30890-byte file is refused for effects.
  for (const auto& c : {Case{LibraryKind::Program, 172, 1}, Case{LibraryKind::Program, 344, 2},
                        Case{LibraryKind::Program, 173, -1}, Case{LibraryKind::Program, 0, -1},
                        Case{LibraryKind::Program, 30890, 100}, Case{LibraryKind::Combi, 30890, 100},
                        Case{LibraryKind::Combi, 256, 2}, Case{LibraryKind::Effect, 0, 0},
                        Case{LibraryKind::Effect, 218, 2}, Case{LibraryKind::Effect, 30890, -1}}) {
    const auto entries = ReadLibraryEntries(c.kind, Bytes(c.length, 1));
    if (c.entries < 0) {
      EXPECT_FALSE(entries) << c.length;
    } else {
      ASSERT_TRUE(entries) << c.length;
      EXPECT_EQ(entries->size(), static_cast<std::size_t>(c.entries)) << c.length;
    }
  }
}

TEST(LibraryFile, AllDataImageGivesBankAInOrder) {
  Bytes image(30890);
  for (std::size_t i = 0; i < image.size(); ++i) image[i] = static_cast<Byte>(i);
  const auto programs = ReadLibraryEntries(LibraryKind::Program, image);
  // Programs begin at 13661. Combination 99 ends right there, so combinations begin at 13661 -
  // 12800 = 861.
  EXPECT_EQ((*programs)[0], Bytes(image.begin() + 13661, image.begin() + 13661 + 172));
  const auto combis = ReadLibraryEntries(LibraryKind::Combi, image);
  EXPECT_EQ((*combis)[99], Bytes(image.begin() + 13661 - 128, image.begin() + 13661));
  // Joining the 100 programs gives bytes 13661 to 30861, leaving the image's last 29 bytes out.
  EXPECT_EQ(JoinLibraryEntries(*programs), Bytes(image.begin() + 13661, image.begin() + 30861));
}

TEST(LibraryFile, EffectEntryDescribesTheRecord) {
  Bytes program = MakeInitProgram();
  program[143] = 1;         // effect type 1: Hall
  program[144] = 47;        // effect type 2
  program[143 + 8] = 0x30;  // placement 3 is described as SERIAL
  // The entry is 80 bytes of text followed by the record's bytes from 143 to its end: 172 - 143 =
  // 29 bytes.
  const Bytes entry = EffectEntryFromRecord(program, 3, false);
  ASSERT_EQ(entry.size(), 109u);
  const std::string text(entry.begin(), entry.begin() + 80);
  EXPECT_EQ(text.substr(0, 45), "FXP: 03  INIT PROG  SERIAL FX1: 01  Hall FX2:");
  EXPECT_EQ(Bytes(entry.begin() + 80, entry.end()), Bytes(program.begin() + 143, program.end()));
  const Bytes combi = EffectEntryFromRecord(MakeInitCombi(), 100, true);
  // Number 100 fills the whole three-character number field.
  EXPECT_EQ(std::string(combi.begin(), combi.begin() + 20), "FXC: 100 INIT COMBI ");
}

}  // namespace
}  // namespace tb
