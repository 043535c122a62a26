// Connects the main window to the other windows of the program and to the MIDI side: owns the
// pieces that live for the run (the MIDI link with the virtual module, the playing state, the
// program editor model) and fills the main window's links.
#pragma once

#include <memory>

#include <QObject>

#include "core/session.h"

namespace tb {

class FileListWiring;
class CombiWiring;
class GlobalDrumWiring;
class MainWindow;
class MidiBackend;
class MidiWiring;
class MultiWiring;
class MonitorWiring;
class JoystickWindow;
class LibrarianWiring;
class Performance;
class PianoWindow;
class Prg;
class UndoWiring;

class AppWiring : public QObject {
  Q_OBJECT
 public:
  // midiSystem: the computer's MIDI system, offered before the virtual module; null when there is
  // none. Not owned; it outlives this object.
  AppWiring(Session& session, MainWindow& window, MidiBackend* midiSystem = nullptr);
  ~AppWiring() override;

  MidiWiring& Midi() { return *m_midi; }
  MonitorWiring& Monitor() { return *m_monitor; }
  Performance& Perform();
  // The playing windows, built when first asked for.
  PianoWindow* Piano();
  JoystickWindow* Joystick();
  // The libraries and their windows.
  LibrarianWiring& Librarians();
  // The program editor window, built the first time it is asked for.
  Prg* ProgramEditor();
  MultiWiring& Multi() { return *m_multi; }
  // The remembered file lists, their windows and the patch view.
  FileListWiring& FileLists() { return *m_fileLists; }
  // The run's undo stack; the editors' undo targets attach to its recorder.
  UndoWiring& Undo() { return *m_undo; }

 private:
  struct Parts;
  Session& m_session;
  MainWindow& m_window;
  std::unique_ptr<UndoWiring> m_undo;  // goes last: every undo target detaches from it first
  std::unique_ptr<MidiWiring> m_midi;
  std::unique_ptr<MonitorWiring> m_monitor;  // goes before the ports it watches
  std::unique_ptr<GlobalDrumWiring> m_globalDrums;
  std::unique_ptr<MultiWiring> m_multi;
  std::unique_ptr<FileListWiring> m_fileLists;
  std::unique_ptr<CombiWiring> m_combi;
  std::unique_ptr<Parts> m_parts;
};

}  // namespace tb
