// A label whose text is a row of blank-separated items ("1 2 3 4 5 6 7 8") shown as a column: each
// item in an equal share of the label's height, so that the items line up with rows of that height
// beside it. text() stays the text as given.
#pragma once

#include <QLabel>

namespace tb {

class NumberColumnLabel : public QLabel {
  Q_OBJECT
 public:
  NumberColumnLabel(const QString& text, int rowHeight, QWidget* parent = nullptr);

  QStringList Items() const;
  // Where item i is drawn.
  QRect ItemRect(int i) const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int m_rowHeight;
};

}  // namespace tb
