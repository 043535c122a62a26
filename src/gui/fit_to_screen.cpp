#include "gui/fit_to_screen.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace tb {

void FitToScreen(QWidget* window) {
  if (!window) return;
  const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  // Room for the title bar and the borders the window manager adds.
  const QSize frame(16, 40);
  const QSize room = screen->availableGeometry().size() - frame;
  const QSize fitted = window->size().boundedTo(room).expandedTo(window->minimumSize());
  if (fitted != window->size()) window->resize(fitted);
}

}  // namespace tb
