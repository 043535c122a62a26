/*
 * Builds the piano window around a PianoKeyboard and keeps its controls and the shared Performance
 * state in step. A channel button, the velocity slider or the octave bar call the player's
 * setters, and the value boxes then show what the player keeps rather than the control's own
 * value. refresh copies the state back into the controls and runs on showing and on activation,
 * with m_updating keeping that copy from feeding back into the player. Losing activation, the
 * application's focus or visibility ends a drag so no note stays held.
 */
#include "perform/qt/piano_window.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QVBoxLayout>

#include "perform/performance.h"
#include "perform/qt/click_label.h"
#include "perform/qt/piano_keyboard.h"

namespace tb {
namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

ClickLabel* Panel(const QString& name, QWidget* parent) {
  // A sunken, centred value box; hovering it is used below to show a caption in the window title.
  auto* label = new ClickLabel({}, parent);
  label->setObjectName(name);
  label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  label->setAlignment(Qt::AlignCenter);
  label->setMinimumWidth(34);
  return label;
}

}  // namespace

PianoWindow::PianoWindow(Performance& performance, QWidget* parent)
    : QWidget(parent, Qt::Window), m_perf(performance) {
  setObjectName("piano");
  setWindowTitle("V -Piano");

  m_keys = new PianoKeyboard(m_perf.piano, this);

  auto* channelRow = new QHBoxLayout;
  channelRow->setSpacing(2);
  auto* channelCaption = new QLabel("Channel", this);
  channelRow->addWidget(channelCaption);
  for (int k = 0; k < 16; ++k) {
    auto* button = new QPushButton(QString::number(k + 1), this);
    button->setObjectName(QString("chl_%1").arg(k));
    // Clicking a channel button leaves the keyboard focus where it was.
    button->setFocusPolicy(Qt::NoFocus);
    button->setFixedSize(30, 22);
    // Each button captures its own index 0..15, labelled 1..16.
    connect(button, &QPushButton::clicked, this, [this, k] { channelClicked(k); });
    m_channels[static_cast<std::size_t>(k)] = button;
    channelRow->addWidget(button);
  }
  channelRow->addStretch();

  m_octave = new QScrollBar(Qt::Horizontal, this);
  m_octave->setObjectName("vt");
  // With a page step of 1, a click in the trough moves one octave.
  m_octave->setRange(0, PianoPlayer::kOctaveCount - 1);
  m_octave->setPageStep(1);
  m_octave->setFixedWidth(140);
  m_octaveShow = Panel("vtp", this);
  m_joystick = new QPushButton("Joystick Controller", this);
  m_joystick->setObjectName("comj");
  m_joystick->setFocusPolicy(Qt::NoFocus);
  auto* octaveRow = new QHBoxLayout;
  octaveRow->addWidget(new QLabel("Octave", this));
  octaveRow->addWidget(m_octave);
  octaveRow->addWidget(m_octaveShow);
  octaveRow->addStretch();
  octaveRow->addWidget(m_joystick);

  m_velocity = new QSlider(Qt::Vertical, this);
  m_velocity->setObjectName("VL");
  m_velocity->setRange(0, 127);
  m_velocity->setTickPosition(QSlider::TicksRight);
  m_velocity->setTickInterval(16);
  m_velocityShow = Panel("vlp", this);
  auto* velocityColumn = new QVBoxLayout;
  auto* velocityCaption = new QLabel("Note\nVelocity", this);
  velocityCaption->setAlignment(Qt::AlignCenter);
  velocityColumn->addWidget(velocityCaption);
  velocityColumn->addWidget(m_velocity, 1, Qt::AlignHCenter);
  velocityColumn->addWidget(m_velocityShow);

  auto* right = new QVBoxLayout;
  right->addWidget(m_keys);
  right->addLayout(channelRow);
  right->addLayout(octaveRow);
  right->addStretch();
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(velocityColumn);
  layout->addLayout(right, 1);

  connect(m_velocity, &QSlider::valueChanged, this, &PianoWindow::velocityChanged);
  connect(m_octave, &QScrollBar::valueChanged, this, &PianoWindow::octaveChanged);
  connect(m_joystick, &QPushButton::clicked, this, &PianoWindow::joystickRequested);
  // Hovering either value box puts its caption into the window title, built from the current
  // state.
  connect(m_velocityShow, &ClickLabel::hovered, this,
          [this] { setWindowTitle(Q(PianoPlayer::VelocityCaption(m_perf.state.NoteVelocity))); });
  connect(m_octaveShow, &ClickLabel::hovered, this,
          [this] { setWindowTitle(Q(PianoPlayer::OctaveCaption(m_perf.piano.Octave()))); });
  // Notes held by a drag end when the program loses the focus.
  connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
    if (state != Qt::ApplicationActive) m_keys->endDrag();
  });

  // Opening: velocity (at least 30), channel, octave 3.
  m_perf.piano.Open();
  // The bar starts at 0, so setValue emits valueChanged and octaveChanged runs from the signal;
  // the direct call then repeats it with the same value.
  m_octave->setValue(3);
  octaveChanged(3);
  refresh();
}

void PianoWindow::refresh() {
  const int channel = m_perf.state.PlayChannel;
  // The current channel's button is drawn red and bold, the others black; all share the hover
  // colour.
  for (int k = 0; k < 16; ++k)
    m_channels[static_cast<std::size_t>(k)]->setStyleSheet(
        k == channel ? "QPushButton { color: red; font-weight: bold; } QPushButton:hover { background: #fff4c0; }"
                     : "QPushButton { color: black; } QPushButton:hover { background: #fff4c0; }");
  // setValue emits valueChanged; the flag makes velocityChanged ignore it, so showing the state
  // never sets it again.
  m_updating = true;
  m_velocity->setValue(m_perf.state.NoteVelocity);
  m_updating = false;
  m_velocityShow->setText(QString::number(m_perf.state.NoteVelocity));
  m_velocity->setToolTip(Q(PianoPlayer::VelocityTip(m_perf.state.NoteVelocity)));
}

void PianoWindow::channelClicked(int channel) {
  m_perf.piano.SetChannel(channel);
  // The title shows the channel the state holds after SetChannel, not the index clicked.
  setWindowTitle(Q(PianoPlayer::ChannelCaption(m_perf.state.PlayChannel)));
  refresh();
}

void PianoWindow::velocityChanged(int value) {
  if (m_updating) return;
  m_perf.piano.SetVelocity(value);
  // Shows the velocity the state keeps after SetVelocity, which need not equal value.
  m_velocityShow->setText(QString::number(m_perf.state.NoteVelocity));
  m_velocity->setToolTip(Q(PianoPlayer::VelocityTip(m_perf.state.NoteVelocity)));
}

void PianoWindow::octaveChanged(int value) {
  m_perf.piano.SetOctave(value);
  // Shows the player's octave, not the bar's value.
  m_octaveShow->setText(QString::number(m_perf.piano.Octave()));
}

void PianoWindow::changeEvent(QEvent* event) {
  if (event->type() == QEvent::ActivationChange) {
    // On activation the state may have been changed while another window was active; on
    // deactivation a drag would otherwise keep its notes.
    if (isActiveWindow())
      refresh();
    else
      m_keys->endDrag();
  }
  QWidget::changeEvent(event);
}

void PianoWindow::showEvent(QShowEvent* event) {
  refresh();
  QWidget::showEvent(event);
}

void PianoWindow::hideEvent(QHideEvent* event) {
  // A hidden keyboard gets no mouse release, so the drag ends here.
  m_keys->endDrag();
  QWidget::hideEvent(event);
}

}  // namespace tb
