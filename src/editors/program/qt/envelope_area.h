// The drawing area `en` of an envelope editor: black, in the user scale of its envelope, with the
// axes, the lines `e1` .. `e6` and the four handles `dxd(0)` .. `dxd(3)`. Dragging a handle with the
// left button changes the editor's values; releasing the button sends them (`Send_Env`).
#pragma once

#include <QPointF>
#include <QWidget>
#include <array>

namespace tb {

class EnvelopeEditor;
class ProgramEditorModel;

class EnvelopeArea : public QWidget {
  Q_OBJECT

 public:
  // width and height: the area's size in pixels at 96 dpi (twips / 15); it may grow with the window.
  EnvelopeArea(EnvelopeEditor& editor, ProgramEditorModel& model, QSize size, QWidget* parent = nullptr);

  // Redraws handles and lines from the editor's values (`Lines`).
  void Lines();
  // Drops a drag under way without sending (the window was hidden or reloaded).
  void LetGo();
  // A point in drawing units and back.
  QPointF ToUnits(QPointF pixel) const;
  QPointF ToPixels(QPointF units) const;

 signals:
  // The held handle moved: these values changed.
  void dragged();
  // The mouse was released and the held handle's values were sent (none when nothing was held).
  void released();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void PlaceHandles();

  EnvelopeEditor& m_editor;
  ProgramEditorModel& m_model;
  std::array<QWidget*, 4> m_handles{};
};

}  // namespace tb
