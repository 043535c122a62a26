/*
 * Dispatches tonebench-cli command lines. RunCli picks a command by its first word. Each command
 * parses the rest with ParseArgs against its own option list, loads its input through Load into a
 * DeviceContent, and then prints a listing or writes a converted file. Failures inside this file
 * throw Failure; the breed and effects commands throw std::runtime_error. RunCli turns either one
 * into a single line on err with status 1. A missing or unknown command returns 2.
 */
#include "cli/cli.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <map>
#include <optional>

#include "cli/breed_command.h"
#include "cli/device_content.h"
#include "cli/effects_command.h"
#include "cli/gm_bank_command.h"
#include "core/device_store.h"
#include "core/sysex_messages.h"
#include "core/value_tables.h"
#include "editors/combination/combi_editor_model.h"
#include "editors/program/program_editor_model.h"
#include "files/file_io.h"
#include "library/library_file.h"
#include "patchview/listing.h"

namespace tb {

namespace fs = std::filesystem;

namespace {

// Printed for --help or -h. Commands with their own parsers are listed here as well.
constexpr const char* kUsage =
    "usage: tonebench-cli info FILE\n"
    "       tonebench-cli list FILE [--data-dir DIR]\n"
    "       tonebench-cli convert IN OUT [--channel N] [--index N]\n"
    "       tonebench-cli defaults OUT [--channel N]   (an all-data file of the program's defaults)\n"
    "       tonebench-cli decode FILE [--index N] [--data-dir DIR] [--combination]\n"
    "       tonebench-cli effects FILE [--index N] [--combination | --multi]\n"
    "       tonebench-cli gm-bank OUT   (bank G's 129 programs as a .3pl program library)\n"
    "       tonebench-cli breed OP FILE --mother N --father M OUT [--genes LIST] [--exclude LIST] [--seed S]\n";

// A plain struct that does not derive from std::exception, so RunCli must catch it in its own
// handler, ahead of the std::exception one.
struct Failure {
  std::string text;
};

struct Loaded {
  fs::path path;
  DeviceContent content;
};

// A read error becomes a Failure prefixed by the path. The lowercased extension is passed on
// because ReadDeviceContent classifies by bytes and extension together.
Loaded Load(const std::string& path) {
  const auto read = ReadFileBytes(path);
  if (!read.data) throw Failure{path + ": " + ReadErrorText(read.error)};
  return {path, ReadDeviceContent(*read.data, LowerExtension(path))};
}

// The whole text must parse as a long. A sign is allowed, so range checks are left to
// NumberOption.
std::optional<long> ParseNumber(const std::string& text) {
  long value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Splits positional arguments from "--name value" options.
struct Args {
  std::vector<std::string> positional;
  std::map<std::string, std::string> options;
};

// Any "--name" not in allowed throws, so an empty allowed list rejects every option. A repeated
// option keeps its last value, and the value is taken even if it starts with "--".
Args ParseArgs(const std::vector<std::string>& args, std::initializer_list<const char*> allowed) {
  Args a;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& s = args[i];
    if (s.rfind("--", 0) == 0 && s.size() > 2) {
      bool known = false;
      for (const char* name : allowed) known = known || s == name;
      if (!known) throw Failure{"unknown option " + s};
      if (i + 1 >= args.size()) throw Failure{"option " + s + " needs a value"};
      a.options[s] = args[++i];
    } else {
      a.positional.push_back(s);
    }
  }
  return a;
}

// A missing option returns fallback without any range check. A present option must parse and lie
// within low..high inclusive, otherwise the command throws.
long NumberOption(const Args& a, const char* name, long fallback, long low, long high) {
  const auto it = a.options.find(name);
  if (it == a.options.end()) return fallback;
  const auto v = ParseNumber(it->second);
  if (!v || *v < low || *v > high)
    throw Failure{std::string(name) + " must be a number from " + std::to_string(low) + " to " + std::to_string(high)};
  return *v;
}

int Info(const std::vector<std::string>& args, std::ostream& out) {
  const Args a = ParseArgs(args, {});
  if (a.positional.size() != 1) throw Failure{"info takes one FILE"};
  const Loaded f = Load(a.positional[0]);
  const DeviceContent& c = f.content;
  out << FileKindText(c.kind);
  // Only kinds with a nonzero entry size print a count. For example, a 1720-byte file with
  // 172-byte entries prints 10 entries, and integer division drops any partial trailer.
  if (const std::size_t entrySize = LibraryEntrySize(c.kind)) out << ", " << c.size / entrySize << " entries";
  out << ", " << c.size << " bytes\n";
  return 0;
}

// Copies up to count entries starting at index first. The loop stops as soon as the next whole
// entry would run past the data, so short data yields fewer entries instead of reading out of
// bounds.
std::vector<Bytes> DrumEntries(const Bytes& data, std::size_t first, std::size_t count) {
  std::vector<Bytes> entries;
  for (std::size_t k = first; k < first + count && (k + 1) * kDrumKitEntrySize <= data.size(); ++k) {
    const auto b = data.begin() + static_cast<std::ptrdiff_t>(k * kDrumKitEntrySize);
    entries.emplace_back(b, b + static_cast<std::ptrdiff_t>(kDrumKitEntrySize));
  }
  return entries;
}

int List(const std::vector<std::string>& args, std::ostream& out) {
  const Args a = ParseArgs(args, {"--data-dir"});
  if (a.positional.size() != 1) throw Failure{"list takes one FILE"};
  const Loaded f = Load(a.positional[0]);
  const DeviceContent& c = f.content;
  const std::string title = f.path.filename().string();
  // Each case dereferences the optional that ReadDeviceContent fills for that kind.
  switch (c.kind) {
    case FileKind::AllDataImage:
    case FileKind::AllDataDump:
      // An all-data file carries both banks, so two listings are printed, separated by a blank
      // line.
      out << BankListing("Program Bank A", *c.programs, "\n") << "\n"
          << BankListing("Combination Bank A", *c.combis, "\n");
      return 0;
    case FileKind::ProgramBankDump: out << BankListing("Program Bank A", *c.programs, "\n"); return 0;
    case FileKind::CombiBankDump: out << BankListing("Combination Bank A", *c.combis, "\n"); return 0;
    case FileKind::ProgramDump:
    case FileKind::ProgramLibrary: out << LibraryListing(title, kListProgramLibrary, *c.programs, "\n"); return 0;
    case FileKind::CombiDump:
    case FileKind::CombiLibrary: out << LibraryListing(title, kListCombiLibrary, *c.combis, "\n"); return 0;
    case FileKind::EffectLibrary: out << LibraryListing(title, kListEffectLibrary, *c.effects, "\n"); return 0;
    case FileKind::DrumKitsDump:
    case FileKind::DrumKit: {
      ValueTables tables;
      const auto it = a.options.find("--data-dir");
      // Drum sound names are built only when --data-dir is given.
      if (it != a.options.end()) tables.BuildDrumSoundNames(it->second);
      // A drum kits dump fills drumKits with both kits, while a single .drk file fills drumKit.
      // Only the dump gets the second listing, A2.
      const Bytes& data = c.drumKits ? *c.drumKits : *c.drumKit;
      out << DrumEntriesListing("Drum Kit A1", DrumEntries(data, 0, kDrumKitEntriesPerKit), tables.DrumSoundNames(),
                                "\n");
      if (c.drumKits)
        out << "\n"
            << DrumEntriesListing("Drum Kit A2", DrumEntries(data, kDrumKitEntriesPerKit, kDrumKitEntriesPerKit),
                                  tables.DrumSoundNames(), "\n");
      return 0;
    }
    default: throw Failure{f.path.string() + ": " + FileKindText(c.kind) + " holds no names to list"};
  }
}

// Picks one record of a list by --index.
const Bytes& Pick(const std::vector<Bytes>& records, long index, const char* what) {
  // Rejects negative indices and indices past the end. The error text names the record kind and
  // how many records the file holds.
  if (index < 0 || static_cast<std::size_t>(index) >= records.size())
    throw Failure{"--index " + std::to_string(index) + " is out of range: the file holds " +
                  std::to_string(records.size()) + " " + what};
  return records[static_cast<std::size_t>(index)];
}

// Bank outputs need exactly kBankSize records, so a library of, say, 10 programs cannot become a
// .03b file.
const std::vector<Bytes>& FullBank(const std::optional<std::vector<Bytes>>& records, const char* what) {
  if (!records) throw Failure{std::string("the input holds no ") + what};
  if (records->size() != kBankSize)
    throw Failure{std::string("a bank needs 100 ") + what + ", the input holds " + std::to_string(records->size())};
  return *records;
}

// Chooses the output form from the lowercased extension. channel is passed only to the SysEx
// builders; the .03w, .3pl, .3cl, .kfx and .drk outputs ignore it.
Bytes Convert(const DeviceContent& c, const std::string& ext, int channel, std::optional<long> index) {
  if (ext == "03w") {
    if (!c.image) throw Failure{"only an all-data file converts to .03w"};
    return *c.image;
  }
  if (ext == "syx") {
    // --index picks a single record only when the input holds exactly one of the two record lists.
    // An all-data file holds both, so it ignores --index and becomes a whole all-data dump.
    if (index && (c.programs || c.combis) && !(c.programs && c.combis)) {
      return c.programs ? BuildProgramDump(channel, Pick(*c.programs, *index, "programs"))
                        : BuildCombiDump(channel, Pick(*c.combis, *index, "combinations"));
    }
    switch (c.kind) {
      case FileKind::AllDataImage:
      case FileKind::AllDataDump: return BuildAllDataDump(channel, *c.image);
      case FileKind::ProgramBankDump: return BuildProgramBankDump(channel, *c.programs);
      case FileKind::CombiBankDump: return BuildCombiBankDump(channel, *c.combis);
      case FileKind::ProgramDump: return BuildProgramDump(channel, c.programs->front());
      case FileKind::CombiDump: return BuildCombiDump(channel, c.combis->front());
      case FileKind::GlobalDump: return BuildGlobalDump(channel, *c.global);
      case FileKind::DrumKitsDump: return BuildDrumKitsDump(channel, *c.drumKits);
      case FileKind::MultiSetup: return BuildMultiDump(channel, *c.multi);
      // Reached, for example, by a program library given without --index, or by an effect library
      // or a single drum kit.
      default: throw Failure{FileKindText(c.kind) + " has no SysEx dump form (use --index to pick one record)"};
    }
  }
  if (ext == "03b") return BuildProgramBankDump(channel, FullBank(c.programs, "programs"));
  if (ext == "03a") return BuildCombiBankDump(channel, FullBank(c.combis, "combinations"));
  if (ext == "03p" || ext == "03c") {
    const bool program = ext == "03p";
    const auto& records = program ? c.programs : c.combis;
    if (!records) throw Failure{std::string("the input holds no ") + (program ? "programs" : "combinations")};
    // A one-record input needs no --index, because index 0 is used.
    if (records->size() > 1 && !index) throw Failure{"the input holds many records: choose one with --index"};
    const Bytes& r = Pick(*records, index.value_or(0), program ? "programs" : "combinations");
    return program ? BuildProgramDump(channel, r) : BuildCombiDump(channel, r);
  }
  if (ext == "3pl" || ext == "3cl") {
    const bool program = ext == "3pl";
    const auto& records = program ? c.programs : c.combis;
    if (!records || records->empty())
      throw Failure{std::string("the input holds no ") + (program ? "programs" : "combinations")};
    // With --index, the output is a library of just that one entry.
    if (index) return JoinLibraryEntries({Pick(*records, *index, program ? "programs" : "combinations")});
    return JoinLibraryEntries(*records);
  }
  // An effect library is written through unchanged. Otherwise there is one effect entry per
  // program, followed by one per combination, each given its position and a flag set for
  // combinations.
  if (ext == "kfx") {
    if (c.effects) return JoinLibraryEntries(*c.effects);
    std::vector<Bytes> entries;
    if (c.programs)
      for (std::size_t i = 0; i < c.programs->size(); ++i)
        entries.push_back(EffectEntryFromRecord((*c.programs)[i], i, false));
    if (c.combis)
      for (std::size_t i = 0; i < c.combis->size(); ++i)
        entries.push_back(EffectEntryFromRecord((*c.combis)[i], i, true));
    if (entries.empty()) throw Failure{"the input holds no effect settings"};
    return JoinLibraryEntries(entries);
  }
  if (ext == "03g") {
    if (!c.global) throw Failure{"the input holds no global settings"};
    return BuildGlobalDump(channel, *c.global);
  }
  if (ext == "03d") {
    if (!c.drumKits) throw Failure{"the input holds no drum kits dump"};
    return BuildDrumKitsDump(channel, *c.drumKits);
  }
  if (ext == "drk") {
    // A single-kit input is returned as it is, whatever --index says.
    if (c.drumKit) return *c.drumKit;
    if (!c.drumKits) throw Failure{"the input holds no drum kit"};
    const long kit = index.value_or(0);
    if (kit < 0 || kit > 1) throw Failure{"--index chooses drum kit 0 or 1"};
    // Kit 1 starts one kit's worth of bytes (entries per kit times entry size) after kit 0.
    const auto first = c.drumKits->begin() + kit * static_cast<long>(kDrumKitEntriesPerKit * kDrumKitEntrySize);
    return Bytes(first, first + static_cast<long>(kDrumKitEntriesPerKit * kDrumKitEntrySize));
  }
  throw Failure{"cannot write a file ending in ." + ext +
                " (use .03w .syx .03b .03a .03p .03c .3pl .3cl .kfx .03g .03d .drk)"};
}

int ConvertCommand(const std::vector<std::string>& args, std::ostream& out) {
  const Args a = ParseArgs(args, {"--channel", "--index"});
  if (a.positional.size() != 2) throw Failure{"convert takes IN and OUT"};
  const int channel = static_cast<int>(NumberOption(a, "--channel", 0, 0, 15));
  std::optional<long> index;
  // index is set only when --index was given, so Convert can tell "absent" from 0. A single-record
  // pick relies on that difference.
  if (a.options.count("--index")) index = NumberOption(a, "--index", 0, 0, 100000);
  const Loaded in = Load(a.positional[0]);
  // Unknown input is rejected here, before Convert, with a message that includes the byte count.
  if (in.content.kind == FileKind::Unknown)
    throw Failure{in.path.string() + ": not a device data or library file (" + std::to_string(in.content.size) +
                  " bytes)"};
  const fs::path outPath = a.positional[1];
  const Bytes bytes = Convert(in.content, LowerExtension(outPath), channel, index);
  if (const auto error = WriteFileAtomic(outPath, bytes)) throw Failure{*error};
  out << "wrote " << outPath.string() << ", " << bytes.size() << " bytes\n";
  return 0;
}

int Defaults(const std::vector<std::string>& args, std::ostream& out) {
  const Args a = ParseArgs(args, {"--channel"});
  if (a.positional.size() != 1) throw Failure{"defaults takes OUT"};
  const int channel = static_cast<int>(NumberOption(a, "--channel", 0, 0, 15));
  // A fresh DeviceStore's all-data image is reread as a .03w file so that Convert sees an
  // AllDataImage. With .syx and no index, that becomes an all-data dump.
  const DeviceContent defaults = ReadDeviceContent(DeviceStore().BuildAllDataImage(), "03w");
  const fs::path outPath = a.positional[0];
  const std::string ext = LowerExtension(outPath);
  if (ext != "03w" && ext != "syx") throw Failure{"defaults writes a .03w or .syx all-data file"};
  const Bytes bytes = Convert(defaults, ext, channel, std::nullopt);
  if (const auto error = WriteFileAtomic(outPath, bytes)) throw Failure{*error};
  out << "wrote " << outPath.string() << ", " << bytes.size() << " bytes\n";
  return 0;
}

// The parameters of one combination as the combination editor decodes, sends and shows them; the
// program names come from bank A of an all-data file, or are the initial program's.
int DecodeCombinationCommand(const Args& a, std::ostream& out) {
  const long index = NumberOption(a, "--index", 0, 0, 100000);
  const Loaded f = Load(a.positional[0]);
  const DeviceContent& c = f.content;
  if (!c.combis || c.combis->empty())
    throw Failure{f.path.string() + ": " + FileKindText(c.kind) + " holds no combinations"};
  Session session;
  // Bank A's names are taken only from an all-data input with a full bank. Any other input leaves
  // the session's own store as it is.
  if (c.image && c.programs && c.programs->size() == kBankSize) session.store.ReplaceProgramBank(kBankA, *c.programs);
  out << CombiDecodeListing(session, Pick(*c.combis, index, "combinations"));
  return 0;
}

// The parameters of one program as the program editor decodes, sends and shows them.
int DecodeCommand(std::vector<std::string> args, std::ostream& out) {
  // --combination is a flag with no value. It is removed before ParseArgs, which would otherwise
  // demand a value after it or reject it.
  const auto flag = std::find(args.begin(), args.end(), std::string("--combination"));
  const bool combination = flag != args.end();
  if (combination) args.erase(flag);
  const Args a = ParseArgs(args, {"--index", "--data-dir"});
  if (a.positional.size() != 1) throw Failure{"decode takes one FILE"};
  // The combination path reuses the options parsed here, which include --index.
  if (combination) return DecodeCombinationCommand(a, out);
  const long index = NumberOption(a, "--index", 0, 0, 100000);
  const Loaded f = Load(a.positional[0]);
  const DeviceContent& c = f.content;
  if (!c.programs || c.programs->empty())
    throw Failure{f.path.string() + ": " + FileKindText(c.kind) + " holds no programs"};
  const auto dir = a.options.find("--data-dir");
  // The session gets the data folder only when --data-dir is given, and multisound names are built
  // only in that case.
  Session session(dir != a.options.end() ? fs::path(dir->second) : fs::path());
  if (dir != a.options.end()) session.tables.BuildMultisoundNames(session.DataDir());
  out << DecodeListing(session, Pick(*c.programs, index, "programs"));
  return 0;
}

}  // namespace

// Exit status is 0 for success or help, 1 for a failure thrown by a command, and 2 when the
// command is missing or unknown.
int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.empty()) {
    err << "tonebench-cli: no command given (tonebench-cli --help lists them)\n";
    return 2;
  }
  if (args[0] == "--help" || args[0] == "-h") {
    out << kUsage;
    return 0;
  }
  const std::string& command = args[0];
  // Each command sees its arguments without the command word.
  const std::vector<std::string> rest(args.begin() + 1, args.end());
  try {
    if (command == "info") return Info(rest, out);
    if (command == "list") return List(rest, out);
    if (command == "convert") return ConvertCommand(rest, out);
    if (command == "defaults") return Defaults(rest, out);
    if (command == "decode") return DecodeCommand(rest, out);
    if (command == "effects") return EffectsCommand(rest, out);
    if (command == "gm-bank") return GmBankCommand(rest, out);
    if (command == "breed") return BreedCommand(rest, out);
    err << "tonebench-cli: unknown command " << command << " (tonebench-cli --help lists them)\n";
    return 2;
  } catch (const Failure& f) {
    err << "tonebench-cli: " << f.text << "\n";
    return 1;
  } catch (const std::exception& e) {
    err << "tonebench-cli: " << e.what() << "\n";
    return 1;
  }
}

}  // namespace tb
