/*
 * Runs the effects command, which parses its own arguments, reads one file into a DeviceContent,
 * cuts one effect block from it and prints that block with EffectListing in the chosen mode. An
 * effect library is used first, whatever the mode. Otherwise the block comes from the multi, a
 * combination or a program, each cut at its record's effect offset. Every error is thrown as
 * std::runtime_error through Fail.
 */
#include "cli/effects_command.h"

#include <charconv>
#include <optional>
#include <stdexcept>

#include "cli/device_content.h"
#include "core/records.h"
#include "editors/effects/effect_block.h"
#include "editors/effects/effect_editor_model.h"
#include "files/file_io.h"

namespace tb {

namespace {

[[noreturn]] void Fail(const std::string& text) { throw std::runtime_error(text); }

long IndexOption(const std::string& text) {
  long value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Uses the same 0..100000 range as the other commands.
  if (ec != std::errc() || end != text.data() + text.size() || value < 0 || value > 100000)
    Fail("--index must be a number from 0 to 100000");
  return value;
}

const Bytes& PickRecord(const std::vector<Bytes>& records, long index, const char* what) {
  // No negative check is needed here, because IndexOption already rejects negatives and the
  // default index is 0.
  if (static_cast<std::size_t>(index) >= records.size())
    Fail("--index " + std::to_string(index) + " is out of range: the file holds " + std::to_string(records.size()) +
         " " + what);
  return records[static_cast<std::size_t>(index)];
}

Bytes Slice(const Bytes& record, std::size_t offset) {
  // The record must hold kEffectBlockSize bytes past offset; otherwise the command fails instead
  // of reading past the end.
  if (record.size() < offset + kEffectBlockSize) Fail("the record is too short to hold an effect block");
  const auto first = record.begin() + static_cast<std::ptrdiff_t>(offset);
  return Bytes(first, first + static_cast<std::ptrdiff_t>(kEffectBlockSize));
}

}  // namespace

int EffectsCommand(const std::vector<std::string>& args, std::ostream& out) {
  std::vector<std::string> files;
  std::optional<long> index;
  int mode = kModeProgram;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--combination" || a == "--multi") {
      const int chosen = a == "--multi" ? kModeMulti : kModeCombi;
      // Repeating the same flag is allowed; only mixing --combination with --multi fails.
      if (mode != kModeProgram && mode != chosen) Fail("choose --combination or --multi, not both");
      mode = chosen;
    } else if (a == "--index") {
      if (i + 1 >= args.size()) Fail("option --index needs a value");
      index = IndexOption(args[++i]);
    } else if (a.rfind("--", 0) == 0 && a.size() > 2) {
      Fail("unknown option " + a);
    } else {
      files.push_back(a);
    }
  }
  if (files.size() != 1) Fail("effects takes one FILE");
  const auto read = ReadFileBytes(files[0]);
  if (!read.data) Fail(files[0] + ": " + ReadErrorText(read.error));
  const DeviceContent c = ReadDeviceContent(*read.data, LowerExtension(files[0]));
  const long n = index.value_or(0);

  Bytes block;
  // An effect library is picked by index whatever the mode, and mode is still passed to
  // EffectListing.
  if (c.effects) {
    block = *EffectBlockOfEntry(PickRecord(*c.effects, n, "effect settings"));
  } else if (mode == kModeMulti) {
    if (!c.multi) Fail(files[0] + ": " + FileKindText(c.kind) + " holds no multi set-up");
    // The multi is a single set-up, so any index other than 0 is out of range.
    if (index && *index != 0) Fail("--index " + std::to_string(*index) + " is out of range: the file holds 1 multi set-up");
    // In a multi record the effect block starts at byte 0.
    block = Slice(*c.multi, 0);
  } else if (mode == kModeCombi) {
    if (!c.combis || c.combis->empty()) Fail(files[0] + ": " + FileKindText(c.kind) + " holds no combinations");
    block = Slice(PickRecord(*c.combis, n, "combinations"), kCombiEffectOffset);
  } else {
    if (!c.programs || c.programs->empty()) Fail(files[0] + ": " + FileKindText(c.kind) + " holds no programs");
    block = Slice(PickRecord(*c.programs, n, "programs"), kProgramEffectOffset);
  }
  out << EffectListing(block, mode);
  return 0;
}

}  // namespace tb
