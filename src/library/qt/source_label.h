// The source pane's label: dragging it onto the library grid carries every entry of the pane.
#pragma once

#include <functional>

#include <QLabel>

class QMimeData;

namespace tb {

class SourceLabel : public QLabel {
  Q_OBJECT
 public:
  explicit SourceLabel(QWidget* parent = nullptr);
  void SetPayload(std::function<QMimeData*()> payload) { m_payload = std::move(payload); }

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  std::function<QMimeData*()> m_payload;
  QPoint m_pressPos;
};

}  // namespace tb
