// A zone picture (`VelPic`, `KbdPic`): eight horizontal lines, one for each instrument, from its
// zone's bottom to its top, in a space 127 units wide with one row for each instrument. Reports the
// mouse in those units: a press with the height of the instrument lines (line i at i), moves with
// a button held with the x position.
#pragma once

#include <array>

#include <QColor>
#include <QWidget>

namespace tb {

class ZonePicture : public QWidget {
  Q_OBJECT

 public:
  static constexpr double kScaleWidth = 127.0;
  static constexpr int kRows = 8;

  ZonePicture(const QString& name, QWidget* parent);

  void setZone(int instrument, int bottom, int top);
  int Bottom(int i) const { return m_zones[static_cast<std::size_t>(i)][0]; }
  int Top(int i) const { return m_zones[static_cast<std::size_t>(i)][1]; }
  void setLineColour(int instrument, const QColor& colour);
  QColor LineColour(int i) const { return m_colours[static_cast<std::size_t>(i)]; }

  // Where a value and an instrument line lie in the widget (for tests and drawing).
  double XOf(double units) const;
  double YOf(int instrument) const;

 signals:
  void pressed(double lineHeight);
  void dragged(double x, bool leftButton);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  std::array<std::array<int, 2>, kRows> m_zones{};
  std::array<QColor, kRows> m_colours{};
};

}  // namespace tb
