// One undo stack for the run: the steps the edit recorder makes, "&Undo" and "&Redo" at the top of
// the main window's "&Edit" menu with the step's name, Ctrl+Z / Ctrl+Shift+Z in every window of the
// program, a mouse gesture (press to release: a slider or envelope drag) counted as one step, and
// typing in a name box one step until the box loses the focus or Enter is pressed.
#pragma once

#include <QObject>
#include <memory>

#include "core/edit_history.h"

class QAction;
class QMenu;
class QUndoGroup;
class QUndoStack;
class QWidget;

namespace tb {

class UndoWiring final : public QObject {
  Q_OBJECT
 public:
  static constexpr int kUndoLimit = 500;  // the newest steps kept

  // Becomes the session's edit observer (and stops being it when destroyed).
  UndoWiring(Session& session, QObject* parent = nullptr);
  ~UndoWiring() override;

  EditRecorder& Recorder() { return m_recorder; }
  QUndoStack& Stack() { return *m_stack; }
  // Puts "&Undo" and "&Redo" in front of the menu's first entry.
  void AddActions(QMenu& menu);
  QAction* UndoAction() const { return m_undo; }
  QAction* RedoAction() const { return m_redo; }
  // Undo and redo act on the stack of `window` (its "tbUndoStack" property: a librarian's own)
  // or, for any other window, on the run's. Called whenever a window becomes active.
  void ActivateStackOf(QWidget* window);
  // Puts Undo and Redo into the window (the keys work there, also while it is modal) and at the
  // top of its "&Edit" menu, once.
  void OfferIn(QWidget* window);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Push(EditStep step);

  Session& m_session;
  EditRecorder m_recorder;
  QUndoGroup* m_group;
  QUndoStack* m_stack;
  QAction* m_undo;
  QAction* m_redo;
};

}  // namespace tb
