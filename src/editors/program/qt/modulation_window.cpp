/*
 * Builds the pitch-modulation window of one oscillator: a row of wave pictures, a key-sync lamp,
 * eight scroll bars for slots 3..10 and an Exit button that hides the window. Each wave is a
 * QStackedWidget holding its unchosen and chosen picture, and ShowWave flips every stack to match
 * the current wave. The wave and key sync share one oscillator byte, so both click handlers
 * compute a new byte from the store, write it with SetOscillatorByte, then re-read the store to
 * show the result. Bar moves write parameters for Osc() unless loading; ShowSlot and ShowLed take
 * model changes for the current oscillator only.
 */
#include "editors/program/qt/modulation_window.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "editors/program/program_editor_model.h"
#include "editors/program/program_subwindow_rules.h"
#include "editors/program/qt/modulation_window_pictures.h"
#include "perform/qt/click_label.h"

namespace tb {
namespace {

// Slot 1 reaches ShowSlot as a wave change; slot 2 reaches ShowLed as the key-sync lamp.
constexpr int kSlotWave = 1;
constexpr int kSlotKeySync = 2;

struct BarSpec {
  int slot;
  int low;
  int high;
  const char* caption;
};
// The table order is the layout order, not the slot order: slot 6 comes before slot 5. Slot 10
// alone ranges 0..9.
constexpr BarSpec kBars[] = {
    {3, 0, 99, " Frequency"}, {4, 0, 99, " Delay"},       {6, 0, 99, " Intensity"},   {5, 0, 99, " Fade In"},
    {7, -99, 99, " Kbd Trk Frq"}, {10, 0, 9, " AT + JS Frq"}, {8, 0, 99, " After Touch"}, {9, 0, 99, " Joystick"},
};
// Indexed by wave number minus one, so it needs at least kModulationWaveCount entries.
constexpr const char* kWaveTips[] = {"Triangle", "Saw Up", "Saw Down", "Square", "Random", "Square 2"};

}  // namespace

ModulationWindow::ModulationWindow(Session& session, ProgramEditorModel& model, ProgramViewFanout& fanout,
                                   QWidget* parent)
    : ProgramWindowBase(session, model, fanout, kWinPGM, parent) {
  setObjectName("PGM");
  PaintTile();

  auto* waves = new QHBoxLayout;
  waves->setSpacing(6);
  for (int i = 1; i <= kModulationWaveCount; ++i) {
    auto* pair = new QStackedWidget(this);
    // Index 0 is the unchosen picture and 1 the chosen one, matching setCurrentIndex in ShowWave.
    for (const bool chosen : {false, true}) {
      auto* picture = new ClickLabel({}, pair);
      picture->setObjectName(QString(chosen ? "csx_%1" : "csy_%1").arg(i));
      picture->setPixmap(WavePicture(i - 1, chosen));
      picture->setToolTip(kWaveTips[i - 1]);
      picture->setCursor(Qt::PointingHandCursor);
      if (!chosen) connect(picture, &ClickLabel::clicked, this, [this, i] { WaveClicked(i); });
      pair->addWidget(picture);  // a chosen picture's click keeps it chosen
    }
    // Both pages take the unchosen picture's size hint.
    pair->setFixedSize(pair->widget(0)->sizeHint());
    m_waves[static_cast<std::size_t>(i - 1)] = pair;
    waves->addWidget(pair);
  }
  waves->addStretch();

  m_keySync = new ClickLabel({}, this);
  m_keySync->setObjectName("YTYI_2");
  m_keySync->setCursor(Qt::PointingHandCursor);
  connect(m_keySync, &ClickLabel::clicked, this, &ModulationWindow::KeySyncClicked);
  auto* keySyncRow = new QHBoxLayout;
  keySyncRow->addWidget(Caption("Key Sync "));
  keySyncRow->addWidget(m_keySync);
  keySyncRow->addStretch();

  auto* bars = new QGridLayout;
  bars->setVerticalSpacing(3);
  int line = 0;
  for (const BarSpec& b : kBars) {
    auto* value = ValueLabel(QString("mh_%1").arg(b.slot));
    auto* bar = new QScrollBar(Qt::Horizontal, this);
    SetUpSlider(bar, QString("mv_%1").arg(b.slot), b.low, b.high, value);
    // Example: the 0..99 bars step by 10 on a page click, while slot 10's 0..9 bar steps by 1.
    bar->setPageStep(b.high > 9 ? 10 : 1);
    const int slot = b.slot;
    connect(bar, &QScrollBar::valueChanged, this, [this, slot](int v) {
      // m_values is read when the signal fires, so it relies on the label being stored further
      // down in this loop pass.
      m_values[slot]->setText(QString::number(v));
      if (!Loading()) m_model.SetProgramParameter(Osc(), slot, v);
    });
    bars->addWidget(Caption(b.caption), line, 0);
    bars->addWidget(bar, line, 1);
    bars->addWidget(value, line, 2);
    m_bars[slot] = bar;
    m_values[slot] = value;
    ++line;
  }
  bars->setColumnStretch(1, 1);

  auto* exit = new QPushButton("Exit", this);
  exit->setObjectName("Exit");
  exit->setFocusPolicy(Qt::NoFocus);
  connect(exit, &QPushButton::clicked, this, &QWidget::hide);
  auto* bottom = new QHBoxLayout;
  bottom->addStretch();
  bottom->addWidget(exit);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(waves);
  layout->addLayout(keySyncRow);
  layout->addLayout(bars);
  layout->addStretch();
  layout->addLayout(bottom);
  resize(420, sizeHint().height());
  // Sets the window title for oscillator 0 before the first Activate.
  SetOsc(0);
}

void ModulationWindow::SetOsc(int osc) {
  ProgramWindowBase::SetOsc(osc);
  // The shown number counts from 1: Osc() 0 gives "PGM 1 - Program ()".
  setWindowTitle(QString("PGM %1 - Program ()").arg(Osc() + 1));
}

void ModulationWindow::Activate() {
  SetOsc(Osc());
  const ProgramParamStore& store = m_model.Store();
  ShowKeySync(PitchMgKeySync(store, Osc()));
  ShowWave(ShownPitchMgWave(store, Osc()));
  // The guard covers only the bar loop that follows, up to the end of the function. The bars'
  // valueChanged handlers then skip the model write. The wave and the lamp above are set without
  // it.
  LoadingGuard loading(m_session);
  for (const auto& [slot, bar] : m_bars) SetBar(slot, store.Shown(Osc(), slot));
}

void ModulationWindow::SetBar(int slot, int value) {
  const auto it = m_bars.find(slot);
  // Slots without a bar are ignored; ShowSlot relies on this for slots it does not handle.
  if (it == m_bars.end()) return;
  Updating updating(*this);
  it->second->setValue(value);
  m_values[slot]->setText(QString::number(value));
}

void ModulationWindow::ShowSlot(int osc, int slot, int value, std::string_view) {
  if (osc != Osc()) return;
  if (slot == kSlotWave)
    ShowWave(ShownPitchMgWave(m_model.Store(), Osc()));
  else
    SetBar(slot, value);
}

void ModulationWindow::ShowLed(int osc, int slot, bool on) {
  if (osc == Osc() && slot == kSlotKeySync) ShowKeySync(on);
}

void ModulationWindow::WaveClicked(int index) {
  // index is 1-based, as set in the constructor; the byte helper takes it 0-based.
  m_model.SetOscillatorByte(Osc(), kOscPitchMgWave, PitchMgWaveByte(m_model.Store(), Osc(), index - 1));
  ShowWave(ShownPitchMgWave(m_model.Store(), Osc()));
}

void ModulationWindow::KeySyncClicked() {
  m_model.SetOscillatorByte(Osc(), kOscPitchMgWave, PitchMgKeySyncToggled(m_model.Store(), Osc()));
  ShowKeySync(PitchMgKeySync(m_model.Store(), Osc()));
}

void ModulationWindow::ShowWave(int wave) {
  for (std::size_t n = 0; n < m_waves.size(); ++n) m_waves[n]->setCurrentIndex(static_cast<int>(n) == wave ? 1 : 0);
  // Runs on every call, after the last stack's index has been set, so that wave's pictures never
  // appear.
  m_waves.back()->hide();  // "Square 2" is not offered
}

void ModulationWindow::ShowKeySync(bool on) {
  m_keySync->setPixmap(KeySyncLed(on));
  m_keySync->setToolTip(on ? "Key Sync ON" : "Key Sync OFF");
}

}  // namespace tb
