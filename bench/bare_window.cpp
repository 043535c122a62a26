// The yardstick of the start-up benchmark: a Qt program that shows one empty window and quits as
// soon as its event loop is idle.
#include <QApplication>
#include <QTimer>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.resize(612, 303);
  window.show();
  QTimer::singleShot(0, &app, [] { QApplication::quit(); });
  return QApplication::exec();
}
