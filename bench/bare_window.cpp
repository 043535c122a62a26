// The yardstick of the start-up benchmark: a Qt program that shows one empty window and quits as
// soon as the window has been painted once and the event loop is idle.
#include <QApplication>
#include <QTimer>
#include <QWidget>

namespace {
class EmptyWindow : public QWidget {
 protected:
  void paintEvent(QPaintEvent* event) override {
    QWidget::paintEvent(event);
    if (!m_painted) QTimer::singleShot(0, qApp, [] { QApplication::exit(0); });
    m_painted = true;
  }

 private:
  bool m_painted = false;
};
}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  EmptyWindow window;
  window.resize(612, 303);
  window.show();
  return QApplication::exec();
}
