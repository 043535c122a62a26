// `tonebench-cli effects`: the block of a program, a combination, the multi set-up or an effect
// library entry, listed as the editor shows it.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "cli/cli.h"
#include "core/device_store.h"
#include "core/records.h"
#include "../../files/temp_dir.h"

namespace tb {
namespace {

// FX1 "13 Stereo Delay" on, FX2 "44 Delay/Distor" off, PARALLEL3, mix 3 OFF, mix 4 at 40; FX1's
// source has no name, FX2's is past the list.
const Bytes kBlock = {13, 44, 30, 30, 60, 100, 0, 61, 0x30 | 3,
                      244, 1, 216, 10, 44, 1, 0, 254, 9, 241,
                      250, 0, 5, 105, 99, 7, 10, 0, 20, 3};

// Row lines are tab-separated: name, label, value, text and parameter number. Rows a type does not
// show are skipped (FX1 has no row 4). The dynmod line gives source, source text and intensity, so
// byte 241 prints -15. Mix 3's stored 0 prints -1, and mix 4's stored 61 prints 101 - 61 = 40.
const char* const kProgramListing =
    "placement\t3\tPARALLEL3\n"
    "fx1 type\t13\t13 Stereo Delay\n"
    "fx1 on\t1\n"
    "fx1 row 0\t Time Left (ms)\t500\t500 ms\t160\n"
    "fx1 row 1\t Time Right (ms)\t300\t300 ms\t161\n"
    "fx1 row 2\t Feedback (%)\t-40\t-40 %\t162\n"
    "fx1 row 3\t High Dump (%)\t10\t10 %\t163\n"
    "fx1 row 5\t Equal Low (db)\t-2\t-2 dB\t164\n"
    "fx1 row 6\t Equal High (db)\t0\t0 dB\t165\n"
    "fx1 row 7\t FX Balance\t30\t70/30\t167\n"
    "fx1 dynmod\t9\t9\t-15\n"
    "fx2 type\t44\t44 Delay/Distor\n"
    "fx2 on\t0\n"
    "fx2 row 0\t Delay Time\t250\t250 ms\t171\n"
    "fx2 row 1\t Feedback\t5\t5 %\t172\n"
    "fx2 row 3\t FX Balance\t60\t40/60\t178\n"
    "fx2 row 4\t Drive\t105\t105\t173\n"
    "fx2 row 5\t Hot Spot\t99\t99\t174\n"
    "fx2 row 6\t Resonance\t7\t7\t175\n"
    "fx2 row 7\t Distortion\t10\t10\t176\n"
    "fx2 dynmod\t20\t20\t3\n"
    "mix3\t-1\n"
    "mix4\t40\n";

class EffectsCli : public ::testing::Test {
 protected:
  // Each test gets its own temporary directory, removed with its files when the fixture is
  // destroyed.
  EffectsCli() : dir(MakeTestDir("tb-effects-cli-")) {}
  ~EffectsCli() override { std::filesystem::remove_all(dir); }

  // Writes data as a binary file in the test directory and returns its path for the command line.
  std::string Write(const std::string& name, const Bytes& data) {
    const auto path = dir / name;
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
    return path.string();
  }
  // Empties both captured streams first, so each call's output stands alone, then runs the effects
  // subcommand.
  int Run(std::vector<std::string> args) {
    out.str("");
    err.str("");
    args.insert(args.begin(), "effects");
    return RunCli(args, out, err);
  }
  // An all-data image with the block in program 3, combination 5 and the multi set-up.
  std::string AllData() {
    // Programs are 172 bytes apart with the block at 143, filling each record's last 29 bytes.
    // Combinations are 128 apart with the block at 11, and the multi block starts its region.
    Bytes image = DeviceStore().BuildAllDataImage();
    std::copy(kBlock.begin(), kBlock.end(), image.begin() + kAllDataProgramOffset + 3 * 172 + 143);
    std::copy(kBlock.begin(), kBlock.end(), image.begin() + kAllDataCombiOffset + 5 * 128 + 11);
    std::copy(kBlock.begin(), kBlock.end(), image.begin() + kAllDataMultiOffset);
    return Write("all.03w", image);
  }

