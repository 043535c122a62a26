/*
 * Restores and writes the session's saved state in the data folder. RestoreSavedState fills
 * program and combination banks C and D from per-bank files, then loads an all-data image from the
 * command line argument, or else from the state file, or else sets defaults. WriteSavedState
 * writes the image, the four bank files and the all-data file list atomically, gathering error
 * texts instead of stopping. The file list helpers go through the remembered list reader and text
 * format.
 */
#include "files/saved_state.h"


#include "files/device_files.h"
#include "files/file_io.h"
#include "files/remembered_lists.h"

namespace tb {

namespace fs = std::filesystem;

// The bank number is part of the name, so each bank has its own file: bank 2 gives "03wprg2.dat".
std::string ProgramBankStateFile(int bank) { return "03wprg" + std::to_string(bank) + ".dat"; }
std::string CombiBankStateFile(int bank) { return "03wcmb" + std::to_string(bank) + ".dat"; }

namespace {

// A bank file is used only when it holds exactly kBankSize records of this size; a missing or
// wrongly sized file gives a bank of init records.
Bank SlicesOrInit(const fs::path& path, std::size_t recordSize, const Bytes& init) {
  const auto read = ReadFileBytes(path);
  if (read.data && read.data->size() == recordSize * kBankSize) return SliceRecords(*read.data, recordSize, kBankSize);
  return Bank(kBankSize, init);
}

// Only one pair of surrounding double quotes is removed; a lone quote character is kept.
std::string StripQuotes(const std::string& text) {
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"') return text.substr(1, text.size() - 2);
  return text;
}

}  // namespace

// The image must have exactly the all-data size. Its path is remembered only when it ends in
// "03w", compared without case.
bool LoadAllDataImageFile(Session& s, const fs::path& path) {
  const auto read = ReadFileBytes(path);
  if (!read.data || read.data->size() != kAllDataImageSize) return false;
  s.SetStatus(kStatMain, " Loaded - " + path.string() + " - All Data");
  SplitAllDataImage(s, *read.data);
  if (EndsWithNoCase(path.string(), "03w")) s.LastAllDataPath = path.string();
  return true;
}

std::optional<fs::path> RestoreSavedState(Session& s, const std::string& commandLine) {
  const fs::path dir = s.DataDir();
  for (int bank : {kBankC, kBankD}) {
    s.store.ReplaceProgramBank(bank, SlicesOrInit(dir / ProgramBankStateFile(bank), kProgramRecordSize,
                                                  MakeInitProgram()));
    s.store.ReplaceCombiBank(bank, SlicesOrInit(dir / CombiBankStateFile(bank), kCombiRecordSize, MakeInitCombi()));
  }
  const std::string argument = StripQuotes(commandLine);
  if (!argument.empty()) {
    const fs::path path = argument;
    // An argument that is not an image-sized file falls through to the state file instead of
    // failing.
    if (FileLength(path) == kAllDataImageSize && LoadAllDataImageFile(s, path)) return path;
  }
  const fs::path state = dir / kAllDataStateFile;
  if (FileLength(state) == kAllDataImageSize && LoadAllDataImageFile(s, state)) return state;
  s.store.SetDefaults();
  return std::nullopt;
}

std::vector<std::string> WriteSavedState(const Session& s) { return WriteSavedState(s, s.DataDir()); }

// Each write is attempted even after an earlier one failed; the returned list holds one error text
// per failed file.
std::vector<std::string> WriteSavedState(const Session& s, const fs::path& dir) {
  std::vector<std::string> errors;
  auto write = [&errors](const fs::path& path, const Bytes& bytes) {
    if (auto error = WriteFileAtomic(path, bytes)) errors.push_back(*error);
  };
  write(dir / kAllDataStateFile, s.store.BuildAllDataImage());
  for (int bank : {kBankC, kBankD}) {
    write(dir / ProgramBankStateFile(bank), JoinRecords(s.store.ProgramBank(bank)));
    write(dir / CombiBankStateFile(bank), JoinRecords(s.store.CombiBank(bank)));
  }
  // An empty all-data list is not written, so an existing list file keeps its last contents.
  if (!s.AllFileList.empty())
    if (auto error = WriteFileList(dir / kAllFileListFile, s.AllFileList)) errors.push_back(*error);
  return errors;
}

// Any notice from the read is dropped; only the entries are returned.
std::vector<std::string> ReadFileList(const fs::path& path) { return ReadRememberedList(path).entries; }

std::optional<std::string> WriteFileList(const fs::path& path, const std::vector<std::string>& list) {
  return WriteFileAtomic(path, std::string_view(RememberedListText(list)));
}

}  // namespace tb
