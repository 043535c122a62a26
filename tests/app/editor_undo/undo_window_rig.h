// A window's edits through the run's undo stack: the session's output is recorded, one target is
// attached, and each case is done, undone and redone with the bytes compared.
#pragma once

#include <QUndoStack>
#include <QtTest>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/undo_attachment.h"
#include "app/undo_wiring.h"
#include "midi/recording_output.h"

namespace tb {

// The control of that name inside root; a missing one ends the test.
template <class T>
T* FindControl(const QObject& root, const QString& name) {
  T* found = root.findChild<T*>(name);
  if (!found) qFatal("no control %s", qPrintable(name));
  return found;
}

struct UndoSession {
  UndoSession() { session.SetOutput(&out); }
  Session session;
  RecordingOutput out;
  UndoWiring undo{session};
};

// One edit through a window, the step's name, the state before and after it as the target holds
// it, and the messages undo and redo send.
struct UndoCase {
  const char* what;
  std::string name;
  std::vector<Bytes> undoSent;
  std::vector<Bytes> redoSent;
};

// Waits for the edit's step, then undoes and redoes it: the state must go back to `before` and
// forward to what the edit made, with exactly the messages given. Returns false (with a message
// logged) when anything differs.
inline bool CheckUndoRedo(UndoSession& u, const UndoCase& c, const std::function<Bytes()>& state, const Bytes& before) {
  if (!QTest::qWaitFor([&] { return u.undo.Stack().count() == 1 && !u.undo.Recorder().Pending() &&
                                    !u.undo.Recorder().InGesture(); })) {
    qWarning("%s: %d steps", c.what, u.undo.Stack().count());
    return false;
  }
  bool ok = true;
  const auto check = [&](bool good, const char* what) {
    if (!good) qWarning("%s: %s", c.what, what);
    ok = ok && good;
  };
  check(u.undo.Stack().undoText().toStdString() == c.name,
        ("step named " + u.undo.Stack().undoText().toStdString()).c_str());
  const Bytes after = state();
  u.out.sent.clear();
  u.undo.Stack().undo();
  check(state() == before, "state after undo");
  check(u.out.sent == c.undoSent, "sent by undo");
  u.out.sent.clear();
  u.undo.Stack().redo();
  check(state() == after, "state after redo");
  check(u.out.sent == c.redoSent, "sent by redo");
  QCoreApplication::processEvents();
  check(u.undo.Stack().count() == 1, "undo and redo made no step");
  return ok;
}

}  // namespace tb
