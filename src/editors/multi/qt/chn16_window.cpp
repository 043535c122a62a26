/*
 * Builds the sixteen-channel window and connects it both ways to the model. User actions go to
 * MoveChn16Slider, ChooseChn16Parameter and the reset calls, while the model fills the window
 * through Chn16View. Those fills arrive under LoadingRecord, and the slider handler ignores
 * changes then, so filling the sliders sends nothing. Activation asks the model for the parameter
 * the multi window last picked.
 */
#include "editors/multi/qt/chn16_window.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

namespace tb {

namespace {
QString Indexed(const char* name, int i) { return QString("%1_%2").arg(name).arg(i); }
}  // namespace

Chn16Window::Chn16Window(Session& session, MultiModel& model, QWidget* parent)
    : QWidget(parent), m_session(session), m_model(model) {
  setObjectName("Chn16");
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  // Matches the first list entry until ShowParameter sets the caption.
  setWindowTitle("Level");

  m_combo = new QComboBox(this);
  m_combo->setObjectName("Combo1");
  for (const Chn16Parameter& p : Chn16Parameters()) m_combo->addItem(p.name);
  m_reset = new QPushButton("Reset", this);
  m_reset->setObjectName("SSCommand1");
  m_reset->setToolTip("The sixteen channels of this parameter back to their initial value");
  m_resetAll = new QPushButton("Reset All", this);
  m_resetAll->setObjectName("SSCommand2");
  m_resetAll->setToolTip("Every parameter of the sixteen channels back to its initial value");
  for (QPushButton* b : {m_reset, m_resetAll}) {
    b->setAutoDefault(false);
    b->setFocusPolicy(Qt::NoFocus);
  }

  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(5);  // the value panels stand apart
  // Wide enough for the widest value text, such as -50 for detune, with room for the frame.
  const int labelWidth = fontMetrics().horizontalAdvance("-500") + 8;
  for (int c = 0; c < kMultiChannelCount; ++c) {
    const std::size_t i = static_cast<std::size_t>(c);
    auto* number = new QLabel(QString::number(c + 1), this);
    number->setAlignment(Qt::AlignCenter);
    auto* slider = new QSlider(Qt::Vertical, this);
    slider->setObjectName(Indexed("VS", c));
    slider->setTickPosition(QSlider::TicksBothSides);
    slider->setMinimumHeight(160);
    auto* label = new QLabel(this);
    label->setObjectName(Indexed("InsVol", c));
    label->setAlignment(Qt::AlignCenter);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setMinimumWidth(labelWidth);
    m_sliders[i] = slider;
    m_labels[i] = label;
    grid->addWidget(number, 0, c);
    grid->addWidget(slider, 1, c, Qt::AlignHCenter);
    grid->addWidget(label, 2, c);
    connect(slider, &QSlider::valueChanged, this, [this, c](int value) {
      // Skipped while the model fills the sliders, so only a user's move becomes an edit.
      if (!m_session.LoadingRecord) m_model.MoveChn16Slider(c, value);
    });
  }
  auto* top = new QHBoxLayout;
  top->addWidget(m_combo);
  top->addStretch(1);
  top->addWidget(m_reset);
  top->addWidget(m_resetAll);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addLayout(grid, 1);

  connect(m_combo, &QComboBox::activated, this, [this](int index) { m_model.ChooseChn16Parameter(index); });
  connect(m_reset, &QPushButton::clicked, this, [this] { m_model.Chn16Reset(); });
  connect(m_resetAll, &QPushButton::clicked, this, [this] { m_model.Chn16ResetAll(); });

  // Registered last, once every slider and label exists; the destructor unregisters it so the
  // model does not call a destroyed window.
  m_model.SetChn16View(this);
}

Chn16Window::~Chn16Window() { m_model.SetChn16View(nullptr); }

void Chn16Window::ShowParameter(const Chn16Shown& s) {
  {
    // Keeps the combo from signalling while it follows the model.
    const QSignalBlocker block(m_combo);
    m_combo->setCurrentIndex(s.parameter);
  }
  setWindowTitle(QString::fromStdString(s.caption));
  m_reset->setText(QString::fromStdString(s.resetCaption));
  for (std::size_t c = 0; c < m_sliders.size(); ++c) {
    // The top of a vertical slider is its maximum, as on the module's own faders.
    m_sliders[c]->setRange(s.min, s.max);
    // About eight ticks over the range: Level gives 127 / 8 = 15, Pan gives 15 / 8 = 1, Transpose
    // gives 48 / 8 = 6.
    m_sliders[c]->setTickInterval(std::max(1, (s.max - s.min) / 8));
    m_sliders[c]->setValue(s.values[c]);
    m_labels[c]->setText(QString::fromStdString(s.texts[c]));
  }
}

void Chn16Window::ShowSlider(int channel, int value, const std::string& text) {
  // A channel outside the sixteen is ignored rather than indexing past the arrays.
  if (channel < 0 || channel >= kMultiChannelCount) return;
  const std::size_t c = static_cast<std::size_t>(channel);
  m_sliders[c]->setValue(value);
  m_labels[c]->setText(QString::fromStdString(text));
}

void Chn16Window::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // Only gaining activation counts, not losing it.
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) Activate();
}

}  // namespace tb
