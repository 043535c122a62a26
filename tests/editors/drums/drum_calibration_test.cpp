/*
 * Drives the drum pad set-up model through a recording view and a recording output. It covers
 * teaching a pad its note from an incoming MIDI message while that pad's key list is open, and
 * lighting meters while the list is closed. It also covers choosing channels for one pad or for
 * all, and typing notes and names. Finally it saves the pads to a file in a per-test directory and
 * reads them into a second table. The fixture builds the session on that directory before the
 * model, which holds the session, play state and pad table, and removes the directory afterwards.
 */
#include <gtest/gtest.h>

#include "editors/drums/drum_calibration_model.h"
#include "files/file_io.h"
#include "files/temp_dir.h"
#include "midi/recording_output.h"

namespace tb {
namespace {

namespace fs = std::filesystem;

// Records each view callback so a test can check which pads, meters, incoming text and list
// closings the model reported.
struct RecordingView : DrumCalibrationView {
  void ShowPad(int pad) override { pads.push_back(pad); }
  void ShowMeter(int pad, int velocity) override { meters.emplace_back(pad, velocity); }
  void ShowIncoming(const std::string& text) override { incoming = text; }
  void KeyListClosed() override { ++closed; }
  std::vector<int> pads;
  std::vector<std::pair<int, int>> meters;
  std::string incoming;
  int closed = 0;
};

class DrumCalibrationTest : public ::testing::Test {
 protected:
  DrumCalibrationTest() : dir(MakeTestDir("tb-drumcal-")), session(dir) {
    session.SetOutput(&out);
    model.SetView(&view);
  }
  ~DrumCalibrationTest() override { fs::remove_all(dir); }

  fs::path dir;
  Session session;
  RecordingOutput out;
  PlayState play;
  DrumPadTable table;
  RecordingView view;
  DrumCalibrationModel model{session, play, table};
};

TEST_F(DrumCalibrationTest, ControllerNoteTeachesTheOpenPadAndEndsItsNote) {
  play.NoteVelocity = 80;
  model.OpenKeyList(1);
  // 153 is 0x99, a note-on on MIDI channel 10, so pad 1 gets note 38 and channel 9. The note is
  // then played back at play.NoteVelocity (80), not at the incoming 100, and ended with a
  // note-off.
  model.Calib(38, 100, 153);
  EXPECT_EQ(model.Pad(1).note, 38);
  EXPECT_EQ(model.NoteName(1), "D1");
  EXPECT_EQ(model.ChannelText(1), "Ch 10");
  EXPECT_EQ(table.Pad(1).note, 38);
  EXPECT_EQ(table.Pad(1).channel, 9);
  EXPECT_FALSE(model.KeyListPad());
  EXPECT_EQ(view.closed, 1);
  EXPECT_EQ(out.sent, (std::vector<Bytes>{{0x99, 38, 80}, {0x89, 38, 0}}));
  EXPECT_EQ(view.incoming, " Note No. 38 - D1. Velocity - 100");
  EXPECT_TRUE(view.meters.empty());  // no pad played note 38 before it was taught

  // With the list closed a note only lights the meters of the pads that play it; neither a
  // controller message nor a note-off teaches a pad.
  out.sent.clear();
  // Pad 1 now plays note 38, so a note-on on channel 1 still lights its meter to 64 even though
  // the pad is on channel 10.
  model.Calib(38, 64, 0x90);
  EXPECT_EQ(model.Meter(1), 64);
  model.OpenKeyList(3);
  model.Calib(7, 127, 0xB2);
  // A note-on with velocity 0 counts as a note-off, so pad 3 stays untaught and its list stays
  // open.
  model.Calib(50, 0, 0x92);
  EXPECT_EQ(model.Pad(3).note, DrumCalibrationModel::kDefaultNote);
  EXPECT_EQ(model.KeyListPad(), 3);
  model.CloseKeyList();
  EXPECT_TRUE(out.sent.empty());
  model.ResetMeters();
  EXPECT_EQ(model.Meter(1), 0);
}

TEST_F(DrumCalibrationTest, ChannelListSetsOnePadOrAll) {
  model.ChooseChannel(4, 9);
  EXPECT_EQ(model.ChannelText(4), "Ch 10");
  EXPECT_EQ(model.ChannelText(5), "Ch 0");  // never set: no channel shown yet
  // Entries from 16 on set every pad: index 19 gives channel 3, shown as "Ch 4".
  model.ChooseChannel(0, 16 + 3);  // "All=4"
  for (int pad = 0; pad < 16; ++pad) {
    EXPECT_EQ(model.ChannelText(pad), "Ch 4");
    EXPECT_EQ(table.Pad(pad).channel, 3);
  }
  EXPECT_EQ(DrumCalibrationModel::ChannelList()[19], "All=4");
  EXPECT_EQ(DrumCalibrationModel::ChannelList().size(), 32u);
  // Index 32 lies past the 32-entry list, so it changes nothing.
  model.ChooseChannel(2, 32);
  EXPECT_EQ(model.ChannelText(2), "Ch 4");
}

TEST_F(DrumCalibrationTest, TypedNotesAndNames) {
  // TypeNote returns the text to put back in the box only when it had to change it: 200 is limited
  // to 127. An accepted value returns nothing, and so does empty text, which sets note 0.
  EXPECT_EQ(model.TypeNote(0, "200"), std::optional<std::string>("127"));
  EXPECT_EQ(model.Pad(0).note, 127);
  EXPECT_FALSE(model.TypeNote(0, "36"));
  EXPECT_EQ(table.Pad(0).note, 36);
  EXPECT_EQ(model.NoteName(0), "C1");
  EXPECT_FALSE(model.TypeNote(0, ""));
  EXPECT_EQ(model.Pad(0).note, 0);
  model.SetName(2, "Snare");
  EXPECT_EQ(table.Pad(2).name, "Snare");
  EXPECT_EQ(DrumCalibrationModel::PadTip(0), "Computer Key <1>");
  EXPECT_EQ(DrumCalibrationModel::PadTip(9), "");
}

TEST_F(DrumCalibrationTest, FileFillsTheComputerKeyboardPads) {
  // No file: the boxes' defaults, which the pads play too.
  model.ReadDK();
  EXPECT_EQ(model.Pad(0).name, "Drum");
  EXPECT_EQ(table.Pad(15).note, 0);
  EXPECT_EQ(table.Pad(15).channel, 0);
  EXPECT_EQ(model.NoteText(15), "0");
  EXPECT_EQ(model.ChannelText(15), "Ch 0");

  model.TypeNote(0, "36");
  model.ChooseChannel(0, 9);
  model.SetName(0, "Kick");
  // WriteDK returns a false value on success and a true one, as at the end of this test, when the
  // data directory does not exist.
  ASSERT_FALSE(model.WriteDK());

  DrumPadTable other;
  DrumCalibrationModel again(session, play, other);
  again.ReadDK();
  EXPECT_EQ(other.Pad(0).note, 36);
  EXPECT_EQ(other.Pad(0).channel, 9);
  EXPECT_EQ(other.Pad(0).name, "Kick");
  EXPECT_EQ(again.ChannelText(0), "Ch 10");
  // Channel 0 read from the file shows as "Ch 1", unlike the "Ch 0" of a box that was never set.
  EXPECT_EQ(again.ChannelText(1), "Ch 1");  // read from the file

  session.SetDataDir(dir / "missing");
  EXPECT_TRUE(model.WriteDK());
}

}  // namespace
}  // namespace tb
