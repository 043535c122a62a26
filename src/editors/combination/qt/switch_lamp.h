// A round lamp drawn in one colour: bright when on, dark when off; a single border while the mouse
// button is held on it, and a click signal (the instrument switches and the effect lamps).
#pragma once

#include <QColor>
#include <QLabel>

namespace tb {

class SwitchLamp : public QLabel {
  Q_OBJECT

 public:
  SwitchLamp(const QString& name, const QColor& colour, QWidget* parent);

  void setOn(bool on);
  bool isOn() const { return m_on; }
  bool isPressed() const { return m_pressed; }

 signals:
  void clicked();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor m_colour;
  bool m_on = false;
  bool m_pressed = false;
};

}  // namespace tb
