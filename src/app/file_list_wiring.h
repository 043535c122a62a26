// The remembered file lists with their windows (`FileL`, `WinSeek`) and the patch view: the lists
// and rules live for the run, the windows are built when first opened. The librarians reach them
// here: they lend their lists, load the files chosen from them, and display their entries.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QObject>
#include <QPointer>

#include "app/window_links.h"
#include "core/session.h"
#include "files/file_list_model.h"
#include "files/remembered_lists.h"
#include "files/seek_model.h"

namespace tb {

class FileL;
class LibrarianWiring;
class MainWindow;
class PatchView;

class FileListWiring : public QObject {
  Q_OBJECT
 public:
  FileListWiring(Session& session, MainWindow& window);
  ~FileListWiring() override;

  // Adds the links of these windows to the main window's links.
  void Fill(WindowLinks& links);

  RememberedLists& Lists() { return m_lists; }
  // The librarians lend their remembered lists, load the files chosen from them, show their
  // entries in the patch view and open the file list and the search from their menus.
  void ConnectLibrarians(LibrarianWiring& librarians);
  // Where a library file chosen from the list "PRG", "CMB" or "FX" is loaded (the librarian's
  // Load_Lib_Files); until set, "Load" says that the librarian is not open.
  void SetLibraryLoader(RememberedKind tag, FileListModel::Loader loader);
  // Where the search window's "FXB" hands one all-data file (the effect librarian).
  void SetEffectsLoader(SeekModel::EffectsLoader loader);

  // The file list window showing the list of tag (built on first use).
  void ShowFileList(RememberedKind tag);
  // The search window alone, modal, for the effect librarian: "FXB" with "*.03w 03W All Data File".
  void ShowAllDataEffectsSearch(QWidget* parent);
  FileL* FileList();
  PatchView* PatchViewWindow();
  // "&Display In Patch View" of a librarian.
  void DisplayLibrary(char kind, const std::string& title, const std::vector<Bytes>& entries);

 private:
  void Prepare(QWidget* w);

  Session& m_session;
  MainWindow& m_window;
  RememberedLists m_lists;
  FileListModel m_fileModel;
  SeekModel m_seekModel;
  QPointer<FileL> m_fileList;
  QPointer<PatchView> m_patchView;
};

}  // namespace tb
