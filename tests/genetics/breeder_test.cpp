// Breeding: the six operations, the genes, exclusions, the fixes after each kid, the random
// generator and missing parents.
#include <cmath>
#include <set>

#include "genetics/breeder.h"
#include "genetics_fixtures.h"

namespace tb {
namespace {

// Three mothers and one father. Run always breeds mother 0 with father 0. One RandomSource serves
// every Run in a test, so later breedings continue its sequence.
class BreederTest : public ::testing::Test {
 protected:
  BreederTest() {
    mothers = {InRangeProgram(0, "MOTHER    "), InRangeProgram(5, "AUNT      "), InRangeProgram(9, "GRANNY    ")};
    fathers = {InRangeProgram(3, "FATHER    ")};
  }
  BreedOutcome Run(BreedOp op, Genes genes = {}, Exclusions excluded = {}) {
    BreedRequest q;
    q.motherList = mothers;
    q.fatherList = fathers;
    q.mother = 0;
    q.father = 0;
    q.op = op;
    q.genes = genes;
    q.excluded = excluded;
    return Breed(q, random);
  }
  // Builds a gene set with only the listed genes switched on.
  static Genes With(std::initializer_list<int> on) {
    Genes g{};
    for (int n : on) g[static_cast<std::size_t>(n)] = true;
    return g;
  }
  const Bytes& Mother() const { return mothers[0]; }
  const Bytes& Father() const { return fathers[0]; }

