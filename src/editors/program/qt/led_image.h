// A two-picture LED (the hold, key-sync and effect lamps): off or on, a border while the mouse
// button is held on it, and a click signal.
#pragma once

#include <QLabel>

namespace tb {

class LedImage : public QLabel {
  Q_OBJECT

 public:
  // red: the hold and effect LEDs (list `IledR`); otherwise the key-sync LEDs (list `IledY`).
  LedImage(const QString& name, bool red, QWidget* parent);

  void setOn(bool on);
  bool isOn() const { return m_on; }
  bool isPressed() const { return m_pressed; }

 signals:
  void clicked();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void setPressed(bool pressed);
  bool m_red;
  bool m_on = false;
  bool m_pressed = false;
};

}  // namespace tb
