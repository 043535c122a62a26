/*
 * Records library edits as undo steps by comparing snapshots. Check compares the library's
 * revision with the last one seen; a different file resets the stack and snapshot, while different
 * bytes push a command holding the old and new data. CheckLater merges any number of requests made
 * during one event into a single Check on the next pass of the event loop. Undo and redo call Put,
 * which replaces the entries and resyncs the snapshot so the restore itself is not recorded as an
 * edit.
 */
#include "library/qt/library_history.h"

#include <QTimer>
#include <QUndoStack>

namespace tb {

namespace {

class LibraryEditCommand final : public QUndoCommand {
 public:
  LibraryEditCommand(const QString& name, Bytes before, Bytes after, std::function<void(const Bytes&)> put)
      : QUndoCommand(name), m_before(std::move(before)), m_after(std::move(after)), m_put(std::move(put)) {}
  void undo() override { m_put(m_before); }
  void redo() override {
    // Pushed after the edit was made: the first redo has nothing to do.
    if (m_done) {
      m_done = false;
      return;
    }
    m_put(m_after);
  }

 private:
  Bytes m_before;
  Bytes m_after;
  std::function<void(const Bytes&)> m_put;
  bool m_done = true;
};

}  // namespace

LibraryHistory::LibraryHistory(Library& entries, std::function<void()> shown, QObject* parent)
    : QObject(parent),
      m_entries(entries),
      m_shown(std::move(shown)),
      m_stack(new QUndoStack(this)),
      m_last(entries.Data()),
      m_file(entries.File()),
      m_revision(entries.Revision()) {}

void LibraryHistory::CheckLater() {
  if (m_checkQueued) return;
  m_checkQueued = true;
  QTimer::singleShot(0, this, [this] {
    m_checkQueued = false;
    Check();
  });
}

void LibraryHistory::Check() {
  // The name is used up by this check even when no step results.
  const QString name = m_name.isEmpty() ? QStringLiteral("Edit Library") : m_name;
  m_name.clear();
  if (m_entries.Revision() == m_revision) return;
  m_revision = m_entries.Revision();
  if (m_entries.File() != m_file) {
    // Another library was loaded: its history starts here.
    m_file = m_entries.File();
    m_last = m_entries.Data();
    m_stack->clear();
    return;
  }
  // A new revision with identical bytes makes no step.
  if (m_entries.Data() == m_last) return;
  Bytes before = std::move(m_last);
  m_last = m_entries.Data();
  m_stack->push(new LibraryEditCommand(name, std::move(before), m_last, [this](const Bytes& data) { Put(data); }));
}

void LibraryHistory::Put(const Bytes& data) {
  m_entries.Replace(data);
  m_entries.SetChanged(true);
  m_last = m_entries.Data();
  m_revision = m_entries.Revision();
  if (m_shown) m_shown();
  // The revision is read again after the refresh, so a revision bump that refreshing causes is not
  // taken by the next Check as a new edit.
  m_revision = m_entries.Revision();
}

}  // namespace tb
