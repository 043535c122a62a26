// One run of the program on a data folder at a time: a second run on a folder in use would
// overwrite the first's saved state at exit. A lock left by a run that crashed is taken over.
#pragma once

#include <QLockFile>
#include <QString>

#include <filesystem>
#include <memory>
#include <optional>

class QTemporaryDir;

namespace tb {

inline constexpr const char* kDataFolderLockName = "tonebench.lock";

// Who holds a data folder.
struct FolderHolder {
  qint64 pid = 0;
  QString host;
  QString program;
};

class DataFolderLock {
 public:
  explicit DataFolderLock(const std::filesystem::path& folder);
  // Takes the lock; a lock whose run has ended is taken over. Nothing when the folder is held by a
  // running program (see Holder()) or when no lock can be made there (a folder that cannot be
  // written: nothing will be saved into it anyway).
  bool Acquire();
  bool Held() const;  // the folder is held by another running program
  std::optional<FolderHolder> Holder() const;

 private:
  QLockFile m_lock;
  bool m_heldElsewhere = false;
};

// The text of the question for a folder in use.
QString FolderInUseText(const std::filesystem::path& folder, const FolderHolder& holder);

// A copy of the folder's files (not its lock) in a new temporary folder, for a run that saves
// nothing into the folder: the run works on the copy, which goes at its end. Nothing when the copy
// cannot be made.
std::unique_ptr<QTemporaryDir> ReadOnlyCopy(const std::filesystem::path& folder);

}  // namespace tb
