// tonebench-midi-setup: the Midi Setup window on its own, with the computer's MIDI system and the
// virtual module.
//   --data-dir DIR     where "Toneben.ini" lives (default: the per-user application data folder)
//   --virtual-only     offer only the virtual module
//   --screenshot FILE  show the window, save a picture of it and end
#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QStandardPaths>
#include <QTimer>
#include <iostream>

#include "core/session.h"
#include "gui/pictures.h"
#include "midi/midi_devices.h"
#include "midi/midi_link.h"
#include "midi/qt/midi_event_bridge.h"
#include "midi/qt/midi_setup_window.h"
#include "midi/qt/send_progress_dialog.h"
#include "midi/rtmidi_backend.h"
#include "midi/virtual_backend.h"
#include "sim/virtual_module.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(tb::kProgramTitle);
  QApplication::setWindowIcon(tb::ProgramIcon());

  QCommandLineParser parser;
  parser.addHelpOption();
  const QCommandLineOption dataDir("data-dir", "Folder of the settings file.", "DIR");
  const QCommandLineOption virtualOnly("virtual-only", "Offer only the virtual module.");
  const QCommandLineOption screenshot("screenshot", "Save a picture of the window to FILE and end.", "FILE");
  parser.addOptions({dataDir, virtualOnly, screenshot});
  parser.process(app);

  const QString folder = parser.isSet(dataDir) ? parser.value(dataDir)
                                               : QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
  if (!QDir().mkpath(folder)) {
    std::cerr << "tonebench-midi-setup: cannot create the folder " << folder.toStdString() << "\n";
    return 1;
  }

  tb::VirtualModule module;
  tb::VirtualModuleBackend virtualBackend(module);
  std::unique_ptr<tb::RtMidiBackend> system;
  if (!parser.isSet(virtualOnly)) system = tb::RtMidiBackend::Create(tb::kProgramTitle);
  tb::MidiDevices devices({system.get(), &virtualBackend});
  tb::Session session(folder.toStdString());
  session.hooks.SetStatus = [](int, const std::string& text) { std::cout << text << std::endl; };

  tb::MidiLink link(session, devices);
  link.view.FinishSending = [](tb::MidiOutPort& output) { tb::SendProgressDialog::FinishSending(output, nullptr); };
  int result = 0;
  {
    tb::MidiEventBridge bridge;
    bridge.Attach(link.MidiInX());
    bridge.Attach(link.MidiOutX());
    bridge.Attach(link.MIDIkbd());

    tb::MidiSetupWindow window(link);
    window.Load();
    window.show();
    if (parser.isSet(screenshot)) {
      const QString file = parser.value(screenshot);
      QTimer::singleShot(500, &window, [&window, file] {
        if (!window.grab().save(file)) std::cerr << "tonebench-midi-setup: cannot save " << file.toStdString() << "\n";
        QApplication::quit();
      });
    }
    // On its own, hiding its only window ("Exit", Escape, closing) ends the program once the
    // hiding is over. exit() cannot be refused as a quit request can (a quit first asks every
    // window to close); the settings are written below.
    QObject::connect(
        &window, &tb::MidiSetupWindow::Hidden, &app,
        [&window] {
          if (!window.isVisible()) QApplication::exit(0);
        },
        Qt::QueuedConnection);
    result = QApplication::exec();
    link.WriteIni();
    link.Unload();
  }
  return result;
}
