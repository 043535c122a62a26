// The yardstick programs of the start-up benchmark quit as soon as their window has been painted
// once and the event loop is idle: QuitWhenPainted<QWidget>, QuitWhenPainted<QMainWindow>, ...
#pragma once

#include <QApplication>
#include <QTimer>

template <class Window>
class QuitWhenPainted : public Window {
 protected:
  void paintEvent(QPaintEvent* event) override {
    Window::paintEvent(event);
    if (!m_painted) QTimer::singleShot(0, qApp, [] { QApplication::exit(0); });
    m_painted = true;
  }

 private:
  bool m_painted = false;
};
