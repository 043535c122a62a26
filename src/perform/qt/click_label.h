// A label that reports clicks and the mouse moving over it (value labels, panels). A double click
// reports one click (its first); windows that give a double click a meaning of their own see the
// double-click event as usual.
#pragma once

#include <QLabel>

namespace tb {

class ClickLabel : public QLabel {
  Q_OBJECT

 public:
  explicit ClickLabel(const QString& text = {}, QWidget* parent = nullptr);

 signals:
  void clicked();
  void hovered();

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  bool m_doubleClicked = false;  // the button went down a second time: its release is no click
};

}  // namespace tb
