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
    session.store.SetCurrentEffects(block);
    model.Activate();
    ASSERT_EQ(ModuleBlock(mode), model.Encode());
  }

  // Every kind of edit on both units, through several types of each balance class.
  void EditEverything() {
    model.ToggleOn(0);
    model.ToggleOn(1);
    model.StepPlacement();
    model.SetMix(0, 40);
    model.SetMix(1, -1);
    model.SetSource(0, 5);
    model.SetIntensity(1, -12);
    for (const int type : {13, 19, 21, 23, 32, 35, 36, 37, 43, 44, 45, 42, 46, 47, 9, 0, 1}) {
      for (int u = 0; u < 2; ++u) {
        model.ChooseType(u, type);
        const EffectUnitView view = model.UnitView(u);
        for (int row = 0; row < 8; ++row) {
          const EffectRowView& r = view.rows[static_cast<std::size_t>(row)];
          if (!r.visible) continue;
          // Rows 3 of the dual delay types share their number with row 7: left alone here.
          if (row == 3 && (type == 15 || type == 40 || type == 41)) continue;
          model.SetRow(u, row, r.max - (r.max - r.min) / 3);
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

TEST_F(EffectsOnModule, DualDelayBalanceNumberSetsTheMainBalance) {
  Bytes block = MakeInitEffects();
  block[0] = 15;
  Start(kModeProgram, block);
  model.SetRow(0, 7, 33);
  EXPECT_EQ(ModuleBlock(kModeProgram), model.Encode());
  EXPECT_EQ(ModuleBlock(kModeProgram)[3], 33);
}

}  // namespace
}  // namespace tb
