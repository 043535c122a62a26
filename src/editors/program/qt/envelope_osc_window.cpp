/*
 * One window class serves both the filter (VDF) and amplifier (VDA) envelope editors; an
 * EnvelopeWindowSpec supplies the slots, captions, mode names and area size. The window holds an
 * EnvelopeArea, a vertical slider for the chosen segment, clickable segment values, horizontal
 * sliders, key and mode boxes and eight direction cells, all keyed by parameter slot. Values come
 * in through ShowSlot and ShowValue, or all at once through Activate from the model's store. User
 * changes go out through SetProgramParameter, SetOscillatorByte or AdvanceSegment. Controls set
 * under a LoadingGuard run into handlers that check Loading() before they send.
 */
#include "editors/program/qt/envelope_osc_window.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>
#include <algorithm>
#include <span>

#include "core/value_tables.h"
#include "editors/program/program_editor_model.h"
#include "editors/program/program_subwindow_rules.h"
#include "editors/program/qt/envelope_area.h"
#include "perform/qt/click_label.h"
#include "perform/qt/window_helpers.h"

namespace tb {

// One horizontal slider row: its parameter slot, caption and tooltip; a null tip means no tooltip.
struct EnvelopeSliderRow {
  int slot;
  const char* caption;
  const char* tip;
};

// Segment slots are consecutive from firstSegmentSlot, one per caption. Direction slots are eight
// consecutive slots from firstDirectionSlot, laid out as two rows of four.
struct EnvelopeWindowSpec {
  const char* name;
  WindowId id;
  std::span<const EnvelopeSliderRow> sliders;
  int firstSegmentSlot;
  std::span<const char* const> segmentCaptions;
  int keySlot;
  int modeSlot;
  std::array<const char*, 4> modeNames;
  int firstDirectionSlot;
  QSize areaSize;  // `en` in pixels, half as large again as its size in twips
};

namespace {

constexpr EnvelopeSliderRow kFilterSliders[] = {
    {11, "VDF Cutoff", nullptr},  {14, "EG Intensity", nullptr}, {16, "EG Time VelSn", nullptr},
    {17, " Vel Sense", nullptr},  {13, "KBD Tracking", nullptr}, {15, "EGTime KbTr", nullptr},
};
constexpr EnvelopeSliderRow kAmpSliders[] = {
    {28, "KBD Tracking", "Affect of Key Position on Volume Change by VDA"},
    {29, "Velocity Sens", "Affect of Key Velocity on Volume Change produced by VDA"},
    {30, "EG Time KbTr", "Affect of Key Position on Speed of VDA "},
    {31, "EG Time VelSn", "Affect of Key Velocity on Speed of VDA "},
};
constexpr const char* kSegmentCaptions[] = {" Attack Time", " Attack Level", " Decay Time",   " Break Point",
                                            " Slope Time",  " Sustain Level", " Release Time", " Release Level"};
constexpr const char* kDirectionTips[] = {"Attack Time - Direction of Change", "Decay Time - Direction of Change",
                                          "Slope Time - Direction of Change", "Release Time - Direction of Change"};
constexpr const char* kDirectionRows[] = {"Kbd Track", "Velocity"};
// The heading " AT :  DT:  ST:  RT:" over the direction cells, a word over each column.
constexpr const char* kDirectionHeadings[] = {"AT :", "DT:", "ST:", "RT:"};

// Filter: segment slots 18 to 25, key slot 12, mode slot 57, direction slots 39 to 46. Amp:
// segment slots 32 to 38, key slot 27, mode slot 58, direction slots 47 to 54.
const EnvelopeWindowSpec kFilterSpec{"VDF", kWinVDF, kFilterSliders, 18, std::span(kSegmentCaptions, 8), 12, 57,
                                     {"OFF", "LOW", "HIGH", "All"}, 39, QSize(500, 236)};
const EnvelopeWindowSpec kAmpSpec{"VDA", kWinVDA, kAmpSliders, 32, std::span(kSegmentCaptions, 7), 27, 58,
                                  {"OFF", "LOW", "HIGH", "ALL"}, 47, QSize(500, 173)};

// The keys a track key can take: KeyNames 0..127.
constexpr int kKeyCount = 128;
// %1 takes a colour name: kCaptionColour normally, kChosenColour for the chosen segment's caption.
const char* const kCaptionStyle = "QLabel { background: black; color: %1; padding: 1px 3px; }";
const QColor kCaptionColour(0, 192, 192);  // &HC0C000
const QColor kChosenColour(0, 255, 255);   // cyan

}  // namespace

EnvelopeOscWindow::EnvelopeOscWindow(EnvelopeKind kind, Session& session, ProgramEditorModel& model,
                                     ProgramViewFanout& fanout, QWidget* parent)
    : ProgramWindowBase(session, model, fanout, kind == EnvelopeKind::Amp ? kWinVDA : kWinVDF, parent),
      m_spec(kind == EnvelopeKind::Amp ? kAmpSpec : kFilterSpec),
      m_editor(kind == EnvelopeKind::Amp ? EnvelopeKind::Amp : EnvelopeKind::Filter, 0) {
  setObjectName(m_spec.name);
  PaintTile();
  // Only the amplifier window gets the options menu, and all its entries are added disabled.
  // Captions and headings open it only when it exists.
  if (kind == EnvelopeKind::Amp) {
    m_options = new QMenu(this);
    for (const char* entry : {"&Copy VDA 1", "&Paste VDA", "&Restore", "Re&set"}) m_options->addAction(entry)->setEnabled(false);
  }
  // The Build functions fetch layout() and cast it to QVBoxLayout, so this layout must be created
  // before they run.
  auto* layout = new QVBoxLayout(this);
  BuildEnvelopeRow();
  BuildControlRow();
  auto* exit = new QPushButton("Exit", this);
  exit->setObjectName("Exit");
  exit->setFocusPolicy(Qt::NoFocus);
  connect(exit, &QPushButton::clicked, this, &QWidget::hide);
  auto* bottom = new QHBoxLayout;
  bottom->addStretch();
  bottom->addWidget(exit);
  layout->addLayout(bottom);
  // Sets the editor's oscillator and the window title.
  SetOsc(0);
}

void EnvelopeOscWindow::BuildEnvelopeRow() {
  m_area = new EnvelopeArea(m_editor, m_model, m_spec.areaSize, this);
  // Dragging updates the segment labels live; the values are sent on release by the area itself.
  connect(m_area, &EnvelopeArea::dragged, this, &EnvelopeOscWindow::ShowDraggedValues);

  m_vertical = new QSlider(Qt::Vertical, this);
  m_vertical->setObjectName("vs");
  m_vertical->setFocusPolicy(Qt::NoFocus);
  m_vertical->setTickPosition(QSlider::TicksRight);
  m_vertical->setTickInterval(10);
  // The slider stays disabled until ChooseSegment picks a segment and sets its range.
  m_vertical->setEnabled(false);
  connect(m_vertical, &QSlider::valueChanged, this, &EnvelopeOscWindow::VerticalChanged);
  // valueChanged redraws at once, and the release sends, so a drag sends one value.
  connect(m_vertical, &QSlider::sliderReleased, this, &EnvelopeOscWindow::VerticalEnded);

  auto* segments = new QGridLayout;
  segments->setVerticalSpacing(2);
  int line = 0;
  for (const char* text : m_spec.segmentCaptions) {
    const int slot = m_spec.firstSegmentSlot + line;
    auto* caption = new ClickLabel(text, this);
    caption->setObjectName(QString("fp_%1").arg(slot));
    caption->setTextFormat(Qt::PlainText);
    caption->setStyleSheet(QString(kCaptionStyle).arg(kCaptionColour.name()));
    // Without the options menu, right-clicks never reach the lambda that opens it.
    caption->setContextMenuPolicy(m_options ? Qt::CustomContextMenu : Qt::NoContextMenu);
    connect(caption, &QWidget::customContextMenuRequested, this,
            [this, caption](const QPoint& p) { m_options->popup(caption->mapToGlobal(p)); });
    auto* value = ValueLabel(QString("mw_%1").arg(slot));
    connect(caption, &ClickLabel::clicked, this, [this, slot] { ChooseSegment(slot); });
    connect(value, &ClickLabel::clicked, this, [this, slot] { ChooseSegment(slot); });
    segments->addWidget(caption, line, 0);
    segments->addWidget(value, line, 1);
    m_captions[slot] = caption;
    m_values[slot] = value;
    ++line;
  }
  segments->setRowStretch(line, 1);

  auto* row = new QHBoxLayout;
  row->addWidget(m_area, 1);
  row->addWidget(m_vertical);
  row->addLayout(segments);
  static_cast<QVBoxLayout*>(layout())->addLayout(row, 1);
}

void EnvelopeOscWindow::BuildControlRow() {
  auto* sliders = new QGridLayout;
  sliders->setVerticalSpacing(3);
  // A throwaway store filled with the program ranges supplies only the slider bounds, read for
  // oscillator 0.
  ProgramParamStore ranges;
  SetProgramRanges(ranges);
  int line = 0;
  for (const EnvelopeSliderRow& s : m_spec.sliders) {
    auto* caption = Caption(s.caption);
    auto* value = ValueLabel(QString("md_%1").arg(s.slot));
    auto* slider = new QSlider(Qt::Horizontal, this);
    const SlotBounds b = ranges.Bounds(0, s.slot);
    SetUpSlider(slider, QString("mv_%1").arg(s.slot), b.low, b.high, value);
    slider->setTickPosition(QSlider::TicksBelow);
    // A range that goes below zero gets ticks every 33, any other range every 10.
    slider->setTickInterval(b.low < 0 ? 33 : 10);
    if (s.tip) slider->setToolTip(s.tip);
    const int slot = s.slot;
    connect(slider, &QSlider::valueChanged, this, [this, slot](int v) { SliderChanged(slot, v); });
    connect(value, &ClickLabel::clicked, slider, [slider] { CycleSlider(slider); });
    sliders->addWidget(caption, line, 0);
    sliders->addWidget(slider, line, 1);
    sliders->addWidget(value, line, 2);
    m_sliders[slot] = slider;
    m_sliderValues[slot] = value;
    ++line;
  }
  sliders->setColumnStretch(1, 1);
  sliders->setRowStretch(line, 1);

  m_key = new QComboBox(this);
  m_key->setObjectName("Ckey");
  m_key->setFocusPolicy(Qt::NoFocus);
  // Entry k is key k, so the box index equals the stored key value.
  for (int k = 0; k < kKeyCount; ++k) m_key->addItem(QString::fromStdString(KeyNames()[static_cast<std::size_t>(k)]));
  // activated fires only on a user's choice, not on setCurrentIndex from ShowValue, so showing a
  // value does not send it.
  connect(m_key, &QComboBox::activated, this, &EnvelopeOscWindow::KeyChosen);
  m_mode = new QComboBox(this);
  m_mode->setObjectName("mde");
  m_mode->setFocusPolicy(Qt::NoFocus);
  for (const char* name : m_spec.modeNames) m_mode->addItem(name);
  // Every entry whole, with room for the arrow.
  m_mode->setMinimumWidth(m_mode->fontMetrics().horizontalAdvance(QStringLiteral("HIGH")) * 2 + 24);
  connect(m_mode, &QComboBox::activated, this, &EnvelopeOscWindow::ModeChosen);

  auto* right = new QGridLayout;
  right->setHorizontalSpacing(6);
  right->addWidget(Caption(" Key :"), 0, 0);
  right->addWidget(m_key, 0, 1, 1, 2);
  right->addWidget(Caption("Mode:"), 0, 3);
  right->addWidget(m_mode, 0, 4);
  for (int n = 0; n < 4; ++n) {
    auto* heading = Caption(kDirectionHeadings[n]);
    heading->setObjectName(QString("DirectionHeading_%1").arg(n));
    heading->setAlignment(Qt::AlignCenter);
    heading->setContextMenuPolicy(m_options ? Qt::CustomContextMenu : Qt::NoContextMenu);
    connect(heading, &QWidget::customContextMenuRequested, this,
            [this, heading](const QPoint& p) { m_options->popup(heading->mapToGlobal(p)); });
    right->addWidget(heading, 1, n + 1);
  }
  for (int r = 0; r < 2; ++r) {
    right->addWidget(Caption(kDirectionRows[r]), r + 2, 0);
    for (int n = 0; n < 4; ++n) {
      // For example, the filter's velocity row (r = 1), column 2, gives 39 + 4 + 2 = 45.
      const int slot = m_spec.firstDirectionSlot + r * 4 + n;
      auto* label = ValueLabel(QString("YTYC_%1").arg(slot));
      label->setToolTip(kDirectionTips[n]);
      label->setMinimumWidth(48);
      connect(label, &ClickLabel::clicked, this, [this, slot] { DirectionClicked(slot); });
      right->addWidget(label, r + 2, n + 1);
      m_directions[slot] = label;
    }
  }
  right->setRowStretch(4, 1);

  auto* row = new QHBoxLayout;
  row->addLayout(sliders, 1);
  row->addSpacing(12);
  row->addLayout(right);
  static_cast<QVBoxLayout*>(layout())->addLayout(row);
}

// The base class keeps the oscillator index; the editor and title follow it. For example, the
// filter window on oscillator 0 reads "VDF 1 - Program ()".
void EnvelopeOscWindow::SetOsc(int osc) {
  ProgramWindowBase::SetOsc(osc);
  m_editor.SetOsc(Osc());
  setWindowTitle(QString("%1 %2 - Program ()").arg(m_spec.name).arg(Osc() + 1));
}

void EnvelopeOscWindow::Activate() {
  SetOsc(Osc());  // the caption
  // The ranges are set first so the slider bounds and values read below are current.
  m_model.SetProgramRanges();
  const ProgramParamStore& store = m_model.Store();
  {
    LoadingGuard loading(m_session);
    for (const auto& [slot, slider] : m_sliders) ShowValue(slot, store.Shown(Osc(), slot), {});
    for (const auto& [slot, label] : m_values) ShowValue(slot, store.Shown(Osc(), slot), {});
    ShowValue(m_spec.keySlot, store.Shown(Osc(), m_spec.keySlot), {});
    ShowValue(m_spec.modeSlot, store.Shown(Osc(), m_spec.modeSlot), {});
    for (const auto& [slot, label] : m_directions) {
      // A direction state outside 0 to 2 is clamped before it picks its SwPolNames caption.
      const int state = std::clamp(store.Shown(Osc(), slot), 0, 2);
      ShowValue(slot, state, SwPolNames()[static_cast<std::size_t>(state)]);
    }
    // Choosing the same segment again refreshes the vertical slider's range and value for this
    // oscillator.
    if (m_chosen >= 0) ChooseSegment(m_chosen);
  }
  Lines();
}

void EnvelopeOscWindow::Lines() { m_area->Lines(); }

void EnvelopeOscWindow::ShowSlot(int osc, int slot, int value, std::string_view text) {
  // Shows for the other oscillator are ignored.
  if (osc == Osc()) ShowValue(slot, value, text);
}

void EnvelopeOscWindow::ShowValue(int slot, int value, std::string_view text) {
  Updating updating(*this);
  // The slot decides the control, tried in this order: horizontal slider, envelope segment, key,
  // mode, direction cell. A slot that matches none is ignored.
  if (const auto it = m_sliders.find(slot); it != m_sliders.end()) {
    it->second->setValue(value);
    m_sliderValues[slot]->setText(QString::number(value));
  } else if (m_editor.HasSlot(slot)) {
    // An incoming value must not overwrite a handle the user is still dragging.
    if (m_editor.Held() != kNoHandle) return;  // a drag is under way
    m_editor.SetValue(slot, value);
    m_values[slot]->setText(QString::number(value));
    // The vertical slider is not moved under a user who is holding it.
    if (slot == m_chosen && !m_vertical->isSliderDown()) m_vertical->setValue(value);
    Lines();
  } else if (slot == m_spec.keySlot) {
    // A key outside 0 to 127 clears the selection (index -1).
    m_key->setCurrentIndex(value >= 0 && value < kKeyCount ? value : -1);
  } else if (slot == m_spec.modeSlot) {
    m_mode->setCurrentIndex(std::clamp(value, 0, 3));
  } else if (const auto d = m_directions.find(slot); d != m_directions.end()) {
    d->second->setText(QString::fromStdString(std::string(text)));
  }
}

void EnvelopeOscWindow::ChooseSegment(int slot) {
  for (const auto& [s, caption] : m_captions)
    caption->setStyleSheet(QString(kCaptionStyle).arg((s == slot ? kChosenColour : kCaptionColour).name()));
  m_chosen = slot;
  m_model.SetProgramRanges();
  // The bounds are read after SetProgramRanges so they fit the current oscillator and program.
  const SlotBounds b = m_model.Store().Bounds(Osc(), slot);
  // The guard makes the setValue below reach VerticalChanged without sending.
  LoadingGuard loading(m_session);
  m_vertical->setEnabled(true);
  m_vertical->setRange(b.low, b.high);
  m_vertical->setValue(m_model.Store().Shown(Osc(), slot));
}

void EnvelopeOscWindow::SliderChanged(int slot, int value) {
  m_sliderValues[slot]->setText(QString::number(value));
  // The label always follows the slider; the value is sent only when not loading.
  if (!Loading()) m_model.SetProgramParameter(Osc(), slot, value);
}

void EnvelopeOscWindow::VerticalChanged(int value) {
  if (Loading() || m_chosen < 0) return;
  m_editor.SetValue(m_chosen, value);
  m_values[m_chosen]->setText(QString::number(value));
  Lines();
  // A key or page step has no release, so it is sent at once; a mouse drag waits for
  // sliderReleased.
  if (!m_vertical->isSliderDown()) VerticalEnded();  // a step, not a drag: the change has ended
}

void EnvelopeOscWindow::VerticalEnded() {
  if (m_chosen >= 0 && !Loading()) m_model.SetProgramParameter(Osc(), m_chosen, m_vertical->value());
}

void EnvelopeOscWindow::KeyChosen(int index) {
  if (Loading() || index < 0) return;
  m_model.SetProgramParameter(Osc(), m_spec.keySlot, index);
}

void EnvelopeOscWindow::ModeChosen(int index) {
  if (Loading() || index < 0) return;
  // The mode shares one byte with the other envelope's mode, so the whole combined byte is rebuilt
  // and set. For example, a filter window choosing 2 while the VDA shows 1 sends 2 + 16 = 18.
  m_model.SetOscillatorByte(Osc(), kOscKbdTrackMode, KbdTrackModeByte(m_model.Store(), Osc(), m_editor.Kind(), index));
}

void EnvelopeOscWindow::DirectionClicked(int slot) {
  m_model.AdvanceSegment(Osc(), slot);
  // The model advances the state, and the label shows the new state read back from the store.
  const int state = std::clamp(m_model.Store().Shown(Osc(), slot), 0, 2);
  m_directions[slot]->setText(QString::fromStdString(SwPolNames()[static_cast<std::size_t>(state)]));
}

void EnvelopeOscWindow::ShowDraggedValues() {
  for (const int slot : m_editor.Slots()) m_values[slot]->setText(QString::number(m_editor.Value(slot)));
}

void EnvelopeOscWindow::hideEvent(QHideEvent* event) {
  // Hiding drops any drag under way without sending it.
  m_area->LetGo();
  ProgramWindowBase::hideEvent(event);
}

void EnvelopeOscWindow::mouseDoubleClickEvent(QMouseEvent* event) {
  // A double-click on the window itself (not on one of its controls) hides it.
  if (!childAt(event->position().toPoint())) hide();
  // The base class gets the event whether or not the window was hidden.
  QWidget::mouseDoubleClickEvent(event);
}

}  // namespace tb
