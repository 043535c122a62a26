/*
 * Builds the joystick window and keeps it in step with the JoystickController. Each user action
 * calls one controller method and then refresh: a pad drag, a panel or list click, a channel
 * choice, a button, a slider, a value label, or a game-controller signal. refresh rewrites every
 * widget from the controller's view and the shared PlayState. While it runs it sets m_updating, so
 * the signals its own writes cause are not sent back to the controller. One controller list is
 * placed over whichever panel opened it, and m_listPanel remembers which panel that is.
 */
#include "perform/qt/joystick_window.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include "perform/controller_names.h"
#include "perform/performance.h"
#include "perform/qt/click_label.h"
#include "perform/qt/joystick_pad.h"
#include "perform/qt/joystick_reader.h"

namespace tb {
namespace {

using Panel = JoystickController::Panel;

QString Q(const std::string& text) { return QString::fromStdString(text); }

ClickLabel* MakePanel(const QString& name, QWidget* parent) {
  auto* label = new ClickLabel({}, parent);
  label->setObjectName(name);
  label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  label->setMinimumWidth(150);
  label->setCursor(Qt::PointingHandCursor);
  return label;
}

}  // namespace

// The window keeps references to performance and its joystick controller, so both must outlive the
// window.
JoystickWindow::JoystickWindow(Performance& performance, JoystickReader* reader, QWidget* parent)
    : QWidget(parent, Qt::Window), m_perf(performance), m_js(performance.joystick), m_reader(reader) {
  setObjectName("jsk");
  setWindowTitle(" Joystick Controls");
  // Without a caller's reader, the window owns a base reader, so m_reader is never null for the
  // connections and toggleJoystick.
  if (!m_reader) {
    m_ownReader = std::make_unique<JoystickReader>();
    m_reader = m_ownReader.get();
  }

  m_pad = new JoystickPad(m_js, this);
  m_jop = new ClickLabel({}, this);
  m_jop->setObjectName("jop");
  m_jop->setAlignment(Qt::AlignCenter);
  m_jop->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  auto* padColumn = new QVBoxLayout;
  padColumn->addWidget(m_pad);
  padColumn->addWidget(m_jop);
  padColumn->addStretch();

  m_rmPanel = MakePanel("conh", this);
  m_lmPanel = MakePanel("conv", this);
  m_channels = new QListWidget(this);
  m_channels->setObjectName("chan");
  // Row r stands for channel r (0..15): SetChannel takes the row, and refresh selects the row
  // equal to PlayChannel.
  for (int c = 1; c <= 16; ++c) m_channels->addItem(QString("Chan %1").arg(c));
  m_channels->setFixedHeight(84);
  m_autoReset = new QPushButton(this);
  m_autoReset->setObjectName("coma");
  m_joystick = new QPushButton(this);
  m_joystick->setObjectName("pcj");
  auto* exit = new QPushButton("Exit", this);
  exit->setObjectName("cex");
  // The buttons take no focus, so clicking them leaves keyboard focus where it was.
  for (QPushButton* b : {m_autoReset, m_joystick, exit}) b->setFocusPolicy(Qt::NoFocus);
  auto* middle = new QVBoxLayout;
  middle->addWidget(m_rmPanel);
  middle->addWidget(m_lmPanel);
  middle->addWidget(m_channels);
  middle->addWidget(m_autoReset);
  middle->addWidget(m_joystick);
  middle->addStretch();
  middle->addWidget(exit);

  auto* sliders = new QGridLayout;
  m_controller1 = addSlider("vsaa_0", "Controller 1 Value Slider", 0);
  m_controller2 = addSlider("vsbb_0", "Controller 2 Value Slider", 0);
  // Pitch bend starts at 64, the middle of the 0..127 range.
  m_pitchBend = addSlider("vsph", "Pitch Bend Control", 64);
  m_afterTouch = addSlider("vsaf", "After Touch Control", 0);
  m_controller1Show = new ClickLabel("0", this);
  m_controller1Show->setObjectName("sva_0");
  m_controller2Show = new ClickLabel("0", this);
  m_controller2Show->setObjectName("svb_0");
  const QStringList captions = {"LM", "RM", "Bend", "Touch"};
  const QList<QSlider*> all = {m_controller1, m_controller2, m_pitchBend, m_afterTouch};
  // Column i holds caption i above slider i; the two value labels go under the first two columns.
  for (int i = 0; i < 4; ++i) {
    auto* caption = new QLabel(captions[i], this);
    caption->setAlignment(Qt::AlignCenter);
    sliders->addWidget(caption, 0, i);
    sliders->addWidget(all[i], 1, i, Qt::AlignHCenter);
  }
  for (ClickLabel* label : {m_controller1Show, m_controller2Show}) {
    label->setAlignment(Qt::AlignCenter);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setMinimumWidth(32);
    label->setCursor(Qt::PointingHandCursor);
  }
  sliders->addWidget(m_controller1Show, 2, 0);
  sliders->addWidget(m_controller2Show, 2, 1);
  sliders->setRowStretch(1, 1);

  auto* layout = new QHBoxLayout(this);
  layout->addLayout(padColumn);
  layout->addLayout(middle);
  layout->addLayout(sliders);

  // The controller list lies over the panel that opened it.
  m_controllers = new QListWidget(this);
  // The list is a child of the window with no layout, so openControllerList can place it freely
  // with setGeometry.
  m_controllers->setObjectName("con");
  for (const std::string& name : ControllerNames()) m_controllers->addItem(Q(name));
  m_controllers->hide();
  // The filter lets the window hide the list when it loses focus.
  m_controllers->installEventFilter(this);

  connect(m_pad, &JoystickPad::changed, this, &JoystickWindow::refresh);
  connect(m_rmPanel, &ClickLabel::clicked, this, [this] { openControllerList(Panel::Rm); });
  connect(m_lmPanel, &ClickLabel::clicked, this, [this] { openControllerList(Panel::Lm); });
  connect(m_controllers, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { controllerChosen(m_controllers->row(item)); });
  connect(m_channels, &QListWidget::currentRowChanged, this, [this](int row) {
    // refresh's setCurrentRow emits this signal too; m_updating keeps that from being sent back as
    // a user choice.
    if (!m_updating) m_js.SetChannel(row);
  });
  connect(m_autoReset, &QPushButton::clicked, this, [this] {
    m_js.ToggleAutoReset();
    refresh();
  });
  connect(m_joystick, &QPushButton::clicked, this, &JoystickWindow::toggleJoystick);
  connect(exit, &QPushButton::clicked, this, &QWidget::hide);

  // Each slider passes the controller method it drives to sliderChanged as a member pointer.
  connect(m_controller1, &QSlider::valueChanged, this,
          [this](int v) { sliderChanged(&JoystickController::Controller1Changed, v); });
  connect(m_controller2, &QSlider::valueChanged, this,
          [this](int v) { sliderChanged(&JoystickController::Controller2Changed, v); });
  connect(m_pitchBend, &QSlider::valueChanged, this,
          [this](int v) { sliderChanged(&JoystickController::PitchBendChanged, v); });
  connect(m_afterTouch, &QSlider::valueChanged, this,
          [this](int v) { sliderChanged(&JoystickController::AfterTouchChanged, v); });
  // When the slider is let go, the controller sets the value, and refresh shows it, because
  // refresh leaves a held slider alone.
  connect(m_pitchBend, &QSlider::sliderReleased, this, [this] {
    m_js.PitchBendReleased();
    refresh();
  });
  connect(m_afterTouch, &QSlider::sliderReleased, this, [this] {
    m_js.AfterTouchReleased();
    refresh();
  });
  connect(m_controller1Show, &ClickLabel::clicked, this, [this] {
    // Label 1 passes its slider's range, 0..127.
    m_js.Controller1LabelClicked(m_controller1->minimum(), m_controller1->maximum());
    refresh();
  });
  connect(m_controller2Show, &ClickLabel::clicked, this, [this] {
    m_js.Controller2LabelClicked();
    refresh();
  });

  // A button press only informs the controller; the window refreshes on the release and on moves.
  connect(m_reader, &JoystickReader::buttonDown, this, [this](int button) { m_js.JoystickButtonDown(button); });
  connect(m_reader, &JoystickReader::buttonUp, this, [this] {
    m_js.JoystickButtonUp();
    refresh();
  });
  connect(m_reader, &JoystickReader::moved, this, [this](int x, int y) {
    m_js.JoystickMove(x, y);
    refresh();
  });

  // Loading: ranges, default controllers, lines at rest.
  m_js.Load(m_reader->range());
  refresh();
}

JoystickWindow::~JoystickWindow() {
  // The reader is disabled so it stops reporting to a window that is going away.
  if (m_reader) m_reader->setEnabled(false);
}

QSlider* JoystickWindow::addSlider(const QString& name, const QString& tip, int value) {
  auto* slider = new QSlider(Qt::Vertical, this);
  slider->setObjectName(name);
  slider->setToolTip(tip);
  slider->setRange(0, 127);
  slider->setValue(value);
  slider->setTickPosition(QSlider::TicksBothSides);
  // Ticks every 16 split the 0..127 range into 8 steps.
  slider->setTickInterval(16);
  slider->setMinimumHeight(200);
  return slider;
}

void JoystickWindow::sliderChanged(void (JoystickController::*changed)(int), int value) {
  if (m_updating) return;  // set by refresh, not by the user
  (m_js.*changed)(value);
  // refresh's own setValue calls come back through valueChanged and stop at the m_updating check.
  refresh();
}

void JoystickWindow::refresh() {
  const JoystickView& view = m_js.View();
  // The flag must be set before the first setValue or setCurrentRow below, or those writes would
  // reach the controller as user input.
  m_updating = true;
  m_jop->setText(Q(view.jop));
  m_rmPanel->setText(Q(m_js.PanelText(Panel::Rm)));
  m_lmPanel->setText(Q(m_js.PanelText(Panel::Lm)));
  // PlayChannel is shared with the keyboard and piano players, so a channel set there appears here
  // at the next refresh.
  m_channels->setCurrentRow(m_perf.state.PlayChannel);
  m_autoReset->setText(Q(m_js.AutoResetCaption()));
  m_joystick->setText(Q(m_js.JoystickCaption()));
  m_controller1->setValue(view.controller1);
  m_controller2->setValue(view.controller2);
  m_controller1Show->setText(QString::number(view.controller1));
  m_controller2Show->setText(QString::number(view.controller2));
  // A slider the user is dragging is not overwritten by the view, so the drag is not pulled back.
  if (!m_pitchBend->isSliderDown()) m_pitchBend->setValue(view.pitchBend);
  if (!m_afterTouch->isSliderDown()) m_afterTouch->setValue(view.afterTouch);
  m_updating = false;
  m_pad->update();
}

void JoystickWindow::showEvent(QShowEvent* event) {
  // State shared with the other players may have changed while the window was hidden.
  refresh();
  QWidget::showEvent(event);
}

void JoystickWindow::openControllerList(Panel panel) {
  m_listPanel = panel;
  const ClickLabel* over = panel == Panel::Rm ? m_rmPanel : m_lmPanel;
  // Both widgets are children of the window, so the list takes the panel's position and width
  // directly and is 180 pixels tall.
  m_controllers->setGeometry(over->x(), over->y(), over->width(), 180);
  m_controllers->setCurrentRow(panel == Panel::Rm ? m_js.RmController() : m_js.LmController());
  // The list opens on the panel's current controller, scrolled to the middle.
  m_controllers->scrollToItem(m_controllers->currentItem(), QAbstractItemView::PositionAtCenter);
  m_controllers->show();
  m_controllers->raise();
  // The list needs focus so that clicking elsewhere causes a FocusOut, which eventFilter uses to
  // hide it.
  m_controllers->setFocus();
}

void JoystickWindow::controllerChosen(int position) {
  // A choice the controller refuses leaves the list open.
  if (!m_js.ChooseController(m_listPanel, position)) return;
  m_controllers->hide();
  refresh();
}

void JoystickWindow::toggleJoystick() {
  const bool on = !m_js.JoystickOn();
  // The reader is switched first; the controller then gets the reader's range, which is empty for
  // the base reader.
  m_reader->setEnabled(on);
  m_js.SetJoystickOn(on, m_reader->range());
  refresh();
}

bool JoystickWindow::eventFilter(QObject* watched, QEvent* event) {
  // Losing focus closes the list without a choice; the event still goes on to the base filter.
  if (watched == m_controllers && event->type() == QEvent::FocusOut) m_controllers->hide();
  return QWidget::eventFilter(watched, event);
}

}  // namespace tb
