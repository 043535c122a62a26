// Pictures of every window of the program, as a user opens them, for looking at them at 100 % and
// at larger scales (QT_SCALE_FACTOR=2). Builds the program as main does, opens each window through
// the main window's links and the editors' own openers, and saves each shown window as
// DIR/<window name>.png. Modal dialogs are taken while they wait and then closed.
// Usage: window_gallery DIR [DATA-DIR]
#include <QApplication>
#include <QAction>
#include <QDialog>
#include <QPushButton>
#include <QDir>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <filesystem>
#include <set>

#include "app/app_wiring.h"
#include "app/main_window.h"
#include "app/multi_wiring.h"
#include "app/window_links.h"
#include "app/file_list_wiring.h"
#include "editors/drums/qt/drum_key_panel.h"
#include "editors/drums/qt/drum_kit_window.h"
#include "editors/program/qt/slider_window.h"
#include "files/qt/file_list_window.h"
#include "editors/combination/combi_editor_model.h"
#include "editors/combination/qt/combi_window.h"
#include "editors/program/qt/prg_window.h"
#include "editors/program/qt/program_subwindows.h"
#include "editors/multi/qt/chn16_window.h"
#include "editors/program_select/qt/prg_sel.h"

namespace {

// The name is the window's object name, or else its class name without any namespace, with slashes
// replaced so that it can serve as a file name; it is also the key that keeps a window from being
// saved twice.
QString NameOf(const QWidget* w) {
  QString name = w->objectName();
  if (name.isEmpty()) name = QString::fromLatin1(w->metaObject()->className()).section("::", -1);
  return name.replace('/', '_');
}

// Saves every shown top-level window not saved yet.
void SaveShown(const QDir& dir, std::set<QString>& saved) {
  // Runs pending events first, so a window just shown has been laid out and painted before it is
  // grabbed.
  QApplication::processEvents();
  for (QWidget* w : QApplication::topLevelWidgets()) {
    // Popups and tooltips are skipped, as are hidden windows.
    if (!w->isVisible() || w->windowType() == Qt::Popup || w->windowType() == Qt::ToolTip) continue;
    QString name = NameOf(w);
    // Once a name has been saved, a later window with the same name is never taken, even if it is
    // reopened or is a different window.
    if (saved.count(name)) continue;
    saved.insert(name);
    // A picture that cannot be written is reported on stderr and the loop goes on; the exit code
    // stays 0.
    if (!w->grab().save(dir.filePath(name + ".png"), "PNG")) std::fprintf(stderr, "could not save %s\n", qPrintable(name));
    else std::printf("%s %dx%d\n", qPrintable(dir.filePath(name + ".png")), w->width(), w->height());
  }
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // The application is built before the argument check, so even the usage error runs with Qt
  // loaded.
  if (argc < 2) {
    std::fprintf(stderr, "usage: window_gallery DIR [DATA-DIR]\n");
    return 2;
  }
  const QDir dir(QString::fromLocal8Bit(argv[1]));
  QDir().mkpath(dir.path());
  const std::filesystem::path data = argc > 2 ? argv[2] : "/tmp/tb_window_gallery";
  std::filesystem::create_directories(data);
  tb::Session session(data);
  tb::MainWindow window(session);
  tb::AppWiring wiring(session, window);
  std::set<QString> saved;

  // All windows are opened only after the main window reports that start-up is over; the lambda
  // captures main's locals by reference, which outlive exec.
  QObject::connect(&window, &tb::MainWindow::startedUp, &window, [&] {
    window.BankclickNull(tb::kBankA);
    SaveShown(dir, saved);
    const tb::WindowLinks& links = window.Links();
    const auto open = [&](const std::function<void()>& show) {
      // An unset link or opener is skipped, so that window simply gets no picture.
      if (!show) return;
      show();
      SaveShown(dir, saved);
    };
    // A modal window is taken while it waits and then closed.
    const auto modal = [&](const std::function<void()>& run) {
      if (!run) return;
      // The timer fires inside the dialog's own event loop that run() enters, takes the picture,
      // then closes the active modal widget so that run() can return.
      QTimer::singleShot(300, &app, [&] {
        SaveShown(dir, saved);
        if (QWidget* m = QApplication::activeModalWidget()) m->close();
      });
      run();
      SaveShown(dir, saved);
    };
    const auto trigger = [&](const char* action) {
      // Finds the menu action by its object name; a missing action does nothing.
      if (auto* a = window.findChild<QAction*>(action)) a->trigger();
    };
    open([&] { trigger("mnuContents"); });
    modal([&] { trigger("mnuAbout"); });
    modal([&] { window.OpenWriteDialog(); });
    open(links.showProgramEditor);
    if (tb::Prg* prg = wiring.ProgramEditor()) open([&] { prg->Slider()->show(); });
    if (tb::Prg* prg = wiring.ProgramEditor(); prg && prg->Subwindows()) {
      tb::ProgramSubwindows& sub = *prg->Subwindows();
      open([&] { sub.OpenPitchEnvelope(); });
      open([&] { sub.OpenFilterEnvelope(0); });
      open([&] { sub.OpenAmpEnvelope(0); });
      open([&] { sub.OpenModulation(0); });
      open([&] { sub.OpenMultisoundPicker(0); });
    }
    open(links.showEffects);
    open(links.showPiano);
    open(links.showJoystick);
    open(links.showGenetics);
    // Capturing kind by reference works because open calls the function at once.
    for (int kind = 0; kind < 3; ++kind) open([&] { links.showLibrarian(kind); });
    open(links.showFileList);
    if (tb::FileL* files = wiring.FileLists().FileList())
      for (QPushButton* b : files->findChildren<QPushButton*>())
        if (b->text() == "&Search") modal([&] { b->click(); });
    open(links.showPatchView);
    open(links.showMonitor);
    open(links.showMidi);
    // The modes' own windows.
    session.ChangeKMode(tb::kModeCombi);
    open(links.showCombiEditor);
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* combi = qobject_cast<tb::Combi*>(w)) open([&] { combi->OpenZones(tb::ZoneKind::Key); });
    session.ChangeKMode(tb::kModeMulti);
    open(links.showMulti);
    open([&] { wiring.Multi().Chn16()->show(); });
    open([&] { wiring.Multi().ProgramSelect()->show(); });
    session.ChangeKMode(tb::kModeDrumKit);
    open(links.showDrumKit);
    open(links.showDrumKeys);
    // Only a visible drum kit window is used; emitting the panel's soundClicked signal with 0
    // opens whatever that signal leads to.
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* kit = qobject_cast<tb::DrumKitWindow*>(w); kit && kit->isVisible())
        if (auto* panel = kit->findChild<tb::DrumKeyPanel*>()) open([&] { emit panel->soundClicked(0); });
    modal(links.showGlobals);
    // The quit is queued, so it runs only after the last modal and its pictures have finished.
    QTimer::singleShot(0, &app, [] { QApplication::exit(0); });
  });
  window.show();
  return QApplication::exec();
}
