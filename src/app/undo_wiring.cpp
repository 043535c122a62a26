#include "app/undo_wiring.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QTimer>
#include <QUndoStack>

namespace tb {

namespace {

// Steps of one gesture share an id, so the stack merges them into the one that holds the gesture.
constexpr int kGestureCommandId = 0x7E57;

class EditCommand final : public QUndoCommand {
 public:
  EditCommand(EditRecorder& recorder, EditStep step) : m_recorder(recorder), m_step(std::move(step)) {
    setText(QString::fromStdString(m_step.name));
  }
  void undo() override { m_recorder.Apply(m_step, true); }
  void redo() override {
    // Pushed after the edit was made: the first redo has nothing to do.
    if (m_done) {
      m_done = false;
      return;
    }
    m_recorder.Apply(m_step, false);
  }
  int id() const override { return m_step.gesture != 0 ? kGestureCommandId : -1; }
  bool mergeWith(const QUndoCommand* other) override {
    const auto* later = static_cast<const EditCommand*>(other);
    if (later->m_step.gesture != m_step.gesture) return false;
    // The later step holds the whole gesture from where it began.
    m_step = later->m_step;
    setText(QString::fromStdString(m_step.name));
    setObsolete(m_step.changes.empty());
    return true;
  }

 private:
  EditRecorder& m_recorder;
  EditStep m_step;
  bool m_done = true;
};

}  // namespace

UndoWiring::UndoWiring(Session& session, QObject* parent)
    : QObject(parent), m_session(session), m_stack(new QUndoStack(this)) {
  m_stack->setUndoLimit(kUndoLimit);
  m_undo = m_stack->createUndoAction(this, QStringLiteral("&Undo"));
  m_redo = m_stack->createRedoAction(this, QStringLiteral("&Redo"));
  m_undo->setObjectName(QStringLiteral("mnuUndo"));
  m_redo->setObjectName(QStringLiteral("mnuRedo"));
  m_undo->setShortcut(QKeySequence(QStringLiteral("Ctrl+Z")));
  m_redo->setShortcuts({QKeySequence(QStringLiteral("Ctrl+Shift+Z")), QKeySequence(QStringLiteral("Ctrl+Y"))});
  // The editor windows are windows of their own: the keys work in all of them.
  m_undo->setShortcutContext(Qt::ApplicationShortcut);
  m_redo->setShortcutContext(Qt::ApplicationShortcut);

  m_recorder.StepReady = [this](EditStep step) { Push(std::move(step)); };
  m_recorder.ScheduleCommit = [this] { QTimer::singleShot(0, this, [this] { m_recorder.Commit(); }); };
  m_session.edits = &m_recorder;
  if (qApp) qApp->installEventFilter(this);
}

UndoWiring::~UndoWiring() {
  if (qApp) qApp->removeEventFilter(this);
  if (m_session.edits == &m_recorder) m_session.edits = nullptr;
  // The commands refer to the recorder: they go first.
  delete m_stack;
  m_stack = nullptr;
}

void UndoWiring::AddActions(QMenu& menu) {
  QAction* first = menu.actions().isEmpty() ? nullptr : menu.actions().front();
  menu.insertAction(first, m_undo);
  menu.insertAction(first, m_redo);
  if (first) menu.insertSeparator(first);
}

void UndoWiring::Push(EditStep step) { m_stack->push(new EditCommand(m_recorder, std::move(step))); }

bool UndoWiring::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress:
      if (watched->isWidgetType()) m_recorder.BeginGesture();
      break;
    case QEvent::MouseButtonRelease:
    case QEvent::Drop:
      // After the widget has handled the release (a drag's last value is often sent then).
      if (m_recorder.InGesture()) QTimer::singleShot(0, this, [this] { m_recorder.EndGesture(); });
      break;
    case QEvent::KeyPress: {
      if (m_recorder.InGesture()) m_recorder.EndGesture();
      const int key = static_cast<QKeyEvent*>(event)->key();
      if ((key == Qt::Key_Return || key == Qt::Key_Enter) && m_recorder.Typing()) m_recorder.EndTyping();
      break;
    }
    case QEvent::FocusOut:
      // The name box typed in lost the focus: its name is one step.
      if (m_recorder.Typing()) m_recorder.EndTyping();
      break;
    default:
      break;
  }
  return false;
}

}  // namespace tb
