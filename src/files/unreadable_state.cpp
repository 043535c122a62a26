/*
 * Finds saved-state files in the data folder that exist but have the wrong length or cannot be
 * read, moves each one aside with KeepAsBad, and builds the notices the user sees. StateFiles
 * gives the expected name and length of each of the five files, and Unusable tests one of them
 * against that length. The card-name notices follow the same pattern: a file of no use is kept
 * aside, and a file read only in part has its unread lines listed.
 */
#include "files/unreadable_state.h"

#include <system_error>

#include "core/records.h"
#include "files/file_io.h"
#include "files/saved_state.h"

namespace tb {

namespace fs = std::filesystem;

namespace {

struct StateFile {
  std::string name;
  std::uintmax_t size;
};

std::vector<StateFile> StateFiles() {
  // Five entries: the all-data image, then the program and combi files of bank C and then bank D,
  // each a record size times the bank size.
  std::vector<StateFile> files = {{kAllDataStateFile, kAllDataImageSize}};
  for (int bank : {kBankC, kBankD}) {
    files.push_back({ProgramBankStateFile(bank), kProgramRecordSize * kBankSize});
    files.push_back({CombiBankStateFile(bank), kCombiRecordSize * kBankSize});
  }
  return files;
}

// Whether the file is there but cannot serve as the saved state it names.
bool Unusable(const fs::path& path, std::uintmax_t size) {
  std::error_code ec;
  // The error_code form does not throw, so a missing path or a folder gives false and is left
  // alone.
  if (!fs::is_regular_file(path, ec)) return false;  // missing (normal) or a folder (reported when written)
  const auto length = fs::file_size(path, ec);
  // The length is checked before reading so that a wrong-sized file is never loaded. A failing
  // file_size also counts as unusable.
  if (ec || length != size) return true;
  const auto read = ReadFileBytes(path);
  // Even at the right length, a failed or short read makes the file unusable.
  return !read.data || read.data->size() != size;
}

}  // namespace

std::vector<SetAsideFile> SetAsideUnreadableState(const fs::path& dir) {
  std::vector<SetAsideFile> result;
  // With an empty folder, the names would resolve against the current directory, so nothing is
  // examined.
  if (dir.empty()) return result;
  for (const StateFile& f : StateFiles()) {
    const fs::path path = dir / f.name;
    if (Unusable(path, f.size)) result.push_back(KeepAsBad(path));
  }
  return result;
}

std::string SetAsideNotice(const std::vector<SetAsideFile>& files) {
  if (files.empty()) return {};
  std::string text = "Saved data that could not be read was replaced by initial data:";
  for (const SetAsideFile& f : files) {
    text += "\n" + f.original.filename().string();
    // An empty keptAs means the move failed; the problem text is shown in its place.
    if (!f.keptAs.empty())
      text += " is kept as " + f.keptAs.filename().string();
    else
      text += " could not be kept aside (" + f.problem + ") and will be replaced at exit";
  }
  return text;
}

std::vector<std::string> CardFileNotices(const fs::path& dir, const std::vector<CardFileProblem>& problems) {
  std::vector<std::string> notices;
  for (const CardFileProblem& p : problems) {
    // A problem with neither flag nor unread lines produces no notice.
    if (p.unusable)
      notices.push_back(KeptAsideNotice(KeepAsBad(dir / p.file), "the card's names are left out until they are received again"));
    else if (!p.unreadLines.empty())
      notices.push_back(UnreadLinesNotice(p.file, p.unreadLines, "those card sounds are shown without a name"));
  }
  return notices;
}

}  // namespace tb
