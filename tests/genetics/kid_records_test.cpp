// The kids' lines, renaming, "Change Kids Parameter" and the effect commands.
#include "genetics/kid_records.h"
#include "genetics_fixtures.h"

namespace tb {
namespace {

// n programs that differ by offset i, all named "KID".
std::vector<Bytes> Kids(std::size_t n) {
  std::vector<Bytes> kids;
  for (std::size_t i = 0; i < n; ++i) kids.push_back(InRangeProgram(static_cast<int>(i), "KID"));
  return kids;
}

TEST(KidRecordsTest, LinesArePositionTwoBlanksAndName) {
  Bytes r = InRangeProgram(0, "Warm Pad");
  // The position takes at least two digits and grows to three from 100. The name bytes follow
  // exactly as stored, trailing blanks included.
  EXPECT_EQ(RecordLine(7, r), "07  Warm Pad  ");
  EXPECT_EQ(RecordLine(42, r), "42  Warm Pad  ");
  EXPECT_EQ(RecordLine(123, r), "123  Warm Pad  ");
  EXPECT_EQ(RecordLine(0, Bytes{'A', 'B'}), "00  AB");
  // The position and its two blanks are dropped, and so are the name's trailing blanks. A line
  // with nothing after the number gives an empty text.
  EXPECT_EQ(RenameStartText("07  Warm Pad  "), "Warm Pad");
  EXPECT_EQ(RenameStartText("07"), "");
}

TEST(KidRecordsTest, RenamingOneAndAll) {
  std::vector<Bytes> kids = Kids(100);
  // Names are cut to 10 characters or padded with blanks to 10. The record keeps its full size.
  RenameOne(kids[5], "Much Too Long Name");
  EXPECT_EQ(RecordName(kids[5]), "Much Too L");
  RenameOne(kids[6], "Bs");
  EXPECT_EQ(RecordName(kids[6]), "Bs        ");
  EXPECT_EQ(kids[6].size(), kProgramRecordSize);

  RenameAll(kids, "PAD");
  // The base name is cut or padded to leave room for the position, so "PAD" + 5 blanks + "00"
  // fills the 10 characters, and "Strings Ensemble" keeps 8.
  EXPECT_EQ(RecordName(kids[0]), "PAD     00");
  EXPECT_EQ(RecordName(kids[99]), "PAD     99");
  RenameAll(kids, "BRASS");
  EXPECT_EQ(RecordName(kids[3]), "BRASS   03");
  RenameAll(kids, "Strings Ensemble");
  EXPECT_EQ(RecordName(kids[42]), "Strings 42");
  // Bytes past the name are untouched.
  EXPECT_TRUE(std::equal(kids[42].begin() + 10, kids[42].end(), InRangeProgram(42, "").begin() + 10));
  // Kids transferred from the GM bank go past 99 and stay told apart.
  std::vector<Bytes> many = Kids(129);
  RenameAll(many, "GM");
  // Past 99 the position takes three characters, and the base name shrinks to 7: "GM" + 5 blanks +
  // "128".
  EXPECT_EQ(RecordName(many[128]), "GM     128");
}

TEST(KidRecordsTest, ChangeKidsParameterWritesTheFormIntoEveryKid) {
  std::vector<Bytes> kids = Kids(3);
  struct Case {
    int k, v;
    Byte stored;
  } cases[] = {{29, 255, 228}, {41, 135, 132}, {82, -1, 255}, {133, 30, 30}, {21, -5, 251}, {0, 66, 'B'}};
  for (const Case& c : cases) {
    ChangeKidsParameter(kids, c.k, c.v);
    for (const Bytes& kid : kids) EXPECT_EQ(kid[static_cast<std::size_t>(c.k)], c.stored) << "byte " << c.k;
  }
  const std::vector<Bytes> before = kids;
  // Bytes outside 0..141 leave every kid unchanged.
  ChangeKidsParameter(kids, 142, 1);
  ChangeKidsParameter(kids, -1, 1);
  EXPECT_EQ(kids, before);
}

TEST(KidRecordsTest, EffectBlocksOverAllKids) {
  std::vector<Bytes> kids = Kids(4);
  Bytes clip(kEffectClipEntrySize, ' ');
  // The clip is a description followed by the effect block. The block's bytes are numbered 200
  // upward, so the kid's bytes show where each one landed.
  for (std::size_t j = 0; j < kEffectBlockSize; ++j) clip[kEffectDescriptionLength + j] = static_cast<Byte>(200 + j);
  ASSERT_TRUE(PasteEffectToAll(kids, clip));
  for (const Bytes& kid : kids) {
    // The block lands from byte 143, and its last byte, 200 + 28 = 228, lands at byte 171.
    EXPECT_EQ(kid[143], 200);
    EXPECT_EQ(kid[171], 228);
    EXPECT_EQ(kid.size(), kProgramRecordSize);
  }
  const std::vector<Bytes> before = kids;
  // An empty clip is refused and changes no kid.
  EXPECT_FALSE(PasteEffectToAll(kids, {}));
  EXPECT_EQ(kids, before);

  RandomSource random;
  const std::vector<Bytes> mothers = {InRangeProgram(10, "A"), InRangeProgram(20, "B")};
  // Without mothers FxWiz does nothing. With them, each kid's whole effect block must match one
  // mother's, chosen by its byte 143.
  EXPECT_FALSE(ApplyFxWizToKids(kids, {}, random));
  ASSERT_TRUE(ApplyFxWizToKids(kids, mothers, random));
  for (const Bytes& kid : kids) {
    EXPECT_TRUE(kid[143] == mothers[0][143] || kid[143] == mothers[1][143]);
    EXPECT_TRUE(std::equal(kid.begin() + 143, kid.end(), mothers[kid[143] == mothers[0][143] ? 0 : 1].begin() + 143));
  }
}

}  // namespace
}  // namespace tb
