// The breeding window's two program lists that take part in dragging: `Kids`, whose lines are
// dragged out as program records (to `TheBest` or to the program librarian), and `TheBest`, which
// takes program records dropped on it.
#pragma once

#include <functional>

#include <QListWidget>

#include "core/records.h"

namespace tb {

class KidsList : public QListWidget {
  Q_OBJECT
 public:
  // record: the kid of a line, for the drag payload.
  KidsList(std::function<Bytes(int row)> record, QWidget* parent = nullptr);

  // The payload of the kids at rows: records back to back.
  QMimeData* PayloadOf(const QList<int>& rows) const;

 protected:
  QStringList mimeTypes() const override;
  QMimeData* mimeData(const QList<QListWidgetItem*>& items) const override;

 private:
  std::function<Bytes(int)> m_record;
};

class BestList : public QListWidget {
  Q_OBJECT
 public:
  // take: every whole program record of a dropped payload, in order.
  BestList(std::function<void(const Bytes& record)> take, QWidget* parent = nullptr);

  // What a drop does with its payload; false (nothing taken) unless it holds whole programs.
  bool TakePayload(const QMimeData* data);

 protected:
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  std::function<void(const Bytes&)> m_take;
};

}  // namespace tb
