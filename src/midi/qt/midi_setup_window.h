// MIDI_IOI, " Midi Setup ": choosing and opening the module's ports and the keyboard controller's.
// Shows what the MIDI link holds and hands every click to it.
#pragma once

#include <QDialog>
#include <functional>
#include <string>

#include "midi/midi_link.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLayout;
class QPushButton;
class QSpinBox;

namespace tb {

class MidiSetupWindow final : public QDialog {
  Q_OBJECT
 public:
  explicit MidiSetupWindow(MidiLink& link, QWidget* parent = nullptr);
  ~MidiSetupWindow() override;

  // Loading the window: reads the settings, fills the lists and, with "Start Midi on Start-Up",
  // opens the ports and asks the module who it is. Done once at start-up, and again when the window
  // is shown after it was closed.
  void Load();
  // The link was loaded before this window was built (the program loads it at start-up and builds
  // the window when it is first shown): shows its state without loading it again.
  void AdoptLoadedLink();
  // How messages are shown (a modal box with the program's title by default).
  void SetMessageBox(std::function<void(const std::string&)> show) { m_messageBox = std::move(show); }
  MidiLink& Link() { return m_link; }

 signals:
  // The window was hidden ("Exit", closing).
  void Hidden();

 protected:
  void hideEvent(QHideEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;

 private:
  // Shows the link's state; the list selections follow the settings only when asked (or when a
  // list changed), so a choice not yet confirmed with START stays.
  void Refresh(bool selectPositions);
  void ShowMessage(const std::string& text);
  // The caption of Frame; its contents stay in place whether it is empty or not.
  void SetFrameCaption(const QString& caption);
  void OnStart();
  void OnStop();
  void OnKeyboardClicked(bool checked);
  // The "Output" group: built beside the ports, shown from and handed to the link.
  QGroupBox* BuildOutputGroup();
  void ShowOutputSettings();
  void OnOutputEdited();
  static void FillCombo(QComboBox* box, const std::vector<std::string>& items, int position, bool select);

  MidiLink& m_link;
  std::function<void(const std::string&)> m_messageBox;
  bool m_loaded = false;

  QGroupBox* m_frame;
  QLayout* m_ports;
  int m_captionTop = 0;   // the frame's top margin with a caption
  int m_portsTop = 0;     // the ports layout's own top margin
  QLabel* m_labelIn;
  QComboBox* m_cbi;
  QLabel* m_labelOut;
  QComboBox* m_cbo;
  QCheckBox* m_cheKK;
  QLabel* m_labelGlb;
  QCheckBox* m_chekStart;
  QPushButton* m_enable;
  QPushButton* m_disable;
  QPushButton* m_test;
  QGroupBox* m_frame1;
  QComboBox* m_cbk;
  QCheckBox* m_chKbd;
  QCheckBox* m_checkThru;
  QPushButton* m_exit;
  QGroupBox* m_frameOut = nullptr;
  QSpinBox* m_pieceSize = nullptr;
  QSpinBox* m_pause = nullptr;
  QSpinBox* m_lineRate = nullptr;
  QCheckBox* m_waitAnswer = nullptr;
  QSpinBox* m_timeout = nullptr;
  QSpinBox* m_retries = nullptr;
};

}  // namespace tb
