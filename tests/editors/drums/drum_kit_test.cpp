/*
 * Checks the drum kit editor model against the session's stored kit entries, indexed 0 to 119. It
 * shows how one key's seven bytes are unpacked into limited panel values and texts. It shows how
 * each edit is written into the entry at kit plus key and sent as a parameter change. It also
 * covers activation, auditioning, clipboards, kit initialization and whole-kit transfers. The
 * fixture attaches a status recorder to the session so tests can read the last status text.
 */
#include <gtest/gtest.h>

#include "core/sysex_messages.h"
#include "editors/drums/drum_kit_model.h"
#include "midi/recording_output.h"

namespace tb {
namespace {

struct RecordingView : DrumKitView {
  void ShowKit() override { ++kits; }
  void ShowKey(int key) override { keys.push_back(key); }
  int kits = 0;
  std::vector<int> keys;
};

class DrumKitTest : public ::testing::Test {
 protected:
  DrumKitTest() {
    session.SetOutput(&out);
    model.SetView(&view);
    status.Attach(session);
  }
  void SetEntry(std::size_t entry, Bytes bytes) { session.store.SetDrumKitEntry(entry, bytes); }
  const Bytes& Entry(std::size_t entry) const { return session.store.DrumKitEntry(entry); }

  Session session;
  RecordingOutput out;
  StatusRecorder status;
  PlayState play;
  RecordingView view;
  DrumKitModel model{session, play};
};

TEST_F(DrumKitTest, PanelShowsEveryFieldOfAKeyWithinRange) {
  // Activate_Form(60) makes the kit start at entry 60, so panel key 3 reads entry 63.
  model.Activate_Form(60);
  // Byte 2 packs the group (high nibble 3) and the pan (low nibble 5). Bytes 3 (253) and 5 (0x9C)
  // are read as signed values, -3 and -100. Byte 6 packs send D (high nibble 2) and send C (low
  // nibble 10).
  SetEntry(63, {5, 38, 0x35, 253, 10, 0x9C, 0x2A});
  const DrumPanel p = model.Panel(3);
  EXPECT_EQ(p.caption, "03");
  EXPECT_EQ(p.soundName, " 004  Punch Kick");
  EXPECT_EQ(p.noteName, "D1");
  EXPECT_EQ(p.values.group, 3);
  EXPECT_EQ(p.exclusive, "EX 3 ");
  EXPECT_EQ(p.values.pan, 5);
  EXPECT_EQ(p.panText, "CNT");
  EXPECT_EQ(p.values.tune, -3);
  EXPECT_EQ(p.values.level, 10);
  EXPECT_EQ(p.values.decay, -99);  // -100 is beyond the decay range
  EXPECT_EQ(p.values.sendC, 9);    // a nibble of 10 is limited to 9
  EXPECT_EQ(p.values.sendD, 2);
  // SendText shows values 0 to 8 as "1" to "9" and shows 9 as "P", so send C 9 reads "P" and send
  // D 2 reads "3".
  EXPECT_EQ(p.sendCText, "P");
  EXPECT_EQ(p.sendDText, "3");

  // Absurd bytes: note 200, group 15, a sound beyond the table.
  const int size = static_cast<int>(session.tables.DrumSoundNames().size());
  // Byte 2 is 0xF0, giving group 15, which is limited to 9.
  SetEntry(64, {static_cast<Byte>(size + 3), 200, 0xF0, 0, 0, 0, 0});
  const DrumPanel q = model.Panel(4);
  EXPECT_EQ(q.values.note, 127);
  EXPECT_EQ(q.noteName, "G8");
  EXPECT_EQ(q.exclusive, "EX 9 ");
  EXPECT_EQ(q.soundName, "C3");
  // For a sound beyond the table, the key-list row equals the panel's sound text. For a sound in
  // range, the row is the caption, two spaces and the sound text.
  EXPECT_EQ(model.KeyListRow(4), "C3");
  EXPECT_EQ(model.KeyListRow(3), "03  " + p.soundName);
  EXPECT_EQ(ExclusiveText(0), "---");
  EXPECT_EQ(SendText(0), "1");
  EXPECT_EQ(SendText(8), "9");
}

TEST_F(DrumKitTest, EachEditIsStoredAndSentAtOnce) {
  struct Case {
    int kit, key;
    // The setter under test, called with the case's key and value.
    void (DrumKitModel::*set)(int, int);
    int value;
    std::size_t offset;
    Byte stored;
    Bytes sent;  // empty: nothing sent
  };
  // Messages are F0 42 30 30 53 00, then entry, parameter, the value's low and high seven bits,
  // then F7. Level -3 on key 5 of kit 60 goes to entry 65 (0x41) as parameter 4; -3 in 14 bits is
  // 0x3FFD, giving 0x7D 0x7F. A decay of -500 is limited to -99, stored as 157 and sent as 0x1D
  // 0x7F.
  const Case cases[] = {
      {60, 5, &DrumKitModel::SetLevel, -3, 4, 253, {0xF0, 0x42, 0x30, 0x30, 0x53, 0x00, 0x41, 0x04, 0x7D, 0x7F, 0xF7}},
      {0, 0, &DrumKitModel::SetTune, 12, 3, 12, {0xF0, 0x42, 0x30, 0x30, 0x53, 0x00, 0x00, 0x03, 0x0C, 0x00, 0xF7}},
      {0, 59, &DrumKitModel::SetDecay, -99, 5, 157, {0xF0, 0x42, 0x30, 0x30, 0x53, 0x00, 0x3B, 0x05, 0x1D, 0x7F, 0xF7}},
      {0, 7, &DrumKitModel::SetDecay, -500, 5, 157, {0xF0, 0x42, 0x30, 0x30, 0x53, 0x00, 0x07, 0x05, 0x1D, 0x7F, 0xF7}},
      {60, 59, &DrumKitModel::SetSound, 20, 0, 20, {0xF0, 0x42, 0x30, 0x30, 0x53, 0x00, 0x77, 0x01, 0x14, 0x00, 0xF7}},
      {0, 2, &DrumKitModel::SetPan, 15, 2, 0x3F, {0xF0, 0x42, 0x30, 0x30, 0x53, 0x00, 0x02, 0x06, 0x0F, 0x00, 0xF7}},
      {0, 1, &DrumKitModel::SetGroup, 3, 2, 0x35, {0xF0, 0x42, 0x30, 0x30, 0x53, 0x00, 0x01, 0x07, 0x03, 0x00, 0xF7}},
      {0, 10, &DrumKitModel::SetPan, 4, 2, 0xC4, {0xF0, 0x42, 0x30, 0x30, 0x53, 0x00, 0x0A, 0x06, 0x04, 0x00, 0xF7}},
      {60, 1, &DrumKitModel::SetSendC, 9, 6, 0x49, {}},
      {60, 1, &DrumKitModel::SetSendD, 2, 6, 0x29, {}},
  };
  SetEntry(2, {0, 0, 0x30, 0, 0, 0, 0});   // group 3, pan 0: the pan edit keeps the group
  SetEntry(1, {0, 0, 0x05, 0, 0, 0, 0});   // pan 5: "EX 3 " makes 53
  SetEntry(61, {0, 0, 0, 0, 0, 0, 0x40});  // send D 4, send C 0
  SetEntry(10, {0, 0, 0xC0, 0, 0, 0, 0});  // a group nibble beyond 9 is kept as stored
  // Cases run in order against one store, so the send D case finds the 0x49 left by send C and
  // replaces only the high nibble, giving 0x29.
  for (const Case& c : cases) {
    out.sent.clear();
    view.keys.clear();
    model.Activate_Form(c.kit);
    (model.*c.set)(c.key, c.value);
    // Each edit lands in entry kit + key at its field's byte offset, and the edited key is shown
    // exactly once.
    EXPECT_EQ(Entry(static_cast<std::size_t>(c.kit + c.key))[c.offset], c.stored) << c.kit << "/" << c.key;
    if (c.sent.empty())
      EXPECT_TRUE(out.sent.empty());
    else
      EXPECT_EQ(out.sent, std::vector<Bytes>{c.sent}) << c.kit << "/" << c.key;
    EXPECT_EQ(view.keys, std::vector<int>{c.key});
  }
  // Nothing is stored or sent while a record is being shown, nor for a key outside the kit.
  out.sent.clear();
  // While a record is loading, key 0 of kit 60 is neither stored nor sent. Keys 60 and -1 fall
  // outside the kit and are ignored too.
  session.LoadingRecord = true;
  model.SetTune(0, 40);
  session.LoadingRecord = false;
  model.SetTune(60, 40);
  model.SetPan(-1, 4);
  EXPECT_EQ(Entry(60)[3], 0);
  EXPECT_TRUE(out.sent.empty());
}

TEST_F(DrumKitTest, ActivationAsksForDrumKitModeAndShowsTheKit) {
  session.GlobalChannel = 3;
  model.Activate_Form(60);
  model.Activate();
  // Activation sends one request whose third byte is 0x30 plus the global channel 3.
  EXPECT_EQ(out.sent, std::vector<Bytes>{Bytes({0xF0, 0x42, 0x33, 0x30, 0x4E, 0x05, 0x00, 0xF7})});
  EXPECT_EQ(model.Kit(), 60);
  model.Activate_Form(7);
  // Activate_Form(7) leaves the kit at 0, the first kit.
  EXPECT_EQ(model.Kit(), 0);
  // One ShowKit for each of the three calls: two Activate_Form calls and one Activate.
  EXPECT_EQ(view.kits, 3);
  EXPECT_EQ(model.KeyListRows().size(), 60u);
}

TEST_F(DrumKitTest, PanelsStopAtTheLastKey) {
  // Up to six keys are listed from the first; near the end the list stops at key 59.
  EXPECT_EQ(DrumKitModel::PanelKeys(57), (std::vector<int>{57, 58, 59}));
  EXPECT_EQ(DrumKitModel::PanelKeys(0), (std::vector<int>{0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(DrumKitModel::PanelKeys(54), (std::vector<int>{54, 55, 56, 57, 58, 59}));
}

TEST_F(DrumKitTest, InitializeKitTouchesOnlyTheCurrentKit) {
  for (std::size_t e = 0; e < kDrumKitEntryCount; ++e) SetEntry(e, Bytes(7, 9));
  model.Activate_Form(60);
  model.InitializeKit();
  EXPECT_EQ(Entry(0), Bytes(7, 9));
  EXPECT_EQ(Entry(59), Bytes(7, 9));
  // Each key of the current kit gets sound 0 and note 35 plus its key number, so key 59 gets 94.
  // The other kit keeps its bytes and nothing is sent.
  EXPECT_EQ(Entry(60), (Bytes{0, 35, 0, 0, 0, 0, 0}));
  EXPECT_EQ(Entry(119), (Bytes{0, 94, 0, 0, 0, 0, 0}));
  EXPECT_TRUE(out.sent.empty());
}

TEST_F(DrumKitTest, AuditionPlaysTheKeyOfTheKitEditedAndReleasesIt) {
  play.PlayChannel = 2;
  play.NoteVelocity = 90;
  SetEntry(3, {0, 40, 0, 0, 0, 0, 0});
  SetEntry(63, {0, 50, 0, 0, 0, 0, 0});
  model.Activate_Form(60);
  // Kit 60 is current, so key 3 plays note 50 from entry 63, not 40 from entry 3, on PlayChannel 2
  // (0x92) at velocity 90.
  model.NoteOn(3);
  // NoteOff ends the note on the channel it started with, not the new one. A second NoteOff sends
  // nothing.
  play.PlayChannel = 5;  // the release ends the note that was started
  model.NoteOff();
  model.NoteOff();
  EXPECT_EQ(out.sent, (std::vector<Bytes>{{0x92, 50, 90}, {0x82, 50, 0}}));
}

TEST_F(DrumKitTest, ClipboardsCopyKeysAndKitsWithoutSending) {
  SetEntry(4, {1, 2, 3, 4, 5, 6, 7});
  // Nothing has been copied yet, so the paste fails.
  EXPECT_FALSE(model.PasteKey(9));
  model.CopyKey(4);
  model.Activate_Form(60);
  // Key 4 was copied while kit 0 was current; pasting to key 9 with kit 60 current writes entry
  // 69.
  EXPECT_TRUE(model.PasteKey(9));
  EXPECT_EQ(Entry(69), (Bytes{1, 2, 3, 4, 5, 6, 7}));

  EXPECT_FALSE(model.CanPasteKit());
  model.CopyKit();
  model.Activate_Form(0);
  // CopyKit took kit 60, which holds the pasted key at 69. Pasting it into kit 0 makes entry 9
  // hold those bytes and entries 4 and 64 agree.
  EXPECT_TRUE(model.PasteKit());
  EXPECT_EQ(Entry(9), (Bytes{1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(Entry(4), Entry(64));
  EXPECT_TRUE(out.sent.empty());
}

TEST_F(DrumKitTest, TransfersAndOffLine) {
  model.ReceiveKits();
  EXPECT_EQ(status.Last(kStatMain), " Requesting Drum Kits");
  EXPECT_EQ(out.sent.back(), (Bytes{0xF0, 0x42, 0x30, 0x30, 0x0D, 0x00, 0xF7}));
  // Off line, ReceiveKits only reports the state and sends nothing.
  session.EditOffline = true;
  model.ReceiveKits();
  EXPECT_EQ(status.Last(kStatMain), " OFF - LINE");
  EXPECT_EQ(out.sent.size(), 1u);

  SetEntry(119, {0x81, 2, 3, 4, 5, 6, 7});
  // EditOffline is still set, yet the dump is sent. Its 967 bytes parse back to the stored record,
  // even with the 0x81 byte in entry 119.
  model.TransmitKits();
  ASSERT_EQ(out.sent.size(), 2u);
  EXPECT_EQ(out.sent[1].size(), 967u);
  EXPECT_EQ(*DrumKitsFromDump(out.sent[1]), session.store.DrumKitRecord());
  EXPECT_EQ(status.Last(kStatMain), " Done");
}

}  // namespace
}  // namespace tb
