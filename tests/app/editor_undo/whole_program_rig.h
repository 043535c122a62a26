// The whole program as a user starts it (main window, wiring and start-up) on a data folder of its
// own, for window tests that go through the main window's links.
#pragma once

#include <QApplication>
#include <QTemporaryDir>

#include "app/app_wiring.h"
#include "app/main_window.h"
#include "midi/recording_output.h"

namespace tb {

struct WholeProgram {
  WholeProgram() { window.RunStartup(); }
  QTemporaryDir dir;
  Session session{dir.path().toStdString()};
  RecordingOutput out;  // takes the session's output once RecordOutput is called
  MainWindow window{session};
  AppWiring wiring{session, window};
  void RecordOutput() { session.SetOutput(&out); }
};

// The open top-level window of that name, or null.
inline QWidget* TopLevel(const char* name) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == name) return w;
  return nullptr;
}

}  // namespace tb
