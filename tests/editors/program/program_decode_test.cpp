// Decoding and encoding records: round trips, the rewrites, loading without echo, bad input, and
// the session's hooks (dispatcher, SendCurrent).
#include "core/packing.h"
#include "midi/dispatcher.h"
#include "midi/message_set.h"
#include "program_test_support.h"

namespace tb {
namespace {

using Decode = testing::ProgramModelTest;

// The record a decode and encode must give back, written from the list of rewrites.
Bytes ExpectedRoundTrip(Bytes r) {
  for (int k = 42; k <= 46; ++k) r[40 + k] = r[91 + k] = 0;  // waveshaping bytes
  r[142] = 0;
  // Pans above 15 are capped at 15, and a bank byte of 16 or more becomes 16.
  for (int pan : {90, 141}) r[pan] = std::min<Byte>(r[pan], 15);
  for (int bank : {13, 16})
    if (r[bank] >= 16) r[bank] = 16;
  // Mode byte 2 is DRUMS. The bank rewrite runs first, so oscillator 2's kit is capped only when
  // its already rewritten bank byte is below 16: a bank byte of 200 becomes 16 and its kit is left
  // alone.
  if (r[10] == 2) {
    if (r[12] > 1) r[12] = 1;                    // oscillator 1's drum kit, at encode
    if (r[16] < 16 && r[15] > 1) r[15] = 1;      // oscillator 2's, at the refresh
  }
  return r;
}

// The fixed seed gives the same bank on each run. Three of every four records get mode i % 3,
// every fifth has both bank bytes 0 and every seventh has bytes 12 and 15 set to 0.
std::vector<Bytes> TestBank() {
  std::mt19937 rng(20240611);
  std::vector<Bytes> bank;
  for (int i = 0; i < 100; ++i) {
    Bytes r = testing::RandomBytes(rng, kProgramRecordSize);
    // Most records have a real mode and ROM or card banks; some keep whatever they hold.
    if (i % 4 != 3) r[10] = static_cast<Byte>(i % 3);
    if (i % 5 == 0) r[13] = r[16] = 0;
    if (i % 7 == 0) r[12] = r[15] = 0;
    bank.push_back(r);
  }
  return bank;
}

// The rewrites must be the only difference, and a decode sends nothing, so the output stays empty.
TEST_F(Decode, EveryRecordOfABankRoundTripsExceptTheRewrites) {
  int rewritten = 0;
  for (const Bytes& record : TestBank()) {
    model.DecodeProgram(record);
    const Bytes encoded = model.EncodeProgram(session.store.program.Name());
    const Bytes expected = ExpectedRoundTrip(record);
    ASSERT_EQ(encoded.size(), kProgramRecordSize);
    EXPECT_EQ(encoded, expected) << "record " << RecordName(record);
    rewritten += expected != record;
  }
  EXPECT_TRUE(output.sent.empty());
  EXPECT_GT(rewritten, 90);  // the random bytes exercise the rewrites
}

// Offsets 10..141 get offset % 14, so no pan exceeds 15; with both bank bytes 0, mode 1 and the
// waveshaping bytes zeroed, no rewrite applies and the encode must match exactly.
TEST_F(Decode, AnUntouchedRecordRoundTripsByteForByte) {
  Bytes r = Record("Bright Pad");
  for (int offset = 10; offset < 142; ++offset) r[static_cast<std::size_t>(offset)] = static_cast<Byte>(offset % 14);
  for (int k = 42; k <= 46; ++k) r[40 + k] = r[91 + k] = 0;
  r[10] = 1;
  r[13] = r[16] = 0;
  model.DecodeProgram(r);
  EXPECT_EQ(model.EncodeProgram("Bright Pad"), r);
}

// Short names are padded with spaces and long ones cut to ten characters; an empty name gives ten
// spaces.
TEST_F(Decode, TheNameIsFittedToTenCharacters) {
  model.DecodeProgram(Record("ABC"));
  EXPECT_EQ(session.store.program.Name(), "ABC       ");
  EXPECT_EQ(RecordName(model.EncodeProgram("A much longer name")), "A much lon");
  EXPECT_EQ(RecordName(model.EncodeProgram("")), "          ");
}

// The record mixes DOUBLE mode, a packed byte and an out-of-range pan at offset 90, yet nothing is
// sent and LoadingRecord is false again once the decode ends.
TEST_F(Decode, NoMessageIsSentAndSettersShowNothingDuringADecode) {
  Bytes r = Record();
  r[10] = 1;
  r[29] = 0xC3;
  r[40 + 38] = 0xFF;
  r[90] = 40;
  model.DecodeProgram(r);
  EXPECT_TRUE(output.sent.empty());
  EXPECT_FALSE(session.LoadingRecord);
  // Only the refresh at the end showed anything: every bound slot exactly once.
  for (const auto& [slot, n] : view.slotCalls) EXPECT_EQ(n, 1) << slot.first << "/" << slot.second;
  EXPECT_EQ(view.slotCalls.size(), 2u + 1 + 24 + 2 * (1 + 59 + 2));  // mode, assign, hold, 7..30; oscillators
  EXPECT_EQ(view.summaryCalls, 1);
  EXPECT_EQ(view.Text(0, 59), "PRG");
}

// A decode inside an outer LoadingGuard must leave LoadingRecord as it found it, true; the flag
// drops only when the outer guard ends.
TEST_F(Decode, LoadingRecordIsRestoredAfterANestedDecode) {
  {
    LoadingGuard outer(session);
    model.DecodeProgram(Record());
    EXPECT_TRUE(session.LoadingRecord);
  }
  EXPECT_FALSE(session.LoadingRecord);
}

// For lengths 0 to 171 only the first bytes, up to ten, are read, as the name: length 5 gives
// "Short", padded to "Short     ". Parameters and effect block keep the first record's values, and
// the view is given only the name.
TEST_F(Decode, ARecordShorterThan172BytesChangesOnlyTheName) {
  Bytes full = Record("First     ");
  full[20] = 42;
  model.DecodeProgram(full);
  const Bytes before = model.EncodeProgram("First     ");
  const Bytes effectsBefore = session.store.program.EffectBlock();
  for (std::size_t n : {0u, 5u, 99u, 100u, 171u}) {
    Bytes shorter(n, 7);
    const char* name = "Short Name";
    std::copy(name, name + std::min<std::size_t>(n, 10), shorter.begin());
    view.Clear();
    model.DecodeProgram(shorter);
    EXPECT_EQ(session.store.program.Name(), FitName(std::string(name, std::min<std::size_t>(n, 10))));
    EXPECT_EQ(model.EncodeProgram("First     "), before) << n;
    EXPECT_EQ(session.store.program.EffectBlock(), effectsBefore);
    EXPECT_EQ(view.name, session.store.program.Name());
    EXPECT_TRUE(view.slotCalls.empty());
  }
  EXPECT_TRUE(output.sent.empty());
}

// Bytes past 172 are ignored, so the 0xEE fill leaves no trace in the encode.
TEST_F(Decode, ALongerRecordIsReadUpTo172Bytes) {
  Bytes r = Record();
  r[20] = 33;
  Bytes longer = r;
  longer.resize(400, 0xEE);
  model.DecodeProgram(longer);
  EXPECT_EQ(model.EncodeProgram("TEST PROG "), r);
}

// Bytes 143..171, 29 in all, form the effect block, which the decode leaves in the session's
// program edit buffer.
TEST_F(Decode, TheEffectBlockStaysInTheProgramEditBuffer) {
  Bytes r = Record();
  for (int i = 0; i < 29; ++i) r[143 + static_cast<std::size_t>(i)] = static_cast<Byte>(i + 1);
  model.DecodeProgram(r);
  EXPECT_EQ(session.store.program.EffectBlock(), Bytes(r.begin() + 143, r.end()));
  // The effect editor changes the buffer's block: the next encode carries the change.
  Bytes fx = session.store.program.EffectBlock();
  fx[0] = 9;
  session.store.program.Edit(143, fx, nullptr);
  EXPECT_EQ(model.EncodeProgram("x")[143], 9);
}

// Random lengths 0..400 and fills at the signed byte edges 0x7F and 0x80 must decode, take ranges
// and read every parameter, and each encode must still be a full record.
TEST_F(Decode, AnyBytesOfAnyLengthDecodeAndEncodeSafely) {
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> length(0, 400);
  for (int i = 0; i < 300; ++i) {
    const Bytes r = testing::RandomBytes(rng, static_cast<std::size_t>(length(rng)));
    model.DecodeProgram(r);
    model.SetProgramRanges();
    const Bytes out = model.EncodeProgram(session.store.program.Name());
    ASSERT_EQ(out.size(), kProgramRecordSize);
    for (int p = 0; p < kProgramParameterCount; ++p) (void)model.ReadParameter(p);
  }
  for (Byte fill : {Byte{0x00}, Byte{0x7F}, Byte{0x80}, Byte{0xFF}}) {
    model.DecodeProgram(Bytes(kProgramRecordSize, fill));
    EXPECT_EQ(model.EncodeProgram("x").size(), kProgramRecordSize);
  }
  EXPECT_TRUE(output.sent.empty());
}

// A channel 5 dump goes through the dispatcher: byte 19 of 206, read signed as -50, shows as -50
// in slot 8 of store and view, and bank byte 30 is rewritten to 16.
TEST_F(Decode, TheDispatchersProgramDumpDecodesThroughTheHooks) {
  Bytes r = Record("From Dump ");
  r[10] = 1;
  r[19] = 206;
  r[16] = 30;
  const Bytes dump = BuildProgramDump(5, r);
  EXPECT_EQ(DispatchMessage(session, dump), DispatchResult::Program);
  EXPECT_TRUE(output.sent.empty());
  EXPECT_EQ(session.store.program.Name(), "From Dump ");
  EXPECT_EQ(model.Store().Shown(kCommonOsc, 8), -50);
  EXPECT_EQ(view.Text(-1, 8), "-50");
  EXPECT_EQ(model.Store().BankByte(1), 16);
}

// Interval -12 is stored as byte 244 at offset 18; SendCurrent sends one channel 0 dump with the
// typed name and makes it the store's current program too.
TEST_F(Decode, SendCurrentSendsTheEditedProgramUnderItsTypedName) {
  model.DecodeProgram(Record("Old Name  "));
  model.SetProgramParameter(kCommonOsc, 7, -12);
  session.store.program.EditName("New Name", nullptr);
  output.sent.clear();
  SendCurrent(session);
  ASSERT_EQ(output.sent.size(), 1u);
  Bytes expected = Record("New Name");
  expected[18] = 244;
  EXPECT_EQ(output.sent[0], BuildProgramDump(0, expected));
  EXPECT_EQ(session.store.CurrentProgram(), expected);
}

// While the model exists it follows each Replace of the program buffer; once it is destroyed the
// buffer still takes the new record.
TEST(DecodeFollow, TheModelFollowsTheProgramEditBufferUntilItGoes) {
  Session session;
  Bytes record = MakeInitProgram();
  record[20] = 42;
  {
    ProgramEditorModel model(session);
    session.store.program.Replace(record);  // a receive, a load: the editor follows
    EXPECT_EQ(model.EncodeProgram(session.store.program.Name())[20], 42);
  }
  record[20] = 43;
  session.store.program.Replace(record);  // no model any more: nothing listens
  EXPECT_EQ(session.store.CurrentProgram()[20], 43);
}

}  // namespace
}  // namespace tb
