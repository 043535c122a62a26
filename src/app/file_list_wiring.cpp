/*
 * Keeps the remembered file lists and their two models for the whole run. It builds the file list
 * window and the patch view the first time they are asked for, and opens a fresh modal search
 * window on each request. ConnectLibrarians wires the three librarians both ways: they lend their
 * lists and receive loaders for files chosen from them. Their menus reach the file list, the
 * search and the patch view through the callbacks set here. Each window built here is passed to
 * the main window's keyboard attachment when one is set.
 */
#include "app/file_list_wiring.h"

#include "app/librarian_wiring.h"
#include "app/main_window.h"
#include "app/print_module_loader.h"
#include "files/device_files.h"
#include "files/qt/file_list_window.h"
#include "files/qt/seek_window.h"
#include "library/qt/librarian_window.h"
#include "patchview/qt/patch_view_window.h"
#include "perform/qt/keyboard_filter.h"

namespace tb {

namespace {
// A minimized window is restored with showNormal; only a window that is not minimized gets a plain
// show.
template <class W>
void ShowWindow(W* w) {
  if (w->isMinimized()) w->showNormal();
  else w->show();
  w->raise();
  w->activateWindow();
}
}  // namespace

// Both models take m_lists, which is declared before them and so is already constructed.
FileListWiring::FileListWiring(Session& session, MainWindow& window)
    : m_session(session), m_window(window), m_lists(session), m_fileModel(m_lists),
      m_seekModel(m_lists) {
  // An all-data file from the list goes into the store as the open dialog's file would.
  m_fileModel.SetLoader(RememberedKind::AllData, [this](const std::filesystem::path& path) {
    // Only a file that the engine loads as all-data counts as loaded; any other LoadResult reports
    // failure to the model.
    return LoadDeviceFile(m_session, path) == LoadResult::AllData;
  });
}

FileListWiring::~FileListWiring() {
  // QPointer is null if a window was already destroyed, so each delete here touches only a window
  // that still exists.
  delete m_fileList.data();
  delete m_patchView.data();
}

void FileListWiring::Fill(WindowLinks& links) {
  links.showFileList = [this] { ShowFileList(RememberedKind::AllData); };
  links.showPatchView = [this] { ShowWindow(PatchViewWindow()); };
}

void FileListWiring::ConnectLibrarians(LibrarianWiring& librarians) {
  // Each library kind is paired with the remembered list of the same kind; the list is lent by
  // pointer, so the file list shows the librarian's own entries.
  const std::pair<LibraryKind, RememberedKind> kinds[] = {{LibraryKind::Program, RememberedKind::Program},
                                                          {LibraryKind::Combi, RememberedKind::Combi},
                                                          {LibraryKind::Effect, RememberedKind::Effect}};
  for (const auto& [library, kind] : kinds) {
    m_lists.SetList(kind, &librarians.Library(library).Remembered());
    // The file replaces the library's entries as a file dropped on its grid does.
    SetLibraryLoader(kind, [&librarians, library](const std::filesystem::path& path) {
      librarians.Window(library)->Load_Lib_Files(QString::fromStdString(path.string()));
      return true;
    });
  }
  SetEffectsLoader([&librarians](const std::filesystem::path& path) {
    librarians.Window(LibraryKind::Effect)->Load_FX_Files(QString::fromStdString(path.string()));
    return true;
  });
  librarians.showFileList = [this](const char* tag) {
    // A null tag is read as empty text; a tag that ListTagFromText does not recognise opens
    // nothing.
    if (const auto kind = ListTagFromText(tag ? tag : "")) ShowFileList(*kind);
  };
  librarians.showSeek = [this, &librarians] { ShowAllDataEffectsSearch(librarians.Window(LibraryKind::Effect)); };
  librarians.showPatchView = [this](char kind, const QString& title, const std::vector<Bytes>& entries) {
    DisplayLibrary(kind, title.toStdString(), entries);
  };
}

void FileListWiring::SetLibraryLoader(RememberedKind tag, FileListModel::Loader loader) {
  // The constructor's AllData loader cannot be replaced through this call, and AllDataEffects
  // never gets a loader here.
  if (tag == RememberedKind::AllData || tag == RememberedKind::AllDataEffects) return;
  m_fileModel.SetLoader(tag, std::move(loader));
}

void FileListWiring::SetEffectsLoader(SeekModel::EffectsLoader loader) { m_seekModel.SetEffectsLoader(std::move(loader)); }

void FileListWiring::Prepare(QWidget* w) {
  if (m_window.Links().attachKeyboard) m_window.Links().attachKeyboard(w);
}

FileL* FileListWiring::FileList() {
  // The window is built once; if it is destroyed, the QPointer turns null and the next call builds
  // a new one.
  if (!m_fileList) {
    m_fileList = new FileL(m_fileModel, m_seekModel, &m_window);
    m_fileList->SetReporter([this](const QString& text) { m_window.ShowMessage(text); });
    // Search windows opened from the file list get the same reporter and keyboard preparation as
    // the one built in ShowAllDataEffectsSearch.
    m_fileList->SetSeekPrepare([this](WinSeek* seek) {
      seek->SetReporter([this](const QString& text) { m_window.ShowMessage(text); });
      Prepare(seek);
    });
    Prepare(m_fileList);
  }
  return m_fileList;
}

void FileListWiring::ShowFileList(RememberedKind tag) {
  FileL* list = FileList();
  list->SetTag(tag);
  ShowWindow(list);
}

void FileListWiring::ShowAllDataEffectsSearch(QWidget* parent) {
  auto* seek = new WinSeek(m_seekModel, parent ? parent : &m_window);
  // Each call builds a new modal search window, which deletes itself when closed.
  seek->setAttribute(Qt::WA_DeleteOnClose);
  seek->SetReporter([this](const QString& text) { m_window.ShowMessage(text); });
  Prepare(seek);
  seek->Setup(RememberedKind::AllDataEffects, FileListModel::SearchCriteria(RememberedKind::AllDataEffects));
  seek->exec();
}

PatchView* FileListWiring::PatchViewWindow() {
  if (!m_patchView) {
    m_patchView = new PatchView(m_session, &m_window);
    // Qt::Window makes the patch view a top-level window while it keeps the main window as its
    // parent.
    m_patchView->setWindowFlag(Qt::Window);
    m_patchView->SetPrintServiceLoader(&LoadPrintService);
    Prepare(m_patchView);
    // The listing can be edited before it is printed: typing there writes text.
    if (auto* text = m_patchView->findChild<QWidget*>("Text1")) KeyboardFilter::markNameBox(text);
  }
  return m_patchView;
}

void FileListWiring::DisplayLibrary(char kind, const std::string& title, const std::vector<Bytes>& entries) {
  PatchViewWindow()->DisplayLibrary(kind, title, entries);
}

}  // namespace tb
