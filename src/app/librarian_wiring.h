// The three libraries, which live for the whole run, and their windows, built when first opened.
// Other windows reach them here: the main window's menus, the effect editor's library button, the
// file list (loading a remembered file) and the breeding window (its best programs).
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include <QPointer>

#include "core/session.h"
#include "library/librarian.h"

class QWidget;

namespace tb {

class LibrarianWindow;
class MainWindow;

class LibrarianWiring {
 public:
  LibrarianWiring(Session& session, MainWindow& window, std::function<void(QWidget*, bool)> keyPreview);
  ~LibrarianWiring();

  Librarian& Library(LibraryKind kind) { return *m_libraries[Index(kind)]; }
  // The window of the kind, built the first time it is asked for.
  LibrarianWindow* Window(LibraryKind kind);
  // kind 0 program, 1 combination, 2 effect.
  void Show(int kind);
  // The mode changed to one the window's library does not serve: it is hidden (kept as it is).
  void Hide(int kind);
  // At the program's end, in the order effects, programs, combinations.
  void UnloadAll();
  // The banks changed under the source panes (undo or redo): panes that show a bank show it anew.
  void BanksChanged();

  // Openers filled in where those windows exist; until then their commands do nothing.
  std::function<void(char kind, const QString& title, const std::vector<Bytes>& entries)> showPatchView;
  std::function<void(const char* tag)> showFileList;
  std::function<void()> showSeek;
  std::function<std::vector<Bytes>()> bestOffspring;
  std::function<void()> showEffects;

 private:
  static std::size_t Index(LibraryKind kind) { return static_cast<std::size_t>(kind); }

  Session& m_session;
  MainWindow& m_window;
  std::function<void(QWidget*, bool)> m_keyPreview;
  std::array<std::unique_ptr<Librarian>, 3> m_libraries;
  std::array<QPointer<LibrarianWindow>, 3> m_windows;
};

}  // namespace tb
