/*
 * Tests the output settings file. FormatOutputSettings writes an [Output] section of CRLF-ended
 * key=value lines. ParseOutputSettings reads such text back field by field, falling back to each
 * field's default for any line it cannot use. The file functions wrap both around a file on disk:
 * a missing file yields no settings, and a file with some unusable values yields the usable ones
 * plus a notice naming the rest. A file that cannot be read at all is renamed aside with a .bad
 * suffix, and the defaults are used.
 */
#include "midi/output_settings_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "files/file_io.h"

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

  // The process id in the folder name keeps parallel test runs from sharing one folder.
  const fs::path dir = fs::temp_directory_path() / ("tb_output_ini_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  EXPECT_EQ(ReadOutputSettingsFile(dir / "output.ini"), std::nullopt) << "no file: the output keeps its settings";
  // A successful write returns a false, empty result, so ASSERT_FALSE stops the test if the write
  // failed.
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
  // Builds an expected value as the defaults plus only the changes the lambda makes, so each case
  // names just the fields it sets.
  auto with = [&](auto change) {
    OutputSettings s = d;
    change(s);
    return s;
  };
  // Out-of-range numbers, non-numeric text, overflowing values, lines without '=' or without a
  // key, and a key in another case are all ignored. A missing final newline, spaces around key and
  // value, and CR before LF still parse. Of a repeated key the first counts, so PauseMs stays
  // 1000.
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

TEST(OutputSettingsFile, WhatCannotBeReadIsToldAndBadFilesKeptAside) {
  const auto dir = std::filesystem::temp_directory_path() / ("tb-output-ini-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const auto path = dir / "output.ini";
  std::string notice;
  EXPECT_FALSE(ReadOutputSettingsFile(path, &notice)) << "no file: the output keeps its settings";
  EXPECT_EQ(notice, "");

  // WriteFileAtomic also returns a false value on success. PieceSize=abc and Retries=99 are
  // unusable while PauseMs=3 is kept, so the notice names just those two keys.
  ASSERT_FALSE(WriteFileAtomic(path, std::string_view("[Output]\nPieceSize=abc\nPauseMs=3\nRetries=99\n")));
  const auto read = ReadOutputSettingsFile(path, &notice);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->pauseMs, 3);
  EXPECT_EQ(read->pieceSize, OutputSettings{}.pieceSize);
  EXPECT_EQ(notice, "output.ini: PieceSize, Retries could not be read; the default settings are used there.");

  notice.clear();
  std::filesystem::remove(path);
  std::filesystem::create_directories(path / "inside");  // a folder in its place
  // A path that exists but cannot be read is moved aside whole and the defaults are returned, not
  // nullopt.
  EXPECT_EQ(ReadOutputSettingsFile(path, &notice), OutputSettings{});
  EXPECT_EQ(notice, "output.ini could not be read; it is kept as output.ini.bad and the default settings are used.");
  EXPECT_TRUE(std::filesystem::is_directory(dir / "output.ini.bad" / "inside"));
  EXPECT_FALSE(std::filesystem::exists(path));

  // Random bytes: neither the section nor a setting. Kept aside too (the folder took .bad).
  notice.clear();
  ASSERT_FALSE(WriteFileAtomic(path, std::string_view("\x93\x01=\xff\nrandom junk\n\x7f=1\n")));
  EXPECT_EQ(ReadOutputSettingsFile(path, &notice), OutputSettings{});
  // With output.ini.bad already taken, the next bad file gets a number before the suffix.
  EXPECT_EQ(notice, "output.ini could not be read; it is kept as output.ini.1.bad and the default settings are used.");
  EXPECT_TRUE(std::filesystem::exists(dir / "output.ini.1.bad"));
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace tb
