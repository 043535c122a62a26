// tonebench-play: the piano and joystick windows on a recording output, with a small host window
// that shows the messages sent and the status texts.
//   tonebench-play [--qwertz] [--press 0,4,7] [--pad X,Y] [--screenshot PREFIX]
// --press plays piano keys and --pad moves the pad (both buttons) before showing; --screenshot
// writes PREFIX-piano.png, PREFIX-jsk.png and PREFIX-host.png and quits.
#include <QAction>
#include <QApplication>
#include <QCommandLineParser>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTimer>
#include <cstdio>

#include "core/session.h"
#include "gui/pictures.h"
#include "perform/performance.h"
#include "perform/qt/joystick_reader.h"
#include "perform/qt/joystick_window.h"
#include "perform/qt/keyboard_filter.h"
#include "perform/qt/piano_keyboard.h"
#include "perform/qt/piano_window.h"
#include "perform/qt/window_helpers.h"

namespace {

// A MidiOutput that prints each message as hex on standard output and appends the same line to the
// host window's log.
class LogOutput : public tb::MidiOutput {
 public:
  explicit LogOutput(QPlainTextEdit* log) : m_log(log) {}
  void send(const tb::Bytes& message) override {
    QString text;
    // Two uppercase hex digits per byte, each followed by a space, e.g. 0x90, 0x3C, 0x64 give "90
    // 3C 64 " before trimming.
    for (tb::Byte b : message) text += QString("%1 ").arg(b, 2, 16, QChar('0')).toUpper();
    std::printf("%s\n", text.trimmed().toUtf8().constData());
    // Flushed so a program reading the pipe sees each message as it is sent.
    std::fflush(stdout);
    m_log->appendPlainText(text.trimmed());
  }

 private:
  QPlainTextEdit* m_log;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("tonebench-play");
  QApplication::setWindowIcon(tb::ProgramIcon());
  QCommandLineParser parser;
  parser.addHelpOption();
  const QCommandLineOption qwertz("qwertz", "Use the QWERTZ layout (Y and Z exchanged).");
  const QCommandLineOption press("press", "Play piano keys (0..59) before showing.", "keys");
  const QCommandLineOption pad("pad", "Move the joystick pad to X,Y (pad units) before showing.", "x,y");
  const QCommandLineOption shot("screenshot", "Save the windows to PREFIX-*.png and quit.", "prefix");
  parser.addOptions({qwertz, press, pad, shot});
  parser.process(app);

  QMainWindow host;
  host.setObjectName("host");
  host.setWindowTitle("Tonebench play");
  auto* log = new QPlainTextEdit(&host);
  log->setReadOnly(true);
  log->setPlaceholderText("Messages sent to the module appear here. Play with X D C F V ... on the keyboard.");
  host.setCentralWidget(log);
  auto* stat0 = new QLabel(&host);
  auto* stat1 = new QLabel(&host);
  host.statusBar()->addWidget(stat0, 3);
  host.statusBar()->addWidget(stat1, 1);
  host.resize(520, 300);

  LogOutput output(log);
  tb::Session session;
  session.SetOutput(&output);
  // The acknowledgement panel goes to the narrow right label, every other panel to the wider left
  // one.
  session.hooks.SetStatus = [&](int panel, const std::string& text) {
    (panel == tb::kStatAck ? stat1 : stat0)->setText(QString::fromStdString(text));
  };
  tb::Performance perf(session);
  perf.keyboard.SetLayout(parser.isSet(qwertz) ? tb::kLayoutQwertz : tb::kLayoutQwerty);
  perf.joystick.SetControllers(0, 0);  // as a fresh settings file has them

  std::unique_ptr<tb::JoystickReader> reader = tb::CreateJoystickReader();
  // The filter feeds key events to perf.keyboard; attaching the host, the piano and the joystick
  // window lets typing in any of them play.
  tb::KeyboardFilter filter(perf.keyboard);
  tb::PianoWindow piano(perf);
  tb::JoystickWindow joystick(perf, reader.get());
  for (QWidget* w : std::initializer_list<QWidget*>{&host, &piano, &joystick}) filter.attach(w);

  auto* play = host.menuBar()->addMenu("&Play");
  QAction* pianoAction = play->addAction("V-&Piano");
  pianoAction->setShortcut(Qt::Key_F4);
  QAction* joystickAction = play->addAction("CC Joystick");
  joystickAction->setShortcut(Qt::Key_F3);
  // Both menu actions keep their window above the others without taking the focus from the active
  // window.
  QObject::connect(pianoAction, &QAction::triggered, &piano, [&] { tb::ShowOnTop(&piano); });
  QObject::connect(joystickAction, &QAction::triggered, &joystick, [&] { tb::ShowOnTop(&joystick); });
  // The piano's button shows the joystick window as an ordinary window, unlike the menu action.
  QObject::connect(&piano, &tb::PianoWindow::joystickRequested, &joystick, [&] {
    joystick.show();
    joystick.raise();
  });
  // Releases anything still sounding before the program ends.
  QObject::connect(&app, &QApplication::aboutToQuit, [&] { perf.ReleaseAll(); });

  host.show();
  // The host is shown first so its frame geometry includes the decoration; the piano goes 10
  // pixels below it, the joystick 10 pixels to its right.
  piano.move(host.x(), host.y() + host.frameGeometry().height() + 10);
  tb::ShowOnTop(&piano);
  joystick.move(host.x() + host.frameGeometry().width() + 10, host.y());
  tb::ShowOnTop(&joystick);

  // Each listed key plays through DragOver as if dragged onto; an entry that is not a number reads
  // as 0.
  for (const QString& key : parser.value(press).split(',', Qt::SkipEmptyParts)) perf.piano.DragOver(key.toInt());
  // The pad moves only when exactly two comma-separated values are given.
  if (const QStringList xy = parser.value(pad).split(','); xy.size() == 2) {
    perf.joystick.PadMove(xy[0].toInt(), xy[1].toInt(), tb::JoystickController::kBoth);
    joystick.refresh();
  }
  // Repaints so keys pressed from the command line show as down.
  piano.keyboard()->update();

  if (parser.isSet(shot)) {
    const QString prefix = parser.value(shot);
    // The 300 ms delay lets the shown windows paint before they are grabbed.
    QTimer::singleShot(300, &app, [&] {
      // The && chain stops at the first failed save, leaving the later files unwritten.
      const bool ok = piano.grab().save(prefix + "-piano.png") && joystick.grab().save(prefix + "-jsk.png") &&
                      host.grab().save(prefix + "-host.png");
      std::fprintf(stderr, ok ? "screenshots written\n" : "screenshots failed\n");
      // Notes are released before exiting with 0 on success and 1 on failure.
      perf.ReleaseAll();
      app.exit(ok ? 0 : 1);
    });
  }
  return app.exec();
}
