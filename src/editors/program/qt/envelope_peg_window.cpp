/*
 * Builds the pitch-envelope window: a large EnvelopeArea picture above two side-by-side grids of
 * scroll-bar rows, and an Exit button that hides the window. The left grid holds the common
 * envelope slots 10..15; the right grid holds the velocity-sense rows and each oscillator's
 * emphasis rows. Every row lives in m_rows, keyed by (osc, slot). A user move goes through
 * Changed, which updates the label, feeds common envelope slots to m_editor and, unless loading,
 * writes the model and redraws. Model changes come back through ShowSlot and SetRow, and Activate
 * reloads every row and the editor from the store before one redraw.
 */
#include "editors/program/qt/envelope_peg_window.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "editors/program/program_editor_model.h"
#include "editors/program/qt/envelope_area.h"
#include "perform/qt/click_label.h"

namespace tb {
namespace {

// One scroll-bar row: its oscillator (kCommonOsc for the shared slots), its slot, the object names
// of bar and value label, the caption, and the lower limit.
struct RowSpec {
  int osc;
  int slot;
  const char* bar;
  const char* label;
  const char* caption;
  int low;  // the high end is 99
};

// Slot 16 is the time velocity sense and 17 the level velocity sense: the rows say so.
constexpr RowSpec kEnvelopeRows[] = {
    {kCommonOsc, 10, "mv_10", "ma_10", " Start Level", -99},   {kCommonOsc, 11, "mv_11", "ma_11", " Attack Time", 0},
    {kCommonOsc, 12, "mv_12", "ma_12", " Attack Level", -99},  {kCommonOsc, 13, "mv_13", "ma_13", " Decay Time", 0},
    {kCommonOsc, 14, "mv_14", "ma_14", " Release Time", 0},    {kCommonOsc, 15, "mv_15", "ma_15", " Release Level", -99},
};
// Rows with osc 1 belong to the second oscillator and are shown only in double oscillator mode,
// through ShowOsc2Rows.
constexpr RowSpec kOtherRows[] = {
    {kCommonOsc, 16, "mv_16", "ma_16", " Time Vel.Sen", -99}, {kCommonOsc, 17, "mv_17", "ma_17", " Level Vel.Sen", -99},
    {0, 55, "mH1_55", "maH1_55", " Emphasis 1", 0},           {0, 56, "mH1_56", "maH1_56", " Intensity 1", -99},
    {1, 55, "mH2_55", "maH2_55", " Emphasis 2", 0},           {1, 56, "mH2_56", "maH2_56", " Intensity 2", -99},
};

// `en` is 4005 x 2355 twips; shown half as large again.
constexpr QSize kAreaSize(400, 236);

}  // namespace

EnvelopePegWindow::EnvelopePegWindow(Session& session, ProgramEditorModel& model, ProgramViewFanout& fanout,
                                     QWidget* parent)
    : ProgramWindowBase(session, model, fanout, kWinPEG, parent) {
  setObjectName("PEG");
  setWindowTitle("Pitch EG");
  PaintTile();

  // The area works on the same m_editor as the rows; its dragged signal only refreshes the value
  // labels.
  m_area = new EnvelopeArea(m_editor, m_model, kAreaSize, this);
  connect(m_area, &EnvelopeArea::dragged, this, &EnvelopePegWindow::ShowDraggedValues);

  auto* rows = new QHBoxLayout;
  // One grid per table, added with equal stretch, so the envelope rows form the left column and
  // the remaining rows the right one.
  for (const auto& specs : {std::span<const RowSpec>(kEnvelopeRows), std::span<const RowSpec>(kOtherRows)}) {
    auto* grid = new QGridLayout;
    grid->setVerticalSpacing(3);
    int line = 0;
    for (const RowSpec& s : specs) {
      Row& row = AddRow(s.osc, s.slot, s.bar, s.label, s.caption, s.low);
      grid->addWidget(row.caption, line, 0);
      grid->addWidget(row.bar, line, 1);
      grid->addWidget(row.value, line, 2);
      ++line;
    }
    // Only the bar column stretches, so captions and value labels keep their natural width.
    grid->setColumnStretch(1, 1);
    rows->addLayout(grid, 1);
  }

  m_exit = new QPushButton("Exit", this);
  m_exit->setObjectName("SSCommand1");
  m_exit->setFocusPolicy(Qt::NoFocus);
  connect(m_exit, &QPushButton::clicked, this, &QWidget::hide);
  auto* bottom = new QHBoxLayout;
  bottom->addStretch();
  bottom->addWidget(m_exit);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_area, 1);
  layout->addLayout(rows);
  layout->addLayout(bottom);
}

