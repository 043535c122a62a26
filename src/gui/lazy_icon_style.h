// A style that hands out the base style's standard icons (the tool bar and menu bar extension
// arrows, dialog icons, ...) without loading them: each icon is read from the base style the
// first time it is drawn or measured. Widgets that only keep such an icon in case they need it
// (QMenuBar and QToolBar make their extension buttons up front) cost nothing at start-up.
#pragma once

#include <QProxyStyle>

namespace tb {

class LazyIconStyle : public QProxyStyle {
  Q_OBJECT
 public:
  // Takes ownership of base; nullptr wraps the application's default style.
  explicit LazyIconStyle(QStyle* base = nullptr);

  QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                     const QWidget* widget = nullptr) const override;

  // How many standard icons have been read from the base style so far.
  int LoadedIcons() const { return m_loaded; }

 private:
  friend class LazyStandardIconEngine;
  QIcon Load(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const;

  mutable int m_loaded = 0;
};

}  // namespace tb
