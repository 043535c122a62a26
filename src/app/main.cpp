// tonebench: the editor and librarian with its main window.
#include <cstdio>
#include <cstdlib>  // defines __GLIBC__ with the C library's headers
#include <memory>

#include <functional>
#include <utility>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include "app/app_wiring.h"
#include "app/command_line.h"
#include "app/data_folder_lock.h"
#include "app/main_window.h"
#include "app/program_files.h"
#include "app/qt_paths.h"
#include "app/runtime_dir.h"
#include "gui/lazy_icon_style.h"
#include "gui/pictures.h"
#include "midi/background_backend.h"
#include "midi/interface_settings.h"
#include "midi/midi_presence.h"
#include "midi/rtmidi_module.h"

namespace tb {
// Leaves the event loop once the watched window has been painted.
// Runs an action once, right after the watched window's first paint from now on.
class AfterPaint : public QObject {
 public:
  AfterPaint(QObject* parent, std::function<void()> action) : QObject(parent), m_action(std::move(action)) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && m_action) {
      QTimer::singleShot(0, qApp, std::exchange(m_action, nullptr));
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  std::function<void()> m_action;
};
}  // namespace tb

int main(int argc, char** argv) {
  tb::ProvideRuntimeDir();
  QApplication app(argc, argv);
  // The computer's MIDI system (ALSA, else JACK) is looked for on a worker while the window is
  // built: libjack sleeps while it looks for a server. Its module is loaded after Qt's plugins, so
  // the two loaders do not wait for each other. Without a MIDI system the virtual module is
  // offered alone.
  // Beside the program in the build folder; under lib/tonebench once installed.
  const QString foundModule = tb::ProgramFile(TB_MIDI_MODULE, TB_MIDI_MODULE_INSTALLED);
  // Without a sequencer or a server to find, RtMidi, JACK and ALSA are not loaded at all (they
  // take megabytes); they are loaded when the port lists are next asked for and one has appeared.
  const bool moduleThere = !foundModule.isEmpty();
  const std::filesystem::path midiModule =
      moduleThere ? tb::ToPath(foundModule)
                  : tb::ToPath(QCoreApplication::applicationDirPath()) / TB_MIDI_MODULE;
  if (!moduleThere)
    std::fprintf(stderr, "tonebench: The MIDI system module could not be loaded: %s\n", midiModule.c_str());
  tb::BackgroundBackend midiSystem(
      [midiModule, moduleThere]() -> std::unique_ptr<tb::MidiBackend> {
        if (!moduleThere) return nullptr;
        std::string error;
        auto system = tb::LoadMidiSystem(midiModule, tb::kProgramTitle, error);
        if (!error.empty()) std::fprintf(stderr, "tonebench: %s\n", error.c_str());
        return system;
      },
      [] { return tb::MidiSystemPresent(tb::ThisComputersProbe()); });
  // The platform's style, with its standard icons read only when one is shown.
  QApplication::setStyle(new tb::LazyIconStyle(QApplication::style()));
  QApplication::setApplicationName("Tonebench");
  QApplication::setWindowIcon(tb::ProgramIcon());
  QApplication::setOrganizationName("Tonebench");

  std::vector<std::string> args;
  const QStringList arguments = QApplication::arguments();
  for (qsizetype i = 1; i < arguments.size(); ++i) args.push_back(arguments[i].toStdString());
  const tb::StartOptions options = tb::ParseCommandLine(args);
  for (const std::string& e : options.errors) std::fprintf(stderr, "tonebench: %s\n", e.c_str());

  std::filesystem::path dataDir = options.dataDir;
  if (dataDir.empty())
    dataDir = tb::ToPath(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
  const auto problem = tb::PrepareDataDir(dataDir);
  const bool unattended = !options.screenshot.empty() || options.exitWhenIdle;

  // One run per data folder; a folder in use is opened read-only (on a copy) or not at all.
  tb::DataFolderLock folderLock(dataDir);
  std::unique_ptr<QTemporaryDir> readOnlyCopy;
  if (!problem && !folderLock.Acquire() && folderLock.Held()) {
    const QString text = tb::FolderInUseText(dataDir, folderLock.Holder().value_or(tb::FolderHolder{}));
    bool readOnly = unattended;
    if (unattended) {
      std::fprintf(stderr, "tonebench: %s\ntonebench: opened read-only\n", qPrintable(text));
    } else {
      QMessageBox box(QMessageBox::Warning, tb::kProgramTitle, text);
      QPushButton* open = box.addButton("Open Read-Only", QMessageBox::AcceptRole);
      box.addButton(QMessageBox::Cancel)->setText("Quit");
      box.exec();
      readOnly = box.clickedButton() == open;
    }
    if (!readOnly) return 0;
    readOnlyCopy = tb::ReadOnlyCopy(dataDir);
    if (!readOnlyCopy) {
      std::fprintf(stderr, "tonebench: no temporary folder for a read-only run\n");
      return 1;
    }
    dataDir = tb::ToPath(readOnlyCopy->path());
  }

  tb::Session session(dataDir);
  tb::MainWindow window(session);
  tb::AppWiring wiring(session, window, &midiSystem);
  window.SetCommandLine(options.allDataArgument);
  if (problem) {
    const QString text = "The data folder cannot be used: " + tb::Q(*problem) +
                         "\nThe program runs, but nothing will be saved at exit.";
    window.SetDataDirProblem(text);
  }
  if (readOnlyCopy)
    window.SetDataDirProblem("The data folder is in use by another run: this run saves nothing into it at exit.");
  if (unattended)
    window.SetReporter([](const QString& text) { std::fprintf(stderr, "tonebench: %s\n", qPrintable(text)); });

  if (!options.screenshot.empty()) {
    const QString shot = tb::FromPath(options.screenshot);
    QObject::connect(&window, &tb::MainWindow::startedUp, &window, [&window, shot] {
      window.BankclickNull(tb::kBankA);
      // Grabbed once the window has been painted with bank A listed.
      window.update();
      window.installEventFilter(new tb::AfterPaint(&window, [&window, shot] {
        const bool saved = window.grab().save(shot, "PNG");
        if (!saved) std::fprintf(stderr, "tonebench: could not save %s\n", qPrintable(shot));
        window.close();
        QApplication::exit(saved ? 0 : 1);
      }));
    });
  } else if (options.exitWhenIdle) {
    QObject::connect(&window, &tb::MainWindow::startedUp, &window, [&window] {
      window.BankclickNull(tb::kBankA);
      // Idle once the window has been painted with bank A listed: the start-up is measured, not
      // the shutdown. exit() leaves the event loop without closing the windows (quit() would close
      // them and so write the saved state).
      window.update();
      window.installEventFilter(new tb::AfterPaint(&window, [] { QApplication::exit(0); }));
    });
  }
#ifdef __GLIBC__
  // Once the window has been up a moment, the heap pages start-up freed go back to the system.
  QObject::connect(&window, &tb::MainWindow::startedUp, &window,
                   [&window] { QTimer::singleShot(1000, &window, [] { malloc_trim(0); }); });
#endif
  window.show();
  return QApplication::exec();
}
