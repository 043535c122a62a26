// The green P lamp of a multi channel: off or on, a single border while the mouse button is held
// on it, and a click signal.
#pragma once

#include <QWidget>

namespace tb {

class PLamp : public QWidget {
  Q_OBJECT
 public:
  explicit PLamp(QWidget* parent = nullptr);
  void setOn(bool on);
  bool isOn() const { return m_on; }
  bool isPressed() const { return m_pressed; }
  QSize sizeHint() const override;

 signals:
  void clicked();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  bool m_on = false;
  bool m_pressed = false;
};

}  // namespace tb
