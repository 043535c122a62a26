// The 60 keys of the on-screen piano. A press on a key starts a drag; each key the pointer reaches
// plays once, and releasing the button anywhere (on or off the keys) releases every note.
#pragma once

#include <QRect>
#include <QWidget>

namespace tb {

class PianoPlayer;

class PianoKeyboard : public QWidget {
  Q_OBJECT

 public:
  explicit PianoKeyboard(PianoPlayer& piano, QWidget* parent = nullptr);

  // The key 0..59 under a point (black keys lie above the white ones), -1 off the keys.
  int keyAt(const QPoint& point) const;
  QRect keyRect(int key) const;
  static bool isBlack(int key);
  bool dragging() const { return m_dragging; }
  // Ends a drag in progress (release, focus loss, hiding).
  void endDrag();

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void dragTo(const QPoint& point);
  void paintKey(class QPainter& painter, int key) const;
  double whiteWidth() const;

  PianoPlayer& m_piano;
  bool m_dragging = false;
};

}  // namespace tb
