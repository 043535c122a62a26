// A librarian window (`Lib_PR`, `Lib_CB`, `Lib_FX`): the library grid with its name filter, the
// source pane with its bank buttons, and (programs and combinations) the file pane. The library
// itself lives in a Librarian that outlives the window.
#pragma once

#include <array>
#include <functional>
#include <vector>

#include <QMainWindow>

#include "library/librarian.h"
#include "library/qt/librarian_look.h"

class QAction;
class QCheckBox;
class QComboBox;
class QFileSystemModel;
class QLabel;
class QLineEdit;
class QListView;
class QMenu;
class QMimeData;
class QPushButton;
class QTreeView;

class QUndoStack;
class QMenu;

namespace tb {

class LibraryGridView;
class LibraryTableModel;
class SourceLabel;

// What a librarian reaches outside itself; an empty link leaves its command without effect.
struct LibrarianLinks {
  std::function<void()> refreshProgramEditor;   // after an entry became the current program
  std::function<void()> refreshCombiEditor;
  std::function<void()> openWriteDialog;        // the "W" column (modal)
  std::function<void(char kind, const QString& title, const std::vector<Bytes>& entries)> showPatchView;
  std::function<void(const char* tag)> showFileList;   // "03W File List"
  std::function<void()> showSeek;                       // the effect librarian's search panel
  std::function<std::vector<Bytes>()> bestOffspring;    // the breeding window's best programs
  std::function<void()> showEffects;                    // a double click on an effect label
  std::function<void(bool on)> setMidiEvents;           // paused while a file dialog is open
  std::function<void(QWidget* window, bool on)> keyPreview;  // "Play Computer Keyboard "
};

// The dialogs, replaceable (tests answer them without a display).
struct LibrarianDialogs {
  enum class Answer { Save, DontSave, Cancel };
  // A file to open (save false) or to save to; empty when cancelled.
  std::function<QString(QWidget* parent, bool save, const QString& title, const QString& filter, const QString& folder)>
      chooseFile;
  std::function<Answer(QWidget* parent, const QString& caption, const QString& text, bool canCancel)> askSave;
  std::function<void(QWidget* parent, const QString& text)> tell;
  static LibrarianDialogs Standard();
};

class LibraryHistory;

class LibrarianWindow : public QMainWindow {
  Q_OBJECT
 public:
  LibrarianWindow(Session& session, Librarian& librarian, LibrarianLinks links, QWidget* parent = nullptr);
  ~LibrarianWindow() override;

  Librarian& library() { return m_lib; }
  void SetDialogs(LibrarianDialogs dialogs) { m_dialogs = std::move(dialogs); }

  // Public members of the window.
  void Load_Lib_Files(const QString& path);
  void Load_FX_Files(const QString& path) { InsertSourceFromFile(path); }
  void PasteAdd(const Bytes& entries);
  void PasteToLib() { PasteAddClipboard(); }
  // Shows the window (again) with its library and source pane as they were.
  void Open();
  // The program ends: a changed library may be saved, and the list file is written.
  void Unload();
  // Refills both grids from the library (after another part changed it).
  void RefreshGrids();
  // After any change of the rows shown: the number columns widen for the new positions, and the
  // Find Duplicates note goes once the library changed.
  void RowsChanged();
  // Selects the file pane's folder in its folder list and scrolls it into view.
  void ShowPaneFolder();
  // The window's own undo stack: the library's edits (the run's undo covers everything else).
  QUndoStack* UndoStack() const;
  QMenu* EditMenu() const { return m_editMenu; }

  LibraryGridView* libraryGrid() const { return m_grid; }
  LibraryGridView* sourceGrid() const { return m_source; }
  LibraryTableModel* libraryModel() const { return m_gridModel; }
  LibraryTableModel* sourceModel() const { return m_sourceModel; }
  QComboBox* driveBox() const { return m_drives; }
  QTreeView* folderList() const { return m_dirView; }
  QListView* fileList() const { return m_fileView; }
  const QString& paneFolder() const { return m_paneFolder; }
  QLineEdit* filterBox() const { return m_filter; }

