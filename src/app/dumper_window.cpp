/*
 * A modal dialog that holds a byte buffer. The menu action replaces the buffer from a raw file.
 * The button splits the buffer with RawDumpPieces and sends the pieces one by one while a progress
 * bar counts them. The caption shows the buffer's length and is refreshed after a load and
 * whenever the dialog becomes active.
 */
#include "app/dumper_window.h"

#include <QApplication>
#include <QEvent>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/file_chooser.h"
#include "app/qt_paths.h"
#include "files/device_files.h"
#include "files/file_io.h"
#include "gui/message_box.h"
#include "midi/message_set.h"

namespace tb {

DumperWindow::DumperWindow(Session& session, FileChooser& chooser, Bytes buffer, QWidget* parent)
    : QDialog(parent), m_session(session), m_chooser(chooser), m_buffer(std::move(buffer)) {
  setObjectName("Dumper");
  setModal(true);
  auto* menu = new QMenuBar(this);
  QAction* load = menu->addAction("Load RAW sysex File");
  load->setObjectName("mnuLoadRaw");
  connect(load, &QAction::triggered, this, &DumperWindow::LoadRaw);
  m_dump = new QPushButton("Dump to 03W", this);
  m_dump->setObjectName("Command1");
  // The number of pieces that Dump returns is not used by the button.
  connect(m_dump, &QPushButton::clicked, this, [this] { Dump(); });
  m_progress = new QProgressBar(this);
  m_progress->setObjectName("ProgressBar");
  m_progress->setTextVisible(false);
  // Shown only while a dump is running.
  m_progress->hide();
  auto* layout = new QVBoxLayout(this);
  layout->setMenuBar(menu);
  layout->addWidget(m_dump);
  layout->addWidget(m_progress);
  resize(320, 110);
  UpdateCaption();
}

void DumperWindow::UpdateCaption() { setWindowTitle(QString("Loaded Buffer Size - %1").arg(m_buffer.size())); }

void DumperWindow::changeEvent(QEvent* event) {
  // Refreshed on gaining activation only, not on losing it.
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) UpdateCaption();
  QDialog::changeEvent(event);
}

void DumperWindow::LoadRaw() {
  const QString path = m_chooser.Open(DialogId::LoadRaw);
  if (path.isEmpty()) return;
  auto read = ReadFileBytes(ToPath(path));
  // On a failed read the old buffer is kept and the reason is shown.
  if (!read.data) {
    MessageBox::Show(this, "Could not read " + path + ": " + Q(ReadErrorText(read.error)));
    return;
  }
  m_buffer = std::move(*read.data);
  UpdateCaption();
}

int DumperWindow::Dump() {
  const std::vector<Bytes> pieces = RawDumpPieces(m_buffer);
  // No pieces: nothing is sent, the progress bar stays hidden and 0 is returned.
  if (pieces.empty()) return 0;
  // The range equals the piece count, so three pieces run the bar from 0 to 3 and it is full after
  // the last send.
  m_progress->setRange(0, static_cast<int>(pieces.size()));
  m_progress->setValue(0);
  m_progress->show();
  // Answers that arrive meanwhile wait in the input's queue: handling one could send a message of
  // its own into the middle of the file's SysEx.
  m_chooser.SetMidiEvents(false);
  for (const Bytes& piece : pieces) {
    SendSysEx(m_session, piece);
    m_progress->setValue(m_progress->value() + 1);
    // Lets the bar repaint between pieces while user input waits, so clicks and keys are not
    // handled in the middle of a send.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  }
  m_chooser.SetMidiEvents(true);
  m_progress->hide();
  m_progress->setValue(0);
  return static_cast<int>(pieces.size());
}

}  // namespace tb
