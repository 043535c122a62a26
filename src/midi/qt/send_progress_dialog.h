// Closing an output while it still sends: the dump under way is finished, never cut. This window
// shows how far it is; "Cancel" ends the transfer at the next message boundary (the message being
// written still goes out whole).
#pragma once

#include <QDialog>
#include <QTimer>

#include "midi/midi_ports.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace tb {

class SendProgressDialog final : public QDialog {
  Q_OBJECT
 public:
  explicit SendProgressDialog(MidiOutPort& output, QWidget* parent = nullptr);

  // Returns once the output has sent what it holds. The window is shown only when that takes
  // longer than a moment.
  static void FinishSending(MidiOutPort& output, QWidget* parent);

  static constexpr int kShowAfterMs = 200;
  static constexpr int kPollMs = 50;

 protected:
  // "Cancel", Escape and closing the window all end the transfer at a message boundary.
  void reject() override;

 private:
  void Poll();

  MidiOutPort& m_output;
  QLabel* m_label;
  QProgressBar* m_bar;
  QPushButton* m_cancel;
  QTimer m_timer;
  bool m_cancelled = false;
};

// Asks before the watched window (the main window) closes while a SysEx is still going out:
// "OK" finishes the transfer (with the window above) and lets the window close; "Cancel" keeps it
// open and the transfer going.
class QuitWhileSendingGuard final : public QObject {
  Q_OBJECT
 public:
  QuitWhileSendingGuard(MidiOutPort& output, QWidget* window);
  bool eventFilter(QObject* watched, QEvent* event) override;

  static const char* const kQuestion;

 private:
  MidiOutPort& m_output;
  QWidget* m_window;
};

}  // namespace tb
