// `tonebench-cli decode`: every file form that holds programs, through the same decoder.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "cli/cli_test_fixture.h"
#include "program_test_support.h"

namespace tb {
namespace {

namespace fs = std::filesystem;

// Holds 100 random records from a fixed seed, each named "Prog i" with byte 10 set to 1 and byte
// 51 set to 60, so every file form can be checked against the same three expected lines.
class DecodeCli : public testing::CliTest {
 protected:
  DecodeCli() : CliTest("tb-decode-") {
    std::mt19937 rng(99);
    for (int i = 0; i < 100; ++i) {
      Bytes r = testing::RandomBytes(rng, kProgramRecordSize);
      SetRecordName(r, "Prog " + std::to_string(i));
      r[10] = 1;        // DOUBLE
      r[40 + 11] = 60;  // C5
      m_bank.push_back(r);
    }
  }
  std::vector<Bytes> m_bank;
};

// The all-data image gets the bank copied over its program area, one record every
// kProgramRecordSize bytes from kAllDataProgramOffset; the library is three records back to back
// with nothing around them.
TEST_F(DecodeCli, DecodesTheProgramOfEveryFileForm) {
  Bytes image = DeviceStore().BuildAllDataImage();
  for (std::size_t i = 0; i < 100; ++i)
    std::copy(m_bank[i].begin(), m_bank[i].end(), image.begin() + static_cast<std::ptrdiff_t>(kAllDataProgramOffset + i * kProgramRecordSize));
  Bytes library;
  for (int i = 0; i < 3; ++i) library.insert(library.end(), m_bank[static_cast<std::size_t>(i)].begin(), m_bank[static_cast<std::size_t>(i)].end());

  struct Case {
    std::string file;
    std::vector<std::string> index;
    std::size_t program;
  };
  // Without --index a bank dump gives record 0 and a single-program dump its one record.
  const Case cases[] = {
      {Write("one.03p", BuildProgramDump(7, m_bank[5])), {}, 5},  // any global channel
      {Write("one.syx", BuildProgramDump(0, m_bank[6])), {}, 6},
      {Write("bank.03b", BuildProgramBankDump(0, m_bank)), {"--index", "42"}, 42},
      {Write("bank.syx", BuildProgramBankDump(2, m_bank)), {}, 0},
      {Write("all.03w", image), {"--index", "99"}, 99},
      {Write("all.syx", BuildAllDataDump(0, image)), {"--index", "7"}, 7},
      {Write("lib.3PL", library), {"--index", "2"}, 2},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"decode", c.file};
    args.insert(args.end(), c.index.begin(), c.index.end());
    EXPECT_EQ(Run(args), 0) << c.file << ": " << m_err.str();
    std::vector<std::string> lines;
    std::istringstream in(m_out.str());
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    // The name line, then one line per parameter: line i + 1 holds parameter i, its value and its
    // text.
    ASSERT_EQ(lines.size(), 152u) << c.file;
    std::string name = "Prog " + std::to_string(c.program);
    // The expected name is padded with spaces to ten characters, as the decoder prints it.
    name.resize(10, ' ');
    EXPECT_EQ(lines[0], "name: " + name) << c.file;
    EXPECT_EQ(lines[1], "0\t1\tDOUBLE") << c.file;
    EXPECT_EQ(lines[48], "47\t60\tC5") << c.file;
  }
}

// The names file holds ten-character entries ended by CR LF. Bytes 12 and 13 set to 1 and 16 make
// a card multisound 1, which shows the second entry, Beta, when --data-dir points at the folder
// and only the bare label C1 without it.
TEST_F(DecodeCli, CardNamesComeFromTheDataFolder) {
  { std::ofstream(m_dir / "multicrd.nam", std::ios::binary) << "Alpha     \r\nBeta      \r\n"; }
  Bytes r = m_bank[1];
  r[12] = 1;
  r[13] = 16;
  const std::string file = Write("card.03p", BuildProgramDump(0, r));
  ASSERT_EQ(Run({"decode", file, "--data-dir", m_dir.string()}), 0) << m_err.str();
  EXPECT_NE(m_out.str().find("\n24\t256\t C01  Beta"), std::string::npos) << m_out.str();
  ASSERT_EQ(Run({"decode", file}), 0);
  EXPECT_NE(m_out.str().find("\n24\t256\t C1\n"), std::string::npos);
}

// Each case must exit with 1, print nothing on standard output and write exactly one error line:
// an index past a two-record library, a negative or non-numeric index, a combination dump,
// unrecognised bytes, a missing file, no file and two files.
TEST_F(DecodeCli, BadInputFailsWithOneLine) {
  const std::string library = Write("two.3pl", Bytes(2 * kProgramRecordSize, 0x41));
  const std::string combi = Write("one.03c", BuildCombiDump(0, MakeInitCombi()));
  const std::string junk = Write("junk.bin", Bytes(500, 0x11));
  const std::vector<std::vector<std::string>> cases = {
      {"decode", library, "--index", "2"},  // past the end
      {"decode", library, "--index", "-1"},
      {"decode", library, "--index", "x"},
      {"decode", combi},
      {"decode", junk},
      {"decode", (m_dir / "missing.03p").string()},
      {"decode"},
      {"decode", library, library},
  };
  for (const auto& args : cases) {
    EXPECT_EQ(Run(args), 1) << args.size();
    EXPECT_TRUE(m_out.str().empty());
    const std::string err = m_err.str();
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  }
}

}  // namespace
}  // namespace tb
