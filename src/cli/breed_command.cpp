/*
 * Runs the breed command. It splits the arguments into three positionals (OP, FILE, OUT) and a
 * fixed set of valued options, checks them, and reads FILE into program records. It then fills a
 * BreedRequest whose mother and father lists are both those same programs and passes it to Breed.
 * The RandomSource is seeded only when --seed is given. The bred kids are written as a program
 * bank dump or as program library entries, chosen by OUT's extension. Every bad argument or input
 * goes through Fail, so the caller gets one std::runtime_error with a one-line reason.
 */
#include "cli/breed_command.h"

#include <charconv>
#include <map>
#include <optional>
#include <stdexcept>

#include "cli/device_content.h"
#include "core/sysex_messages.h"
#include "files/file_io.h"
#include "genetics/breeder.h"
#include "library/library_file.h"

namespace tb {

namespace {

// Marked noreturn so that callers can use it on a guard line and then carry on as if the check
// passed.
[[noreturn]] void Fail(const std::string& text) { throw std::runtime_error(text); }

// The OP word must match one of these keys exactly, case included; "Mix" is rejected as unknown.
const std::map<std::string, BreedOp> kOps = {
    {"mix", BreedOp::Mix}, {"morph", BreedOp::Morph}, {"mutate", BreedOp::Mutate}, {"generate", BreedOp::Generate}};

// Accepts only text that from_chars consumes completely. For example, "12x" stops at 'x', and the
// end check rejects it.
template <class T>
std::optional<T> Parse(const std::string& text) {
  T value{};
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars on empty text already reports an error, so the explicit empty test only makes the
  // rule plain. An overflow gives result_out_of_range and also yields nullopt.
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// "0,3,6": every number from low to high; "" is an empty list.
std::vector<int> NumberList(const std::string& option, const std::string& text, int high, const char* what) {
  std::vector<int> numbers;
  std::size_t from = 0;
  while (from < text.size()) {
    std::size_t comma = text.find(',', from);
    if (comma == std::string::npos) comma = text.size();
    const std::string item = text.substr(from, comma - from);
    const auto n = Parse<int>(item);
    if (!n || *n < 0 || *n > high)
      Fail(option + ": " + (item.empty() ? std::string("an empty item") : item) + " is not " + what + " (0 to " +
           std::to_string(high) + ")");
    numbers.push_back(*n);
    // Steps past the comma; when no comma was found, comma equals size and this ends the loop.
    from = comma + 1;
  }
  return numbers;
}

// The option is required, and its value must be a whole number below count. For example, with
// count 100, "--mother 99" gives index 99, while "100" and "-1" throw.
std::size_t ParentIndex(const std::map<std::string, std::string>& options, const std::string& name,
                        std::size_t count) {
  const auto it = options.find(name);
  if (it == options.end()) Fail("breed needs " + name + " N");
  const auto n = Parse<long>(it->second);
  if (!n || *n < 0) Fail(name + " must be a program number from 0");
  if (static_cast<std::size_t>(*n) >= count)
    Fail(name + " " + it->second + " is out of range: the file holds " + std::to_string(count) + " programs");
  return static_cast<std::size_t>(*n);
}

}  // namespace

int BreedCommand(const std::vector<std::string>& args, std::ostream& out) {
  std::vector<std::string> positional;
  std::map<std::string, std::string> options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // A bare "--" is two characters long, so it falls through and counts as a positional argument.
    if (a.rfind("--", 0) == 0 && a.size() > 2) {
      if (a != "--mother" && a != "--father" && a != "--genes" && a != "--exclude" && a != "--seed")
        Fail("unknown option " + a);
      // The next argument is taken as the value even if it starts with "--". A repeated option
      // keeps its last value.
      if (i + 1 >= args.size()) Fail("option " + a + " needs a value");
      options[a] = args[++i];
    } else {
      positional.push_back(a);
    }
  }
  if (positional.size() != 3) Fail("breed takes OP FILE OUT (OP one of mix, morph, mutate, generate)");
  const auto op = kOps.find(positional[0]);
  if (op == kOps.end()) Fail("unknown breeding " + positional[0] + " (use mix, morph, mutate or generate)");
  const std::string& inPath = positional[1];
  const std::filesystem::path outPath = positional[2];
  const std::string outExt = LowerExtension(outPath);
  // OUT's extension is checked before any file is read, so a bad output name fails without
  // touching the input.
  if (outExt != "3pl" && outExt != "03b") Fail("breed writes a .3pl program library or a .03b program bank");

  BreedRequest q;
  q.op = op->second;
  if (const auto it = options.find("--genes"); it != options.end())
    for (const int g : NumberList("--genes", it->second, kGeneCount - 1, "a gene")) q.genes[static_cast<std::size_t>(g)] = true;
  if (const auto it = options.find("--exclude"); it != options.end())
    for (const int k : NumberList("--exclude", it->second, kBredByteCount - 1, "a bred byte"))
      q.excluded[static_cast<std::size_t>(k)] = true;
  RandomSource random;
  if (const auto it = options.find("--seed"); it != options.end()) {
    // Parsing as uint64_t rejects a leading '-' and anything above the largest 64-bit value.
    const auto seed = Parse<std::uint64_t>(it->second);
    if (!seed) Fail("--seed must be a whole number from 0 to 18446744073709551615");
    random.Seed(*seed);
  }

  const ReadResult read = ReadFileBytes(inPath);
  if (!read.data) Fail(inPath + ": " + ReadErrorText(read.error));
  const DeviceContent content = ReadDeviceContent(*read.data, LowerExtension(inPath));
  // Only these four kinds fill content.programs, which the dereference below relies on. Every
  // other kind stops here.
  switch (content.kind) {
    case FileKind::ProgramBankDump:
    case FileKind::ProgramLibrary:
    case FileKind::AllDataImage:
    case FileKind::AllDataDump: break;
    default:
      Fail(inPath + ": " + std::to_string(read.data->size()) +
           " bytes is not a program bank (19665 bytes), a program library (programs of 172 bytes) or an "
           "all-data file (30890 or 35310 bytes)");
  }
  const std::vector<Bytes>& programs = *content.programs;
  // Both parent lists are the whole input, so --mother and --father are two indices into the same
  // file.
  q.motherList = programs;
  q.fatherList = programs;
  // Both indices are checked against the same program count.
  q.mother = ParentIndex(options, "--mother", programs.size());
  q.father = ParentIndex(options, "--father", programs.size());

  const BreedOutcome bred = Breed(q, random);
  // A breeding error stops the command before anything is written.
  if (bred.error != BreedError::None) Fail(BreedErrorText(bred.error));
  // A .03b output is built with channel 0 here; there is no channel option.
  const Bytes bytes = outExt == "03b" ? BuildProgramBankDump(0, bred.kids) : JoinLibraryEntries(bred.kids);
  // WriteFileAtomic returns an error text only on failure, and that text becomes the reason
  // thrown.
  if (const auto error = WriteFileAtomic(outPath, bytes)) Fail(*error);
  out << "wrote " << outPath.string() << ", " << bred.kids.size() << " programs, " << bytes.size() << " bytes\n";
  return 0;
}

}  // namespace tb