  std::filesystem::path dir;
  std::ostringstream out, err;
};

// With --index 3 and no mode flag, program 3 is listed.
TEST_F(EffectsCli, ListsAProgramsBlock) {
  ASSERT_EQ(Run({AllData(), "--index", "3"}), 0) << err.str();
  EXPECT_EQ(out.str(), kProgramListing);
}

// Combination numbering gives 121 for FX1 row 0 and 137 for FX2 row 7. The multi set-up, holding
// the same block, prints identical text, and with no --index combination 0 is listed.
TEST_F(EffectsCli, CombinationAndMultiUseTheirNumbers) {
  const std::string file = AllData();
  ASSERT_EQ(Run({file, "--combination", "--index", "5"}), 0) << err.str();
  const std::string combi = out.str();
  EXPECT_NE(combi.find("fx1 row 0\t Time Left (ms)\t500\t500 ms\t121\n"), std::string::npos);
  EXPECT_NE(combi.find("fx2 row 7\t Distortion\t10\t10\t137\n"), std::string::npos);
  ASSERT_EQ(Run({file, "--multi"}), 0) << err.str();
  EXPECT_EQ(out.str(), combi);
  ASSERT_EQ(Run({file, "--combination"}), 0);
  EXPECT_NE(out.str().find("fx1 type\t1\t1 Hall\n"), std::string::npos) << "combination 0 holds InitCombi";
}

// A .kfx library is a run of 109-byte entries; entry 1's block sits 80 bytes in, after its
// description, and lists exactly as the program did.
TEST_F(EffectsCli, ReadsEffectLibraryEntries) {
  Bytes library(2 * 109, ' ');
  std::copy(kBlock.begin(), kBlock.end(), library.begin() + 109 + 80);
  const std::string file = Write("fx.kfx", library);
  ASSERT_EQ(Run({file, "--index", "1"}), 0) << err.str();
  EXPECT_EQ(out.str(), kProgramListing);
}

// Values past their tables print "?" as text while the raw value is kept: P1 = 250 past the speed
// range, balances of 140, and FX2 type 60, which then shows no rows.
TEST_F(EffectsCli, ValuesPastTheTablesShowAQuestionMark) {
  Bytes block = MakeInitEffects();
  block[1] = 60;    // FX2: no such type, no rows
  block[10] = 250;  // FX1 is "1 Hall": P1 is no row; make FX1 a chorus to read a speed past the table
  block[0] = 19;
  block[2] = block[3] = 140;
  Bytes program = MakeInitProgram();
  // The block goes into program 0, which is listed when no --index is given.
  std::copy(block.begin(), block.end(), program.begin() + 143);
  Bytes image = DeviceStore().BuildAllDataImage();
  std::copy(program.begin(), program.end(), image.begin() + kAllDataProgramOffset);
  ASSERT_EQ(Run({Write("odd.03w", image)}), 0) << err.str();
  const std::string listing = out.str();
  EXPECT_NE(listing.find("fx1 row 1\t Mod Speed (Hz)\t250\t?\t161\n"), std::string::npos) << listing;
  EXPECT_NE(listing.find("fx1 row 7\t FX Balance\t140\t?\t167\n"), std::string::npos) << listing;
  EXPECT_NE(listing.find("fx2 type\t60\t?\nfx2 on\t0\nfx2 dynmod"), std::string::npos) << listing;
}

// Every failure exits non-zero, writes exactly one line to the error stream and nothing to
// standard output. The last case, a short SysEx file, checks only that shape, not the text.
TEST_F(EffectsCli, BadArgumentsGiveOneLine) {
  const std::string file = AllData();
  struct Case {
    std::vector<std::string> args;
    const char* error;
  };
  // 100 is out of range in a file of 100 programs, so indexes count from 0, and a multi file has
  // index 0 only.
  for (const Case& c : {Case{{file, "--index", "100"}, "tonebench-cli: --index 100 is out of range: the file holds 100 programs\n"},
                        Case{{file, "--combination", "--multi"}, "tonebench-cli: choose --combination or --multi, not both\n"},
                        Case{{file, "--index", "x"}, "tonebench-cli: --index must be a number from 0 to 100000\n"},
                        Case{{file, "--multi", "--index", "1"}, "tonebench-cli: --index 1 is out of range: the file holds 1 multi set-up\n"},
                        Case{{}, "tonebench-cli: effects takes one FILE\n"},
                        Case{{Write("g.syx", Bytes{0xF0, 0x42, 0x30, 0x30, 0x51, 0xF7})},
                             nullptr}}) {
    EXPECT_NE(Run(c.args), 0);
    if (c.error) {
      EXPECT_EQ(err.str(), c.error);
    }
    const std::string error = err.str();
    EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), 1) << error;
    EXPECT_TRUE(out.str().empty());
  }
}

}  // namespace
}  // namespace tb
