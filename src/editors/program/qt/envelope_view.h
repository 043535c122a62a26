// A small envelope picture of the program editor: a black box with a grey frame, the envelope's
// lines in cyan drawn in the picture's user scale (x 0..500, y = 100 - level), clipped at the
// edges, and for the pitch and filter pictures a dotted line near level 0.
#pragma once

#include <QWidget>

#include "editors/program/program_display.h"

namespace tb {

class EnvelopeView : public QWidget {
  Q_OBJECT

 public:
  // name: `Picture1`, `Picture2_0`, ...; lineName: `PEL`, `F1L`, `F2L`, `A1L`, `A2L`.
  EnvelopeView(const QString& name, const QString& lineName, QSize size, QWidget* parent);

  void setPicture(const EnvelopePicture& picture);
  const EnvelopePicture& picture() const { return m_picture; }
  QString lineName() const { return m_lineName; }

 signals:
  void clicked();
  void doubleClicked();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  EnvelopePicture m_picture;
  QString m_lineName;
};

}  // namespace tb
