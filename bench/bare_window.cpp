// The yardstick of the start-up benchmark: a Qt program that shows one empty window and quits as
// soon as the window has been painted once and the event loop is idle (with --stay it stays open).
#include <QApplication>
#include <QWidget>

#include <cstring>

#include "quit_when_painted.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const bool stay = argc > 1 && std::strcmp(argv[1], "--stay") == 0;
  QuitWhenPainted<QWidget> quitting;
  QWidget staying;
  QWidget& window = stay ? staying : static_cast<QWidget&>(quitting);
  window.resize(612, 303);
  window.show();
  return QApplication::exec();
}
