/*
 * Tests the settings file: its name built from a title, LeadingNumber's reading of a value line,
 * and ReadSettingsFile's outcomes. It writes the defaults when the file is missing, reads and
 * clamps the values, falls back line by line with a notice, sets aside a file it cannot use, and
 * reports a folder that cannot be written. The SettingsFile fixture gives each test an empty
 * temporary folder named from the random seed and the test name, plus helpers that read and write
 * raw bytes.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "midi/interface_settings.h"

namespace tb {
namespace {

namespace fs = std::filesystem;

class SettingsFile : public ::testing::Test {
 protected:
  void SetUp() override {
    m_dir = fs::temp_directory_path() /
            ("tb_settings_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(m_dir);
    fs::create_directories(m_dir);
  }
  void TearDown() override {
    std::error_code ec;
    // The error_code overload keeps a failed cleanup from throwing out of TearDown.
    fs::remove_all(m_dir, ec);
  }
  std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  void Put(const fs::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary);
    out << text;
  }
  fs::path m_dir;
};

TEST(Settings, FileNameComesFromTheTitle) {
  EXPECT_EQ(SettingsFileName(), "Toneben.ini");
  EXPECT_EQ(SettingsFileName("Ed"), "Ed.ini");
}

TEST(Settings, LeadingNumberReadsLikeText) {
  // Leading whitespace is skipped, a sign is accepted, trailing text is ignored, no digits gives
  // 0, and values out of range clamp to INT_MAX or INT_MIN.
  const std::pair<const char*, int> cases[] = {
      {"3", 3},   {"  12  ", 12}, {"-1", -1},         {"+7", 7},       {"5abc", 5},
      {"abc", 0}, {"", 0},        {"99999999999999", INT_MAX}, {"-99999999999999", INT_MIN}, {"\t4", 4},
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(LeadingNumber(text), value) << '"' << text << '"';
}

TEST_F(SettingsFile, MissingFileIsWrittenFromTheDefaults) {
  const auto path = m_dir / "Toneben.ini";
  const auto r = ReadSettingsFile(path, InterfaceSettings{});
  EXPECT_EQ(r.source, SettingsSource::WrittenDefaults);
  EXPECT_EQ(Slurp(path), "[Korg editor]\r\n\r\n\r\n0\r\n0\r\n0\r\n0\r\n0\r\n1\r\n1\r\n0\r\n0\r\n0\r\n0\r\n0\r\n");
  EXPECT_EQ(r.settings, InterfaceSettings{});
}

TEST_F(SettingsFile, CarriesLinesOneAndTwoAndLimitsEveryValue) {
  const auto path = m_dir / "Toneben.ini";
  // The value lines are clamped: 7 becomes 1, -4 becomes 0, 22 becomes 15, 300 becomes 127 and 5
  // becomes 1. The trailing "extra" line is ignored.
  Put(path, "[Korg editor]\r\nkept one\r\n  kept two \r\n 2 \r\n3\r\n1\r\n7\r\n-4\r\n1\r\n0\r\n22\r\n300\r\n12\r\n5\r\n1\r\nextra\r\n");
  const auto r = ReadSettingsFile(path, InterfaceSettings{});
  EXPECT_EQ(r.source, SettingsSource::File);
  const InterfaceSettings& s = r.settings;
  EXPECT_EQ(s.line1, "kept one");
  // Carried lines keep their spaces, while value lines are trimmed before reading.
  EXPECT_EQ(s.line2, "  kept two ");
  EXPECT_EQ(s.inPort, 2);
  EXPECT_EQ(s.outPort, 3);
  EXPECT_EQ(s.keyboardPort, 1);
  EXPECT_EQ(s.ChKbd, 1);          // 7 limited to a tick
  EXPECT_EQ(s.CheckThru, 0);      // -4
  EXPECT_EQ(s.GlobalChannel, 15); // 22
  EXPECT_EQ(s.RmController, 127); // 300
  EXPECT_EQ(s.LmController, 12);
  EXPECT_EQ(s.keyboardLayout, 1);
  EXPECT_EQ(s.graphicsOption, 1);
  // WriteSettingsFile returns no error here.
  ASSERT_FALSE(WriteSettingsFile(path, s));
  const std::string written = Slurp(path);
  // The rewritten file keeps the carried lines as they were but writes values trimmed, so " 2 "
  // becomes "2", and reading it back gives the same settings.
  EXPECT_EQ(written.substr(0, 44), "[Korg editor]\r\nkept one\r\n  kept two \r\n2\r\n3\r\n");
  EXPECT_EQ(ParseSettings(written), s);
}

TEST_F(SettingsFile, BadFilesReadWhatTheyCanAndSaySo) {
  const auto path = m_dir / "Toneben.ini";
  const std::string huge = "[Korg editor]\r\n" + std::string(200000, 'x') + "\r\n";
  InterfaceSettings defaults;
  defaults.GlobalChannel = 4;
  // A settings file whose values cannot all be read: those lines take their defaults, the file is
  // left as it is, and the user is told which lines.
  struct Case {
    const char* name;
    std::string text;
    const char* notice;
  };
  for (const Case& c : {Case{"short", "[Korg editor]\r\n\r\n\r\n1\r\n1", "Toneben.ini: lines 6, 7, 8, 9, 10, 11, 12, 13, 14, 15 could not be read; the default settings are used there."},
                        Case{"huge line", huge, "Toneben.ini: lines 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15 could not be read; the default settings are used there."},
                        Case{"garbage values", "[Korg editor]\n\n\n1\n1\n1\n1\n1\n1\nzz\n9\n0\n0\n0\n0\n", "Toneben.ini: line 10 could not be read; the default settings are used there."},
                        Case{"whole", "[Korg editor]\n\n\n1\n1\n1\n1\n1\n0\n1\n9\n0\n0\n0\n0\n", ""}}) {
    Put(path, c.text);
    const auto r = ReadSettingsFile(path, defaults);
    EXPECT_EQ(r.source, SettingsSource::File) << c.name;
    EXPECT_LE(r.settings.line1.size(), kCarriedLineLimit) << c.name;
    EXPECT_EQ(r.notice, c.notice) << c.name;
    EXPECT_EQ(Slurp(path), c.text) << c.name << ": reading never rewrites a settings file that is there";
  }
  Put(path, "[Korg editor]\n\n\n1\n1\n1\n1\n1\n1\nzz\n9\n0\n0\n0\n0\n");
  const InterfaceSettings garbage = ReadSettingsFile(path, defaults).settings;
  EXPECT_EQ(garbage.ChekStart, 1) << "\"Start Midi on Start-Up\" keeps its default";
  EXPECT_EQ(garbage.GlobalChannel, 9);
  // A huge carried line does not hide the values after it.
  Put(path, "[Korg editor]\r\n" + std::string(200000, 'x') + "\r\n\r\n1\r\n0\r\n0\r\n0\r\n0\r\n1\r\n1\r\n9\r\n");
  const InterfaceSettings afterHuge = ReadSettingsFile(path, defaults).settings;
  EXPECT_EQ(afterHuge.line1, std::string(kCarriedLineLimit, 'x'));
  EXPECT_EQ(afterHuge.inPort, 1);
  EXPECT_EQ(afterHuge.ChekStart, 1);
  EXPECT_EQ(afterHuge.GlobalChannel, 9);

  // A file of no use (empty, not a settings file, a folder) is kept aside under a free name
  // (an earlier one is never replaced) and a new one written.
  const std::string binary("\x00\xff\x01garbage\r\n\x80\x81\n", 14);
  // The first unusable file is kept as ".bad". The second finds that name taken and becomes
  // ".1.bad", and the folder below becomes ".2.bad".
  const std::pair<std::string, const char*> files[] = {{std::string(), "Toneben.ini.bad"}, {binary, "Toneben.ini.1.bad"}};
  for (const auto& [text, keptAs] : files) {
    Put(path, text);
    const auto r = ReadSettingsFile(path, defaults);
    EXPECT_EQ(r.source, SettingsSource::WrittenDefaults);
    EXPECT_EQ(r.settings, defaults);
    EXPECT_EQ(r.notice, std::string("Toneben.ini could not be read; it is kept as ") + keptAs +
                            " and the default settings are used.");
    EXPECT_EQ(Slurp(m_dir / keptAs), text);
  }
  EXPECT_EQ(Slurp(m_dir / "Toneben.ini.bad"), "");
  std::filesystem::remove(path);
  std::filesystem::create_directories(path / "inside");
  const auto folder = ReadSettingsFile(path, defaults);
  EXPECT_EQ(folder.settings, defaults);
  EXPECT_TRUE(std::filesystem::is_directory(m_dir / "Toneben.ini.2.bad" / "inside"));
  // The folder is moved aside with its contents, and a new regular file is written in its place.
  EXPECT_TRUE(std::filesystem::is_regular_file(path));
}

TEST_F(SettingsFile, UnwritableFolderUsesTheDefaultsOnce) {
  // A file stands where a folder is needed, so neither the folder nor the settings file can be
  // created.
  Put(m_dir / "not a folder", "x");  // the data folder's place holds a file: nothing can be written
  InterfaceSettings defaults;
  defaults.GlobalChannel = 4;
  const auto r = ReadSettingsFile(m_dir / "not a folder" / "Toneben.ini", defaults);
  // The defaults are used, the write error is reported, and the source says nothing was written.
  EXPECT_EQ(r.source, SettingsSource::DefaultsNotWritten);
  EXPECT_TRUE(r.writeError.has_value());
  EXPECT_EQ(r.settings, defaults);
}

}  // namespace
}  // namespace tb
