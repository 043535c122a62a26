// Every effect type decoded from its default parameter bytes: the rows the editor shows, their
// labels, ranges, values and texts, the numbers an edit sends, and the block encoded back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editors/effects/effect_block.h"
#include "editors/effects/effect_editor_model.h"

namespace tb {
namespace {

struct RowCase {
  int row;
  std::string label;
  int min, max, value;
  std::string text;
  int index;
};

struct TypeCase {
  int type;
  std::vector<int> defaults;
  std::vector<RowCase> rows;
};

const std::vector<TypeCase>& Cases() {
  static const std::vector<TypeCase> cases = {
#include "effect_type_cases.inc"
  };
  return cases;
}

constexpr int kBalance = 64;

// A block with both units on the type, their parameter bytes at the defaults, the balances at 64
// (the unused balance byte of types 44 and 45 at 100), sources 3 and 6, intensities -7 and 15.
Bytes DefaultBlock(const TypeCase& c) {
  Bytes b(29, 0);
  b[0] = b[1] = static_cast<Byte>(c.type);
  const bool delayDistortion = c.type == 44 || c.type == 45;
  b[2] = kBalance;
  b[3] = delayDistortion ? 100 : kBalance;
  b[4] = kBalance;
  b[5] = delayDistortion ? 100 : kBalance;
  b[6] = 51;
  b[7] = 0;
  b[8] = 0x10 + 3 + 12;
  for (int p = 0; p < 8; ++p) b[9 + p] = b[19 + p] = static_cast<Byte>(c.defaults[static_cast<std::size_t>(p)]);
  b[17] = 3;
  b[18] = 256 - 7;
  b[27] = 6;
  b[28] = 15;
  return b;
}

class EveryType : public ::testing::TestWithParam<int> {};

TEST_P(EveryType, DecodesShowsAndEncodesItsDefaults) {
  const TypeCase& c = Cases().at(static_cast<std::size_t>(GetParam()));
  ASSERT_EQ(c.type, GetParam());
  const Bytes block = DefaultBlock(c);
  Session session;
  EffectEditorModel model(session);
  session.store.EffectOwnerOfMode(session.DeviceMode).ReplaceEffectBlock(block);
  model.Activate();
  for (int u = 0; u < 2; ++u) {
    SCOPED_TRACE("unit " + std::to_string(u + 1));
    const EffectUnitView v = model.UnitView(u);
    EXPECT_EQ(v.type, c.type);
    EXPECT_TRUE(v.on);
    EXPECT_EQ(v.modulationVisible, c.type != 0);
    std::vector<int> shownRows;
    for (int r = 0; r < 8; ++r)
      if (v.rows[static_cast<std::size_t>(r)].visible) shownRows.push_back(r);
    std::vector<int> expectedRows;
    for (const RowCase& rc : c.rows) expectedRows.push_back(rc.row);
    EXPECT_EQ(shownRows, expectedRows);
    for (const RowCase& rc : c.rows) {
      SCOPED_TRACE("row " + std::to_string(rc.row));
      const EffectRowView& rv = v.rows[static_cast<std::size_t>(rc.row)];
      EXPECT_EQ(rv.label, rc.label);
      EXPECT_EQ(rv.min, rc.min);
      EXPECT_EQ(rv.max, rc.max);
      EXPECT_EQ(rv.value, rc.value);
      EXPECT_EQ(rv.text, rc.text);
      EXPECT_EQ(EffectRowParameterNumber(0, u, rc.index), (u == 0 ? 160 : 171) + rc.index);
      EXPECT_EQ(EffectRowParameterNumber(1, u, rc.index), (u == 0 ? 121 : 132) + rc.index);
    }
  }
  EXPECT_EQ(model.UnitView(0).source, 3);
  EXPECT_EQ(model.UnitView(0).intensity, -7);
  EXPECT_EQ(model.UnitView(1).source, 6);
  EXPECT_EQ(model.Encode(), block);
}

TEST_P(EveryType, ChoosingTheTypeLoadsTheSameRowsAndKeepsTheBalances) {
  const TypeCase& c = Cases().at(static_cast<std::size_t>(GetParam()));
  const Bytes block = DefaultBlock(c);
  // Start from another type of the same balance class, so the balance bytes carry over as they are.
  Bytes start = block;
  const auto sameClass = [](int t) {
    if (t == 44 || t == 45) return 89 - t;     // the other distortion-delay type
    if (t == 15 || t >= 40) return t == 15 ? 40 : 15;  // another dual type
    return t == 1 ? 2 : 1;                     // another single type
  };
  const int other = sameClass(c.type);
  start[0] = start[1] = static_cast<Byte>(other);
  for (int p = 0; p < 8; ++p) start[9 + p] = start[19 + p] = 0;
  EffectSettings s;
  ASSERT_TRUE(DecodeEffectBlock(start, s));
  ApplyTypeDefaults(s, 0, c.type);
  ApplyTypeDefaults(s, 1, c.type);
  EXPECT_EQ(EncodeEffectBlock(s), block);
}

INSTANTIATE_TEST_SUITE_P(Types, EveryType, ::testing::Range(0, 48));

}  // namespace
}  // namespace tb
