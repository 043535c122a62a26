/*
 * Runs tonebench-cli in-process through the CliTest fixture, which gives each test a scratch
 * folder, writes inputs there with Write and captures standard output and error on each Run.
 * NamedImage builds an all-data image whose bank A records carry their slot numbers, so a
 * conversion or a listing can be checked by the names and bytes it brings back. The tests cover
 * info, list, convert, defaults and the command line itself. Each failure case checks for a single
 * error line with the program's prefix and that no output file appears.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "cli/cli_test_fixture.h"
#include "core/device_store.h"
#include "core/sysex_messages.h"
#include "files/file_io.h"
#include "library/library_file.h"

namespace tb {
namespace {

namespace fs = std::filesystem;

class Cli : public testing::CliTest {
 protected:
  Cli() : CliTest("tb-cli-") {}
  // The read data is dereferenced directly, so the file must exist and be readable; the tests call
  // this only after a run that returned 0.
  Bytes Read(const std::string& name) { return *ReadFileBytes(m_dir / name).data; }

  // An all-data image whose programs and combinations carry their numbers in their names.
  static Bytes NamedImage() {
    DeviceStore store;
    for (std::size_t i = 0; i < 100; ++i) {
      Bytes p = MakeInitProgram();
      SetRecordName(p, "Prog " + std::to_string(i));
      // Byte 50 carries the slot plus 128, so program 42 holds 170, which the convert test reads
      // back after picking --index 42.
      p[50] = static_cast<Byte>(i + 128);
      store.ReplaceProgramAt(kBankA, i, p);
      Bytes c = MakeInitCombi();
      SetRecordName(c, "Comb " + std::to_string(i));
      store.ReplaceCombiAt(kBankA, i, c);
    }
    // Drum kit entry 0 is 7 bytes long, and only its first byte is set.
    Bytes entry(7, 0);
    entry[0] = 1;  // " 000  Fat Kick"
    store.SetDrumKitEntry(0, entry);
    return store.BuildAllDataImage();
  }
};

TEST_F(Cli, InfoNamesEveryFileForm) {
  const Bytes image = NamedImage();
  DeviceStore store;
  store.SplitAllDataImage(image);
  struct Case {
    std::string name;
    Bytes bytes;
    std::string expected;
  };
  // The name's extension and the length decide the form together. 516 bytes are 3 program records
  // of 172, and 256 are 2 combination records of 128 even under the upper-case ".3CL". 173 bytes
  // under ".3pl" make no whole number of records and are reported unknown, as is a 6-byte SysEx
  // message that fits no form.
  const std::vector<Case> cases = {
      {"a.03w", image, "all-data image, 30890 bytes"},
      {"a.syx", BuildAllDataDump(2, image), "all-data dump, 35310 bytes"},
      {"b.03b", BuildProgramBankDump(0, store.ProgramBank(kBankA)), "program bank dump, 19665 bytes"},
      {"b.03a", BuildCombiBankDump(0, store.CombiBank(kBankA)), "combination bank dump, 14636 bytes"},
      {"p.03p", BuildProgramDump(0, store.ProgramAt(kBankA, 1)), "program dump, 203 bytes"},
      {"c.03c", BuildCombiDump(0, store.CombiAt(kBankA, 1)), "combination dump, 153 bytes"},
      {"g.03g", BuildGlobalDump(0, store.GlobalRecord()), "global dump, 31 bytes"},
      {"d.03d", BuildDrumKitsDump(0, store.DrumKitRecord()), "drum kits dump, 967 bytes"},
      {"k.drk", Bytes(420, 0), "drum kit, 420 bytes"},
      {"m.03m", Bytes(141, 0), "multi set-up, 141 bytes"},
      {"l.3pl", Bytes(516, 1), "program library, 3 entries, 516 bytes"},
      {"l.3CL", Bytes(256, 1), "combination library, 2 entries, 256 bytes"},
      {"l.kfx", Bytes(0), "effect library, 0 entries, 0 bytes"},
      {"l2.3pl", Bytes(173, 1), "unknown, 173 bytes"},
      {"x.syx", Bytes{0xF0, 0x43, 0x30, 0x30, 0x40, 0xF7}, "unknown, 6 bytes"},
  };
  // Each Run clears m_out first, so every case compares only its own single line.
  for (const auto& c : cases) {
    EXPECT_EQ(Run({"info", Write(c.name, c.bytes)}), 0) << c.name;
    EXPECT_EQ(m_out.str(), c.expected + "\n") << c.name;
  }
}

TEST_F(Cli, ListShowsBanksOfAllDataWithLfLineEnds) {
  const std::string path = Write("a.syx", BuildAllDataDump(0, NamedImage()));
  ASSERT_EQ(Run({"list", path}), 0);
  const std::string text = m_out.str();
  // Each line is the two-digit slot, two spaces and the name padded to ten characters; a blank
  // line follows each bank title and separates one bank from the next.
  EXPECT_EQ(text.find("Program Bank A\n\n00  Prog 0    \n01  Prog 1    \n"), 0u);
  EXPECT_NE(text.find("99  Prog 99   \n\nCombination Bank A\n\n00  Comb 0    \n"), std::string::npos);
  EXPECT_EQ(text.find('\r'), std::string::npos);
}

TEST_F(Cli, ListShowsNulAsSpaceAndDrumNamesAndLibraryTitles) {
  Bytes program = MakeInitProgram();
  // Zeroing the third name byte turns "INIT PROG " into "IN T PROG ", because a NUL is listed as a
  // space. A lone 172-byte program under .3pl is a one-entry library, titled by its file name.
  program[2] = 0;
  const std::string lib = Write("mine.3pl", program);
  ASSERT_EQ(Run({"list", lib}), 0);
  EXPECT_EQ(m_out.str(), "mine.3pl\n\n00  IN T PROG \n");

  Bytes kit(420, 0);
  // kit[0] is the first entry's first byte, and kit[7] starts the second 7-byte entry, which is
  // listed as "C0". The untouched third entry is listed as "---  No Assign".
  kit[0] = 1;
  kit[7] = 115;  // past the ROM names: a card sound
  ASSERT_EQ(Run({"list", Write("k.drk", kit)}), 0);
  EXPECT_EQ(m_out.str().find("Drum Kit A1\n\n00   000  Fat Kick\nC0\n02   ---  No Assign\n"), 0u);
  // 840 zero bytes hold two 420-byte kits, and the second is titled Drum Kit A2.
  ASSERT_EQ(Run({"list", Write("d.03d", BuildDrumKitsDump(0, Bytes(840, 0)))}), 0);
  EXPECT_NE(m_out.str().find("\n\nDrum Kit A2\n\n00   ---  No Assign\n"), std::string::npos);
}

TEST_F(Cli, ConvertRoundTripsBetweenForms) {
  const Bytes image = NamedImage();
  const std::string in = Write("a.03w", image);
  ASSERT_EQ(Run({"convert", in, Path("a.syx"), "--channel", "5"}), 0) << m_err.str();
  const Bytes dump = Read("a.syx");
  ASSERT_EQ(dump.size(), 35310u);
  // Channel 5 appears as 0x35 in byte 2 of the dump.
  EXPECT_EQ(dump[2], 0x35);
  ASSERT_EQ(Run({"convert", Path("a.syx"), Path("back.03w")}), 0);
  EXPECT_EQ(Read("back.03w"), image);

  ASSERT_EQ(Run({"convert", in, Path("bank.03b")}), 0);
  ASSERT_EQ(Run({"convert", Path("bank.03b"), Path("bank.3pl")}), 0);
  const Bytes lib = Read("bank.3pl");
  // Turning a bank dump into a library yields the raw 172-byte records: the same bytes that lie
  // between the program and multi offsets of the image.
  EXPECT_EQ(lib, Bytes(image.begin() + kAllDataProgramOffset, image.begin() + kAllDataMultiOffset));
  ASSERT_EQ(Run({"convert", Path("bank.3pl"), Path("one.03p"), "--index", "42"}), 0);
  const auto program = ProgramFromDump(Read("one.03p"));
  ASSERT_TRUE(program);
  EXPECT_EQ(RecordName(*program), "Prog 42   ");
  // 42 + 128 = 170, as set by NamedImage.
  EXPECT_EQ((*program)[50], 170);
  ASSERT_EQ(Run({"convert", in, Path("c.03c"), "--index", "99"}), 0);
  EXPECT_EQ(RecordName(*CombiFromDump(Read("c.03c"))), "Comb 99   ");
  ASSERT_EQ(Run({"convert", Path("bank.3pl"), Path("bank2.03b")}), 0);
  // Turning the library back into a bank dump reproduces the first bank dump byte for byte.
  EXPECT_EQ(Read("bank2.03b"), Read("bank.03b"));
}

TEST_F(Cli, BadConversionsFailWithOneLineAndWriteNothing) {
  DeviceStore store;
  const std::string combis = Write("c.03a", BuildCombiBankDump(0, store.CombiBank(kBankA)));
  const std::string image = Write("a.03w", store.BuildAllDataImage());
  const std::string lib = Write("l.3pl", Bytes(344, 1));
  struct Case {
    std::vector<std::string> args;
    std::string out;
  };
  // Each case fails for a different reason. A combination bank can't become a program library, and
  // index 100 is past slot 99. 344 bytes hold only 2 programs where a bank needs 100, and .txt is
  // no known form. 16 and "two" are refused channels, and 1000 bytes of 7 match no form. In the
  // last two cases the input or the output's folder is missing.
  const std::vector<Case> cases = {
      {{"convert", combis, Path("x.3pl")}, "x.3pl"},
      {{"convert", image, Path("x.03p"), "--index", "100"}, "x.03p"},
      {{"convert", lib, Path("x.03b")}, "x.03b"},
      {{"convert", image, Path("x.txt")}, "x.txt"},
      {{"convert", image, Path("x.syx"), "--channel", "16"}, "x.syx"},
      {{"convert", image, Path("x.syx"), "--channel", "two"}, "x.syx"},
      {{"convert", Write("junk.bin", Bytes(1000, 7)), Path("x.03w")}, "x.03w"},
      {{"convert", Path("missing.03w"), Path("x.03w")}, "x.03w"},
      {{"convert", image, Path("no-such-folder/x.03w")}, "no-such-folder/x.03w"},
  };
  for (const auto& c : cases) {
    EXPECT_NE(Run(c.args), 0) << c.args[2];
    const std::string err = m_err.str();
    EXPECT_EQ(err.find("tonebench-cli: "), 0u) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    // The output must not exist at all, not even partly written.
    EXPECT_FALSE(fs::exists(Path(c.out))) << c.out;
  }
  // Nothing but the inputs is left in the folder (no temporary files either).
  EXPECT_EQ(std::distance(fs::directory_iterator(m_dir), fs::directory_iterator()), 4);
}

TEST_F(Cli, ConvertingOverAnExistingFileReplacesItWhole) {
  // The 10-byte file is replaced, not written over in place: the result has exactly the image's
  // 30890 bytes.
  const std::string out = Write("out.03w", Bytes(10, 1));
  ASSERT_EQ(Run({"convert", Write("a.syx", BuildAllDataDump(0, NamedImage())), out}), 0);
  EXPECT_EQ(Read("out.03w").size(), 30890u);
}

TEST_F(Cli, DefaultsWritesTheInitialImage) {
  ASSERT_EQ(Run({"defaults", Path("d.03w")}), 0);
  // The defaults are those of a fresh DeviceStore, and a .txt output is refused.
  EXPECT_EQ(Read("d.03w"), DeviceStore().BuildAllDataImage());
  EXPECT_NE(Run({"defaults", Path("d.txt")}), 0);
}

TEST_F(Cli, BadCommandLinesFailWithOneLine) {
  // The cases are: no arguments, an unknown command, info with no file or with two files, list
  // given --index, convert with no OUT, and --index with no value.
  for (const auto& args : std::vector<std::vector<std::string>>{
           {}, {"bogus"}, {"info"}, {"info", Path("a"), Path("b")}, {"list", Path("x"), "--index", "1"},
           {"convert", Path("x")}, {"decode", Path("x"), "--index"}}) {
    EXPECT_NE(Run(args), 0);
    const std::string err = m_err.str();
    EXPECT_EQ(err.find("tonebench-cli: "), 0u) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  }
  // --help succeeds and prints a usage text that names "convert IN OUT" on standard output.
  EXPECT_EQ(Run({"--help"}), 0);
  EXPECT_NE(m_out.str().find("convert IN OUT"), std::string::npos);
}

}  // namespace
}  // namespace tb
