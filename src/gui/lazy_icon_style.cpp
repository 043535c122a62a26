/*
 * Wraps each standard icon the proxy style hands out in an icon engine that postpones asking the
 * base style. standardIcon returns a QIcon holding a LazyStandardIconEngine, except for derived
 * options, which are answered at once. The engine's first paint, pixmap, size or null query goes
 * through Real, which loads the icon once through the style's Load and keeps it. Load counts every
 * icon it reads in m_loaded. A clone carries over the loaded icon and the read flag, so copies
 * made after loading do not load again.
 */
#include "gui/lazy_icon_style.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPointer>
#include <QStyleOption>
#include <QWidget>

namespace tb {

// Stands for one standard icon of a LazyIconStyle until the icon is first used.
class LazyStandardIconEngine : public QIconEngine {
 public:
  LazyStandardIconEngine(const LazyIconStyle* style, QStyle::StandardPixmap icon, const QStyleOption* option,
                         const QWidget* widget)
      // QPointer only watches non-const objects; nothing is changed through these.
      : m_style(const_cast<LazyIconStyle*>(style)), m_widget(const_cast<QWidget*>(widget)), m_icon(icon) {
    // The option is copied because the caller's object lives only for the standardIcon call.
    if (option) m_option = *option;
    // The flag keeps a null option apart from a default-constructed copy, so the load later
    // receives nullptr again.
    m_hasOption = option != nullptr;
  }

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    Real().paint(painter, rect, Qt::AlignCenter, mode, state);
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return Real().pixmap(size, mode, state);
  }
  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
    // The scale is passed to the QIcon::pixmap overload that takes a device pixel ratio.
    return Real().pixmap(size, scale, mode, state);
  }
  QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return Real().actualSize(size, mode, state);
  }
  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
    return Real().availableSizes(mode, state);
  }
  bool isNull() override { return Real().isNull(); }
  QString key() const override { return QStringLiteral("tb-lazy-standard-icon"); }
  QIconEngine* clone() const override {
    auto* copy = new LazyStandardIconEngine(m_style, m_icon, m_hasOption ? &m_option : nullptr, m_widget);
    copy->m_real = m_real;
    copy->m_read = m_read;
    return copy;
  }

 private:
  // m_read is set before loading, so an empty result is kept too and the base style is asked at
  // most once per engine.
  const QIcon& Real() {
    if (!m_read) {
      m_read = true;
      // A deleted style reads as null through QPointer, and the application's current style
      // answers instead.
      if (m_style)
        m_real = m_style->Load(m_icon, Option(), m_widget);
      else if (QStyle* current = QApplication::style())
        m_real = current->standardIcon(m_icon, Option(), m_widget);
    }
    return m_real;
  }

  QPointer<LazyIconStyle> m_style;
  QPointer<QWidget> m_widget;
  const QStyleOption* Option() const { return m_hasOption ? &m_option : nullptr; }

  QStyle::StandardPixmap m_icon;
  QStyleOption m_option;
  bool m_hasOption = false;
  QIcon m_real;
  bool m_read = false;
};

LazyIconStyle::LazyIconStyle(QStyle* base) : QProxyStyle(base) {}

QIcon LazyIconStyle::standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const {
  // The option lives only for this call: a plain one is kept, a derived one (which cannot be
  // copied whole here) is answered at once.
  if (option && (option->type != QStyleOption::SO_Default || option->version != QStyleOption::Version))
    return QProxyStyle::standardIcon(icon, option, widget);
  return QIcon(new LazyStandardIconEngine(this, icon, option, widget));
}

QIcon LazyIconStyle::Load(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const {
  // Only this path raises the count that LoadedIcons reports.
  ++m_loaded;
  return QProxyStyle::standardIcon(icon, option, widget);
}

}  // namespace tb
