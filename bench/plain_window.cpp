// A second yardstick of the start-up benchmark: a plain Qt main window with about as much on screen
// as tonebench's, built from stock widgets with their own look: a menu bar of six menus (39 entries),
// a toolbar of 13 text buttons, a line edit, 12 labels, 9 push buttons, a list of 100 lines and a
// status bar. No icons, fonts, colours, saved state or MIDI. It quits once the window has been
// painted and the event loop is idle, as the other two programs do.
#include <array>
#include <utility>

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

#include "quit_when_painted.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QuitWhenPainted<QMainWindow> window;
  const std::array<std::pair<const char*, int>, 6> menus = {
      {{"&File", 12}, {"&Edit", 6}, {"&Midi", 8}, {"&Card", 3}, {"&Options", 7}, {"&Help", 3}}};
  for (const auto& [title, entries] : menus) {
    QMenu* menu = window.menuBar()->addMenu(title);
    for (int i = 0; i < entries; ++i) menu->addAction(QString("Entry %1").arg(i + 1));
  }
  QToolBar* tools = window.addToolBar("Tools");
  for (int i = 0; i < 13; ++i) tools->addAction(QString("T%1").arg(i + 1));

  auto* central = new QWidget;
  auto* layout = new QVBoxLayout(central);
  auto* top = new QHBoxLayout;
  top->addWidget(new QLineEdit("Program name"));
  top->addStretch();
  for (const char* caption : {"EDIT", "Mode", "Write"}) top->addWidget(new QPushButton(caption));
  layout->addLayout(top);
  auto* labels = new QGridLayout;
  for (int i = 0; i < 12; ++i) labels->addWidget(new QLabel(QString("Label %1").arg(i + 1)), i / 4, i % 4);
  layout->addLayout(labels);
  auto* buttons = new QHBoxLayout;
  for (const char* caption : {"Library", "FX Library", "A", "G", "C", "D"}) buttons->addWidget(new QPushButton(caption));
  layout->addLayout(buttons);
  auto* list = new QListWidget;
  list->setFlow(QListView::TopToBottom);
  list->setWrapping(true);
  for (int i = 0; i < 100; ++i) list->addItem(QString("A%1 Program %2").arg(i, 2, 10, QChar('0')).arg(i + 1));
  layout->addWidget(list, 1);
  window.setCentralWidget(central);
  window.statusBar()->showMessage("Ready");

  window.resize(612, 303);
  window.show();
  return QApplication::exec();
}
