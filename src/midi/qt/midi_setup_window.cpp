/*
 * Mirrors a MidiLink in a fixed-size dialog and hands every click to it. The constructor builds
 * the widgets and installs the link's Refresh and MessageBox callbacks, and the destructor removes
 * them so the link never calls into a destroyed window. Refresh rereads the link: port lists,
 * check boxes, labels, the START and STOP states and the output settings. Each output edit is
 * passed through LimitOutputSettings, stored in the link and shown back. Closing the window
 * unloads the link and clears m_loaded; the next show loads it again. Hiding emits Hidden, and
 * each activation sends the link's Test inquiry.
 */
#include "midi/qt/midi_setup_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include "midi/interface_settings.h"
#include "midi/output_settings_file.h"
#include "perform/qt/keyboard_filter.h"

namespace tb {

namespace {
// Turns the link's CRLF line breaks into the LF that Qt labels and message boxes expect.
QString Text(const std::string& s) { return QString::fromStdString(s).replace("\r\n", "\n"); }

// Builds a widget without a parent; adding it to a layout later gives it one.
template <typename W, typename... Args>
W* Named(const char* name, Args&&... args) {
  auto* w = new W(std::forward<Args>(args)...);
  w->setObjectName(name);
  return w;
}
}  // namespace

MidiSetupWindow::MidiSetupWindow(MidiLink& link, QWidget* parent) : QDialog(parent), m_link(link) {
  setObjectName("MIDI_IOI");
  setWindowTitle(" Midi Setup ");

  m_frame = Named<QGroupBox>("Frame", QString());
  m_labelIn = Named<QLabel>("Labelin", Text(link.Labelin()));
  m_cbi = Named<QComboBox>("cbi");
  m_labelOut = Named<QLabel>("Labelout", Text(link.Labelout()));
  m_cbo = Named<QComboBox>("cbo");
  m_cheKK = Named<QCheckBox>("CheKK", "Activate");
  m_labelGlb = Named<QLabel>("LabelGlb", Text(link.LabelGlb()));
  m_chekStart = Named<QCheckBox>("ChekStart", "Start Midi on Start-Up");
  m_enable = Named<QPushButton>("Enable_IO", "START");
  m_disable = Named<QPushButton>("Disable_IO", "STOP");
  m_test = Named<QPushButton>("Test_IO", "T");
  m_test->setToolTip("Ask the module who it is");
  m_frame1 = Named<QGroupBox>("Frame1", "Keyboard Controller");
  m_cbk = Named<QComboBox>("cbk");
  m_chKbd = Named<QCheckBox>("ChKbd", "Activate");
  m_checkThru = Named<QCheckBox>("CheckThru", "Midi Channel Thru");
  m_exit = Named<QPushButton>("Exit_IO", "Exit");
  // Each list is at least 28 characters wide, whatever port names it holds.
  for (QComboBox* box : {m_cbi, m_cbo, m_cbk}) {
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box->setMinimumContentsLength(28);
  }
  // Pressing Enter presses none of these buttons.
  for (QPushButton* b : {m_enable, m_disable, m_test, m_exit}) b->setAutoDefault(false);
  // Makes the "T" button about as narrow as it is tall.
  m_test->setFixedWidth(m_test->sizeHint().height() + 8);

  auto* ports = new QGridLayout(m_frame);
  m_ports = ports;
  ports->addWidget(m_labelIn, 0, 0, 1, 2);
  ports->addWidget(m_cbi, 1, 0, 1, 2);
  ports->addWidget(m_labelOut, 2, 0, 1, 2);
  ports->addWidget(m_cbo, 3, 0, 1, 2);
  ports->addWidget(m_cheKK, 4, 0);
  ports->addWidget(m_labelGlb, 4, 1, Qt::AlignRight);
  ports->addWidget(m_chekStart, 5, 0, 1, 2);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(m_enable);
  buttons->addWidget(m_disable);
  buttons->addWidget(m_test);
  ports->addLayout(buttons, 6, 0, 1, 2);

  auto* keyboard = new QGridLayout(m_frame1);
  keyboard->addWidget(m_cbk, 0, 0, 1, 2);
  keyboard->addWidget(m_chKbd, 1, 0);
  keyboard->addWidget(m_checkThru, 1, 1);

  auto* exitRow = new QHBoxLayout;
  exitRow->addStretch();
  exitRow->addWidget(m_exit);

  auto* portsColumn = new QVBoxLayout;
  portsColumn->addWidget(m_frame);
  portsColumn->addWidget(m_frame1);
  auto* outputColumn = new QVBoxLayout;
  outputColumn->addWidget(BuildOutputGroup());
  outputColumn->addStretch();
  auto* columns = new QHBoxLayout;
  columns->addLayout(portsColumn);
  columns->addLayout(outputColumn);

  auto* main = new QVBoxLayout(this);
  main->addLayout(columns);
  main->addLayout(exitRow);
  // The window follows its layout's size hint, so it cannot be resized and it shrinks or grows
  // when labels change.
  layout()->setSizeConstraint(QLayout::SetFixedSize);
  // Where the frame's contents start below a caption: an empty caption gives back its space, and
  // the contents would jump under the mouse each time the inquiry clears the caption.
  m_frame->setTitle("Midi");
  // Both margins are measured while the frame has a caption. SetFrameCaption later adds back
  // whatever the frame loses when its caption is empty.
  m_captionTop = m_frame->contentsMargins().top();
  m_portsTop = ports->contentsMargins().top();
  SetFrameCaption(QString());

  connect(m_enable, &QPushButton::clicked, this, &MidiSetupWindow::OnStart);
  connect(m_disable, &QPushButton::clicked, this, &MidiSetupWindow::OnStop);
  connect(m_test, &QPushButton::clicked, this, [this] { m_link.Test(); });
  connect(m_chKbd, &QCheckBox::clicked, this, &MidiSetupWindow::OnKeyboardClicked);
  connect(m_checkThru, &QCheckBox::clicked, this, [this](bool on) { m_link.CheckThru_Click(on); });
  connect(m_cheKK, &QCheckBox::clicked, this, [this](bool on) { m_link.SetCheKK(on); });
  connect(m_chekStart, &QCheckBox::clicked, this, [this](bool on) { m_link.SetChekStart(on); });
  connect(m_exit, &QPushButton::clicked, this, &QWidget::hide);

  // The link calls these callbacks whenever its state or messages change. They hold this pointer,
  // which is why the destructor clears them.
  m_link.view.Refresh = [this] { Refresh(false); };
  m_link.view.MessageBox = [this](const std::string& text) { ShowMessage(text); };
}

MidiSetupWindow::~MidiSetupWindow() {
  m_link.view.Refresh = nullptr;
  m_link.view.MessageBox = nullptr;
}

void MidiSetupWindow::Load() {
  // Set before loading, so that showEvent does not load a second time.
  m_loaded = true;
  m_link.Load();
  // True makes the list selections follow the stored settings.
  Refresh(true);
}

void MidiSetupWindow::AdoptLoadedLink() {
  m_loaded = true;
  Refresh(true);
}

void MidiSetupWindow::ShowMessage(const std::string& text) {
  // A message box set by the owner replaces the built-in beep and modal box.
  if (m_messageBox) {
    m_messageBox(text);
    return;
  }
  QApplication::beep();
  // The box is parented to this window only while it is visible.
  QMessageBox box(QMessageBox::NoIcon, kProgramTitle, Text(text), QMessageBox::Ok, isVisible() ? this : nullptr);
  box.exec();
}

void MidiSetupWindow::FillCombo(QComboBox* box, const std::vector<std::string>& items, int position, bool select) {
  // Clearing, filling and selecting emit no signals while the blocker lives.
  const QSignalBlocker block(box);
  QStringList texts;
  for (const auto& item : items) texts << QString::fromStdString(item);
  QStringList current;
  for (int i = 0; i < box->count(); ++i) current << box->itemText(i);
  // The list is rebuilt only when its texts differ. A rebuilt list must be reselected, because the
  // old index no longer means the same port.
  if (current != texts) {
    box->clear();
    box->addItems(texts);
    select = true;
  }
  // An out-of-range position selects the first item, or -1 when the list is empty. For example,
  // position 5 with 3 items selects 0.
  if (select) box->setCurrentIndex(position >= 0 && position < box->count() ? position : (box->count() ? 0 : -1));
}

void MidiSetupWindow::Refresh(bool selectPositions) {
  const InterfaceSettings& s = m_link.Settings();
  FillCombo(m_cbi, m_link.cbi(), s.inPort, selectPositions);
  FillCombo(m_cbo, m_link.cbo(), s.outPort, selectPositions);
  FillCombo(m_cbk, m_link.cbk(), s.keyboardPort, selectPositions);
  m_cheKK->setChecked(s.CheKK);
  m_chekStart->setChecked(s.ChekStart);
  m_chKbd->setChecked(s.ChKbd);
  m_checkThru->setChecked(s.CheckThru);
  SetFrameCaption(Text(m_link.FrameText()));
  m_labelIn->setText(Text(m_link.Labelin()));
  m_labelOut->setText(Text(m_link.Labelout()));
  m_labelGlb->setText(Text(m_link.LabelGlb()));
  m_enable->setEnabled(m_link.EnableIOEnabled());
  m_disable->setEnabled(m_link.DisableIOEnabled());
  ShowOutputSettings();
}

QGroupBox* MidiSetupWindow::BuildOutputGroup() {
  using L = OutputSettingLimits;
  m_frameOut = Named<QGroupBox>("FrameOut", "Output");
  // Each spin box is named, bounded, given a suffix and a tip, and left out of the key filter.
  auto spin = [](const char* name, int low, int high, const QString& suffix, const QString& tip) {
    auto* box = Named<QSpinBox>(name);
    box->setRange(low, high);
    box->setSuffix(suffix);
    box->setToolTip(tip);
    box->setKeyboardTracking(false);  // taken when typing ends, not at every digit
    KeyboardFilter::markNameBox(box);  // typed digits go to the box, not to the notes
    return box;
  };
  m_pieceSize = spin("OutPieceSize", L::kMinPieceSize, L::kMaxPieceSize, " bytes",
                     "A long System Exclusive message goes out in pieces of at most this size");
  m_pause = spin("OutPause", 0, L::kMaxPauseMs, " ms", "Pause after each full piece, for the interface's buffer");
  m_lineRate = spin("OutLineRate", 0, L::kMaxLineRate, " baud", "Speed of the MIDI cable; every piece takes its time on it");
  // At 0, the box shows "none" instead of "0 baud".
  m_lineRate->setSpecialValueText("none");
  m_lineRate->setSingleStep(100);
  m_waitAnswer = Named<QCheckBox>("OutWaitAnswer", "Wait for the module's answer");
  m_waitAnswer->setToolTip("Send nothing else until the module has answered a request, dump or write");
  m_timeout = spin("OutTimeout", L::kMinTimeoutMs, L::kMaxTimeoutMs, " ms", "Time the module has to answer");
  m_timeout->setSingleStep(100);
  m_retries = spin("OutRetries", 0, L::kMaxRetries, QString(), "Times a message without an answer is sent again");

  auto* grid = new QGridLayout(m_frameOut);
  int row = 0;
  // Each label is the buddy of its field, so its caption focuses that field. row moves on after
  // each line.
  auto add = [&](const char* caption, QWidget* field) {
    auto* label = new QLabel(caption);
    label->setBuddy(field);
    grid->addWidget(label, row, 0);
    grid->addWidget(field, row++, 1);
  };
  add("Piece size", m_pieceSize);
  add("Pause", m_pause);
  add("Line rate", m_lineRate);
  grid->addWidget(m_waitAnswer, row++, 0, 1, 2);
  add("Answer within", m_timeout);
  add("Retries", m_retries);

  // Filled before any connection exists, so filling triggers no edit.
  ShowOutputSettings();
  for (QSpinBox* box : {m_pieceSize, m_pause, m_lineRate, m_timeout, m_retries})
    connect(box, &QSpinBox::valueChanged, this, &MidiSetupWindow::OnOutputEdited);
  connect(m_waitAnswer, &QCheckBox::toggled, this, &MidiSetupWindow::OnOutputEdited);
  return m_frameOut;
}

void MidiSetupWindow::ShowOutputSettings() {
  const OutputSettings& s = m_link.GetOutputSettings();
  // Without the blockers, setting each value would emit valueChanged and call OnOutputEdited,
  // which calls this method again.
  const QSignalBlocker b1(m_pieceSize), b2(m_pause), b3(m_lineRate), b4(m_waitAnswer), b5(m_timeout), b6(m_retries);
  m_pieceSize->setValue(static_cast<int>(s.pieceSize));
  m_pause->setValue(s.pauseMs);
  m_lineRate->setValue(s.lineRate);
  m_waitAnswer->setChecked(s.waitForAnswer);
  m_timeout->setValue(s.answerTimeoutMs);
  m_retries->setValue(s.retries);
  // The timeout and retry count are editable only while waiting for an answer is on.
  m_timeout->setEnabled(s.waitForAnswer);
  m_retries->setEnabled(s.waitForAnswer);
}

void MidiSetupWindow::OnOutputEdited() {
  // Every field is read, not only the one that changed. The limited result is shown back so a
  // clamped value appears at once.
  OutputSettings s;
  s.pieceSize = static_cast<std::size_t>(m_pieceSize->value());
  s.pauseMs = m_pause->value();
  s.lineRate = m_lineRate->value();
  s.waitForAnswer = m_waitAnswer->isChecked();
  s.answerTimeoutMs = m_timeout->value();
  s.retries = m_retries->value();
  m_link.SetOutputSettings(LimitOutputSettings(s));
  ShowOutputSettings();
}

void MidiSetupWindow::SetFrameCaption(const QString& caption) {
  m_frame->setTitle(caption);
  QMargins margins = m_ports->contentsMargins();
  // Adds what the frame's top margin lost compared with its captioned margin. For example, with a
  // captioned margin of 20 and an empty one of 8, the ports layout gets its own margin plus 12, so
  // the contents keep their place.
  margins.setTop(m_portsTop + std::max(0, m_captionTop - m_frame->contentsMargins().top()));
  m_ports->setContentsMargins(margins);
}

// Hands over the current selections, which may not yet match the stored positions.
void MidiSetupWindow::OnStart() { m_link.Enable_IO(m_cbi->currentIndex(), m_cbo->currentIndex(), m_cbk->currentIndex()); }

void MidiSetupWindow::OnStop() { m_link.Disable_IO(m_cbi->currentIndex(), m_cbo->currentIndex(), m_cbk->currentIndex()); }

void MidiSetupWindow::OnKeyboardClicked(bool checked) {
  m_link.ChKbd_Click(checked, m_cbi->currentIndex(), m_cbo->currentIndex(), m_cbk->currentIndex());
  // False keeps the list choices the user has not yet confirmed.
  Refresh(false);
}

void MidiSetupWindow::closeEvent(QCloseEvent* event) {
  // Closing unloads the window: every port closes; showing it again loads it anew.
  m_link.Unload();
  // showEvent sees this flag and loads the link again on the next show.
  m_loaded = false;
  QDialog::closeEvent(event);
}

void MidiSetupWindow::showEvent(QShowEvent* event) {
  // Loading happens before the base show, so the window first appears already filled.
  if (!m_loaded) Load();
  QDialog::showEvent(event);
}

void MidiSetupWindow::hideEvent(QHideEvent* event) {
  // Emitted after the base class has hidden the window; the standalone program checks isVisible
  // before ending.
  QDialog::hideEvent(event);
  emit Hidden();
}

void MidiSetupWindow::changeEvent(QEvent* event) {
  // Every time the window becomes active, the module is asked who it is.
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) m_link.Test();
  QDialog::changeEvent(event);
}

// Typed characters are swallowed; the computer-keyboard player takes key presses and releases
// through the application's shared key filter before they reach this point.
void MidiSetupWindow::keyPressEvent(QKeyEvent* event) {
  // Escape hides the window directly instead of taking QDialog's reject path.
  if (event->key() == Qt::Key_Escape) {
    hide();
    return;
  }
  // Every other key is accepted, so it does not travel on to a parent.
  event->accept();
}

// Releases are swallowed the same way as presses.
void MidiSetupWindow::keyReleaseEvent(QKeyEvent* event) { event->accept(); }

}  // namespace tb
