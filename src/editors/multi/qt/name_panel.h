// A channel's name panel: tells when the left mouse button goes down on it and when it is clicked.
#pragma once

#include <QLabel>

namespace tb {

class NamePanel : public QLabel {
  Q_OBJECT
 public:
  explicit NamePanel(QWidget* parent = nullptr);
  void setCurrent(bool current);  // green when current, cyan otherwise

 signals:
  void pressed();
  void clicked();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
};

}  // namespace tb
