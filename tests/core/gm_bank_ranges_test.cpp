// Records 1 to 127 of bank G read back through the editors' maps: every value inside its range,
// and unchanged by a pass through the program editor.
#include <gtest/gtest.h>

#include "core/gm_bank.h"
#include "core/session.h"
#include "editors/effects/effect_block.h"
#include "editors/program/program_editor_model.h"
#include "editors/program/program_layout.h"
#include "editors/program/program_param_store.h"

namespace tb {
namespace {

// Only records 1 through 127 are range-checked here; records 0 and 128 are compared against fixed
// byte listings in gm_bank_test instead.
constexpr int kFirstDesigned = 1;
constexpr int kLastDesigned = 127;

// A missing record comes back empty, so the size assertion in each test fails for that number
// instead of indexing past the end.
Bytes Record(int i) { return GmRecord(i).value_or(Bytes{}); }

TEST(GmBankRanges, EveryProgramParameterLiesInsideItsRange) {
  ProgramParamStore bounds;
  SetProgramRanges(bounds);
  for (int i = kFirstDesigned; i <= kLastDesigned; ++i) {
    const Bytes r = Record(i);
    // Every record is 172 bytes, and the checks below index as far as offset 171.
    ASSERT_EQ(r.size(), 172u) << i;
    // The first ten bytes are the name, and each must be printable ASCII, from space (0x20) up to
    // but not including DEL (0x7F).
    for (std::size_t n = 0; n < 10; ++n) EXPECT_TRUE(r[n] >= 0x20 && r[n] < 0x7F) << i << " name byte " << n;
    EXPECT_LE(r[10], 1) << i << ": single or double, never drums";
    // o runs over both oscillators; the kOffset tables give each oscillator's own byte positions
    // inside the record.
    for (int o = 0; o < 2; ++o) {
      EXPECT_LT(r[static_cast<std::size_t>(kOffsetBank[o])], 16) << i << ": ROM bank";
      EXPECT_LT(r[static_cast<std::size_t>(kOffsetMultisound[o])], 255) << i << ": ROM multisound";
      EXPECT_LE(r[static_cast<std::size_t>(kOscOffset[o] + 50)], 14) << i << ": pan";
      for (int k = 42; k <= 46; ++k) EXPECT_EQ(r[static_cast<std::size_t>(kOscOffset[o] + k)], 0) << i << " " << k;
    }
    EXPECT_EQ(r[142], 0) << i;
    for (const ParamField& f : ProgramFields()) {
      // Multisound and pan have their own checks above, so the generic range test skips them.
      if (f.field == Field::Multisound || f.field == Field::Pan) continue;  // checked above
      const Byte stored = r[static_cast<std::size_t>(f.offset)];
      // RawValueOf turns the stored byte into the value that the bounds table is expressed in; the
      // bounds come from the per-oscillator, per-slot table that SetProgramRanges filled.
      const int value = RawValueOf(f, stored);
      const SlotBounds b = bounds.Bounds(f.osc, f.slot);
      EXPECT_TRUE(value >= b.low && value <= b.high)
          << "record " << i << " offset " << f.offset << " slot " << f.slot << ": " << value << " outside "
          << b.low << ".." << b.high;
    }
  }
}

TEST(GmBankRanges, EveryEffectBlockDecodesInsideItsRanges) {
  for (int i = kFirstDesigned; i <= kLastDesigned; ++i) {
    const Bytes r = Record(i);
    ASSERT_EQ(r.size(), 172u) << i;
    // Bytes 143 to 171, the 29 bytes after offset 142, form the effect block.
    const Bytes block(r.begin() + 143, r.end());
    EffectSettings fx;
    ASSERT_TRUE(DecodeEffectBlock(block, fx)) << i;
    EXPECT_EQ(fx.placement, 0) << i << ": serial";
    EXPECT_TRUE(fx.units[1].on) << i << ": every program has its room";
    for (int u = 0; u < 2; ++u) {
      const EffectUnit& unit = fx.units[static_cast<std::size_t>(u)];
      EXPECT_EQ(unit.typeByte, unit.type) << i;
      // A unit is on exactly when its type is nonzero, so type 0 stands for an unused unit.
      EXPECT_EQ(unit.on, unit.type != 0) << i << " unit " << u;
      EXPECT_EQ(unit.source, 0) << i;
      EXPECT_EQ(unit.intensity, 0) << i;
      const EffectType* type = FindEffectType(unit.type);
      ASSERT_NE(type, nullptr) << i;
      for (const EffectRow& row : type->rows) {
        const int v = unit.rows[static_cast<std::size_t>(row.row)];
        EXPECT_TRUE(v >= row.min && v <= row.max) << i << " unit " << u << row.label << " = " << v;
      }
    }
    // Re-encoding the decoded settings must give back the same 29 bytes, so decode followed by
    // encode loses nothing for these records.
    EXPECT_EQ(EncodeEffectBlock(fx), block) << i << ": written as the effect editor writes it";
  }
}

TEST(GmBankRanges, TheProgramEditorWritesEveryRecordBackUnchanged) {
  Session session;
  ProgramEditorModel model(session);
  for (int i = kFirstDesigned; i <= kLastDesigned; ++i) {
    const Bytes r = Record(i);
    // The name passed to EncodeProgram is read from the session's store after DecodeProgram, and
    // the result must match the record byte for byte.
    model.DecodeProgram(r);
    EXPECT_EQ(model.EncodeProgram(session.store.program.Name()), r) << i;
  }
}

}  // namespace
}  // namespace tb