EnvelopePegWindow::Row& EnvelopePegWindow::AddRow(int osc, int slot, const QString& barName,
                                                  const QString& labelName, const QString& caption, int low) {
  // The row is created in m_rows before its widgets exist; the returned reference stays valid
  // because std::map inserts never move existing elements.
  Row& row = m_rows[{osc, slot}];
  row.caption = Caption(caption);
  row.value = ValueLabel(labelName);
  row.bar = new QScrollBar(Qt::Horizontal, this);
  SetUpSlider(row.bar, barName, low, 99, row.value);
  // osc and slot are captured by value, so each bar reports its own key to Changed.
  connect(row.bar, &QScrollBar::valueChanged, this, [this, osc, slot](int v) { Changed(osc, slot, v); });
  return row;
}

// The label and the editor follow the bar even while loading, so the picture stays in step; only
// the model write and the redraw are skipped when Loading() holds. Rows with osc 0 or 1 never
// reach the editor.
void EnvelopePegWindow::Changed(int osc, int slot, int value) {
  m_rows[{osc, slot}].value->setText(QString::number(value));
  if (m_editor.HasSlot(slot) && osc == kCommonOsc) m_editor.SetValue(slot, value);
  if (Loading()) return;
  m_model.SetProgramParameter(osc, slot, value);
  if (osc == kCommonOsc && m_editor.HasSlot(slot)) Lines();
}

// Keys without a row are ignored. Unlike Changed, this passes every common slot to the editor
// without a HasSlot check.
void EnvelopePegWindow::SetRow(int osc, int slot, int value) {
  const auto it = m_rows.find({osc, slot});
  if (it == m_rows.end()) return;
  Updating updating(*this);
  it->second.bar->setValue(value);
  it->second.value->setText(QString::number(value));
  if (osc == kCommonOsc) m_editor.SetValue(slot, value);
}

void EnvelopePegWindow::Activate() {
  setWindowTitle("Pitch EG");
  {
    // Changed is reached through each bar's valueChanged while the rows are refreshed. The guard
    // keeps those calls from writing back to the model.
    LoadingGuard loading(m_session);
    for (const auto& [key, row] : m_rows) SetRow(key.first, key.second, m_model.Store().Shown(key.first, key.second));
    m_editor.Load(m_model.Store());
  }
  // Runs after the guard's scope closes, so the second-oscillator rows are set for the current
  // mode and the picture is drawn once from the loaded editor.
  ShowOsc2Rows(m_model.OscMode() == kOscModeDouble);
  Lines();
}

void EnvelopePegWindow::Lines() { m_area->Lines(); }

void EnvelopePegWindow::hideEvent(QHideEvent* event) {
  // ShowSlot drops model updates while m_editor.Held() reports a handle, so the area is told to
  // let go before the window hides.
  m_area->LetGo();
  ProgramWindowBase::hideEvent(event);
}

void EnvelopePegWindow::ShowSlot(int osc, int slot, int value, std::string_view) {
  // Model updates are ignored during a handle drag, so they cannot move the bars under the user.
  // Slots that have no row are ignored too.
  if (m_editor.Held() != kNoHandle || !m_rows.contains({osc, slot})) return;
  SetRow(osc, slot, value);
  if (osc == kCommonOsc && m_editor.HasSlot(slot)) Lines();
}

void EnvelopePegWindow::EnableOsc2Multisound(bool enabled) { ShowOsc2Rows(enabled); }

void EnvelopePegWindow::ShowOsc2Rows(bool shown) {
  for (const int slot : {55, 56}) {
    // operator[] is safe here because the constructor always creates the {1, 55} and {1, 56} rows
    // from kOtherRows.
    Row& row = m_rows[{1, slot}];
    for (QWidget* w : {static_cast<QWidget*>(row.caption), static_cast<QWidget*>(row.bar),
                       static_cast<QWidget*>(row.value)})
      w->setVisible(shown);
  }
}

void EnvelopePegWindow::ShowDraggedValues() {
  // While dragging only the value labels and the picture change; the scroll bars stay.
  for (const int slot : m_editor.Slots()) m_rows[{kCommonOsc, slot}].value->setText(QString::number(m_editor.Value(slot)));
}

}  // namespace tb
