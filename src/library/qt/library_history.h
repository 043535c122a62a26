// Undo and redo of a librarian's own edits (paste, cut, delete, drops, renames, sort): each change
// of the library's entries is a step of the librarian window's own undo stack, named after the
// command that made it. Loading another library file starts a new history.
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <string>

#include "library/library.h"

class QUndoStack;

namespace tb {

class LibraryHistory final : public QObject {
  Q_OBJECT
 public:
  // `shown` runs after undo or redo has put entries back (the grid refreshes).
  LibraryHistory(Library& entries, std::function<void()> shown, QObject* parent = nullptr);

  QUndoStack* Stack() const { return m_stack; }
  // The name of the step the next change makes ("Delete", "Paste Add").
  void Name(const QString& what) { m_name = what; }
  // A change of the entries since the last check becomes a step (called after every command, and
  // after any change the grid reports once the event is handled).
  void Check();
  void CheckLater();

 private:
  void Put(const Bytes& data);

  Library& m_entries;
  std::function<void()> m_shown;
  QUndoStack* m_stack;
  Bytes m_last;
  std::string m_file;
  std::uint64_t m_revision = 0;
  QString m_name;
  bool m_checkQueued = false;
};

}  // namespace tb