  // Commands (also the menu items).
  bool AskToSave(bool canCancel = true);  // false: the user cancelled
  void NewLibrary();
  void LoadLibrary();
  void LoadFromBank(int bank);
  void AddTopOffspring();
  bool Save();
  bool SaveAs();
  void ShowSourceBank(int bank, bool combiBank = false);
  void InsertSourceFromFile(const QString& path);
  void CopyRows();
  void PasteAddClipboard();
  void CutRows();
  void DeleteRows();
  void Sort();
  void FindDuplicates();
  void DisplayInPatchView();
  void ShowFiles(bool shown);

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  // Files dropped on the window outside the grids (the combination librarian's foreign files).
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void BuildMenus();
  LibraryHistory* m_history = nullptr;
  void BuildFilePane(QWidget* parent);  // librarian_file_pane.cpp
  void DriveChosen(int index);
  // The folder list and the file list go to folder (a folder that cannot be read changes nothing).
  bool SetPaneFolder(const QString& folder);
  // Places the parts by the layout rules for the window's size (librarian_geometry.cpp).
  void Relayout();
  // The list's label and the name filter side by side when both fit in width pixels, else stacked
  // (returns true).
  bool StackListHeader(int width);
  int FilterHintWidth() const;  // what the filter needs to show its hint whole
  // Column widths as the look gives them, wider only where the font needs it (long position
  // numbers of a large library). True when they changed.
  bool FitColumns();
  QWidget* BuildBankPanel();
  void ConnectGrids();
  void EditMenuOpening();
  void GridClicked(bool source, const QModelIndex& index);
  void SendEntry(std::span<const Byte> entry);
  void Swap(int fromRow, int toRow);
  void SwapHover(int fromRow, int toRow);
  void RecordsDropped(const QByteArray& records);
  void FileChosenInPane(const QModelIndex& index);
  void UpdateSourcePane();
  void UpdateCaption();
  void ShowEffectLabels(std::span<const Byte> entry);
  void Tell(const std::string& text);
  QString ChooseFile(bool save, const char* title, const char* filter, const QString& folder);
  std::size_t CurrentPosition() const;  // where PasteAdd inserts
  std::vector<std::size_t> SelectedPositions(bool source) const;
  bool Renaming() const;
  QString WindowDropFile(const QMimeData* mime) const;  // empty when the window does not take it

  Session& m_session;
  Librarian& m_lib;
  const LibrarianLook& m_look;
  LibrarianLinks m_links;
  LibrarianDialogs m_dialogs;
  bool m_sourceFocused = false;  // GridFocus 1

  LibraryGridView* m_grid = nullptr;    // GridX
  LibraryGridView* m_source = nullptr;  // GridY
  LibraryTableModel* m_gridModel = nullptr;
  LibraryTableModel* m_sourceModel = nullptr;
  QLineEdit* m_filter = nullptr;
  QLabel* m_marksLabel = nullptr;
  SourceLabel* m_sourceLabel = nullptr;
  QWidget* m_filePane = nullptr;  // FilePanel
  bool m_filesShown = false;      // FilesShown
  QComboBox* m_drives = nullptr;  // Drive1
  QString m_paneFolder;           // the folder list's folder
  QWidget* m_listHeader = nullptr;  // the list label and the name filter
  QWidget* m_bankPanel = nullptr;   // BkPanel
  std::vector<int> m_gridTwips, m_sourceTwips;  // column widths
  bool m_relayouting = false;
  QFileSystemModel* m_dirs = nullptr;
  QFileSystemModel* m_files = nullptr;
  QTreeView* m_dirView = nullptr;
  QListView* m_fileView = nullptr;
  std::array<QLabel*, 3> m_fxLabels{};  // FXLab(0..2)
  QCheckBox* m_keys = nullptr;          // Check4
  QMenu* m_editMenu = nullptr;
  QAction *m_copy = nullptr, *m_paste = nullptr, *m_cut = nullptr, *m_delete = nullptr, *m_sort = nullptr;
  QAction* m_topOffspring = nullptr;
  QAction* m_showFiles = nullptr;
};

}  // namespace tb
