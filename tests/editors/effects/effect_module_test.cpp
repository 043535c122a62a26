// The virtual module keeps its own reading of effect parameter changes: after the editor's edits
// its buffer holds the block the editor encodes.
#include <gtest/gtest.h>

#include "core/session.h"
#include "core/sysex_messages.h"
#include "editors/effects/effect_editor_model.h"
#include "sim/virtual_module.h"

namespace tb {
namespace {

class ModuleOutput : public MidiOutput {
 public:
  explicit ModuleOutput(VirtualModule& m) : module(m) {}
  void send(const Bytes& message) override { module.Receive(message); }
  VirtualModule& module;
};

class EffectsOnModule : public ::testing::Test {
 protected:
  EffectsOnModule() { session.SetOutput(&out); }

  Bytes ModuleBlock(int mode) const {
    if (mode == kModeProgram) {
      const Bytes& p = module.ProgramEditBuffer();
      return Bytes(p.begin() + 143, p.end());
    }
    if (mode == kModeCombi) {
      const Bytes& c = module.CombiEditBuffer();
      return Bytes(c.begin() + 11, c.begin() + 40);
    }
    const Bytes& m = module.Memory();
    return Bytes(m.begin() + kAllDataMultiOffset, m.end());
  }

  // Gives module and editor the same block, then opens the editor in the mode.
  void Start(int mode, const Bytes& block) {
    if (mode == kModeProgram) {
      Bytes p = MakeInitProgram();
      std::copy(block.begin(), block.end(), p.begin() + 143);
      module.Receive(BuildProgramDump(0, p));
    } else if (mode == kModeCombi) {
      Bytes c = MakeInitCombi();
      std::copy(block.begin(), block.end(), c.begin() + 11);
      module.Receive(BuildCombiDump(0, c));
    } else {
      module.Receive(BuildMultiDump(0, block));
    }
    session.DeviceMode = mode;
    session.store.EffectOwnerOfMode(session.DeviceMode).ReplaceEffectBlock(block);
    model.Activate();
    ASSERT_EQ(ModuleBlock(mode), model.Encode());
  }

  // Every kind of edit on both units, through every type, each row at its ends and inside.
  void EditEverything() {
    model.ToggleOn(0);
    model.ToggleOn(1);
    model.StepPlacement();
    model.SetMix(0, 40);
    model.SetMix(1, -1);
    model.SetSource(0, 5);
    model.SetIntensity(1, -12);
    for (int type = 0; type < 48; ++type) {
      for (int u = 0; u < 2; ++u) {
        model.ChooseType(u, type);
        const EffectUnitView view = model.UnitView(u);
        for (int row = 0; row < 8; ++row) {
          const EffectRowView& r = view.rows[static_cast<std::size_t>(row)];
          if (!r.visible) continue;
          // Row 7 of Dual Delay, Delay/Hall and Delay/Room goes out with row 3's number, which
          // the module takes as row 3: left alone here.
          if (row == 7 && (type == 15 || type == 40 || type == 41)) continue;
          for (const int v : {r.min, r.max, r.max - (r.max - r.min) / 3}) {
            model.SetRow(u, row, v);
            ASSERT_EQ(ModuleBlock(session.DeviceMode), model.Encode())
                << "type " << type << " unit " << u << " row " << row << " value " << v;
          }
        }
        ASSERT_EQ(ModuleBlock(session.DeviceMode), model.Encode()) << "type " << type << " unit " << u;
      }
    }
  }

  VirtualModule module;
  ModuleOutput out{module};
  Session session;
  EffectEditorModel model{session};
};

TEST_F(EffectsOnModule, ProgramBufferFollowsTheEditor) {
  Start(kModeProgram, MakeInitEffects());
  EditEverything();
}

TEST_F(EffectsOnModule, CombinationBufferFollowsTheEditor) {
  Bytes block = MakeInitEffects();
  block[0] = 44;
  block[3] = 100;
  block[9 + 7] = 0;  // no row of type 44 keeps P7
  Start(kModeCombi, block);
  EditEverything();
}

TEST_F(EffectsOnModule, MultiSetUpFollowsTheEditor) {
  Start(kModeMulti, MakeInitEffects());
  EditEverything();
  EXPECT_EQ(module.Mode(), 4);
}

// The first balance (row 3) of the types whose two balances share one number: the module puts it
// where the editor keeps it, the second balance byte, in program and combination numbering.
TEST_F(EffectsOnModule, SharedBalanceNumberSetsTheSecondBalance) {
  for (const int mode : {kModeProgram, kModeCombi}) {
    for (const int type : {15, 40, 41}) {
      for (int u = 0; u < 2; ++u) {
        Bytes block = MakeInitEffects();
        block[static_cast<std::size_t>(u)] = static_cast<Byte>(type);
        Start(mode, block);
        model.SetRow(u, 3, 50);
        model.SetRow(u, 3, 0);
        const Bytes now = ModuleBlock(mode);
        EXPECT_EQ(now, model.Encode()) << "type " << type << " unit " << u << " mode " << mode;
        EXPECT_EQ(now[u == 0 ? 2 : 5], 0) << "type " << type << " unit " << u << " mode " << mode;
        EXPECT_EQ(now[u == 0 ? 3 : 4], 100) << "the main balance stays";
      }
    }
  }
}

}  // namespace
}  // namespace tb