  std::vector<Bytes> mothers, fathers;
  RandomSource random;
};

TEST_F(BreederTest, MorphRunsFromTheMotherToTheFatherLimitedToTheRanges) {
  // The father's byte 40 is stored as -10 (246): read signed, it is limited to 0, not to 99.
  fathers[0][40] = 246;
  // A name character of 200 reads as -56 and is limited to 32.
  fathers[0][3] = 200;
  const BreedOutcome out = Run(BreedOp::Morph);
  ASSERT_EQ(out.kids.size(), 100u);
  // Kid 0 of a morph equals the mother in every byte of the record, names and effects included.
  for (std::size_t k = 0; k < kProgramRecordSize; ++k) EXPECT_EQ(out.kids[0][k], Mother()[k]) << "kid 0 byte " << k;
  for (int k = 0; k < kBredByteCount; ++k) {
    // Byte 11 is never bred, so its value in kid 99 is not the father's.
    if (k == kAlwaysExcludedByte) continue;
    const GeneRange g = BredRange(k);
    // The father's byte is read as ValueOfByte reads it, possibly negative, and then clamped to
    // the byte's bred range. Kid 99 must hold that value stored back as a byte.
    const int want = std::clamp(ValueOfByte(k, Father()[static_cast<std::size_t>(k)]), g.min, g.max);
    EXPECT_EQ(out.kids[99][static_cast<std::size_t>(k)], ByteOfValue(want)) << "kid 99 byte " << k;
  }
  EXPECT_EQ(out.kids[99][40], 0);
  EXPECT_EQ(out.kids[99][3], 32);
  // Whole-number steps: byte 20 from the mother's value towards the father's.
  const int m = Mother()[20], f = Father()[20];
  // Kid i takes m + floor((f - m) * i / 99), so kid 0 is the mother and kid 99 reaches the father.
  // Kid 50 is the case checked here.
  EXPECT_EQ(out.kids[50][20], m + static_cast<int>(std::floor((f - m) * 50 / 99.0)));
}

// With the broken home gene, each step is the byte's range divided by that range (here 9 / 9 = 1
// per kid) instead of the parents' distance spread over 99 kids. From kid 9 on, the value stays
// limited to 9.
TEST_F(BreederTest, MorphWithTheBrokenHomeGeneStepsByTheByteRange) {
  mothers[0][49] = 0;  // range 0..9
  fathers[0][49] = 9;
  const BreedOutcome plain = Run(BreedOp::Morph);
  const BreedOutcome broken = Run(BreedOp::Morph, With({kGeneBrokenHome}));
  // Without the gene: 0 + floor(9 * 50 / 99) = floor(4.54) = 4.
  EXPECT_EQ(plain.kids[50][49], 4);   // 9 * 50 / 99
  EXPECT_EQ(broken.kids[1][49], 1);   // 9 * 1 / 9
  EXPECT_EQ(broken.kids[5][49], 5);
  EXPECT_EQ(broken.kids[50][49], 9);  // past the father, limited to the range
}

// Both litters, with and without gene 6, are checked byte by byte against the bred ranges.
TEST_F(BreederTest, GenerateKeepsEveryByteInsideItsRange) {
  for (const BreedOutcome& out : {Run(BreedOp::Generate), Run(BreedOp::Generate, With({kGeneDrumToMulti}))}) {
    ASSERT_EQ(out.kids.size(), 100u);
    std::set<Byte> names;
    for (const Bytes& kid : out.kids) {
      ASSERT_EQ(kid.size(), kProgramRecordSize);
      for (int k = 0; k < kBredByteCount; ++k) {
        // A stored byte read against its range: negative only where the range goes below 0.
        const int raw = kid[static_cast<std::size_t>(k)];
        // A stored byte of 128 or more is read as negative only for bytes whose range goes below
        // 0. For example, 246 reads as -10 there and as 246 elsewhere.
        const int v = BredRange(k).min < 0 && raw >= 128 ? raw - 256 : raw;
        // Bytes 82 and 133 are kept to 0..59 or 255 by the fixes after each kid, not to their
        // 0..187 breeding range.
        if (k == 82 || k == 133) {
          EXPECT_TRUE(v <= 59 || v == 255) << "byte " << k << " = " << v;
          continue;
        }
        EXPECT_GE(v, BredRange(k).min) << "byte " << k;
        EXPECT_LE(v, BredRange(k).max) << "byte " << k;
      }
      for (std::size_t c = 0; c < kNameLength; ++c) {
        EXPECT_GE(kid[c], 32);
        EXPECT_LE(kid[c], 127);
        names.insert(kid[c]);
      }
      // Bytes from 142 to the end of the record are copied from the mother, never generated.
      EXPECT_TRUE(std::equal(kid.begin() + 142, kid.end(), Mother().begin() + 142));
    }
    // The names of 100 kids hold more than 40 different characters, so name characters are drawn
    // one by one rather than all set to a single value.
    EXPECT_GT(names.size(), 40u);  // drawn, not one value
  }
}

TEST_F(BreederTest, MixTakesEachByteFromOneParentAndMutateFromBetweenThem) {
  const BreedOutcome mix = Run(BreedOp::Mix);
  const BreedOutcome mutate = Run(BreedOp::Mutate);
  std::set<Bytes> distinct;
  int fromFather = 0, strictlyBetween = 0;
  for (int i = 0; i < kKidCount; ++i) {
    // From byte 12 onward, after the name and bytes 10 and 11, which follow their own rules.
    for (int k = 12; k < kBredByteCount; ++k) {
      if (k == 29 || k == 41 || k == 92) continue;  // bytes whose form the fixes rebuild
      const auto b = static_cast<std::size_t>(k);
      const Byte x = mix.kids[static_cast<std::size_t>(i)][b];
      EXPECT_TRUE(x == Mother()[b] || x == Father()[b]) << "kid " << i << " byte " << k;
      // Counts bytes that differ from the mother. Over 100 kids of 127 checked bytes each, a fair
      // share must come from the father.
      fromFather += x != Mother()[b];
      const int m = ValueOfByte(k, Mother()[b]), f = ValueOfByte(k, Father()[b]);
      const int v = ValueOfByte(k, mutate.kids[static_cast<std::size_t>(i)][b]);
      EXPECT_GE(v, std::min(m, f)) << "kid " << i << " byte " << k;
      EXPECT_LE(v, std::max(m, f)) << "kid " << i << " byte " << k;
      strictlyBetween += v != m && v != f;
    }
    distinct.insert(mix.kids[static_cast<std::size_t>(i)]);
  }
  // All 100 mixed kids differ, so each kid draws its own choice of parent byte by byte.
  EXPECT_EQ(distinct.size(), 100u);
  EXPECT_GT(fromFather, 1000);
  EXPECT_GT(strictlyBetween, 1000);  // a draw from the range, not a pick of a parent
}

// Every operation, with no genes and with the chaos and mad cow genes, must leave byte 11 and the
// excluded byte 40 at the mother's values, 1 and 12.
TEST_F(BreederTest, ByteElevenIsNeverBredAndExcludedBytesKeepTheMothersValue) {
  mothers[0][11] = 1;
  fathers[0][11] = 0;
  Exclusions excluded{};
  excluded[40] = true;
  fathers[0][40] = 77;
  mothers[0][40] = 12;
  for (int op = 0; op < kBreedOpCount; ++op) {
    for (const Genes& genes : {Genes{}, With({kGeneChaos, kGeneMadCow})}) {
      const BreedOutcome out = Run(static_cast<BreedOp>(op), genes, excluded);
      ASSERT_EQ(out.kids.size(), 100u);
      for (const Bytes& kid : out.kids) {
        ASSERT_EQ(kid[11], 1) << "operation " << op;
        ASSERT_EQ(kid[40], 12) << "operation " << op;
      }
    }
  }
}

// Copies repeats the mother 100 times. FxWiz keeps the mother's bytes 0 to 142 and takes the
// effect bytes of the mothers' list in turn, so kid 4 takes those of mothers[1].
TEST_F(BreederTest, CopiesAndFxWizKeepTheMotherAndFxWizTakesTheListsEffects) {
  const BreedOutcome copies = Run(BreedOp::Copies);
  for (const Bytes& kid : copies.kids) EXPECT_EQ(kid, Mother());
  const BreedOutcome fx = Run(BreedOp::FxWiz);
  for (std::size_t i = 0; i < fx.kids.size(); ++i) {
    const Bytes& kid = fx.kids[i];
    EXPECT_TRUE(std::equal(kid.begin(), kid.begin() + 143, Mother().begin())) << i;
    // Kid i takes the effects of the mother's list at position i (the list of 3 taken round).
    const Bytes& source = mothers[i % mothers.size()];
    EXPECT_TRUE(std::equal(kid.begin() + 143, kid.end(), source.begin() + 143)) << i;
  }
}

// The fixture fills the effect bytes with j + offset, so byte 143 is 143, 148 or 152 for the three
// mothers. That one byte tells which mother a kid's effects came from, and all three must turn up.
TEST_F(BreederTest, AlcoholicGeneTakesEffectsFromRandomProgramsOfTheMothersList) {
  const BreedOutcome out = Run(BreedOp::Mix, With({kGeneAlcoholic}));
  std::set<Byte> sources;
  for (const Bytes& kid : out.kids) {
    bool found = false;
    for (const Bytes& m : mothers) found = found || std::equal(kid.begin() + 143, kid.end(), m.begin() + 143);
    EXPECT_TRUE(found);
    sources.insert(kid[143]);
  }
  EXPECT_EQ(sources.size(), mothers.size());
}

TEST_F(BreederTest, DrumModeKidsBecomeDoubleModeWithGeneSixOtherwiseTheKitByteIsFixed) {
  mothers[0][10] = 2;
  fathers[0][10] = 2;
  mothers[0][12] = 200;
  fathers[0][12] = 5;
  // Gene 6 sets byte 10 to 1 in every kid.
  for (const Bytes& kid : Run(BreedOp::Mix, With({kGeneDrumToMulti})).kids) EXPECT_EQ(kid[10], 1);
  std::set<Byte> kits;
  for (const Bytes& kid : Run(BreedOp::Mix).kids) {
    EXPECT_EQ(kid[10], 2);
    // Without gene 6 the kids stay in drum mode, and byte 12 is cut down to a drum kit number, 0
    // or 1.
    EXPECT_LE(kid[12], 1);
    kits.insert(kid[12]);
  }
  EXPECT_EQ(kits, (std::set<Byte>{0, 1}));  // 200 -> drum kit 2, 5 -> drum kit 1
}

// FixKidValues works on the read values of one kid. Every input here breaks a rule the fixes
// enforce. The only exception is v[133] = 59, already inside the 0..59 the waveshape bytes allow,
// which must pass unchanged.
TEST(KidFixesTest, FixesAfterEachKid) {
  std::array<int, kBredByteCount> v{};
  v[10] = 2;
  v[12] = 130;
  v[11] = 2;
  v[13] = 1;
  v[16] = 1;
  v[29] = 255;
  v[41] = 135;
  v[92] = 7;
  v[82] = 60;
  v[133] = 59;
  FixKidValues(v, false);
  EXPECT_EQ(v[10], 2);
  // In drum mode without gene 6, byte 12 (130) is turned into a kit number, 1.
  EXPECT_EQ(v[12], 1);
  EXPECT_EQ(v[11], 0);
  EXPECT_EQ(v[13], 0);
  EXPECT_EQ(v[16], 0);
  EXPECT_EQ(v[29], 228);
  EXPECT_EQ(v[41], 132);
  EXPECT_EQ(v[92], 4);
  // 60 is past the 0..59 waveshape range, so it becomes 255. 59 in byte 133 is inside and stays.
  EXPECT_EQ(v[82], 255);
  EXPECT_EQ(v[133], 59);
  v[10] = 2;
  v[12] = 100;
  // With true, drum mode becomes 1 and byte 12 keeps its value.
  FixKidValues(v, true);
  EXPECT_EQ(v[10], 1);
  EXPECT_EQ(v[12], 100);  // double mode: the multisound stays
}

TEST_F(BreederTest, OneSeedDrawsOneSequence) {
  // Two new sources draw the same 1000 values, each in [0, 1).
  RandomSource a, b;
  for (int n = 0; n < 1000; ++n) {
    const double r = a.Next();
    ASSERT_EQ(r, b.Next());
    ASSERT_GE(r, 0.0);
    ASSERT_LT(r, 1.0);
  }
  const std::vector<Bytes> first = Run(BreedOp::Generate).kids;
  const std::vector<Bytes> second = Run(BreedOp::Generate).kids;
  EXPECT_NE(first, second);  // the generator goes on between breedings
  // Reseeding with kDefaultSeed replays the first litter, so the fixture's source starts at that
  // seed.
  random.Seed(RandomSource::kDefaultSeed);
  EXPECT_EQ(Run(BreedOp::Generate).kids, first);
  random.Seed(42);
  EXPECT_NE(Run(BreedOp::Generate).kids, first);
}

// Empty lists, no selection, an index past a three-program list, and records of 171 or 100 bytes
// must each give no kids, no progress calls and the text shown.
TEST_F(BreederTest, MissingOrBadParentsBreedNothing) {
  const std::vector<Bytes> none;
  struct Case {
    std::vector<Bytes> mothers, fathers;
    std::optional<std::size_t> mother, father;
    const char* message;
  } cases[] = {
      {none, fathers, 0, 0, "No Data, Click Right mouse on mommy and daddy to insert"},
      {mothers, none, 0, 0, "No Data, Click Right mouse on mommy and daddy to insert"},
      {mothers, fathers, std::nullopt, 0, "Please select Parent 1 and 2!"},
      {mothers, fathers, 0, std::nullopt, "Please select Parent 1 and 2!"},
      {mothers, fathers, 3, 0, "Please select Parent 1 and 2!"},
      {{Bytes(171, 65)}, fathers, 0, 0, "No Data, Click Right mouse on mommy and daddy to insert"},
      {mothers, {Bytes(100, 65)}, 0, 0, "No Data, Click Right mouse on mommy and daddy to insert"},
  };
  for (const Case& c : cases) {
    BreedRequest q;
    q.motherList = c.mothers;
    q.fatherList = c.fathers;
    q.mother = c.mother;
    q.father = c.father;
    int progress = 0;
    // Counts progress calls. Every case here must fail before the first kid is made.
    const BreedOutcome out = Breed(q, random, [&](int) { ++progress; });
    EXPECT_TRUE(out.kids.empty());
    EXPECT_EQ(progress, 0);
    EXPECT_EQ(BreedErrorText(out.error), c.message);
  }
}

}  // namespace
}  // namespace tb
