/*
 * Tests MidiSystemPresent against a file tree under a per-process temp folder. The probe names
 * where to look for an ALSA sequencer device, for JACK socket files in the shared-memory folder
 * and for a PipeWire file in the runtime folder. A JACK entry counts only when it is a socket
 * named for the probe's server and user id. A plain file at the sequencer path or a pipewire-0
 * file is enough, and absent folders give false.
 */
#include "midi/midi_presence.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <fstream>

#include <gtest/gtest.h>

namespace tb {
namespace {

namespace fs = std::filesystem;

// Leaves a listening-socket file at path, as a server does.
bool MakeSocketFile(const fs::path& path) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  if (fd < 0) return false;
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
  // bind creates the socket file, and closing the descriptor leaves it on disk, as a server that
  // has exited would.
  const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  ::close(fd);
  return bound;
}

class MidiPresence : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps parallel runs apart, and remove_all clears what an aborted earlier run
    // left.
    m_root = fs::temp_directory_path() / ("tb_presence_" + std::to_string(::getpid()));
    fs::remove_all(m_root);
    fs::create_directories(m_root / "dev");
    fs::create_directories(m_root / "shm");
    fs::create_directories(m_root / "run");
    m_probe.sequencer = m_root / "dev" / "seq";
    m_probe.shm = m_root / "shm";
    m_probe.runtimeDir = m_root / "run";
    m_probe.jackServer = "default";
    m_probe.uid = 1000;
  }
  void TearDown() override { fs::remove_all(m_root); }

  fs::path m_root;
  MidiPresenceProbe m_probe;
};

TEST_F(MidiPresence, FindsEachKindOfSystemAndNothingElse) {
  EXPECT_FALSE(MidiSystemPresent(m_probe));

  // Left-overs of servers that are gone, or of other users and servers, are no system.
  std::ofstream(m_probe.shm / "jack_default_1000_0");  // a plain file, not a socket
  ASSERT_TRUE(MakeSocketFile(m_probe.shm / "jack_default_0_0"));
  ASSERT_TRUE(MakeSocketFile(m_probe.shm / "jack_other_1000_0"));
  std::ofstream(m_probe.shm / "jack_sem.1000_default_system");
  EXPECT_FALSE(MidiSystemPresent(m_probe));

  // Only the server name changes, so the socket named for "other" and uid 1000 now matches.
  MidiPresenceProbe named = m_probe;
  named.jackServer = "other";
  EXPECT_TRUE(MidiSystemPresent(named));

  MidiPresenceProbe root = m_probe;
  root.uid = 0;
  // Uid 0 matches the socket jack_default_0_0.
  EXPECT_TRUE(MidiSystemPresent(root));

  MidiPresenceProbe alsa = m_probe;
  // Even an empty plain file at the sequencer path counts. It is removed again so that the last
  // check rests on PipeWire alone.
  std::ofstream(alsa.sequencer);
  EXPECT_TRUE(MidiSystemPresent(alsa));
  fs::remove(alsa.sequencer);

  // A plain pipewire-0 file counts, unlike the plain JACK file above.
  std::ofstream(m_probe.runtimeDir / "pipewire-0");
  EXPECT_TRUE(MidiSystemPresent(m_probe));
}

TEST_F(MidiPresence, MissingFoldersMeanNoSystem) {
  m_probe.shm = m_root / "absent";
  // An empty runtime path and an absent shm folder must give false rather than fail.
  m_probe.runtimeDir.clear();
  EXPECT_FALSE(MidiSystemPresent(m_probe));
}

}  // namespace
}  // namespace tb
