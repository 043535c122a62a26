// Files dropped on a librarian window outside its grids (the grids take their own drops).
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

#include "library/library_reading.h"
#include "library/qt/librarian_window.h"

namespace tb {

QString LibrarianWindow::WindowDropFile(const QMimeData* mime) const {
  // Only the first file counts; a drop without a local file list is ignored.
  if (!mime || !mime->hasUrls() || mime->urls().isEmpty() || !mime->urls().first().isLocalFile()) return {};
  const QString path = mime->urls().first().toLocalFile();
  return TakesWindowDrop(m_lib.Kind(), path.toStdString()) ? path : QString();
}

void LibrarianWindow::dragEnterEvent(QDragEnterEvent* event) {
  if (WindowDropFile(event->mimeData()).isEmpty())
    event->ignore();
  else
    event->acceptProposedAction();
}

void LibrarianWindow::dragMoveEvent(QDragMoveEvent* event) {
  if (WindowDropFile(event->mimeData()).isEmpty())
    event->ignore();
  else
    event->acceptProposedAction();
}

void LibrarianWindow::dropEvent(QDropEvent* event) {
  const QString path = WindowDropFile(event->mimeData());
  if (path.isEmpty()) {
    event->ignore();
    return;
  }
  event->acceptProposedAction();
  Load_Lib_Files(path);
}

}  // namespace tb
