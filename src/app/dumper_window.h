// The loader window `Dumper` (caption "Loaded Buffer Size - " and the length): sends a raw SysEx
// file to the module in pieces of 5000 bytes, with a progress bar.
#pragma once

#include <QDialog>

#include "core/session.h"

class QProgressBar;
class QPushButton;

namespace tb {

class FileChooser;

class DumperWindow : public QDialog {
  Q_OBJECT
 public:
  DumperWindow(Session& session, FileChooser& chooser, Bytes buffer, QWidget* parent = nullptr);

  const Bytes& Buffer() const { return m_buffer; }
  // "Load RAW sysex File": a new file replaces the buffer (cancel keeps it).
  void LoadRaw();
  // "Dump to 03W": returns the number of pieces sent (0 when the buffer is refused).
  int Dump();

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void UpdateCaption();

  Session& m_session;
  FileChooser& m_chooser;
  Bytes m_buffer;
  QProgressBar* m_progress;
  QPushButton* m_dump;
};

}  // namespace tb
