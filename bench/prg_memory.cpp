// The editor's start-up as tonebench runs it (main window, wiring, start-up), quitting once
// painted; with --prg the program editor window is opened and painted too. For the memory figures
// of the program editor benchmark, and a picture of the window (--shot PNG, with --prg).
// Usage: prg_memory DATA-DIR [--prg [--shot PNG]]
#include <QApplication>
#include <QTimer>

#include <filesystem>

#include "app/app_wiring.h"
#include "app/main_window.h"
#include "editors/program/qt/prg_window.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const std::filesystem::path data = argc > 1 ? argv[1] : "/tmp/tb_prg_memory";
  std::filesystem::create_directories(data);
  const bool openEditor = argc > 2 && std::string(argv[2]) == "--prg";
  const QString shot = argc > 4 && std::string(argv[3]) == "--shot" ? QString::fromLocal8Bit(argv[4]) : QString();
  tb::Session session(data);
  tb::MainWindow window(session);
  tb::AppWiring wiring(session, window);
  QObject::connect(&window, &tb::MainWindow::startedUp, &window, [&] {
    window.BankclickNull(tb::kBankA);
    if (openEditor) {
      tb::Prg* prg = wiring.ProgramEditor();
      prg->show();
      const QPixmap picture = prg->grab();
      if (!shot.isEmpty() && !picture.save(shot, "PNG")) return QApplication::exit(1);
    }
    window.grab();
    QTimer::singleShot(0, &app, [] { QApplication::exit(0); });
  });
  window.show();
  // A start that never comes to rest fails the run instead of holding the benchmark up.
  QTimer::singleShot(60000, &app, [] { QApplication::exit(2); });
  return QApplication::exec();
}
