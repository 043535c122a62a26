/*
 * Filters drag and drop events on a widget, and on a scroll area's viewport, so that the first
 * dragged local file goes to the owner's judge. A drop is handed to the owner's drop callback only
 * when the judge's verdict names an action. Text drags are taken only when a text callback was
 * given. Every drag event is accepted and consumed here, even a refused one, so the widget's own
 * drag handling never sees it.
 */
#include "app/file_drop_target.h"

#include <QAbstractScrollArea>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

namespace tb {

FileDropTarget::FileDropTarget(QWidget* widget, DropTarget target, Judge judge, Drop drop, TextDrop textDrop)
    : QObject(widget), m_target(target), m_judge(std::move(judge)), m_drop(std::move(drop)),
      m_textDrop(std::move(textDrop)) {
  // Without setAcceptDrops, Qt sends no drag events to the widget, so the filter would never see
  // them.
  widget->setAcceptDrops(true);
  widget->installEventFilter(this);
  // Scroll areas (the lists) receive drag events on their viewport.
  if (auto* area = qobject_cast<QAbstractScrollArea*>(widget)) {
    area->viewport()->setAcceptDrops(true);
    area->viewport()->installEventFilter(this);
  }
}

QString FileDropTarget::FirstPath(const QMimeData* mime) {
  if (!mime || !mime->hasUrls()) return {};
  const QList<QUrl> urls = mime->urls();
  if (urls.isEmpty() || !urls.front().isLocalFile()) return {};
  return urls.front().toLocalFile();
}

bool FileDropTarget::eventFilter(QObject* watched, QEvent* event) {
  Q_UNUSED(watched);
  switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
      // One cast serves both cases because QDragEnterEvent derives from QDragMoveEvent.
      auto* e = static_cast<QDragMoveEvent*>(event);
      const QMimeData* mime = e->mimeData();
      const QString path = FirstPath(mime);
      if (!path.isEmpty()) {
        // The judge runs on the enter event, on every move and again at the drop, so it is called
        // many times during one drag.
        const DropVerdict v = m_judge(m_target, path);
        if (v.action != DropAction::None) {
          e->acceptProposedAction();
        } else {
          // Taken but refused, so the widgets behind do not judge it again.
          e->setDropAction(Qt::IgnoreAction);
          e->accept();
        }
        return true;
      }
      if (m_textDrop && mime && mime->hasText()) {
        e->acceptProposedAction();
        return true;
      }
      // Neither a file nor usable text: the event is still accepted with no action, so the cursor
      // shows no drop.
      e->setDropAction(Qt::IgnoreAction);
      e->accept();
      return true;
    }
    case QEvent::Drop: {
      auto* e = static_cast<QDropEvent*>(event);
      const QMimeData* mime = e->mimeData();
      const QString path = FirstPath(mime);
      if (!path.isEmpty()) {
        const DropVerdict v = m_judge(m_target, path);
        // A refused file keeps IgnoreAction, so the drag source is told that nothing was taken.
        e->setDropAction(v.action != DropAction::None ? e->proposedAction() : Qt::IgnoreAction);
        e->accept();
        if (v.action != DropAction::None) m_drop(m_target, path, v);
        return true;
      }
      e->setDropAction(Qt::IgnoreAction);
      e->accept();
      // Text is handed on only when no file path was found; only then is the action set back to
      // the proposed one.
      if (m_textDrop && mime && mime->hasText()) {
        e->setDropAction(e->proposedAction());
        m_textDrop(mime->text());
      }
      return true;
    }
    default:
      return false;
  }
}

}  // namespace tb
