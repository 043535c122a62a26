// A test of tonebench-cli run in-process: a scratch folder for its input and output files, and what
// the command printed on its standard output and error.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "files/file_io.h"

namespace tb::testing {

class CliTest : public ::testing::Test {
 protected:
  explicit CliTest(const std::string& prefix)
      : m_dir(std::filesystem::temp_directory_path() /
              (prefix + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
    std::filesystem::remove_all(m_dir);
    std::filesystem::create_directories(m_dir);
  }
  ~CliTest() override {
    std::error_code ec;
    std::filesystem::remove_all(m_dir, ec);
  }

  std::string Path(const std::string& name) const { return (m_dir / name).string(); }
  std::string Write(const std::string& name, const Bytes& bytes) {
    EXPECT_FALSE(WriteFileAtomic(m_dir / name, bytes));
    return Path(name);
  }
  int Run(const std::vector<std::string>& args) {
    m_out.str("");
    m_err.str("");
    return RunCli(args, m_out, m_err);
  }
  // The standard output's lines.
  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    std::istringstream in(m_out.str());
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  std::filesystem::path m_dir;
  std::ostringstream m_out;
  std::ostringstream m_err;
};

}  // namespace tb::testing
