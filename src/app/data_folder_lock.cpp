/*
 * Guards a data folder with a QLockFile. Acquire tries once without waiting and records whether
 * another process holds the lock, which Held and Holder then report. ReadOnlyCopy copies the
 * folder's plain files, but not the lock, into a new temporary folder.
 */
#include "app/data_folder_lock.h"

#include <QTemporaryDir>

#include "app/qt_paths.h"

namespace tb {

namespace fs = std::filesystem;

DataFolderLock::DataFolderLock(const fs::path& folder) : m_lock(FromPath(folder / kDataFolderLockName)) {
  // Only a lock whose program has ended is stale, however old it is.
  m_lock.setStaleLockTime(0);
}

bool DataFolderLock::Acquire() {
  // A timeout of 0 tries once and returns at once.
  if (m_lock.tryLock(0)) return true;
  // Only LockFailedError counts as held elsewhere; other failures, such as a folder that cannot be
  // written, leave Held() false.
  m_heldElsewhere = m_lock.error() == QLockFile::LockFailedError;
  return false;
}

bool DataFolderLock::Held() const { return m_heldElsewhere; }

std::optional<FolderHolder> DataFolderLock::Holder() const {
  FolderHolder h;
  // Nullopt when the lock file's details cannot be read.
  if (!m_lock.getLockInfo(&h.pid, &h.host, &h.program)) return std::nullopt;
  return h;
}

QString FolderInUseText(const fs::path& folder, const FolderHolder& holder) {
  const QString program = holder.program.isEmpty() ? QStringLiteral("another program") : holder.program;
  return QStringLiteral("The data folder %1 is in use by %2 (process %3 on %4).\n\n"
                        "Open it read-only (this run saves nothing into it at exit), or quit?")
      .arg(FromPath(folder), program)
      .arg(holder.pid)
      .arg(holder.host);
}

std::unique_ptr<QTemporaryDir> ReadOnlyCopy(const fs::path& folder) {
  auto copy = std::make_unique<QTemporaryDir>();
  if (!copy->isValid()) return nullptr;
  const fs::path to = ToPath(copy->path());
  std::error_code ec;
  // The loop stops at the first directory error, and the whole copy is then given up. A single
  // file that fails to copy is skipped.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code fileError;
    // Subfolders and other entries that are not regular files are skipped, so only the folder's
    // top level is copied.
    if (!it->is_regular_file(fileError) || it->path().filename() == kDataFolderLockName) continue;
    fs::copy_file(it->path(), to / it->path().filename(), fs::copy_options::overwrite_existing, fileError);
  }
  if (ec) return nullptr;
  return copy;
}

}  // namespace tb
