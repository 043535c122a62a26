/*
 * Creates the three libraries in the constructor and builds each window the first time it is asked
 * for. Each window gets links that forward to the main window or to the public opener callbacks.
 * Those callbacks are read at each call, so they may be set after a window is built. Index casts
 * the kind, so Program, Combi and Effect take slots 0, 1 and 2, the same integers that Show and
 * Hide take.
 */
#include "app/librarian_wiring.h"

#include "app/main_window.h"
#include "library/qt/librarian_window.h"

namespace tb {

LibrarianWiring::LibrarianWiring(Session& session, MainWindow& window, std::function<void(QWidget*, bool)> keyPreview)
    : m_session(session), m_window(window), m_keyPreview(std::move(keyPreview)) {
  for (const auto kind : {LibraryKind::Program, LibraryKind::Combi, LibraryKind::Effect})
    m_libraries[Index(kind)] = std::make_unique<Librarian>(session, kind);
}

LibrarianWiring::~LibrarianWiring() {
  for (auto& w : m_windows) delete w.data();
}

LibrarianWindow* LibrarianWiring::Window(LibraryKind kind) {
  QPointer<LibrarianWindow>& w = m_windows[Index(kind)];
  if (w) return w;
  LibrarianLinks links;
  links.refreshProgramEditor = [this] { m_window.RefreshSummary(); };
  links.refreshCombiEditor = [this] {
    if (m_window.Links().refreshCombiEditor) m_window.Links().refreshCombiEditor();
  };
  links.openWriteDialog = [this] { m_window.OpenWriteDialog(); };
  // Each opener is read when it is called, not when the window is built; an opener that is still
  // empty does nothing.
  links.showPatchView = [this](char k, const QString& title, const std::vector<Bytes>& entries) {
    if (showPatchView) showPatchView(k, title, entries);
  };
  links.showFileList = [this](const char* tag) {
    if (showFileList) showFileList(tag);
  };
  links.showSeek = [this] {
    if (showSeek) showSeek();
  };
  // When no best-offspring source is set, the librarian receives an empty list.
  links.bestOffspring = [this] { return bestOffspring ? bestOffspring() : std::vector<Bytes>{}; };
  links.showEffects = [this] {
    if (showEffects) showEffects();
  };
  links.setMidiEvents = [this](bool on) {
    if (m_window.Links().setMidiEvents) m_window.Links().setMidiEvents(on);
  };
  links.keyPreview = m_keyPreview;
  w = new LibrarianWindow(m_session, Library(kind), std::move(links), &m_window);
  // keyPreview goes into the window's links and is also called once with true on the new window.
  if (m_keyPreview) m_keyPreview(w, true);
  return w;
}

void LibrarianWiring::Show(int kind) {
  // Kinds outside 0 to 2 are ignored; Show builds the window if needed, while Hide never builds
  // one.
  if (kind < 0 || kind > 2) return;
  Window(static_cast<LibraryKind>(kind))->Open();
}

void LibrarianWiring::Hide(int kind) {
  if (kind < 0 || kind > 2) return;
  if (LibrarianWindow* w = m_windows[static_cast<std::size_t>(kind)]) w->hide();
}

void LibrarianWiring::BanksChanged() {
  for (const auto kind : {LibraryKind::Program, LibraryKind::Combi, LibraryKind::Effect}) {
    // A library whose source bank did not reload is skipped, and a window that was never built is
    // not refreshed.
    if (!Library(kind).ReloadSourceBank()) continue;
    if (LibrarianWindow* w = m_windows[Index(kind)]) w->RefreshGrids();
  }
}

void LibrarianWiring::UnloadAll() {
  // Unloads in the order effects, programs, combinations, skipping windows that were never built.
  for (const auto kind : {LibraryKind::Effect, LibraryKind::Program, LibraryKind::Combi})
    if (LibrarianWindow* w = m_windows[Index(kind)]) w->Unload();
}

}  // namespace tb
