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
#include <vector>

#include "midi/jack_server.h"

namespace tb {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::string ReadText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// A display of the test's own (stopped by its process id when the test ends), a folder for the
// run, and the environment the program runs in: that display and a JACK server name nobody uses
// (no server is found, whatever else runs on this machine).
class QuietStart : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto xvfb = testing::FindProgram("Xvfb");
    ASSERT_TRUE(xvfb) << "Xvfb is not installed";
    ASSERT_TRUE(m_display.Start({*xvfb, "-displayfd", "1", "-nolisten", "tcp", "-screen", "0", "1280x1024x24"}, true));
    const auto number = m_display.ReadLine(20s);
    ASSERT_TRUE(number && !number->empty()) << "Xvfb did not start";
    m_environment = {"DISPLAY=:" + *number, "QT_QPA_PLATFORM=xcb",
                     "JACK_DEFAULT_SERVER=tonebench-none-" + std::to_string(::getpid())};
    m_dir = fs::temp_directory_path() /
            ("tb_quiet_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
             std::to_string(::getpid()));
    fs::remove_all(m_dir);
    fs::create_directories(m_dir / "data");
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(m_dir, ec);
  }
  // Runs the program on the data folder to its end (at most two minutes), saving a screenshot as
  // NAME.png and its standard error as NAME.txt; returns the exit status.
  int Run(const std::string& name) {
    std::string command = "env";
    for (const std::string& e : m_environment) command += " " + e;
    command += " timeout 120 '" + std::string(TB_APP_EXE) + "' --data-dir '" + (m_dir / "data").string() +
               "' --screenshot '" + (m_dir / name).string() + ".png' >/dev/null 2>'" + (m_dir / name).string() +
               ".txt'";
    return std::system(command.c_str());
  }
  std::string ErrorText(const std::string& name) const { return ReadText(m_dir / (name + ".txt")); }

  testing::ChildProcess m_display;
  std::vector<std::string> m_environment;
  fs::path m_dir;
};

TEST_F(QuietStart, ANormalStartWithoutJackPrintsNothingOnStandardError) {
  const int status = Run("run");
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << ErrorText("run");
  EXPECT_EQ(ErrorText("run"), "");
  EXPECT_TRUE(fs::exists(m_dir / "run.png"));
  EXPECT_EQ(fs::file_size(m_dir / "data" / "03w.dat"), 30890u) << "the run went as far as saving its state";
}

// Two runs on one data folder: the second is told who holds the folder and saves nothing into it;
// once the first has ended (killed, its lock left behind) the folder is taken over.
TEST_F(QuietStart, ASecondRunOnAFolderInUseSavesNothingIntoIt) {
  testing::ChildProcess first;  // runs until stopped
  std::vector<std::string> argv{"/usr/bin/env"};
  argv.insert(argv.end(), m_environment.begin(), m_environment.end());
  argv.insert(argv.end(), {TB_APP_EXE, "--data-dir", (m_dir / "data").string()});
  ASSERT_TRUE(first.Start(argv, false));
  const auto lock = m_dir / "data" / "tonebench.lock";
  for (int i = 0; i < 200 && !fs::exists(lock); ++i) std::this_thread::sleep_for(50ms);
  ASSERT_TRUE(fs::exists(lock)) << "the first run took no lock";

  const auto secondRun = [&](const std::string& name) {
    const int status = Run(name);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << ErrorText(name);
    return ErrorText(name);
  };
  const std::string told = secondRun("second");
  EXPECT_NE(told.find("is in use by"), std::string::npos) << told;
  EXPECT_NE(told.find("opened read-only"), std::string::npos) << told;
  EXPECT_FALSE(fs::exists(m_dir / "data" / "03w.dat")) << "the second run saved into the folder in use";

  first.Stop();  // ends without its shutdown: the lock stays behind
  ASSERT_TRUE(fs::exists(lock));
  EXPECT_EQ(secondRun("third"), "");
  EXPECT_EQ(fs::file_size(m_dir / "data" / "03w.dat"), 30890u) << "the stale lock was not taken over";
}

}  // namespace
}  // namespace tb
