/*
 * Handles dragging out of the kids list and dropping into the top offspring list through one MIME
 * format that carries whole program records back to back. KidsList asks its callback for the
 * record of each dragged row and packs the records in row order. BestList accepts only that
 * format, splits a drop into record-sized pieces and hands each piece to its callback in order.
 */
#include "genetics/qt/record_lists.h"

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>

#include "core/record_drag.h"

namespace tb {

KidsList::KidsList(std::function<Bytes(int)> record, QWidget* parent) : QListWidget(parent), m_record(std::move(record)) {
  setDragEnabled(true);
  setDragDropMode(QAbstractItemView::DragOnly);
  // Dragged records are copied out of the list, never moved.
  setDefaultDropAction(Qt::CopyAction);
}

// Only this format is offered, so drops on other widgets see program records and nothing else.
QStringList KidsList::mimeTypes() const { return {kProgramRecordsMime}; }

QMimeData* KidsList::PayloadOf(const QList<int>& rows) const {
  QByteArray bytes;
  for (const int row : rows) {
    const Bytes record = m_record(row);
    // Records of any other size are skipped, such as the empty one the callback returns for a row
    // out of range. The payload can therefore be empty.
    if (record.size() == kProgramRecordSize)
      bytes.append(reinterpret_cast<const char*>(record.data()), static_cast<qsizetype>(record.size()));
  }
  // The caller owns the new QMimeData. When it is returned from mimeData, Qt's drag takes it over.
  auto* data = new QMimeData;
  data->setData(kProgramRecordsMime, bytes);
  return data;
}

QMimeData* KidsList::mimeData(const QList<QListWidgetItem*>& items) const {
  QList<int> rows;
  for (const QListWidgetItem* item : items) rows.push_back(row(item));
  return PayloadOf(rows);
}

BestList::BestList(std::function<void(const Bytes&)> take, QWidget* parent)
    : QListWidget(parent), m_take(std::move(take)) {
  setAcceptDrops(true);
  setDragDropMode(QAbstractItemView::DropOnly);
}

void BestList::dragEnterEvent(QDragEnterEvent* event) {
  // Both the enter and the move events must accept the format, or Qt never delivers the drop.
  if (event->mimeData()->hasFormat(kProgramRecordsMime)) event->acceptProposedAction();
}

void BestList::dragMoveEvent(QDragMoveEvent* event) {
  if (event->mimeData()->hasFormat(kProgramRecordsMime)) event->acceptProposedAction();
}

void BestList::dropEvent(QDropEvent* event) {
  // The drop is accepted only when the payload was taken.
  if (TakePayload(event->mimeData())) event->acceptProposedAction();
}

bool BestList::TakePayload(const QMimeData* data) {
  // A payload that is not whole program records is left alone.
  const QByteArray bytes = data->data(kProgramRecordsMime);
  const auto size = static_cast<std::size_t>(bytes.size());
  // A payload of exactly two records is taken as two records. A payload one byte longer is
  // rejected whole, so nothing is added.
  if (size == 0 || size % kProgramRecordSize != 0) return false;
  for (std::size_t at = 0; at < size; at += kProgramRecordSize) {
    const auto* first = reinterpret_cast<const Byte*>(bytes.constData()) + at;
    m_take(Bytes(first, first + kProgramRecordSize));
  }
  return true;
}

}  // namespace tb
