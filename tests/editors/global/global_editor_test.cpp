/*
 * Tests the global settings model against a view that records what it is shown. The cases cover
 * how stored bytes become displayed values limited to each field's range, the master tune texts,
 * and edits that only write the record. They also cover the default, send and request messages,
 * restoring the first shown record, and saving and loading global files with their failure
 * results. The fixture gives the model its view and hooks before any test runs, so every showing
 * is captured and every sent message recorded, with no window involved.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "core/sysex_messages.h"
#include "editors/global/global_editor_model.h"
#include "files/file_io.h"
#include "files/temp_dir.h"
#include "midi/recording_output.h"

namespace tb {
namespace {

namespace fs = std::filesystem;

// Keeps the last settings shown, how many showings there were, and whether the session was marked
// as loading a record at that moment.
struct RecordingView : GlobalView {
  void ShowGlobal(const GlobalSettings& s) override {
    shown = s;
    loadingWhileShown = session->LoadingRecord;
    ++shows;
  }
  void SetRestoreEnabled(bool on) override { restore = on; }
  Session* session = nullptr;
  GlobalSettings shown;
  bool loadingWhileShown = false;
  bool restore = false;
  int shows = 0;
};

class GlobalEditorTest : public ::testing::Test {
 protected:
  GlobalEditorTest() {
    session.SetOutput(&out);
    // The view reads LoadingRecord through the session during ShowGlobal, so it gets the session
    // before the model can show anything.
    view.session = &session;
    model.SetView(&view);
    model.InstallHooks();
  }
  // Writes one byte by putting back a full copy of the record, straight into the store and not
  // through the model.
  void SetByte(std::size_t offset, Byte value) {
    Bytes r = session.store.GlobalRecord();
    r[offset] = value;
    session.store.SetGlobalRecord(r);
  }
  Session session;
  RecordingOutput out;
  RecordingView view;
  GlobalEditorModel model{session};
};

TEST_F(GlobalEditorTest, ShowsEveryFieldWithinItsRange) {
  struct Case {
    std::size_t offset;
    Byte value;
    int GlobalSettings::*field;
    int shown;
  };
  // Bytes are read signed where a field can be negative, so 206 is -50 and 232 is -24; the curves
  // are stored one below what is shown, so 7 shows 8 and 0 shows 1. Bytes outside a field's range
  // show a value at one end of it, as each row lists.
  const Case cases[] = {
      {0, 206, &GlobalSettings::masterTune, -50}, {0, 50, &GlobalSettings::masterTune, 50},
      {0, 51, &GlobalSettings::masterTune, -50},  {1, 232, &GlobalSettings::transpose, -24},
      {1, 24, &GlobalSettings::transpose, 24},    {1, 100, &GlobalSettings::transpose, -24},
      {5, 4, &GlobalSettings::scaleType, 4},      {5, 9, &GlobalSettings::scaleType, 4},
      {6, 11, &GlobalSettings::scaleKey, 11},     {6, 200, &GlobalSettings::scaleKey, 11},
      {19, 7, &GlobalSettings::velocityCurve, 8}, {19, 0, &GlobalSettings::velocityCurve, 1},
      {19, 90, &GlobalSettings::velocityCurve, 8}, {20, 3, &GlobalSettings::afterTouchCurve, 4},
  };
  for (const Case& c : cases) {
    // Each case starts from an all-zero record so no earlier case's byte affects it.
    session.store.SetGlobalRecord(Bytes(kGlobalRecordSize, 0));
    SetByte(c.offset, c.value);
    model.Glob_Change();
    EXPECT_EQ(view.shown.*c.field, c.shown) << "offset " << c.offset << " byte " << int(c.value);
    // Showing happens with LoadingRecord set, and the flag is cleared again once showing ends.
    EXPECT_TRUE(view.loadingWhileShown);
  }
  EXPECT_FALSE(session.LoadingRecord);
  // User scale notes start at offset 7, so note 6 is byte 13, and 249 read signed is -7.
  SetByte(13, 249);
  model.Glob_Change();
  EXPECT_EQ(view.shown.userScale[6], -7);
}

TEST_F(GlobalEditorTest, MasterTuneTexts) {
  // One text per master tune step from -50 to 50, 101 in all.
  EXPECT_EQ(MasterTuneTable().size(), 101u);
  EXPECT_EQ(MasterTuneText(-50), "427.47 Hz");
  EXPECT_EQ(MasterTuneText(0), "440.00 Hz");
  EXPECT_EQ(MasterTuneText(50), "452.89 Hz");
  EXPECT_EQ(MasterTuneText(10), "442.55 Hz");
  EXPECT_EQ(ScaleTypeNames()[4], "User Scale");
  EXPECT_EQ(ScaleKeyNames()[6], "F#");
}

TEST_F(GlobalEditorTest, EditsWriteTheirByteAndSendNothing) {
  model.SetMasterTune(-50);
  model.SetTranspose(-1);
  model.SetScaleType(4);
  model.SetScaleKey(9);
  model.SetVelocityCurve(8);
  model.SetAfterTouchCurve(1);
  // SelectNote returns the chosen note's current value: 0 now, -7 after the edit below.
  EXPECT_EQ(model.SelectNote(6), 0);  // F#
  model.SetUserScaleValue(-7);
  const Bytes& r = session.store.GlobalRecord();
  EXPECT_EQ(r[0], 206);
  // Transpose -1 is stored as 255; curve 8 is stored as 7 and curve 1 as 0.
  EXPECT_EQ(r[1], 255);
  EXPECT_EQ(r[5], 4);
  EXPECT_EQ(r[6], 9);
  EXPECT_EQ(r[13], 249);
  EXPECT_EQ(r[19], 7);
  EXPECT_EQ(r[20], 0);
  EXPECT_EQ(model.SelectNote(6), -7);
  EXPECT_TRUE(out.sent.empty());

  // Out of range values are limited; nothing is written while a record is being shown.
  model.SetMasterTune(90);
  EXPECT_EQ(session.store.GlobalRecord()[0], 50);
  // While LoadingRecord is set the setters write nothing, so both bytes keep their earlier values.
  session.LoadingRecord = true;
  model.SetTranspose(5);
  model.SetUserScaleValue(20);
  session.LoadingRecord = false;
  EXPECT_EQ(session.store.GlobalRecord()[1], 255);
  EXPECT_EQ(session.store.GlobalRecord()[13], 249);
}

TEST_F(GlobalEditorTest, DefaultThenSendSendsInitGlobalPacked) {
  // Channel 2 appears in the third byte of each message as 0x32 in place of 0x30.
  session.GlobalChannel = 2;
  model.SetMasterTune(20);
  model.Default();
  EXPECT_EQ(view.shown.velocityCurve, 5);
  EXPECT_TRUE(out.sent.empty());
  model.Send();
  ASSERT_EQ(out.sent.size(), 1u);
  // The 0x10 opening group two is the top bit of record byte 11 and 0x4E its low bits, so byte 11
  // is 206, or -50; group three does the same for byte 18 and holds 0x04 for byte 19, curve 5
  // stored as 4.
  const Bytes expected = {0xF0, 0x42, 0x32, 0x30, 0x51, 0x00,
                          0x00, 0, 0, 0, 0, 0, 0, 0,
                          0x10, 0, 0, 0, 0, 0x4E, 0, 0,
                          0x10, 0, 0, 0, 0, 0x4E, 0x04, 0,
                          0xF7};
  EXPECT_EQ(out.sent[0], expected);
  model.Get();
  EXPECT_EQ(out.sent[1], (Bytes{0xF0, 0x42, 0x32, 0x30, 0x0E, 0x00, 0xF7}));
}

TEST_F(GlobalEditorTest, RestoreBringsBackTheFirstShownRecordAndSendsIt) {
  // Restore fails until a record has been shown, as there is no copy to go back to.
  EXPECT_FALSE(model.Restore());
  SetByte(1, 3);
  model.Glob_Change();
  EXPECT_TRUE(view.restore);
  model.SetTranspose(-12);
  model.Glob_Change();  // later showings keep the first copy
  // The first shown copy, transpose 3, replaces the later -12, is shown again and goes out as one
  // global dump.
  EXPECT_TRUE(model.Restore());
  EXPECT_EQ(session.store.GlobalRecord()[1], 3);
  EXPECT_EQ(view.shown.transpose, 3);
  ASSERT_EQ(out.sent.size(), 1u);
  EXPECT_EQ(*GlobalFromDump(out.sent[0]), session.store.GlobalRecord());
}

TEST_F(GlobalEditorTest, FileRoundTripAndBadFiles) {
  const fs::path dir = MakeTestDir("tb-global-");
  model.SetScaleType(3);
  model.SetMasterTune(-50);
  const Bytes saved = session.store.GlobalRecord();
  // SaveFile yields false when the save worked and true when it failed, as saving into a missing
  // directory below shows; the file is the 31-byte packed dump.
  ASSERT_FALSE(model.SaveFile(dir / "a.03g"));
  EXPECT_EQ(ReadFileBytes(dir / "a.03g").data->size(), 31u);

  session.store.SetGlobalRecord(MakeInitGlobal());
  EXPECT_EQ(model.LoadFile(dir / "a.03g"), GlobalFileResult::Loaded);
  EXPECT_EQ(session.store.GlobalRecord(), saved);
  EXPECT_EQ(view.shown.scaleType, 3);

  session.store.SetGlobalRecord(MakeInitGlobal());
  Bytes file = *ReadFileBytes(dir / "a.03g").data;
  ASSERT_FALSE(WriteFileAtomic(dir / "short.03g", Bytes(file.begin(), file.end() - 1)));
  ASSERT_FALSE(WriteFileAtomic(dir / "long.03g", Bytes(4000, 0xF0)));
  // Changing byte 4 from the global dump's 0x51 keeps the length right but makes the file another
  // message.
  file[4] = 0x52;
  ASSERT_FALSE(WriteFileAtomic(dir / "other.syx", file));
  EXPECT_EQ(model.LoadFile(dir / "short.03g"), GlobalFileResult::WrongLength);
  EXPECT_EQ(model.LoadFile(dir / "long.03g"), GlobalFileResult::WrongLength);
  EXPECT_EQ(model.LoadFile(dir / "other.syx"), GlobalFileResult::NotGlobal);
  EXPECT_EQ(model.LoadFile(dir / "none.03g"), GlobalFileResult::Unreadable);
  // None of the failed loads changed the record.
  EXPECT_EQ(session.store.GlobalRecord(), MakeInitGlobal());

  EXPECT_TRUE(model.SaveFile(dir / "missing" / "b.03g"));
  fs::remove_all(dir);
}

}  // namespace
}  // namespace tb
