// `tonebench-cli decode --combination`: every file form that holds combinations, through the
// combination editor's decoding.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "cli/cli_test_fixture.h"
#include "combi_test_support.h"
#include "core/device_store.h"
#include "core/sysex_messages.h"

namespace tb {
namespace {

namespace fs = std::filesystem;

// Runs the command line on files written to a temporary directory, using a combination record
// altered so that one instrument is OFF and another holds a GM program and a negative transpose.
class DecodeCombinationCli : public testing::CliTest {
 protected:
  DecodeCombinationCli() : CliTest("tb-decode-combi-") {
    m_combi = testing::CombiModelTest::Record();
    // Instrument entries are 11 bytes each after a 40-byte header, so instrument 4 starts at byte
    // 84 and instrument 5 at byte 95.
    Byte* four = m_combi.data() + 40 + 44;
    four[10] = 16 + 2;  // instrument 4 OFF
    Byte* five = m_combi.data() + 40 + 55;
    five[0] = 140;      // GM 41
    // As a signed byte 244 is -12, which the listing shows for parameter 61.
    five[2] = 244;      // transpose -12
  }
  // Fills all 100 slots with the initial combination and puts the altered record in one slot, so a
  // bank dump can be read at that index.
  std::vector<Bytes> Bank(std::size_t slot) const {
    std::vector<Bytes> bank(100, MakeInitCombi());
    bank[slot] = m_combi;
    return bank;
  }

  Bytes m_combi;
};

TEST_F(DecodeCombinationCli, ListsEveryNumberWithTheSentValueAndTheShownText) {
  DeviceStore store;
  store.ReplaceCombiAt(kBankA, 2, m_combi);
  for (std::size_t p = 0; p < 100; ++p) {
    Bytes program = MakeInitProgram();
    SetRecordName(program, "PROG " + std::to_string(p));
    store.ReplaceProgramAt(kBankA, p, program);
  }
  const std::string file = Write("all.03w", store.BuildAllDataImage());
  ASSERT_EQ(Run({"decode", file, "--index", "2", "--combination"}), 0) << m_err.str();
  const std::vector<std::string> lines = Lines();
  // One name line plus 112 parameter lines, numbered 0 to 111.
  ASSERT_EQ(lines.size(), 113u);
  EXPECT_EQ(lines[0], "name: LAYERS  01");
  // A program goes out as its byte plus one, so A:03 is sent as 4 and GM 41, stored as 140, as
  // 141; instrument 4's program is sent as 0 because its OFF bit is set.
  const std::vector<std::pair<int, std::string>> expected = {
      {3, "3\t4\t A:03  PROG 3    "},   {4, "4\t0\t OFF"},          {5, "5\t141\t G:41  Violin"},
      {11, "11\t93\t93"},               {19, "19\t3\t4"},           {20, "20\t2\t3"},
      {27, "27\t103\tG7"},              {35, "35\t13\tC#0"},        {43, "43\t117\t117"},
      {51, "51\t5\t5"},                 {59, "59\t-3\t-3"},         {61, "61\t-12\t-12"},
      {67, "67\t-15\t-15"},             {75, "75\t1\tON"},          {83, "83\t1\tON"},
      {91, "91\t0\tOFF"},               {99, "99\t0\tOFF"},         {107, "107\t3\t7:3"},
      {111, "111\t7\t3:7"},
  };
  // The name takes the first output line, so parameter n is on line n + 1.
  for (const auto& [number, line] : expected) EXPECT_EQ(lines[static_cast<std::size_t>(number) + 1], line);
}

// A single dump, a 100-slot bank and a library of bare 128-byte records placed back to back, each
// holding the altered record at the index asked for.
TEST_F(DecodeCombinationCli, ReadsEveryFormThatHoldsCombinations) {
  const std::string dump = Write("one.03c", BuildCombiDump(5, m_combi));
  const std::string bank = Write("bank.03a", BuildCombiBankDump(0, Bank(40)));
  Bytes library = MakeInitCombi();
  library.insert(library.end(), m_combi.begin(), m_combi.end());
  const std::string lib = Write("lib.3cl", library);
  const std::vector<std::vector<std::string>> runs = {
      {"decode", dump, "--combination"},
      {"decode", "--combination", bank, "--index", "40"},
      {"decode", lib, "--combination", "--index", "1"},
  };
  for (const auto& args : runs) {
    ASSERT_EQ(Run(args), 0) << args[1] << m_err.str();
    const std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), 113u);
    EXPECT_EQ(lines[0], "name: LAYERS  01");
    // Without an all-data file the program names are the initial program's.
    EXPECT_EQ(lines[1], "0\t1\t A:00  INIT PROG ");
    EXPECT_EQ(lines[62], "61\t-12\t-12");
  }
}

// Each altered byte is brought into range: pan 99 becomes 15 and shows PRG, the channel byte keeps
// only its low bits and shows channel 2, and program 240 is cut to 228, shown as GM 129 and sent
// as 229.
TEST_F(DecodeCombinationCli, BadInputIsShownInRangeAndErrorsAreOneLine) {
  Bytes odd = m_combi;
  odd[40 + 4] = 99;     // pan
  odd[40 + 10] = 0xE1;  // channel byte with bits 5-7
  odd[40 + 0] = 240;    // program past 228
  ASSERT_EQ(Run({"decode", Write("odd.03c", BuildCombiDump(0, odd)), "--combination"}), 0);
  const std::vector<std::string> lines = Lines();
  EXPECT_EQ(lines[1], "0\t229\t G:129 GM Kit");
  EXPECT_EQ(lines[17], "16\t1\t2");
  EXPECT_EQ(lines[105], "104\t15\tPRG");

  const std::string program = Write("one.03p", BuildProgramDump(0, MakeInitProgram()));
  EXPECT_EQ(Run({"decode", program, "--combination"}), 1);
  EXPECT_NE(m_err.str().find("holds no combinations"), std::string::npos);
  // A bank has slots 0 to 99, so index 100 is refused.
  EXPECT_EQ(Run({"decode", Write("b.03a", BuildCombiBankDump(0, Bank(0))), "--combination", "--index", "100"}), 1);
  EXPECT_NE(m_err.str().find("out of range"), std::string::npos);
  // Without the flag the command decodes programs, as before.
  EXPECT_EQ(Run({"decode", program}), 0);
  EXPECT_EQ(Lines().size(), 152u);
  // A combination bank holds no programs, so the default program decode fails.
  EXPECT_EQ(Run({"decode", Write("c.03a", BuildCombiBankDump(0, Bank(0)))}), 1);
}

}  // namespace
}  // namespace tb
