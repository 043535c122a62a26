/*
 * Waits for a MIDI output to finish what it is sending and shows its progress. The dialog polls
 * the port every kPollMs and accepts itself once the port is no longer busy. Cancelling only asks
 * the port to stop its SysEx, and the dialog stays up until the port goes idle. FinishSending
 * returns at once when the port is idle, and it opens the dialog only when a flush does not finish
 * within kShowAfterMs. QuitWhileSendingGuard filters close events on the main window and asks the
 * user before it calls FinishSending.
 */
#include "midi/qt/send_progress_dialog.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <chrono>

#include "gui/question_box.h"
#include "midi/interface_settings.h"

namespace tb {

namespace {
// With 1000 steps the bar moves in tenths of a percent.
constexpr int kBarSteps = 1000;
constexpr const char* kFinishingText = "Finishing the message being sent...";
}  // namespace

const char* const QuitWhileSendingGuard::kQuestion =
    "Data is still being sent to the module.\nQuit when it has been sent?";

SendProgressDialog::SendProgressDialog(MidiOutPort& output, QWidget* parent) : QDialog(parent), m_output(output) {
  setObjectName("SendProgress");
  setWindowTitle(kProgramTitle);
  setModal(true);
  m_label = new QLabel(this);
  m_label->setObjectName("Label1");
  m_label->setMinimumWidth(320);
  m_bar = new QProgressBar(this);
  m_bar->setObjectName("Progress");
  m_bar->setRange(0, kBarSteps);
  m_bar->setTextVisible(false);
  m_cancel = new QPushButton("Cancel", this);
  m_cancel->setObjectName("CancelButton");
  m_cancel->setAutoDefault(false);
  connect(m_cancel, &QPushButton::clicked, this, &SendProgressDialog::reject);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(m_cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_label);
  layout->addWidget(m_bar);
  layout->addLayout(buttons);
  connect(&m_timer, &QTimer::timeout, this, &SendProgressDialog::Poll);
  m_timer.start(kPollMs);
  // This first poll can accept before the dialog is ever shown, when the port is already idle.
  // FinishSending checks result() for that case.
  Poll();
}

void SendProgressDialog::Poll() {
  if (!m_output.Busy()) {
    m_timer.stop();
    accept();
    return;
  }
  const SendProgress p = m_output.Progress();
  // For example, 4096 of 16384 bytes sent gives 4096 * 1000 / 16384 = 250. Clamping to total keeps
  // the bar at most full, and a total of 0 leaves the bar unchanged.
  if (p.total > 0) m_bar->setValue(static_cast<int>(std::min(p.sent, p.total) * kBarSteps / p.total));
  if (!m_cancelled)
    m_label->setText(QString("Sending to the module: %1 of %2 bytes").arg(p.sent).arg(p.total));
}

void SendProgressDialog::reject() {
  // The dialog stays until the message being written has gone out; it closes itself then.
  if (m_cancelled) return;
  m_cancelled = true;
  // The dialog does not close here; Poll accepts it once Busy turns false.
  m_output.CancelSysEx();
  m_cancel->setEnabled(false);
  m_label->setText(kFinishingText);
}

void SendProgressDialog::FinishSending(MidiOutPort& output, QWidget* parent) {
  if (!output.Busy()) return;
  if (output.Flush(std::chrono::milliseconds(kShowAfterMs))) return;
  SendProgressDialog dialog(output, parent);
  // When the constructor's poll already accepted, exec is skipped.
  if (dialog.result() == QDialog::Accepted) return;  // done meanwhile
  dialog.exec();
}

QuitWhileSendingGuard::QuitWhileSendingGuard(MidiOutPort& output, QWidget* window)
    : QObject(window), m_output(output), m_window(window) {
  window->installEventFilter(this);
}

bool QuitWhileSendingGuard::eventFilter(QObject* watched, QEvent* event) {
  // Other events, other objects and closes with no SysEx going out all pass through unchanged.
  if (watched != m_window || event->type() != QEvent::Close || !m_output.SendingSysEx())
    return QObject::eventFilter(watched, event);
  if (!QuestionBox::Ask(m_window, kProgramTitle, kQuestion)) {
    event->ignore();  // the window stays open and the transfer goes on
    return true;
  }
  SendProgressDialog::FinishSending(m_output, m_window);
  // FinishSending has blocked until the port is idle, so returning false lets the close go ahead
  // afterwards.
  return false;
}

}  // namespace tb
