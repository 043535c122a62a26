// Connects the main window to the other windows of the program and to the MIDI side: owns the
// pieces that live for the run (the playing state, the program editor model, the virtual module
// connection) and fills the main window's links with what is built in.
#pragma once

#include <memory>

#include <QObject>

#include "core/session.h"

namespace tb {

class MainWindow;
class ModuleConnection;

class AppWiring : public QObject {
  Q_OBJECT
 public:
  AppWiring(Session& session, MainWindow& window);
  ~AppWiring() override;

  // The virtual module the session talks to while no MIDI link is set up.
  ModuleConnection* Connection() const { return m_connection; }

 private:
  struct Parts;
  Session& m_session;
  MainWindow& m_window;
  ModuleConnection* m_connection = nullptr;
  std::unique_ptr<Parts> m_parts;
};

}  // namespace tb
