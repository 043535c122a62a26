// The librarian's file pane `FilePanel`: the drive box, the folder list and the file list with the
// library's pattern. Changing the drive moves the folder list (and with it the file list); paths
// from the mount table only ever change what the lists show.
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QListView>
#include <QStorageInfo>
#include <QTreeView>

#include "files/drive_roots.h"
#include "library/qt/librarian_window.h"

namespace tb {

namespace {
QStringList DriveChoices() {
#ifdef Q_OS_WIN
  QStringList out;
  for (const QFileInfo& drive : QDir::drives()) out << QDir::toNativeSeparators(drive.absoluteFilePath());
  return out;
#else
  std::vector<std::string> mounts;
  for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) mounts.push_back(volume.rootPath().toStdString());
  QStringList out;
  for (const std::string& root : DriveRoots(mounts, QDir::homePath().toStdString())) out << QString::fromStdString(root);
  return out;
#endif
}

QString DriveOf(const QComboBox* box, const QString& folder) {
#ifdef Q_OS_WIN
  const QString root = QFileInfo(folder).absoluteDir().rootPath();
  for (int i = 0; i < box->count(); ++i)
    if (QDir::fromNativeSeparators(box->itemText(i)).compare(root, Qt::CaseInsensitive) == 0) return box->itemText(i);
  return {};
#else
  std::vector<std::string> roots;
  for (int i = 0; i < box->count(); ++i) roots.push_back(box->itemText(i).toStdString());
  return QString::fromStdString(DriveOfPath(roots, folder.toStdString()));
#endif
}
}  // namespace

void LibrarianWindow::BuildFilePane(QWidget* parent) {
  m_filePane = new QWidget(parent);
  m_filePane->setObjectName("FilePanel");
  m_filesShown = true;
  m_drives = new QComboBox(m_filePane);
  m_drives->setObjectName("Drive1");
  m_drives->addItems(DriveChoices());
  m_dirs = new QFileSystemModel(this);
  m_dirs->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
  m_dirView = new QTreeView(m_filePane);
  m_dirView->setObjectName("Dir1");
  m_dirView->setModel(m_dirs);
  for (int c = 1; c < m_dirs->columnCount(); ++c) m_dirView->hideColumn(c);
  m_dirView->setHeaderHidden(true);
  m_files = new QFileSystemModel(this);
  m_files->setFilter(QDir::Files);
  m_files->setNameFilters({m_look.filePattern});
  m_files->setNameFilterDisables(false);
  m_fileView = new QListView(m_filePane);
  m_fileView->setObjectName("File1");
  m_fileView->setModel(m_files);
  connect(m_drives, &QComboBox::activated, this, &LibrarianWindow::DriveChosen);
  connect(m_dirView, &QTreeView::clicked, this, [this](const QModelIndex& i) {
    m_paneFolder = m_dirs->filePath(i);
    m_fileView->setRootIndex(m_files->setRootPath(m_paneFolder));
  });
  connect(m_fileView, &QListView::clicked, this, &LibrarianWindow::FileChosenInPane);
  // The folder list is read a level at a time after it is asked for: the pane's folder is brought
  // into view again as each of its parents arrives.
  connect(m_dirs, &QFileSystemModel::directoryLoaded, this, [this](const QString& loaded) {
    if (m_paneFolder.startsWith(loaded)) ShowPaneFolder();
  });
}

void LibrarianWindow::ShowPaneFolder() {
  if (!m_dirView || m_paneFolder.isEmpty()) return;
  const QModelIndex index = m_dirs->index(m_paneFolder);
  if (!index.isValid()) return;
  m_dirView->setCurrentIndex(index);
  m_dirView->scrollTo(index, QAbstractItemView::PositionAtCenter);
}

void LibrarianWindow::DriveChosen(int index) {
  // A drive that cannot be read leaves the lists where they are; the box returns to their drive.
  if (!SetPaneFolder(m_drives->itemText(index))) m_drives->setCurrentText(DriveOf(m_drives, m_paneFolder));
}

bool LibrarianWindow::SetPaneFolder(const QString& folder) {
  const QFileInfo info(folder);
  if (!info.isDir() || !info.isReadable()) return false;
  const QString path = info.absoluteFilePath();
  const QString drive = DriveOf(m_drives, path);
  const QString root = drive.isEmpty() ? QDir::rootPath() : drive;
  m_dirView->setRootIndex(m_dirs->setRootPath(root));
  m_fileView->setRootIndex(m_files->setRootPath(path));
  m_paneFolder = path;
  ShowPaneFolder();
  if (!drive.isEmpty()) m_drives->setCurrentText(drive);
  return true;
}

}  // namespace tb
