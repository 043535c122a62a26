#include "midi/output_settings_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace tb {
namespace {

namespace fs = std::filesystem;

TEST(OutputSettingsFile, WrittenAsKeyValueLinesAndReadBack) {
  OutputSettings s;
  s.pieceSize = 512;
  s.pauseMs = 7;
  s.lineRate = 0;
  s.waitForAnswer = true;
  s.answerTimeoutMs = 750;
  s.retries = 0;
  EXPECT_EQ(FormatOutputSettings(s),
            "[Output]\r\nPieceSize=512\r\nPauseMs=7\r\nLineRate=0\r\nWaitForAnswer=1\r\nAnswerTimeoutMs=750\r\nRetries=0\r\n");
  EXPECT_EQ(ParseOutputSettings(FormatOutputSettings(s)), s);

  const fs::path dir = fs::temp_directory_path() / ("tb_output_ini_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  EXPECT_EQ(ReadOutputSettingsFile(dir / "output.ini"), std::nullopt) << "no file: the output keeps its settings";
  ASSERT_FALSE(WriteOutputSettingsFile(dir / "output.ini", s));
  EXPECT_EQ(ReadOutputSettingsFile(dir / "output.ini"), s);
  EXPECT_EQ(fs::directory_iterator(dir)->path().filename(), "output.ini") << "no temporary file left behind";
  fs::remove_all(dir);
}

TEST(OutputSettingsFile, AbsurdOrMissingLinesFallBackToDefaults) {
  const OutputSettings d;
  struct Case {
    const char* text;
    OutputSettings expected;
  };
  auto with = [&](auto change) {
    OutputSettings s = d;
    change(s);
    return s;
  };
  const Case cases[] = {
      {"", d},
      {"[Output]\r\n", d},
      {"PieceSize=0\nPauseMs=-1\nLineRate=500\nWaitForAnswer=2\nAnswerTimeoutMs=10\nRetries=11\n", d},
      {"PieceSize=abc\nPauseMs=5ms\nLineRate=\nRetries=99999999999999999999999\n", d},
      {"PieceSize 512\nPauseMs\n=3\n\x01\xFF=1\n", d},
      {"Retries=3", with([](OutputSettings& s) { s.retries = 3; })},
      {" PieceSize = 1024 \r\nLineRate=0\r\n", with([](OutputSettings& s) { s.pieceSize = 1024, s.lineRate = 0; })},
      {"PauseMs=1000\nPauseMs=1001\n", with([](OutputSettings& s) { s.pauseMs = 1000; })},
      {"pieceSize=512\n", d},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseOutputSettings(c.text), c.expected) << c.text;
}

}  // namespace
}  // namespace tb
