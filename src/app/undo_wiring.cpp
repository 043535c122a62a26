#include "app/undo_wiring.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QUndoGroup>
#include <QUndoStack>
#include <QWidget>

namespace tb {

namespace {

// Steps of one gesture share an id, so the stack merges them into the one that holds the gesture.
constexpr int kGestureCommandId = 0x7E57;

class EditCommand final : public QUndoCommand {
 public:
  EditCommand(Session& session, EditRecorder& recorder, EditStep step)
      : m_session(session), m_recorder(recorder), m_step(std::move(step)) {
    setText(QString::fromStdString(m_step.name));
  }
  void undo() override {
    if (m_step.written) {
      // The module keeps what was written, and so do the banks.
      m_session.SetStatus(kStatMain, " " + m_step.name + " stays: the module keeps what was written");
      return;
    }
    m_recorder.Apply(m_step, true);
  }
  void redo() override {
    // Pushed after the edit was made: the first redo has nothing to do.
    if (m_done) {
      m_done = false;
      return;
    }
    if (!m_step.written) m_recorder.Apply(m_step, false);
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
  Session& m_session;
  EditRecorder& m_recorder;
  EditStep m_step;
  bool m_done = true;
};

}  // namespace

UndoWiring::UndoWiring(Session& session, QObject* parent)
    : QObject(parent), m_session(session), m_group(new QUndoGroup(this)), m_stack(new QUndoStack(this)) {
  m_stack->setUndoLimit(kUndoLimit);
  m_group->addStack(m_stack);
  m_group->setActiveStack(m_stack);
  // One pair of actions for the whole program: they act on the stack of the active window (a
  // librarian's own, else the run's).
  m_undo = m_group->createUndoAction(this, QStringLiteral("&Undo"));
  m_redo = m_group->createRedoAction(this, QStringLiteral("&Redo"));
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

void UndoWiring::Push(EditStep step) { m_stack->push(new EditCommand(m_session, m_recorder, std::move(step))); }

void UndoWiring::OfferIn(QWidget* window) {
  if (!window || window->actions().contains(m_undo)) return;
  // The keys work in the window even while it is modal; its "&Edit" menu lists them first.
  window->addAction(m_undo);
  window->addAction(m_redo);
  if (auto* main = qobject_cast<QMainWindow*>(window)) {
    for (QAction* entry : main->menuBar()->actions()) {
      QMenu* menu = entry->menu();
      if (!menu || entry->text() != QStringLiteral("&Edit") || menu->actions().contains(m_undo)) continue;
      AddActions(*menu);
    }
  }
}

void UndoWiring::ActivateStackOf(QWidget* window) {
  OfferIn(window);
  QUndoStack* own = window ? qobject_cast<QUndoStack*>(window->property("tbUndoStack").value<QObject*>()) : nullptr;
  if (own && !m_group->stacks().contains(own)) m_group->addStack(own);
  m_group->setActiveStack(own ? own : m_stack);
}

bool UndoWiring::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::WindowActivate:
      if (watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow())
        ActivateStackOf(static_cast<QWidget*>(watched));
      break;
    case QEvent::ShortcutOverride: {
      // A line edit with no typing of its own to undo (or redo) passes the keys on to the
      // window's undo.
      auto* box = qobject_cast<QLineEdit*>(watched);
      auto* key = static_cast<QKeyEvent*>(event);
      if (!box) break;
      const bool undo = key->matches(QKeySequence::Undo) && !box->isUndoAvailable();
      const bool redo = key->matches(QKeySequence::Redo) && !box->isRedoAvailable();
      if (undo || redo) {
        event->ignore();
        return true;
      }
      break;
    }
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
