// The program started as a user starts it, on a display (an Xvfb server of the test's own) and on
// a machine where no JACK server runs: a normal start and end print nothing on standard error.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "midi/jack_server.h"

namespace tb {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::string ReadText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(QuietStart, ANormalStartWithoutJackPrintsNothingOnStandardError) {
  const auto xvfb = testing::FindProgram("Xvfb");
  ASSERT_TRUE(xvfb) << "Xvfb is not installed";
  testing::ChildProcess display;  // stopped by its process id when the test ends
  ASSERT_TRUE(display.Start({*xvfb, "-displayfd", "1", "-nolisten", "tcp", "-screen", "0", "1280x1024x24"}, true));
  const auto number = display.ReadLine(20s);
  ASSERT_TRUE(number && !number->empty()) << "Xvfb did not start";

  const fs::path dir = fs::temp_directory_path() / ("tb_quiet_start_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "data");
  // A JACK server name nobody uses: no server is found, whatever else runs on this machine.
  const std::string command = "env DISPLAY=:" + *number + " QT_QPA_PLATFORM=xcb JACK_DEFAULT_SERVER=tonebench-none-" +
                              std::to_string(::getpid()) + " timeout 120 '" + std::string(TB_APP_EXE) +
                              "' --data-dir '" + (dir / "data").string() + "' --screenshot '" +
                              (dir / "shot.png").string() + "' >'" + (dir / "out.txt").string() + "' 2>'" +
                              (dir / "err.txt").string() + "'";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status)) << command;
  EXPECT_EQ(WEXITSTATUS(status), 0) << ReadText(dir / "err.txt");
  EXPECT_EQ(ReadText(dir / "err.txt"), "");
  EXPECT_TRUE(fs::exists(dir / "shot.png"));
  EXPECT_EQ(fs::file_size(dir / "data" / "03w.dat"), 30890u) << "the run went as far as saving its state";
  std::error_code ec;
  fs::remove_all(dir, ec);
}

}  // namespace
}  // namespace tb
