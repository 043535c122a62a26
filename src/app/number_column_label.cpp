/*
 * Draws the label's blank-separated items top to bottom, each in its own band of the contents
 * rectangle; ItemRect divides the height by the item count in integer arithmetic, and sizeHint and
 * paintEvent both split text() again on every call.
 */
#include "app/number_column_label.h"

#include <QPainter>

namespace tb {

NumberColumnLabel::NumberColumnLabel(const QString& text, int rowHeight, QWidget* parent)
    : QLabel(text, parent), m_rowHeight(rowHeight) {
  setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

QStringList NumberColumnLabel::Items() const { return text().split(' ', Qt::SkipEmptyParts); }

QRect NumberColumnLabel::ItemRect(int i) const {
  const int n = static_cast<int>(Items().size());
  if (i < 0 || i >= n) return {};
  const QRect area = contentsRect();
  // Example: a height of 100 with 3 items gives bands 0 to 33, 33 to 66 and 66 to 100, so the
  // leftover pixel goes to the last band and the bands neither overlap nor leave gaps.
  const int top = area.top() + area.height() * i / n;
  const int bottom = area.top() + area.height() * (i + 1) / n;
  return QRect(area.left(), top, area.width(), bottom - top);
}

QSize NumberColumnLabel::sizeHint() const {
  int width = 0;
  const QStringList items = Items();
  for (const QString& item : items) width = std::max(width, fontMetrics().horizontalAdvance(item));
  const QMargins m = contentsMargins();
  // Widest item plus 2 pixels across, and rowHeight per item down, so the items line up with rows
  // of that height.
  return {width + 2 + m.left() + m.right(), m_rowHeight * static_cast<int>(items.size()) + m.top() + m.bottom()};
}

QSize NumberColumnLabel::minimumSizeHint() const { return sizeHint(); }

void NumberColumnLabel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setPen(palette().color(foregroundRole()));
  const QStringList items = Items();
  for (int i = 0; i < items.size(); ++i) p.drawText(ItemRect(i), static_cast<int>(alignment()), items[i]);
}

}  // namespace tb
