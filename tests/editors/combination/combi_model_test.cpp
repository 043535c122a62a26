// The combination editor model: decoding, encoding, every setter's message and the controls' rules.
#include "combi_test_support.h"

namespace tb {
namespace {

using testing::Change;
using CombiModel = testing::CombiModelTest;

// Decoding only fills the model and its displays: nothing goes out and the loading flag is false
// again afterwards. Bytes 11 to 39 form the effect block, and encoding rebuilds the record byte
// for byte.
TEST_F(CombiModel, DecodeThenEncodeGivesTheRecordBackAndSendsNothing) {
  const Bytes record = testing::CombiModelTest::Record();
  model.DecodeCombination(record);
  EXPECT_TRUE(output.sent.empty());
  EXPECT_FALSE(session.LoadingRecord);
  EXPECT_EQ(session.store.combination.Name(), "LAYERS  01");
  EXPECT_EQ(model.EffectBlock(), Bytes(record.begin() + 11, record.begin() + 40));
  EXPECT_EQ(model.EncodeCombination(session.store.combination.Name()), record);
}

// Byte 10 is ignored on decode and written as 4, so the round trip matches only once the expected
// record holds 4 there too.
TEST_F(CombiModel, OffsetTenIsNotReadAndIsWrittenAsFour) {
  Bytes record = Record();
  record[10] = 77;
  Load(record);
  const Bytes encoded = model.EncodeCombination("LAYERS  01");
  EXPECT_EQ(encoded[10], 4);
  record[10] = 4;
  EXPECT_EQ(encoded, record);
}

// Each channel byte at 40 + 11i + 10 holds 16, the OFF bit with channel 1, so every row shows OFF.
TEST_F(CombiModel, InitCombiEncodesTo128BytesAllOffAndSerial) {
  Load(MakeInitCombi());
  const Bytes encoded = model.EncodeCombination("INIT COMBI");
  ASSERT_EQ(encoded.size(), 128u);
  EXPECT_EQ(encoded, MakeInitCombi());
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(encoded[40 + 11 * i + 10], 16) << i;
    EXPECT_EQ(view.Text(i, CombiField::Program), " OFF");
    EXPECT_EQ(view.Text(i, CombiField::OnOff), "OFF");
  }
  EXPECT_EQ(view.effects.placementText, "SERIAL");
  EXPECT_EQ(summary.effects.placementText, "SERIAL");
}

// Program bytes 0 to 99 are bank A slots named from the store, and 100 to 228 are GM 1 to 129;
// slot 45 was never replaced, so it shows the store's initial program name.
TEST_F(CombiModel, DecodeShowsNamePanelsVolumesAndPansInBothDisplays) {
  Bytes bankA = MakeInitProgram();
  SetRecordName(bankA, "GRAND PNO ");
  session.store.ReplaceProgramAt(kBankA, 7, bankA);
  Bytes record = Record();
  record[40 + 0] = 7;    // A07
  record[40 + 11] = 45;  // A45
  record[40 + 22] = 100; // GM 1
  record[40 + 33] = 228; // GM 129
  // 16 is the OFF bit and 4 the zero-based channel, shown as 5.
  record[40 + 44 + 10] = 16 + 4;  // instrument 4 OFF on channel 5
  Load(record);
  const std::pair<int, const char*> panels[] = {
      {0, " A:07  GRAND PNO "}, {1, " A:45  INIT PROG "}, {2, " G:01  Piano"}, {3, " G:129 GM Kit"}, {4, " OFF"}};
  for (const auto& [i, text] : panels) {
    EXPECT_EQ(view.Text(i, CombiField::Program), text) << i;
    EXPECT_EQ(summary.Text(i, CombiField::Program), text) << i;
    EXPECT_EQ(model.ChannelName(i), text) << i;
  }
  EXPECT_EQ(summary.Text(3, CombiField::Volume), "93");
  EXPECT_EQ(summary.Text(5, CombiField::Pan), "CNT");
  EXPECT_EQ(view.Text(4, CombiField::Channel), "5");
  EXPECT_EQ(view.Text(4, CombiField::OnOff), "OFF");
  EXPECT_EQ(view.Text(3, CombiField::Transpose), "-3");
  EXPECT_EQ(view.Text(3, CombiField::Detune), "-15");
  // Key names start at C0 on key 12: 100 is 12 + 84 + 4, seven octaves and four semitones up, so
  // E7.
  EXPECT_EQ(view.Text(0, CombiField::KeyTop), "E7");      // key 100
  EXPECT_EQ(view.Text(2, CombiField::KeyBottom), "C0");   // key 12
  EXPECT_EQ(view.Text(1, CombiField::VelocityBottom), "3");
  // The switch byte's bits are P 1, D 2, A 4 and C 8, so 3 means P plus D.
  EXPECT_EQ(view.Text(3, CombiField::SwitchP), "ON");     // switch byte 3: P and D
  EXPECT_EQ(view.Text(3, CombiField::SwitchD), "ON");
  EXPECT_EQ(view.Text(3, CombiField::SwitchA), "OFF");
  EXPECT_EQ(summary.name, "LAYERS  01");
}

// A five-byte record only sets the name, padded with spaces to ten; every other value keeps what
// the earlier load gave it.
TEST_F(CombiModel, ShortRecordChangesOnlyTheName) {
  Load(Record());
  const Bytes before = model.EncodeCombination("x");
  model.DecodeCombination(Bytes{'S', 'H', 'O', 'R', 'T'});
  EXPECT_EQ(session.store.combination.Name(), "SHORT     ");
  EXPECT_EQ(model.EncodeCombination("x"), before);
}

// Bytes outside their ranges are shown, sent and written back inside them.
struct BadByteCase {
  std::size_t offset;  // inside instrument 1's entry
  // The value placed in the record before loading.
  Byte stored;
  CombiField field;
  const char* text;
  Change sent;  // what the setter of the row sends for the value held
  // The byte the encoder writes back in its place.
  Byte written;
};

class BadBytes : public testing::CombiModelTest, public ::testing::WithParamInterface<BadByteCase> {};

TEST_P(BadBytes, AreShownSentAndWrittenInRange) {
  const BadByteCase c = GetParam();
  Bytes record = Record();
  record[40 + 11 + c.offset] = c.stored;
  Load(record);
  EXPECT_EQ(view.Text(1, c.field), c.text);
  const Bytes encoded = model.EncodeCombination("LAYERS  01");
  EXPECT_EQ(encoded[40 + 11 + c.offset], c.written);
  const CombiReading r = model.ReadParameter(c.sent.parameter);
  // The two data bytes form a 14-bit value, low seven bits first, that is negative from 8192 up:
  // 104 + 128 * 127 = 16360 reads as -24.
  const int v14 = c.sent.vl + 128 * c.sent.vh;
  EXPECT_EQ(r.value, v14 >= 8192 ? v14 - 16384 : v14);
  // Re-sent through its setter, the value goes out as read.
  switch (c.field) {
    case CombiField::Pan: model.SetPan(1, model.Instrument(1).pan); break;
    case CombiField::Transpose: model.SetTranspose(1, model.Instrument(1).transpose); break;
    case CombiField::Detune: model.SetDetune(1, model.Instrument(1).detune); break;
    case CombiField::Program: model.SetProgram(1, model.Instrument(1).program); break;
    case CombiField::Channel: model.SetChannel(1, model.Instrument(1).channel); break;
    case CombiField::Volume: model.SetVolume(1, model.Instrument(1).volume); break;
    default: break;
  }
  // Velocity bottom has no case in the switch, so there is no message to check.
  if (c.field != CombiField::VelocityBottom) {
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_EQ(Sent()[0], c.sent);
  }
}

// Parameters are 8 * group + instrument, so instrument 1's pan is 105 and its transpose 57. A
// stored 200 is -56 as a signed byte, cut to -24 and written as 232; program 250 is cut to 228 and
// sent as 229, that is 101 + 128.
INSTANTIATE_TEST_SUITE_P(
    OutOfRange, BadBytes,
    ::testing::Values(BadByteCase{4, 16, CombiField::Pan, "PRG", {105, 15, 0}, 15},
                      BadByteCase{4, 255, CombiField::Pan, "PRG", {105, 15, 0}, 15},
                      BadByteCase{2, 30, CombiField::Transpose, "24", {57, 24, 0}, 24},
                      BadByteCase{2, 200, CombiField::Transpose, "-24", {57, 104, 127}, 232},
                      BadByteCase{3, 51, CombiField::Detune, "-50", {65, 78, 127}, 206},
                      BadByteCase{3, 50, CombiField::Detune, "50", {65, 50, 0}, 50},
                      BadByteCase{0, 250, CombiField::Program, " G:129 GM Kit", {1, 101, 1}, 228},
                      BadByteCase{1, 200, CombiField::Volume, "127", {9, 127, 0}, 127},
                      BadByteCase{10, 0xE5, CombiField::Channel, "6", {17, 5, 0}, 5},
                      BadByteCase{8, 0, CombiField::VelocityBottom, "1", {49, 1, 0}, 1}));

// Decoding drops bits 5 to 7 of the channel byte and bits 4 to 7 of the switch byte, so 0xF3 comes
// back as 0x13, the OFF bit with channel index 3, and 0xF9 comes back as 0x09.
TEST_F(CombiModel, ChannelBitsFiveToSevenAreDroppedButTheOffBitKept) {
  Bytes record = Record();
  record[40 + 22 + 10] = 0xF3;  // bits 5-7, OFF, channel 4
  record[40 + 22 + 9] = 0xF9;   // switches: upper bits, P and C
  Load(record);
  EXPECT_EQ(view.Text(2, CombiField::OnOff), "OFF");
  EXPECT_EQ(view.Text(2, CombiField::Channel), "4");
  const Bytes encoded = model.EncodeCombination("x");
  EXPECT_EQ(encoded[40 + 22 + 10], 0x13);
  EXPECT_EQ(encoded[40 + 22 + 9], 0x09);
}

// The send form of every row of the parameter-change table.
struct SendCase {
  const char* what;
  void (*edit)(CombiEditorModel&);
  Change sent;
  // The offset counts from the start of the record: 40 + 11 * instrument + entry byte.
  std::size_t offset;  // the entry byte the edit stores (in the record)
  Byte stored;
};

class SendForms : public testing::CombiModelTest, public ::testing::WithParamInterface<SendCase> {};

TEST_P(SendForms, SendTheTableValueAndStoreTheByte) {
  const SendCase c = GetParam();
  Load(Record());
  c.edit(model);
  ASSERT_EQ(Sent().size(), 1u) << c.what;
  EXPECT_EQ(Sent()[0], c.sent) << c.what;
  EXPECT_EQ(model.EncodeCombination("x")[c.offset], c.stored) << c.what;
}

// Entry bytes are program 0, volume 1, transpose 2, detune 3, pan 4, key top 5, key bottom 6,
// velocity top 7 and velocity bottom 8. GM 28 is byte 127, sent as 128, so low 0 and high 1;
// transpose -12 is stored as 244 and sent as 116 + 128 * 127 = 16372, which reads as -12.
INSTANTIATE_TEST_SUITE_P(
    Table, SendForms,
    ::testing::Values(
        SendCase{"GM 1 on instrument 2", [](CombiEditorModel& m) { m.SetProgram(2, 100); }, {2, 101, 0}, 62, 100},
        SendCase{"GM 28", [](CombiEditorModel& m) { m.SetProgram(2, 127); }, {2, 0, 1}, 62, 127},
        SendCase{"A99", [](CombiEditorModel& m) { m.SetProgram(0, 99); }, {0, 100, 0}, 40, 99},
        SendCase{"volume", [](CombiEditorModel& m) { m.SetVolume(5, 64); }, {13, 64, 0}, 96, 64},
        SendCase{"channel 16", [](CombiEditorModel& m) { m.SetChannel(6, 15); }, {22, 15, 0}, 116, 15},
        SendCase{"key top", [](CombiEditorModel& m) { m.SetKeyTop(1, 72); }, {25, 72, 0}, 56, 72},
        SendCase{"key bottom", [](CombiEditorModel& m) { m.SetKeyBottom(1, 0); }, {33, 0, 0}, 57, 0},
        SendCase{"velocity top", [](CombiEditorModel& m) { m.SetVelocityTop(7, 64); }, {47, 64, 0}, 124, 64},
        SendCase{"velocity bottom", [](CombiEditorModel& m) { m.SetVelocityBottom(7, 1); }, {55, 1, 0}, 125, 1},
        SendCase{"transpose -12 on 7", [](CombiEditorModel& m) { m.SetTranspose(7, -12); }, {63, 116, 127}, 119, 244},
        SendCase{"transpose +24", [](CombiEditorModel& m) { m.SetTranspose(0, 24); }, {56, 24, 0}, 42, 24},
        SendCase{"detune -50", [](CombiEditorModel& m) { m.SetDetune(0, -50); }, {64, 78, 127}, 43, 206},
        SendCase{"detune +50", [](CombiEditorModel& m) { m.SetDetune(2, 50); }, {66, 50, 0}, 65, 50},
        SendCase{"pan", [](CombiEditorModel& m) { m.SetPan(3, 14); }, {107, 14, 0}, 77, 14},
        SendCase{"pan past the table", [](CombiEditorModel& m) { m.SetPan(3, 40); }, {107, 15, 0}, 77, 15}));

// Switching off sends program value 0 but keeps the program byte, so switching on again resends
// that program plus one.
TEST_F(CombiModel, ModsSwitchesOffAndOnAgainKeepingTheProgram) {
  Load(Record());
  if (model.Instrument(1).off) model.ToggleOnOff(1);
  model.SetProgram(1, 5);
  const int program = model.Instrument(1).program;
  ASSERT_EQ(program, 5);
  output.sent.clear();
  model.ToggleOnOff(1);  // off
  EXPECT_EQ(model.Instrument(1).program, program);
  EXPECT_EQ(Sent(), (std::vector<Change>{{1, 0, 0}}));
  output.sent.clear();
  model.ToggleOnOff(1);  // on again: the same program
  EXPECT_EQ(model.Instrument(1).program, program);
  EXPECT_EQ(Sent(), (std::vector<Change>{{1, program + 1, 0}}));
  output.sent.clear();

  // For instrument 0 the OFF bit alone makes the channel byte 16, and clearing it brings back 0
  // and the A:00 program.
  model.ToggleOnOff(0);
  EXPECT_EQ(model.EncodeCombination("x")[50], 16 + 0);
  EXPECT_EQ(model.Instrument(0).program, 0);
  EXPECT_EQ(view.Text(0, CombiField::OnOff), "OFF");
  EXPECT_EQ(view.Text(0, CombiField::Program), " OFF");
  EXPECT_EQ(summary.Text(0, CombiField::Program), " OFF");
  EXPECT_EQ(Sent(), (std::vector<Change>{{0, 0, 0}}));
  output.sent.clear();
  model.ToggleOnOff(0);
  EXPECT_EQ(model.EncodeCombination("x")[50], 0);
  EXPECT_EQ(view.Text(0, CombiField::Program).substr(0, 7), " A:00  ");
  EXPECT_EQ(Sent(), (std::vector<Change>{{0, 1, 0}}));
}

// A step sets an instrument's channel to the previous instrument's plus one and makes it current;
// instrument 0 steps its own channel, and no step goes past index 15.
TEST_F(CombiModel, InsChStepsFromThePreviousInstrumentAndStopsAtSixteen) {
  Load(Record());
  model.SetChannel(2, 4);  // channel 5
  output.sent.clear();
  model.StepChannel(3);
  EXPECT_EQ(view.Text(3, CombiField::Channel), "6");
  EXPECT_EQ(Sent(), (std::vector<Change>{{19, 5, 0}}));
  EXPECT_EQ(model.Current(), 3);

  output.sent.clear();
  model.SetChannel(0, 14);
  model.StepChannel(0);  // instrument 0 steps its own channel
  model.StepChannel(0);  // already 16
  EXPECT_EQ(Sent(), (std::vector<Change>{{16, 14, 0}, {16, 15, 0}}));
  output.sent.clear();
  model.StepChannel(1);  // instrument 0 is on 16: nothing
  EXPECT_TRUE(output.sent.empty());

  // The session's global channel goes out as instrument 1's channel parameter, 16 + 1 = 17.
  session.GlobalChannel = 9;
  model.ChannelToGlobal(1);
  EXPECT_EQ(Sent(), (std::vector<Change>{{17, 9, 0}}));
}

// Only bits that differ from the held byte are sent, as parameters 72, 96, 80 and 88 plus the
// instrument for P, C, D and A, so setting the byte already held sends nothing.
TEST_F(CombiModel, SwitchesSendOnlyWhatChangedInTheOrderPCDA) {
  Load(Record());
  model.SetSwitches(0, 0x0F);  // from 0: every switch
  EXPECT_EQ(Sent(), (std::vector<Change>{{72, 1, 0}, {96, 1, 0}, {80, 1, 0}, {88, 1, 0}}));
  output.sent.clear();
  model.FlipSwitch(5, CombiSwitch::A);  // byte 5 = P + A: A goes off
  EXPECT_EQ(Sent(), (std::vector<Change>{{93, 0, 0}}));
  EXPECT_EQ(model.EncodeCombination("x")[40 + 55 + 9], 1);
  EXPECT_EQ(view.Text(5, CombiField::SwitchA), "OFF");
  output.sent.clear();
  model.SetSwitches(5, 1);
  EXPECT_TRUE(output.sent.empty());
}

// Instrument 0 already holds key top 100 and velocity bottom 2, so those calls send nothing; the
// Full setters widen the zone to keys 0 to 127 and velocities 1 to 127.
TEST_F(CombiModel, ZoneSettersIgnoreTheValueTheyHold) {
  Load(Record());
  model.SetKeyTop(0, 100);
  model.SetVelocityBottom(0, 2);
  EXPECT_TRUE(output.sent.empty());
  model.FullKeyBottom(4);
  model.FullKeyTop(4);
  model.FullVelocityBottom(4);
  model.FullVelocityTop(4);
  EXPECT_EQ(Sent(), (std::vector<Change>{{36, 0, 0}, {28, 127, 0}, {52, 1, 0}, {44, 127, 0}}));
}

// ZonePress takes the nearest instrument, clamped to 0..7. A bottom drag must stay at least two
// below the top, so with top 60 a drag to 59.4 is refused and 58.2 gives 58; a top drag to 59 over
// bottom 58 is refused, and 500 is cut to 127.
TEST_F(CombiModel, ZoneDragsStopShortOfTheOtherEnd) {
  Load(Record());
  model.SetKeyTop(2, 60);
  model.SetKeyBottom(2, 10);
  model.ZonePress(1.6);  // nearest instrument: 2
  EXPECT_EQ(model.Current(), 2);
  EXPECT_EQ(view.current, 2);
  output.sent.clear();
  model.ZoneDrag(ZoneKind::Key, 59.4, true);
  EXPECT_TRUE(output.sent.empty());
  model.ZoneDrag(ZoneKind::Key, 58.2, true);
  EXPECT_EQ(Sent(), (std::vector<Change>{{34, 58, 0}}));
  output.sent.clear();
  model.ZoneDrag(ZoneKind::Key, 59, false);  // top must stay above bottom + 1
  EXPECT_TRUE(output.sent.empty());
  model.ZoneDrag(ZoneKind::Key, 500, false);
  EXPECT_EQ(Sent(), (std::vector<Change>{{26, 127, 0}}));
  output.sent.clear();
  model.ZoneDrag(ZoneKind::Velocity, -30, true);  // velocity bottom stops at 1
  EXPECT_EQ(Sent(), (std::vector<Change>{{50, 1, 0}}));
  model.ZonePress(40);
  EXPECT_EQ(model.Current(), 7);
  model.ZonePress(-3);
  EXPECT_EQ(model.Current(), 0);
}

// From 0 the transpose steps through -24, -12, 12 and 24 and back to 0, while a value off that
// ring, such as 5, stays unchanged. CycleVolume from 0 goes to 63, then 127, then 0.
TEST_F(CombiModel, LabelClicksStepTheirValues) {
  Load(Record());
  std::vector<int> steps;
  for (int n = 0; n < 5; ++n) {
    model.StepTranspose(0);
    steps.push_back(model.Instrument(0).transpose);
  }
  EXPECT_EQ(steps, (std::vector<int>{-24, -12, 12, 24, 0}));
  model.SetTranspose(0, 5);
  output.sent.clear();
  model.StepTranspose(0);  // any other value stays
  EXPECT_TRUE(output.sent.empty());
  model.ResetTranspose(0);
  model.ResetDetune(3);
  model.CentrePan(2);
  model.SetVolume(1, 0);
  output.sent.clear();
  model.CycleVolume(1);
  model.CycleVolume(1);
  model.CycleVolume(1);
  EXPECT_EQ(Sent(), (std::vector<Change>{{9, 63, 0}, {9, 127, 0}, {9, 0, 0}}));
  EXPECT_EQ(model.Instrument(0).transpose, 0);
  EXPECT_EQ(model.Instrument(3).detune, 0);
  EXPECT_EQ(view.Text(2, CombiField::Pan), "CNT");
}

// Slider entries go to the current instrument, here 6 after Touch, as volume 14 and pan 110; an
// unknown label, or any entry made while the loading guard lives, sends nothing.
TEST_F(CombiModel, SliderHandsVolumeAndPanToTheCurrentInstrument) {
  Load(Record());
  model.Touch(6);
  model.SliderEntry("Vol", 40);
  model.SliderEntry("Pan", 10);
  model.SliderEntry("Lvl", 3);
  {
    LoadingGuard loading(session);
    model.SliderEntry("Vol", 41);
  }
  EXPECT_EQ(Sent(), (std::vector<Change>{{14, 40, 0}, {110, 10, 0}}));
  EXPECT_EQ(summary.Text(6, CombiField::Pan), "B");
}

// The program list acts on the instrument chosen with SetCurrentChannel: GM row 0 is program 100,
// sent as 101, and choosing switches the instrument on. ToggleOn returns false here as it switches
// it off and sends program 0, and the one-argument SetVolume sets the current instrument.
TEST_F(CombiModel, ProgramSelectOwnerChoosesAndSwitchesOn) {
  Load(MakeInitCombi());
  model.SetCurrentChannel(3);
  EXPECT_FALSE(model.Choice(3).on);
  model.ChooseProgram(ProgramList::Gm, 0);
  EXPECT_EQ(Sent(), (std::vector<Change>{{3, 101, 0}}));
  const ProgramChoice c = model.Choice(3);
  EXPECT_TRUE(c.on);
  EXPECT_EQ(c.list, ProgramList::Gm);
  EXPECT_EQ(c.row, 0);
  EXPECT_EQ(view.Text(3, CombiField::OnOff), "ON");
  output.sent.clear();
  EXPECT_FALSE(model.ToggleOn());
  EXPECT_EQ(Sent(), (std::vector<Change>{{3, 0, 0}}));
  model.SetVolume(77);
  EXPECT_EQ(model.Volume(3), 77);
  EXPECT_EQ(model.ChannelCount(), 8);
}

}  // namespace
}  // namespace tb
