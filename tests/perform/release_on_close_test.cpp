// Notes held on the computer keyboard and the piano end when the module's output stops, whichever
// way it stops, and their note-offs leave before it closes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include <unistd.h>

#include "../midi/fake_backend.h"
#include "midi/midi_link.h"
#include "perform/key_codes.h"
#include "perform/performance.h"

namespace tb {
namespace {

namespace fs = std::filesystem;

// Each case pairs the test's printed name with one way of stopping the link's output, run after
// notes are already sounding.
struct StopCase {
  const char* name;
  std::function<void(MidiLink&)> stop;
};

// Lets gtest show a parameter by its name in failure output rather than as raw bytes.
void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }

class ReleaseWhenOutputStops : public ::testing::TestWithParam<StopCase> {
 protected:
  // MakeDir runs while session is being built, and it assigns m_dir, so m_dir must stay declared
  // before session or it would be written before it is constructed.
  ReleaseWhenOutputStops() : session(MakeDir()), link(session, devices) {
    link.view.MessageBox = [](const std::string& text) { ADD_FAILURE() << text; };
    // Every stop path is expected to reach this hook; the note-offs the test looks for are
    // whatever perf.ReleaseAll sends.
    link.hooks.ReleaseNotes = [this] { perf.ReleaseAll(); };
  }
  ~ReleaseWhenOutputStops() override {
    std::error_code ec;
    fs::remove_all(m_dir, ec);
  }
  fs::path MakeDir() {
    // The process id and the case name keep each run and each parameter in its own directory, so
    // removing one in the destructor cannot touch another's.
    m_dir = fs::temp_directory_path() / ("tb_release_" + std::to_string(::getpid()) + "_" + GetParam().name);
    fs::create_directories(m_dir);
    return m_dir;
  }
  // Keeps only the messages sent to "Out A", in the order they were sent.
  std::vector<Bytes> WrittenToOutA() const {
    std::vector<Bytes> w;
    for (const auto& [name, bytes] : fake.written)
      if (name == "Out A") w.push_back(bytes);
    return w;
  }

  fs::path m_dir;
  testing::FakeBackend fake{{"In A", "In B"}, {"Out A"}};
  MidiDevices devices{{&fake}};
  Session session;
  MidiLink link;
  Performance perf{session};
};

TEST_P(ReleaseWhenOutputStops, HeldNotesEndBeforeTheOutputCloses) {
  link.MIDI_x_ACTIVATE();  // input 0, the default output ("Out A")
  ASSERT_TRUE(fake.OutputOpen("Out A"));
  perf.keyboard.KeyDown(kKeyX);  // note 48
  perf.piano.Open();             // octave 3: key 0 is note 36
  perf.piano.DragOver(0);
  perf.piano.DragOver(1);
  ASSERT_EQ(WrittenToOutA(), (std::vector<Bytes>{{0x90, 48, 100}, {0x90, 36, 100}, {0x90, 37, 100}}));
  fake.written.clear();

  GetParam().stop(link);

  // The keyboard's note-off uses status 0x80 while the piano's use note-on with velocity 0. Each
  // search starts where the last one matched, so these must appear in this order, though other
  // messages may come between them.
  const std::vector<Bytes> offs = {{0x80, 48, 0x00}, {0x90, 36, 0x00}, {0x90, 37, 0x00}};
  const auto written = WrittenToOutA();
  auto at = written.begin();
  for (const Bytes& off : offs) {
    at = std::find(at, written.end(), off);
    ASSERT_NE(at, written.end()) << "missing note-off " << int(off[0]) << " " << int(off[1]);
  }
  EXPECT_FALSE(perf.keyboard.NoteKeyHeld(0));
  EXPECT_EQ(perf.piano.SoundingCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    EveryWay, ReleaseWhenOutputStops,
    ::testing::Values(StopCase{"Stop", [](MidiLink& l) { l.Disable_IO(0, 0, 0); }},
                      StopCase{"StartAgain", [](MidiLink& l) { l.Enable_IO(0, 0, 0); }},
                      StopCase{"KeyboardControllerActivate", [](MidiLink& l) { l.ChKbd_Click(true, 0, 0, 1); }},
                      StopCase{"WindowClosed", [](MidiLink& l) { l.Unload(); }}),
    [](const ::testing::TestParamInfo<StopCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tb
