// The combination window's commands without the window: menu captions, transmit, new, copy and
// paste, loaded and dropped files, activation and the name box.
#include <filesystem>
#include <fstream>

#include "combi_test_support.h"
#include "core/sysex_messages.h"
#include "editors/combination/combi_window_commands.h"

namespace tb {
namespace {

namespace fs = std::filesystem;
using CombiCommands = testing::CombiModelTest;

// Writes the bytes to a file in the temporary directory and deletes it when destroyed; the process
// id in the name keeps concurrent test processes from sharing a path.
class TempFile {
 public:
  TempFile(const std::string& name, const Bytes& bytes)
      : m_path(fs::temp_directory_path() / ("tb_combi_" + std::to_string(::getpid()) + "_" + name)) {
    std::ofstream(m_path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                   static_cast<std::streamsize>(bytes.size()));
  }
  ~TempFile() { fs::remove(m_path); }
  const fs::path& Path() const { return m_path; }

 private:
  fs::path m_path;
};

// Each caption is its verb followed by the current combination's name, while the paste caption
// names the clipboard's record and is left bare when there is none.
TEST_F(CombiCommands, MenuCaptionsNameTheCurrentCombinationAndTheClipboard) {
  session.store.SetCurrentCombi(Record());
  CombiMenuState m = CombiMenuFor(session);
  EXPECT_EQ(m.save, "&Save LAYERS  01");
  EXPECT_EQ(m.copy, "&Copy LAYERS  01");
  EXPECT_EQ(m.transmit, "&Transmit LAYERS  01");
  EXPECT_EQ(m.paste, "&Paste ");
  EXPECT_FALSE(m.pasteEnabled);
  session.CombiClipboard = Bytes{'0', '1', '2', '3', '4', '5', '6', '7', '8', '9'};  // 10 bytes: empty
  EXPECT_FALSE(CombiMenuFor(session).pasteEnabled);

  // Copying fills the clipboard from the model, so paste becomes enabled and names the copied
  // record.
  Load(Record());
  CopyCombi(session, model);
  m = CombiMenuFor(session);
  EXPECT_TRUE(m.pasteEnabled);
  EXPECT_EQ(m.paste, "&Paste LAYERS  01");
}

// Transmit encodes the model into the current edit buffer and sends that buffer as one 153-byte
// dump; instrument 0's volume lands at byte 41, the second byte of its entry after the 40-byte
// header.
TEST_F(CombiCommands, TransmitSendsTheEncodedCombinationAsItsDump) {
  Load(Record());
  model.SetVolume(0, 12);
  output.sent.clear();
  TransmitCombi(session, model);
  ASSERT_EQ(output.sent.size(), 1u);
  const Bytes& dump = output.sent[0];
  ASSERT_EQ(dump.size(), 153u);
  EXPECT_EQ(Bytes(dump.begin(), dump.begin() + 5), (Bytes{0xF0, 0x42, 0x30, 0x30, 0x49}));
  EXPECT_EQ(*CombiFromDump(dump), session.store.CurrentCombi());
  EXPECT_EQ(session.store.CurrentCombi()[41], 12);
}

// New stores, shows and sends the initial combination; paste stores, decodes and sends the
// clipboard's record, and with an empty clipboard it returns false and sends nothing.
TEST_F(CombiCommands, NewAndPasteDecodeAndTransmit) {
  Load(Record());
  CopyCombi(session, model);
  NewCombi(session, model);
  EXPECT_EQ(session.store.CurrentCombi(), MakeInitCombi());
  EXPECT_EQ(view.Text(0, CombiField::Program), " OFF");
  ASSERT_EQ(output.sent.size(), 1u);
  EXPECT_EQ(*CombiFromDump(output.sent[0]), MakeInitCombi());

  output.sent.clear();
  EXPECT_TRUE(PasteCombi(session, model));
  EXPECT_EQ(session.store.CurrentCombi(), Record());
  EXPECT_EQ(model.EncodeCombination(session.store.combination.Name()), Record());
  ASSERT_EQ(output.sent.size(), 1u);
  EXPECT_EQ(*CombiFromDump(output.sent[0]), Record());

  session.CombiClipboard.clear();
  output.sent.clear();
  EXPECT_FALSE(PasteCombi(session, model));
  EXPECT_TRUE(output.sent.empty());
}

// A program dump, a combination dump with a changed fifth byte and a path that cannot be read are
// all turned away without touching the model or sending anything.
TEST_F(CombiCommands, OnlyA153ByteCombinationFileIsTakenWhenDropped) {
  Load(MakeInitCombi());
  const TempFile good("good.03c", BuildCombiDump(3, Record()));
  const TempFile program("prog.03p", BuildProgramDump(0, MakeInitProgram()));
  Bytes wrongFunction = BuildCombiDump(0, Record());
  wrongFunction[4] = 0x40;
  const TempFile other("other.03c", wrongFunction);

  EXPECT_FALSE(DropCombiFile(session, model, program.Path()));
  EXPECT_FALSE(DropCombiFile(session, model, other.Path()));
  EXPECT_FALSE(DropCombiFile(session, model, "/nonexistent/file.03c"));
  EXPECT_TRUE(output.sent.empty());
  EXPECT_EQ(model.EncodeCombination("INIT COMBI"), MakeInitCombi());

  // The accepted file is decoded and sent again as a freshly built dump, so its channel byte comes
  // from the session.
  EXPECT_TRUE(DropCombiFile(session, model, good.Path()));
  EXPECT_EQ(model.EncodeCombination(session.store.combination.Name()), Record());
  ASSERT_EQ(output.sent.size(), 1u);
  EXPECT_EQ(output.sent[0][2], 0x30);  // sent on the global channel, not the file's
  EXPECT_EQ(*CombiFromDump(output.sent[0]), Record());
}

// Setting the edit buffer redraws the editor at once, so activation only clears the stale flag at
// index 1 and sends nothing.
TEST_F(CombiCommands, TheEditorFollowsTheCombinationEditBufferAtOnce) {
  Load(MakeInitCombi());
  EXPECT_EQ(view.Text(0, CombiField::Program), " OFF");
  session.store.SetCurrentCombi(Record());  // a receive, a load: shown at once
  EXPECT_EQ(view.Text(0, CombiField::Program).substr(0, 4), " A:0");
  session.EditorStale[1] = true;
  CombiActivate(session, model);
  EXPECT_FALSE(session.EditorStale[1]);
  EXPECT_EQ(view.Text(0, CombiField::Program).substr(0, 4), " A:0");
  EXPECT_TRUE(output.sent.empty());
  EXPECT_EQ(CombiWindowCaption("LAYERS  01"), "Combination - LAYERS  01");
}

// The name box keeps the first ten characters, both in the store's name and in the record carried
// by the save message.
TEST_F(CombiCommands, TypedNamesAreCutToTenCharacters) {
  Load(Record());
  CombiNameTyped(session, "A MUCH LONGER NAME");
  EXPECT_EQ(session.store.combination.Name(), "A MUCH LON");
  EXPECT_EQ(RecordName(session.store.CurrentCombi()), "A MUCH LON");
  // The size check keeps CombiFromDump to a 153-byte message; any other size yields an empty
  // record.
  EXPECT_EQ(RecordName(CombiSaveMessage(session, model).size() == 153 ? *CombiFromDump(CombiSaveMessage(session, model))
                                                                      : Bytes{}),
            "A MUCH LON");
}

}  // namespace
}  // namespace tb
