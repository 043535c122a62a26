/*
 * Builds one key panel: a sound label, an audition button, a note label and an exclusive-group
 * label above six vertical sliders with captions and value labels, laid out from the kSliders
 * table. Slider moves, the audition button and the context menu become signals carrying the key
 * last passed to Show. The sound and group labels report the panel index instead. Show only fills
 * the widgets, but its slider updates also emit edited.
 */
#include "editors/drums/qt/drum_key_panel.h"

#include <QContextMenuEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>

#include "perform/qt/click_label.h"

namespace tb {

namespace {
QString Q(const std::string& s) { return QString::fromStdString(s); }

// One slider's object name, value-label name, caption and range.
struct SliderRow {
  const char* name;
  const char* valueName;
  const char* caption;
  int lo, hi;
};
// The rows must stay in the order of DrumKeyPanel::Slider, because index s is both the slider
// number sent with edited and the position in Show's arrays.
constexpr std::array<SliderRow, DrumKeyPanel::kSliderCount> kSliders = {{
    {"PanS", "PanP", "Pan", 0, drum::kPanMax},
    {"Tune", "TuneP", "Tune", drum::kSignedMin, drum::kSignedMax},
    {"Level", "LevelP", "Level", drum::kSignedMin, drum::kSignedMax},
    {"Decy", "DecyP", "Decay", drum::kSignedMin, drum::kSignedMax},
    {"SendC", "SendPC", "C", 0, drum::kSendMax},
    {"SendD", "SendPD", "D", 0, drum::kSendMax},
}};

ClickLabel* Panel(const QString& name, QWidget* parent) {
  auto* l = new ClickLabel({}, parent);
  l->setObjectName(name);
  l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  l->setAlignment(Qt::AlignCenter);
  return l;
}
}  // namespace

DrumKeyPanel::DrumKeyPanel(int index, QWidget* parent) : QGroupBox(parent), m_index(index) {
  setObjectName(QString("DrumH_%1").arg(index));
  const QString n = QString::number(index);
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(4, 4, 4, 4);
  grid->setHorizontalSpacing(5);  // the headings ("Level", "Decay") stand apart
  grid->setVerticalSpacing(2);

  m_ssnd = new QPushButton("Play", this);
  m_ssnd->setObjectName("SSND_" + n);
  m_ssnd->setFocusPolicy(Qt::NoFocus);
  m_drnm = Panel("Drnm_" + n, this);
  m_drnm->setToolTip("Select Drum Sound");
  m_drnm->setCursor(Qt::PointingHandCursor);
  m_noteNo = Panel("NoteNo_" + n, this);
  m_exc = Panel("Exc_" + n, this);
  m_exc->setToolTip("Exclusive group");
  m_exc->setCursor(Qt::PointingHandCursor);
  // The sound label spans all six columns; the audition button, note label and group label take
  // two columns each in the row below.
  grid->addWidget(m_drnm, 0, 0, 1, kSliderCount);
  grid->addWidget(m_ssnd, 1, 0, 1, 2);
  grid->addWidget(m_noteNo, 1, 2, 1, 2);
  grid->addWidget(m_exc, 1, 4, 1, 2);

  for (int s = 0; s < kSliderCount; ++s) {
    const SliderRow& row = kSliders[static_cast<std::size_t>(s)];
    auto* caption = new QLabel(row.caption, this);
    caption->setAlignment(Qt::AlignCenter);
    auto* slider = new QSlider(Qt::Vertical, this);
    slider->setObjectName(QString(row.name) + "_" + n);
    slider->setRange(row.lo, row.hi);
    // A page step of 1 makes a click in the groove move the slider by one value.
    slider->setPageStep(1);
    slider->setMinimumHeight(90);
    auto* value = Panel(QString(row.valueName) + "_" + n, this);
    value->setMinimumWidth(30);
    grid->addWidget(caption, 2, s);
    grid->addWidget(slider, 3, s, Qt::AlignHCenter);
    grid->addWidget(value, 4, s);
    m_sliders[static_cast<std::size_t>(s)] = slider;
    m_values[static_cast<std::size_t>(s)] = value;
    // m_key is read when the slider moves, so once Show has moved the panel to another key, edits
    // go to that key.
    connect(slider, &QSlider::valueChanged, this, [this, s](int v) { emit edited(m_key, s, v); });
  }

  // Press and release are separate signals, so the note sounds while the button is held.
  connect(m_ssnd, &QPushButton::pressed, this, [this] { emit auditionPressed(m_key); });
  connect(m_ssnd, &QPushButton::released, this, [this] { emit auditionReleased(); });
  // The window looks up the key from the panel index. The group menu is placed at the label's
  // bottom-left corner.
  connect(m_drnm, &ClickLabel::clicked, this, [this] { emit soundClicked(m_index); });
  connect(m_exc, &ClickLabel::clicked, this,
          [this] { emit exclusiveClicked(m_index, m_exc->mapToGlobal(QPoint(0, m_exc->height()))); });
}

// The key is set first, so the edited signals raised by the slider updates below already carry the
// new key.
void DrumKeyPanel::Show(const DrumPanel& p) {
  m_key = p.key;
  setTitle(Q(p.caption));
  m_drnm->setText(Q(p.soundName));
  m_noteNo->setText(Q(p.noteName));
  m_exc->setText(Q(p.exclusive));
  // Pan and the send levels show prepared texts; tune, level and decay show their plain numbers.
  const std::array<int, kSliderCount> values = {p.values.pan, p.values.tune, p.values.level,
                                                p.values.decay, p.values.sendC, p.values.sendD};
  const std::array<std::string, kSliderCount> texts = {p.panText, std::to_string(p.values.tune),
                                                       std::to_string(p.values.level), std::to_string(p.values.decay),
                                                       p.sendCText, p.sendDText};
  for (std::size_t s = 0; s < kSliderCount; ++s) {
    m_sliders[s]->setValue(values[s]);
    m_values[s]->setText(Q(texts[s]));
  }
}

void DrumKeyPanel::SetSoundBold(bool bold) {
  QFont f = m_drnm->font();
  f.setBold(bold);
  m_drnm->setFont(f);
}

// A right click anywhere on the panel reports the key and the screen position for the key menu.
void DrumKeyPanel::contextMenuEvent(QContextMenuEvent* event) { emit contextRequested(m_key, event->globalPos()); }

}  // namespace tb
