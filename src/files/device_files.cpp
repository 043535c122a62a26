/*
 * Moves device data between files and the session's store. LoadDeviceFile screens a file by its
 * measured length, then reads it and picks bank, all-data dump or raw image handling. Each
 * successful load is noted as an undo step, and the matching list-refresh or bank hooks run when
 * they are set. The save functions build the bytes from the store or take a ready message. They
 * write through WriteFileAtomic and return its error text or nothing. The drum kit functions
 * handle one 60-entry kit or the whole dump, and RawDumpPieces cuts a sysex buffer into pieces for
 * sending.
 */
#include "files/device_files.h"

#include <algorithm>

#include "core/packing.h"
#include "core/sysex_messages.h"
#include "files/file_io.h"
#include "midi/dispatcher.h"

namespace tb {

namespace fs = std::filesystem;

std::optional<std::uintmax_t> FileLength(const fs::path& path) {
  // The error_code overloads turn failures into "nothing" instead of exceptions. A folder or a
  // missing path also gives nothing.
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return std::nullopt;
  const auto size = fs::file_size(path, ec);
  if (ec) return std::nullopt;
  return size;
}

std::optional<Bytes> ReadAcceptedFile(const fs::path& path, const std::vector<std::size_t>& accepted) {
  const auto length = FileLength(path);
  if (!length) return std::nullopt;
  // The length is checked before reading, and the bytes actually read are checked again, so a file
  // whose read size differs from the measured one is refused.
  if (!accepted.empty() && std::find(accepted.begin(), accepted.end(), *length) == accepted.end()) return std::nullopt;
  auto read = ReadFileBytes(path);
  if (!read.data) return std::nullopt;
  if (!accepted.empty() && std::find(accepted.begin(), accepted.end(), read.data->size()) == accepted.end())
    return std::nullopt;
  return std::move(read.data);
}

LoadResult LoadDeviceFile(Session& s, const fs::path& path) {
  const auto length = FileLength(path);
  // An unmeasurable file is Unreadable. A measurable file of another length is Ignored, and the
  // file is not read.
  if (!length) return LoadResult::Unreadable;
  if (*length != kProgramBankDumpLength && *length != kCombiBankDumpLength && *length != kAllDataDumpLength &&
      *length != kAllDataImageSize)
    return LoadResult::Ignored;
  const auto read = ReadFileBytes(path);
  if (!read.data) return LoadResult::Unreadable;
  const Bytes& file = *read.data;
  const std::string name = path.string();
  // A loaded file is a step of its own for undo.
  const auto loaded = [&s, &path](LoadResult result) {
    s.NoteLoaded("Load " + path.filename().string());
    return result;
  };
  const auto function = FunctionByte(file);
  if (function == fn::kProgramBankDump && file.size() == kProgramBankDumpLength) {
    s.SetStatus(kStatMain, " Loaded - " + name + " - Program Bank");
    {
      BusyScope busy(s);
      // The data starts after a 6-byte head and leaves out the final byte. Example: 19665 - 7 =
      // 19658 bytes are unpacked into the bank.
      s.store.FillProgramBankFromPacked(std::span<const Byte>(file).subspan(6, file.size() - 7));
    }
    if (s.hooks.RefreshProgramList) s.hooks.RefreshProgramList();
    return loaded(LoadResult::ProgramBank);
  }
  if (function == fn::kCombiBankDump && file.size() == kCombiBankDumpLength) {
    s.SetStatus(kStatMain, " Loaded - " + name + " - Combi Bank");
    {
      BusyScope busy(s);
      s.store.FillCombiBankFromPacked(std::span<const Byte>(file).subspan(6, file.size() - 7));
    }
    if (s.hooks.RefreshCombiList) s.hooks.RefreshCombiList();
    return loaded(LoadResult::CombiBank);
  }
  if (function == fn::kAllDataDump && file.size() == kAllDataDumpLength) {
    // For a dump, bank A is selected before the data is split; for a raw image, after it.
    if (s.hooks.BankclickNull) s.hooks.BankclickNull(kBankA);
    s.SetStatus(kStatMain, " Loaded - " + name + " - All Data");
    Bytes image;
    {
      BusyScope busy(s);
      // The dump is turned into the raw image, which is then split exactly like a loaded image
      // file.
      image = *AllDataFromDump(file);
    }
    SplitAllDataImage(s, image);
    return loaded(LoadResult::AllData);
  }
  if (file.size() == kAllDataImageSize) {
    s.SetStatus(kStatMain, " Loaded - " + name + " - All Data");
    SplitAllDataImage(s, file);
    // Only a raw image whose name ends in "03w" becomes the remembered all-data path.
    if (EndsWithNoCase(name, "03w")) s.LastAllDataPath = name;
    if (s.hooks.BankclickNull) s.hooks.BankclickNull(kBankA);
    return loaded(LoadResult::AllData);
  }
  return LoadResult::Ignored;
}

std::optional<std::string> SaveAllDataFile(Session& s, const fs::path& path) {
  const Bytes image = s.store.BuildAllDataImage();
  if (image.size() != kAllDataImageSize) return std::string("the all-data image could not be assembled");
  if (EndsWithNoCase(path.string(), "03w")) {
    // LastAllDataPath changes only after the write succeeds.
    if (auto error = WriteFileAtomic(path, image)) return error;
    s.LastAllDataPath = path.string();
    return std::nullopt;
  }
  return WriteFileAtomic(path, BuildAllDataDump(s.GlobalChannel, image));
}

std::optional<std::string> SaveBankFile(const Session& s, const fs::path& path) {
  if (s.DeviceMode == kModeCombi) {
    // Example: while bank G is current, the saved dump holds bank A.
    const int bank = s.CurrentCombiBank == kBankG ? kBankA : s.CurrentCombiBank;
    return WriteFileAtomic(path, BuildCombiBankDump(s.GlobalChannel, s.store.CombiBank(bank)));
  }
  const int bank = s.CurrentProgramBank == kBankG ? kBankA : s.CurrentProgramBank;
  return WriteFileAtomic(path, BuildProgramBankDump(s.GlobalChannel, s.store.ProgramBank(bank)));
}

std::optional<std::string> SaveSingleRecordFile(const fs::path& path, const Bytes& message) {
  // The byte at index 4 is the function byte. Example: a 203-byte message with another byte there
  // gives "Program not loaded!", and a 100-byte message gives "nothing to save".
  const bool program = message.size() == kProgramDumpLength && message[4] == fn::kProgramDump;
  const bool combi = message.size() == kCombiDumpLength && message[4] == fn::kCombiDump;
  if (!program && !combi) {
    if (message.size() == kProgramDumpLength) return std::string("Program not loaded!");
    if (message.size() == kCombiDumpLength) return std::string("Combination not loaded!");
    return std::string("nothing to save");
  }
  return WriteFileAtomic(path, message);
}

std::optional<std::string> SaveDrumKitsFile(const Session& s, const fs::path& path, std::size_t first,
                                            fs::path* written) {
  fs::path target = path;
  const std::string name = path.string();
  // These endings save the whole drum kits record, and first is not used.
  if (EndsWithNoCase(name, ".03d") || EndsWithNoCase(name, ".syx")) {
    if (written) *written = target;
    return WriteFileAtomic(target, BuildDrumKitsDump(s.GlobalChannel, s.store.DrumKitRecord()));
  }
  // Example: "kit" becomes "kit.drk", and "kit.txt" becomes "kit.txt.drk".
  if (!EndsWithNoCase(name, ".drk")) target += ".drk";
  // first is snapped to a kit start. Example: 75 becomes 60, and 30 becomes 0.
  first = first >= kDrumKitEntriesPerKit ? kDrumKitEntriesPerKit : 0;
  Bytes kit;
  for (std::size_t k = first; k < first + kDrumKitEntriesPerKit; ++k) {
    const Bytes& e = s.store.DrumKitEntry(k);
    kit.insert(kit.end(), e.begin(), e.end());
  }
  if (written) *written = target;
  return WriteFileAtomic(target, kit);
}

bool LoadDrumKitsFile(Session& s, const fs::path& path, std::size_t first) {
  // The two lengths accepted are a single raw kit (420) and the full drum kits dump.
  const auto file = ReadAcceptedFile(path, {420, kDrumKitsDumpLength});
  if (!file) return false;
  if (file->size() == 420) {
    first = first >= kDrumKitEntriesPerKit ? kDrumKitEntriesPerKit : 0;
    // The file is cut into 7-byte slices, one per entry, written from entry first onwards.
    for (std::size_t k = 0; k < kDrumKitEntriesPerKit; ++k)
      s.store.SetDrumKitEntry(first + k, Bytes(file->begin() + static_cast<std::ptrdiff_t>(k * 7),
                                               file->begin() + static_cast<std::ptrdiff_t>(k * 7 + 7)));
    // The kit that was loaded is shown again.
    if (s.hooks.Activate_Form) s.hooks.Activate_Form(static_cast<int>(first));
    s.NoteLoaded("Load " + path.filename().string());
    return true;
  }
  // The dump is handled by the MIDI dispatcher, as if it had been received. Any result other than
  // DrumKits counts as a failure, and then no undo step is noted.
  if (DispatchMessage(s, *file) != DispatchResult::DrumKits) return false;
  s.NoteLoaded("Load " + path.filename().string());
  return true;
}

std::vector<Bytes> RawDumpPieces(const Bytes& buffer, std::size_t pieceSize) {
  std::vector<Bytes> pieces;
  // A zero pieceSize is refused too; the loop below would not advance with it.
  if (buffer.size() < 3 || buffer.front() != kSysExStart || buffer.back() != kSysExEnd || pieceSize == 0) return pieces;
  for (std::size_t at = 0; at < buffer.size(); at += pieceSize) {
    // Example: 12000 bytes with pieceSize 5000 give pieces of 5000, 5000 and 2000.
    const std::size_t n = std::min(pieceSize, buffer.size() - at);
    pieces.emplace_back(buffer.begin() + static_cast<std::ptrdiff_t>(at),
                        buffer.begin() + static_cast<std::ptrdiff_t>(at + n));
  }
  return pieces;
}

fs::path ProposedFilePath(const fs::path& folder, const std::string& name, const std::string& extension) {
  std::string file = SafeFileName(name);
  // The dot is added only when there is an extension; otherwise the bare name is used.
  if (!extension.empty()) file += "." + extension;
  return folder / file;
}

}  // namespace tb
