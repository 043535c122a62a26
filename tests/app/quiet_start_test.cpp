// The program started as a user starts it, on a display (an Xvfb server of the test's own) and on
// a machine where no JACK server runs: a normal start and end print nothing on standard error.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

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

// Two runs on one data folder: the second is told who holds the folder and saves nothing into it;
// once the first has ended (killed, its lock left behind) the folder is taken over.
TEST(QuietStart, ASecondRunOnAFolderInUseSavesNothingIntoIt) {
  const auto xvfb = testing::FindProgram("Xvfb");
  ASSERT_TRUE(xvfb) << "Xvfb is not installed";
  testing::ChildProcess display;
  ASSERT_TRUE(display.Start({*xvfb, "-displayfd", "1", "-nolisten", "tcp", "-screen", "0", "1280x1024x24"}, true));
  const auto number = display.ReadLine(20s);
  ASSERT_TRUE(number && !number->empty()) << "Xvfb did not start";

  const fs::path dir = fs::temp_directory_path() / ("tb_two_runs_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "data");
  const std::string display_ = "DISPLAY=:" + *number;
  const std::string jack = "JACK_DEFAULT_SERVER=tonebench-none-" + std::to_string(::getpid());
  testing::ChildProcess first;  // runs until stopped
  ASSERT_TRUE(first.Start({"/usr/bin/env", display_, "QT_QPA_PLATFORM=xcb", jack, TB_APP_EXE, "--data-dir",
                           (dir / "data").string()},
                          false));
  const auto lock = dir / "data" / "tonebench.lock";
  for (int i = 0; i < 200 && !fs::exists(lock); ++i) std::this_thread::sleep_for(50ms);
  ASSERT_TRUE(fs::exists(lock)) << "the first run took no lock";

  const auto secondRun = [&](const char* name) {
    const std::string command = "env " + display_ + " QT_QPA_PLATFORM=xcb " + jack + " timeout 120 '" +
                                std::string(TB_APP_EXE) + "' --data-dir '" + (dir / "data").string() +
                                "' --screenshot '" + (dir / name).string() + ".png' 2>'" + (dir / name).string() +
                                ".txt'";
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << ReadText(dir / (std::string(name) + ".txt"));
    return ReadText(dir / (std::string(name) + ".txt"));
  };
  const std::string told = secondRun("second");
  EXPECT_NE(told.find("is in use by"), std::string::npos) << told;
  EXPECT_NE(told.find("opened read-only"), std::string::npos) << told;
  EXPECT_FALSE(fs::exists(dir / "data" / "03w.dat")) << "the second run saved into the folder in use";

  first.Stop();  // ends without its shutdown: the lock stays behind
  ASSERT_TRUE(fs::exists(lock));
  EXPECT_EQ(secondRun("third"), "");
  EXPECT_EQ(fs::file_size(dir / "data" / "03w.dat"), 30890u) << "the stale lock was not taken over";
  std::error_code ec;
  fs::remove_all(dir, ec);
}

}  // namespace
}  // namespace tb
