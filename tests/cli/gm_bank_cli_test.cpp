/*
 * Checks the gm-bank command of tonebench-cli, run in-process with a scratch folder of its own for
 * each test. The command writes the GM bank as a program library, which info then recognises. It
 * refuses bad command lines with one error line and writes no file.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "cli/cli.h"
#include "core/gm_bank.h"
#include "files/file_io.h"

namespace tb {
namespace {

namespace fs = std::filesystem;

class GmBankCli : public ::testing::Test {
 protected:
  void SetUp() override {
    m_dir = fs::temp_directory_path() / ("tb-gm-cli-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(m_dir);
    fs::create_directories(m_dir);
  }
  void TearDown() override { fs::remove_all(m_dir); }
  std::string Path(const std::string& name) { return (m_dir / name).string(); }
  int Run(std::vector<std::string> args) {
    m_out.str("");
    m_err.str("");
    return RunCli(args, m_out, m_err);
  }

  fs::path m_dir;
  std::ostringstream m_out;
  std::ostringstream m_err;
};

TEST_F(GmBankCli, WritesTheWholeBankAsAProgramLibrary) {
  ASSERT_EQ(Run({"gm-bank", Path("gm.3PL")}), 0) << m_err.str();
  EXPECT_EQ(m_err.str(), "");
  const auto read = ReadFileBytes(Path("gm.3PL"));
  ASSERT_TRUE(read.data);
  const Bytes& lib = *read.data;
  // 129 records of 172 bytes make 22188, the size info reports below. Each record starts with its
  // ten-character name, so slot 40 and the last slot, the drum kit, are checked by name.
  ASSERT_EQ(lib.size(), 129u * 172u);
  EXPECT_EQ(std::string(lib.begin(), lib.begin() + 10), "Piano     ");
  EXPECT_EQ(std::string(lib.begin() + 40 * 172, lib.begin() + 40 * 172 + 10), "Violin    ");
  EXPECT_EQ(std::string(lib.end() - 172, lib.end() - 162), "GM DrumKit");
  for (int i = 0; i < 129; ++i) {
    const auto first = lib.begin() + i * 172;
    EXPECT_EQ(Bytes(first, first + 172), GmRecord(i).value()) << i;
  }

  ASSERT_EQ(Run({"info", Path("gm.3PL")}), 0);
  EXPECT_EQ(m_out.str(), "program library, 129 entries, 22188 bytes\n");
}

TEST_F(GmBankCli, BadCommandLinesFailWithOneLineAndWriteNothing) {
  const std::vector<std::vector<std::string>> cases = {
      {"gm-bank"},
      {"gm-bank", Path("a.3pl"), Path("b.3pl")},
      {"gm-bank", Path("gm.03b")},
      {"gm-bank", "--index", "3"},
      {"gm-bank", Path("no-such-folder/gm.3pl")},
  };
  for (const auto& args : cases) {
    EXPECT_NE(Run(args), 0) << args.size();
    const std::string err = m_err.str();
    EXPECT_EQ(err.find("tonebench-cli: "), 0u) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  }
  // None of the bad cases left any file in the folder, not even a partial one.
  EXPECT_TRUE(fs::is_empty(m_dir));
}

}  // namespace
}  // namespace tb
