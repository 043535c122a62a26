/*
 * Checks two start-up helpers. ParseCommandLine splits the arguments into options, one joined data
 * argument and error messages. PrepareDataDir creates a data folder, returning nothing on success
 * and a message naming the path it could not use otherwise.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/command_line.h"

namespace tb {
namespace {

namespace fs = std::filesystem;

TEST(CommandLine, OptionsAndThePathAreTakenApart) {
  // The two words after the options are joined with one blank, quotes kept, into allDataArgument.
  StartOptions o = ParseCommandLine({"--data-dir", "/d", "--screenshot=/s.png", "\"/my", "file.03w\""});
  EXPECT_EQ(o.dataDir, "/d");
  EXPECT_EQ(o.screenshot, "/s.png");
  EXPECT_EQ(o.allDataArgument, "\"/my file.03w\"");
  EXPECT_TRUE(o.errors.empty());

  // --bogus is unknown and the last --data-dir has no value, so there are two errors and dataDir
  // stays empty.
  o = ParseCommandLine({"--exit-when-idle", "--bogus", "--data-dir"});
  EXPECT_TRUE(o.exitWhenIdle);
  EXPECT_EQ(o.errors.size(), 2u);
  EXPECT_TRUE(o.dataDir.empty());
  EXPECT_TRUE(o.allDataArgument.empty());
}

TEST(CommandLine, DataFolderIsCreatedOrItsProblemIsNamed) {
  const fs::path base = fs::temp_directory_path() / "tb_app_datadir_test";
  fs::remove_all(base);
  EXPECT_FALSE(PrepareDataDir(base / "new" / "folder"));
  EXPECT_TRUE(fs::is_directory(base / "new" / "folder"));
  EXPECT_TRUE(fs::is_empty(base / "new" / "folder"));  // the write check leaves nothing behind

  std::ofstream(base / "plain-file") << "x";
  const auto problem = PrepareDataDir(base / "plain-file" / "sub");
  ASSERT_TRUE(problem);
  EXPECT_NE(problem->find("plain-file"), std::string::npos);
  // An empty path is also reported as a problem.
  EXPECT_TRUE(PrepareDataDir({}));
  fs::remove_all(base);
}

}  // namespace
}  // namespace tb
