// The effect editor's edits and the messages they send; the hand-over of the block to its owner.
#include <gtest/gtest.h>

#include "core/session.h"
#include "core/sysex_messages.h"
#include "editors/effects/effect_editor_model.h"

namespace tb {
namespace {

// Takes the place of the MIDI port, keeping every message in order so tests can compare whole
// sequences.
class Recorder : public MidiOutput {
 public:
  void send(const Bytes& message) override { sent.push_back(message); }
  std::vector<Bytes> sent;
};

// Builds a parameter-change message with the number and the value each split into a low 7-bit byte
// and a high byte. For example, 160 becomes 32, 1, and -40 becomes 16384 - 40 = 16344, which is
// 88, 127.
Bytes Change(Byte pl, Byte ph, Byte vl, Byte vh) { return {0xF0, 0x42, 0x30, 0x30, 0x41, pl, ph, vl, vh, 0xF7}; }

class EffectModel : public ::testing::Test {
 protected:
  EffectModel() {
    session.SetOutput(&out);
    session.DeviceMode = kModeProgram;
  }
  // Opens the window on a block in a mode and forgets what activation sent.
  void Open(int mode, const Bytes& block = MakeInitEffects()) {
    // The mode is set first because EffectOwnerOfMode picks the owner whose block is replaced from
    // it.
    session.DeviceMode = mode;
    session.store.EffectOwnerOfMode(session.DeviceMode).ReplaceEffectBlock(block);
    model.Activate();
    out.sent.clear();
  }
  Session session;
  Recorder out;
  EffectEditorModel model{session};
};

// Each device mode sends its own number in a single 0x4E message (0 → 3, 1 → 1, 2 → 4). Settings
// then come from that owner's block, and LoadingRecord is false afterwards.
TEST_F(EffectModel, ActivationAsksForTheModeOfTheOwnerAndTakesTheBlock) {
  for (const auto& [mode, moduleMode] : {std::pair{0, 3}, std::pair{1, 1}, std::pair{2, 4}}) {
    session.DeviceMode = mode;
    Bytes block = MakeInitEffects();
    block[0] = 30;
    session.store.EffectOwnerOfMode(session.DeviceMode).ReplaceEffectBlock(block);
    out.sent.clear();
    model.Activate();
    ASSERT_FALSE(out.sent.empty());
    EXPECT_EQ(out.sent[0], (Bytes{0xF0, 0x42, 0x30, 0x30, 0x4E, static_cast<Byte>(moduleMode), 0x00, 0xF7}));
    EXPECT_EQ(out.sent.size(), 1u) << "decoding sends nothing";
    EXPECT_EQ(model.Settings().units[0].type, 30);
    EXPECT_FALSE(session.LoadingRecord);
  }
  // The owner keeps its block: activating again shows it again.
  model.Activate();
  EXPECT_EQ(model.Settings().units[0].type, 30);
  // The loop ended in mode 2, so the multi owner's record holds the type 30 block.
  EXPECT_EQ(session.store.multi.Record()[0], 30);
}

// SetRow sends each change twice and stores the row's form in the block. 500 goes out as 116, 3 (3
// × 128 + 116) and lands as 244 and 1 in bytes 9 and 10.
TEST_F(EffectModel, RowEditSendsTheShownValueTwice) {
  Bytes block = MakeInitEffects();
  block[0] = 13;  // " Time Left (ms)" row 0, " Feedback (%)" row 2
  Open(kModeProgram, block);
  model.SetRow(0, 0, 500);
  model.SetRow(0, 2, -40);
  const Bytes delay = Change(160 - 128, 1, 116, 3);
  const Bytes feedback = Change(162 - 128, 1, 88, 127);
  EXPECT_EQ(out.sent, (std::vector<Bytes>{delay, delay, feedback, feedback}));
  EXPECT_EQ(model.Encode()[9], 244);
  EXPECT_EQ(model.Encode()[10], 1);
}

// Unit 0 row 1 is 161 in a program and 122 in combination and multi; unit 1's is 172 against 133.
TEST_F(EffectModel, RowNumbersFollowTheOwner) {
  for (const auto& [mode, number] : {std::pair{kModeProgram, 161}, std::pair{kModeCombi, 122}, std::pair{kModeMulti, 122}}) {
    Bytes block = MakeInitEffects();
    block[0] = 19;
    Open(mode, block);
    model.SetRow(0, 1, 57);
    const Bytes m = Change(static_cast<Byte>(number % 128), static_cast<Byte>(number / 128), 57, 0);
    EXPECT_EQ(out.sent, (std::vector<Bytes>{m, m})) << "mode " << mode;
    // FX2, same row: 171 + k against 132 + k.
    out.sent.clear();
    model.SetRow(1, 1, 5);
    const int fx2 = mode == kModeProgram ? 172 : 133;
    EXPECT_EQ(out.sent.at(0), Change(static_cast<Byte>(fx2 % 128), static_cast<Byte>(fx2 / 128), 5, 0));
  }
}

// Values are clamped to the row before sending. 100 on a row topped at 12 sends 12, -5 on row 0
// sends 0, and intensity 40 sends 15, once. A row the type hides sends nothing.
TEST_F(EffectModel, AnEditNeverSendsAValueOutsideTheRow) {
  Bytes block = MakeInitEffects();
  block[15] = 100;  // FX1 " Equal High (db)" far above +12 as received
  Open(kModeProgram, block);
  EXPECT_EQ(model.UnitView(0).rows[6].value, 100);  // shown as decoded
  model.SetRow(0, 6, 100);
  model.SetRow(0, 0, -5);
  model.SetRow(0, 4, 3);  // a row type 1 does not show: nothing
  model.SetIntensity(0, 40);
  EXPECT_EQ(out.sent, (std::vector<Bytes>{Change(165 - 128, 1, 12, 0), Change(165 - 128, 1, 12, 0),
                                          Change(160 - 128, 1, 0, 0), Change(160 - 128, 1, 0, 0),
                                          Change(159 - 128, 1, 15, 0)}));
}

// In combination numbering unit 0's type is 112. The type goes out twice, and loading its defaults
// sends nothing. The modulation caption follows the type, and type 0 hides modulation.
TEST_F(EffectModel, ChoosingATypeSendsItTwiceAndLoadsItsDefaultsSilently) {
  Open(kModeCombi);
  model.ChooseType(0, 17);
  const Bytes type = Change(112, 0, 17, 0);
  EXPECT_EQ(out.sent, (std::vector<Bytes>{type, type}));
  const EffectUnitView v = model.UnitView(0);
  EXPECT_EQ(v.rows[0].text, "200 ms");
  EXPECT_EQ(v.rows[2].text, "400 ms");
  EXPECT_EQ(v.modulationCaption, "Dynamic Modulation - FX Balance      ");
  model.ChooseType(1, 30);
  EXPECT_EQ(model.UnitView(1).modulationCaption, "Dynamic Modulation - Hot Spot      ");
  model.ChooseType(1, 0);
  EXPECT_FALSE(model.UnitView(1).modulationVisible);
  EXPECT_EQ(model.UnitView(1).modulationCaption, "Dynamic Modulation      ");
}

// Next to type 24, type 1 on unit 1 is refused: the old type 19 is sent again twice and its
// defaults reloaded, so row 2 shows 99. Type 24 beside type 1 is accepted, but type 25 beside type
// 24 is refused.
TEST_F(EffectModel, SymphonicEnsembleRefusesClashingPartners) {
  Bytes block = MakeInitEffects();
  block[0] = 24;
  block[1] = 19;
  Open(kModeProgram, block);
  model.ChooseType(1, 1);
  EXPECT_EQ(model.Settings().units[1].type, 19);
  const Bytes back = Change(152 - 128, 1, 19, 0);
  EXPECT_EQ(out.sent, (std::vector<Bytes>{back, back})) << "the refused choice re-applies the old type";
  EXPECT_EQ(model.UnitView(1).rows[2].value, 99) << "with its defaults";

  block[0] = 1;
  block[1] = 1;
  Open(kModeProgram, block);
  model.ChooseType(0, 24);
  EXPECT_EQ(model.Settings().units[0].type, 24);
  model.ChooseType(1, 25);
  EXPECT_EQ(model.Settings().units[1].type, 1);
}

// From placement 3 a step stays at 3 and still sends it once. From the init block's 0, steps go 1,
// 2, then back to 0.
TEST_F(EffectModel, PlacementStepsAndKeepsParallel3) {
  Bytes block = MakeInitEffects();
  block[8] = 0x30;
  Open(kModeProgram, block);
  model.StepPlacement();
  EXPECT_EQ(model.Settings().placement, 3);
  EXPECT_EQ(out.sent, (std::vector<Bytes>{Change(157 - 128, 1, 3, 0)}));
  Open(kModeProgram);
  for (const int expected : {1, 2, 0}) {
    model.StepPlacement();
    EXPECT_EQ(model.Settings().placement, expected);
  }
}

// From 40 the first label click jumps to position 0, sent as 101; the second jumps to 100, sent as
// 1. -1 switches the mix off, sent and stored as 0.
TEST_F(EffectModel, MixLabelJumpsBetweenTheEnds) {
  Open(kModeProgram);
  model.SetMix(0, 40);
  out.sent.clear();
  model.ClickMixLabel(0);
  model.ClickMixLabel(0);
  EXPECT_EQ(out.sent, (std::vector<Bytes>{Change(155 - 128, 1, 101, 0), Change(155 - 128, 1, 1, 0)}));
  model.SetMix(1, -1);
  EXPECT_EQ(out.sent.back(), Change(156 - 128, 1, 0, 0));
  EXPECT_EQ(model.Encode()[7], 0);
}

// Multi mode uses combination numbering: unit 0's source is 119, and unit 1's on switch 115 and
// intensity 131, each sent once. -15 goes out as 113, 127 and lands as 241.
TEST_F(EffectModel, SourceAndOnSwitch) {
  Open(kModeMulti);
  model.SetSource(0, 9);  // "." becomes "VDA-EG"
  model.ToggleOn(1);
  model.SetIntensity(1, -15);
  EXPECT_EQ(out.sent, (std::vector<Bytes>{Change(119, 0, 6, 0), Change(115, 0, 1, 0), Change(131 - 128, 1, 113, 127)}));
  EXPECT_EQ(model.Encode()[8], 12);
  EXPECT_EQ(model.Encode()[28], 241);
}

// An edit writes the encoded block into the owner's record at once, leaving its other bytes (byte
// 20 here) alone. Deactivate writes nothing, and multi edits touch only the multi record.
TEST_F(EffectModel, EditsGoIntoTheOwnersRecordAtOnceAndLeavingWritesNothing) {
  Bytes program = MakeInitProgram();
  program[20] = 77;
  session.store.program.Replace(program);
  Open(kModeProgram);
  model.ChooseType(0, 33);
  const Bytes& edited = session.store.CurrentProgram();
  EXPECT_EQ(edited[20], 77);
  EXPECT_EQ(Bytes(edited.begin() + 143, edited.end()), model.Encode());
  EXPECT_EQ(edited[143], 33);
  const Bytes before = session.store.CurrentProgram();
  model.Deactivate();
  EXPECT_EQ(session.store.CurrentProgram(), before);

  Open(kModeMulti);
  model.ToggleOn(0);
  EXPECT_EQ(session.store.MultiRecord(), model.Encode());
  // The program keeps its own block.
  EXPECT_EQ(session.store.CurrentProgram(), before);
}

// Replacing the program record while the window is open updates the model's settings, and
// deactivating does not write the old block back.
TEST_F(EffectModel, TheWindowFollowsItsOwnerWhenTheRecordIsReplaced) {
  Open(kModeProgram);
  Bytes program = MakeInitProgram();
  program[143] = 32;
  session.store.program.Replace(program);  // a program dump arrives while the window is open
  EXPECT_EQ(model.Settings().units[0].type, 32);
  model.Deactivate();
  EXPECT_EQ(session.store.CurrentProgram()[143], 32);
}

// Bytes no field shows, here 0xFF throughout, survive activation and deactivation unchanged. One
// toggle then alters exactly one byte of the record.
TEST_F(EffectModel, BytesTheWindowCannotShowStayUntilTheUserChangesThem) {
  Open(kModeProgram);
  Bytes program(kProgramRecordSize, 0xFF);
  session.store.program.Replace(program);
  model.Activate();
  model.Deactivate();
  EXPECT_EQ(session.store.CurrentProgram(), program);
  // An edit changes only the bytes it sets.
  model.Activate();
  model.ToggleOn(1);
  const Bytes& now = session.store.CurrentProgram();
  int changed = 0;
  for (std::size_t i = 0; i < now.size(); ++i) changed += now[i] != program[i];
  EXPECT_EQ(changed, 1);
}

// Copy fills the session clipboard with a 109-byte clip entry, and CanPaste is false before it.
// Paste on a combination writes the block into bytes 11 to 39 and sends the mode message, then a
// whole combination dump. A 108-byte clipboard sends nothing.
TEST_F(EffectModel, CopyThenPasteOnACombination) {
  Bytes block = MakeInitEffects();
  block[0] = 40;
  block[8] = 0x13;
  Open(kModeCombi, block);
  EXPECT_FALSE(model.CanPaste());
  model.Copy();
  ASSERT_EQ(session.EffectClipboard.size(), 109u);
  Open(kModeCombi);  // another block in the window
  model.Paste();
  const Bytes& combi = session.store.CurrentCombi();
  EXPECT_EQ(Bytes(combi.begin() + 11, combi.begin() + 40), block);
  ASSERT_EQ(out.sent.size(), 2u);
  EXPECT_EQ(out.sent[0], (Bytes{0xF0, 0x42, 0x30, 0x30, 0x4E, 1, 0, 0xF7}));
  EXPECT_EQ(CombiFromDump(out.sent[1]), combi);
  EXPECT_EQ(model.Encode(), block);

  session.EffectClipboard.resize(108);
  out.sent.clear();
  model.Paste();
  EXPECT_TRUE(out.sent.empty());
}

}  // namespace
}  // namespace tb
