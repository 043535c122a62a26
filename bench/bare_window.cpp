// The yardstick of the start-up benchmark: a Qt program that shows one empty window and quits as
// soon as the window has been painted once and the event loop is idle.
#include <QApplication>
#include <QWidget>

#include "quit_when_painted.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QuitWhenPainted<QWidget> window;
  window.resize(612, 303);
  window.show();
  return QApplication::exec();
}
