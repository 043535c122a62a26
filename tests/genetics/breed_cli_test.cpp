// tonebench-cli breed: the window's breeding from files, and clear refusals of bad input.
#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "cli/cli.h"
#include "core/device_store.h"
#include "core/sysex_messages.h"
#include "files/device_file.h"
#include "files/file_io.h"
#include "genetics_fixtures.h"
#include "library/library_file.h"

namespace tb {
namespace {

namespace fs = std::filesystem;

// Each test gets a fresh directory holding parents.3pl, whose entries 0, 1 and 2 are the programs
// that --mother and --father name by number.
class BreedCli : public ::testing::Test {
 protected:
  void SetUp() override {
    // The directory name joins the process id and the running test's name, so two test processes,
    // or two tests in one process, never share files.
    m_dir = fs::temp_directory_path() / ("tb-breed-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Anything left by an earlier run that stopped before TearDown is removed before the directory
    // is made again.
    fs::remove_all(m_dir);
    fs::create_directories(m_dir);
    // Offsets 0, 4 and 8 shift every bred byte, so the three parents differ and a kid's bytes show
    // which parent they came from.
    m_parents = {InRangeProgram(0, "MOTHER"), InRangeProgram(4, "UNCLE"), InRangeProgram(8, "FATHER")};
    Write("parents.3pl", JoinLibraryEntries(m_parents));
  }
  void TearDown() override { fs::remove_all(m_dir); }

  // A true result from WriteFileAtomic fails the test. Being an ASSERT inside a void helper, it
  // leaves only Write, and SetUp carries on.
  void Write(const std::string& name, const Bytes& bytes) { ASSERT_FALSE(WriteFileAtomic(m_dir / name, bytes)); }
  // A missing or unreadable file reads as no bytes instead of stopping here, so the comparisons
  // that follow report it.
  Bytes Read(const std::string& name) { return ReadFileBytes(m_dir / name).data.value_or(Bytes{}); }
  std::string Path(const std::string& name) { return (m_dir / name).string(); }
  // The "breed" subcommand goes in front, and both streams are emptied so that each call's output
  // and error text are checked on their own. The result is RunCli's exit code.
  int Run(std::vector<std::string> args) {
    args.insert(args.begin(), "breed");
    m_out.str("");
    m_err.str("");
    return RunCli(args, m_out, m_err);
  }
  // The parse result is dereferenced unchecked, so this is called only on files that a Run just
  // reported as written.
  std::vector<Bytes> Kids(const std::string& name) { return *ReadLibraryEntries(LibraryKind::Program, Read(name)); }

  fs::path m_dir;
  std::vector<Bytes> m_parents;
  std::ostringstream m_out, m_err;
};

TEST_F(BreedCli, MorphWritesAHundredKidsFromMotherToFather) {
  ASSERT_EQ(Run({"morph", Path("parents.3pl"), "--mother", "0", "--father", "2", Path("kids.3pl")}), 0) << m_err.str();
  const std::vector<Bytes> kids = Kids("kids.3pl");
  ASSERT_EQ(kids.size(), 100u);
  EXPECT_EQ(kids[0], m_parents[0]);
  // Only bytes 12 to 141 of the last kid are compared with the father. Bytes 0 to 11 hold the name
  // and the bytes the breeding treats apart.
  EXPECT_TRUE(std::equal(kids[99].begin() + 12, kids[99].begin() + 142, m_parents[2].begin() + 12));
  // 17200 bytes is 100 programs of 172 bytes each.
  EXPECT_EQ(m_out.str(), "wrote " + Path("kids.3pl") + ", 100 programs, 17200 bytes\n");
}

TEST_F(BreedCli, ProgramBankOutputAndAllDataInputGiveTheSameKids) {
  DeviceStore store;
  // The parents go to bank A positions 0 to 2, so --mother 0 --father 2 picks the same programs
  // from the all-data image as from the library.
  for (std::size_t i = 0; i < m_parents.size(); ++i) store.ReplaceProgramAt(kBankA, i, m_parents[i]);
  Write("all.03w", store.BuildAllDataImage());
  ASSERT_EQ(Run({"mix", Path("all.03w"), "--mother", "0", "--father", "2", Path("kids.03b"), "--seed", "9"}), 0)
      << m_err.str();
  ASSERT_EQ(Run({"mix", Path("parents.3pl"), "--mother", "0", "--father", "2", Path("kids.3pl"), "--seed", "9"}), 0);
  const Bytes bank = Read("kids.03b");
  // 19665 bytes is the bank file size. A file one byte shorter is refused in the bad-input cases.
  ASSERT_EQ(bank.size(), 19665u);
  EXPECT_EQ(bank[4], 0x4C);
  // The bank dump read back must equal the library's kids. With the same seed, input format and
  // output format change nothing in the litter.
  EXPECT_EQ(*ProgramBankFromDump(bank), Kids("kids.3pl"));
}

TEST_F(BreedCli, OneSeedOneLitterAndGenesAndExclusionsApply) {
  const std::vector<std::string> base = {"generate", Path("parents.3pl"), "--mother", "1", "--father", "2"};
  auto with = [&](std::string out, std::vector<std::string> more) {
    std::vector<std::string> a = base;
    a.push_back(Path(out));
    a.insert(a.end(), more.begin(), more.end());
    return Run(a);
  };
  // Without --seed, both runs start from the same seed and must write identical files. --seed
  // 12345 must give another litter.
  ASSERT_EQ(with("a.3pl", {}), 0);
  ASSERT_EQ(with("b.3pl", {}), 0);
  ASSERT_EQ(with("c.3pl", {"--seed", "12345"}), 0);
  EXPECT_EQ(Read("a.3pl"), Read("b.3pl"));
  EXPECT_NE(Read("a.3pl"), Read("c.3pl"));

  Bytes drums = m_parents[1];
  // Byte 10 at 2 puts this parent in drum mode. The breeder tests show that gene 6 turns a
  // drum-mode kid to 1.
  drums[10] = 2;
  Write("drums.3pl", JoinLibraryEntries({drums, m_parents[2]}));
  // Mother and father are both entry 0 (the drum program). Gene 6 must rewrite byte 10 in every
  // kid, and the excluded bytes 40, 0 and 141 must keep the mother's values.
  ASSERT_EQ(Run({"mix", Path("drums.3pl"), "--mother", "0", "--father", "0", Path("d.3pl"), "--genes", "6,2",
                 "--exclude", "40,0,141"}),
            0)
      << m_err.str();
  for (const Bytes& kid : Kids("d.3pl")) {
    EXPECT_EQ(kid[10], 1);
    EXPECT_EQ(kid[40], drums[40]);
    EXPECT_EQ(kid[0], drums[0]);
    EXPECT_EQ(kid[141], drums[141]);
  }
}

TEST_F(BreedCli, BadInputIsRefusedWithOneClearLineAndNothingWritten) {
  // 173 bytes is one byte more than a program record, and 19664 is one byte short of a bank file.
  // Both sizes must be named in the refusal.
  Write("short.3pl", Bytes(173, 65));
  Write("bank.03b", Bytes(19664, 0));
  const std::string lib = Path("parents.3pl");
  const std::string out = Path("out.3pl");
  // Each case pairs the arguments with a piece of text that the error output must contain.
  struct Case {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {{"mix", Path("short.3pl"), "--mother", "0", "--father", "0", out}, "173 bytes is not a program bank"},
      {{"mix", Path("bank.03b"), "--mother", "0", "--father", "0", out}, "19664 bytes is not a program bank"},
      {{"mix", Path("none.3pl"), "--mother", "0", "--father", "0", out}, "none.3pl"},
      {{"mix", lib, "--mother", "3", "--father", "0", out}, "--mother 3 is out of range: the file holds 3 programs"},
      {{"mix", lib, "--mother", "0", out}, "breed needs --father N"},
      {{"mix", lib, "--mother", "-1", "--father", "0", out}, "--mother must be a program number from 0"},
      {{"mix", lib, "--mother", "0", "--father", "0", out, "--genes", "1,7"}, "--genes: 7 is not a gene (0 to 6)"},
      {{"mix", lib, "--mother", "0", "--father", "0", out, "--exclude", "142"},
       "--exclude: 142 is not a bred byte (0 to 141)"},
      {{"mix", lib, "--mother", "0", "--father", "0", out, "--exclude", "4,,5"}, "--exclude: an empty item"},
      {{"mix", lib, "--mother", "0", "--father", "0", out, "--seed", "x"}, "--seed must be a whole number"},
      {{"blend", lib, "--mother", "0", "--father", "0", out}, "unknown breeding blend"},
      {{"mix", lib, "--mother", "0", "--father", "0", Path("out.txt")}, "breed writes a .3pl"},
      {{"mix", lib, "--mother", "0", "--father", "0"}, "breed takes OP FILE OUT"},
      {{"mix", lib, "--mother", "0", "--father", "0", out, "--fx"}, "unknown option --fx"},
  };
  // Every case must exit with 1 and write exactly one line to the error stream. Neither output
  // name may exist afterwards, so a refusal writes nothing, not even a partial file.
  for (const Case& c : cases) {
    EXPECT_EQ(Run(c.args), 1) << c.message;
    const std::string err = m_err.str();
    EXPECT_NE(err.find(c.message), std::string::npos) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_FALSE(fs::exists(out)) << c.message;
    EXPECT_FALSE(fs::exists(Path("out.txt")));
  }
}

}  // namespace
}  // namespace tb
