/*
 * Lists the multisound or drum-kit choices for one oscillator and writes the picked row back to
 * the model. Activate refreshes the title, rebuilds the list only when the entries or the drum-kit
 * flag changed, then selects the row the model currently holds. Fill and SelectCurrent each run
 * under an Updating guard, and Chosen returns while Loading() is true. A row change from the user
 * then goes through MultisoundPickerChoice to ApplyMultisoundChoice. ShowSlot re-runs Activate
 * when this oscillator's multisound slot changes while the window is shown.
 */
#include "editors/program/qt/multisound_picker.h"

#include <QListWidget>
#include <QPushButton>
#include <QResizeEvent>

#include "editors/program/program_editor_model.h"
#include "editors/program/program_subwindow_rules.h"

namespace tb {
namespace {

constexpr int kColumns = 5;
// The list fills the window less 90 twips in width and 660 in height.
constexpr int kWidthMargin = 6;
// Leaves room for the buttons: buttonTop is 3+(H-44)+8 = H-33, so the 26-pixel buttons end 7
// pixels above the bottom.
constexpr int kHeightMargin = 44;
constexpr int kRowHeight = 17;

}  // namespace

MultisoundPicker::MultisoundPicker(Session& session, ProgramEditorModel& model, ProgramViewFanout& fanout,
                                   QWidget* parent)
    : ProgramWindowBase(session, model, fanout, kWinOsl, parent) {
  setObjectName("osl");
  PaintTile();
  m_list = new QListWidget(this);
  m_list->setObjectName("oscL");
  // Top-to-bottom flow with wrapping fills a column and then starts the next one to the right, so
  // the list scrolls sideways. Adjust re-lays the items out on each resize.
  m_list->setFlow(QListView::TopToBottom);
  m_list->setWrapping(true);
  m_list->setResizeMode(QListView::Adjust);
  m_list->setUniformItemSizes(true);
  m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  m_list->setStyleSheet("QListWidget { background: black; color: cyan; }"
                        "QListWidget::item:selected { background: #008080; color: white; }");
  connect(m_list, &QListWidget::currentRowChanged, this, &MultisoundPicker::Chosen);

  m_done = new QPushButton("Done", this);
  m_done->setObjectName("Done");
  m_done->setFocusPolicy(Qt::NoFocus);
  connect(m_done, &QPushButton::clicked, this, &QWidget::hide);
  m_restore = new QPushButton("Restore", this);
  m_restore->setObjectName("Restore");
  m_restore->setFocusPolicy(Qt::NoFocus);
  m_restore->setEnabled(false);  // it has no action
  resize(680, 420);
  // Gives the initial title "Oscillator 1 Multisound".
  SetOsc(0);
}

void MultisoundPicker::SetOsc(int osc) {
  ProgramWindowBase::SetOsc(osc);
  setWindowTitle(QString("Oscillator %1 Multisound").arg(Osc() + 1));
}

void MultisoundPicker::Activate() {
  SetOsc(Osc());
  const bool drumKits = PickerOffersDrumKits(m_model.Store());
  std::vector<std::string> entries = MultisoundPickerEntries(m_model.Store(), m_session.tables);
  // The count check also catches a list that no longer holds m_entries, even when the new entries
  // are equal.
  if (drumKits != m_drumKits || m_list->count() != static_cast<int>(entries.size()) || entries != m_entries) {
    m_entries = std::move(entries);
    m_drumKits = drumKits;
    Fill();
  }
  SelectCurrent();
}

void MultisoundPicker::Fill() {
  Updating updating(*this);
  m_list->setUpdatesEnabled(false);
  m_list->clear();
  for (const std::string& e : m_entries) m_list->addItem(QString::fromStdString(e));
  m_list->setUpdatesEnabled(true);
}

void MultisoundPicker::SelectCurrent() {
  Updating updating(*this);
  const int row = MultisoundPickerRow(m_model.Store(), m_session.tables, Osc());
  if (row >= 0 && row < m_list->count()) {
    // Scrolled only when the choice moved: a click that activates the window lands where aimed.
    if (row == m_list->currentRow()) return;
    m_list->setCurrentRow(row);
    m_list->scrollToItem(m_list->item(row));
  } else {
    // With no matching row the selection is cleared; row -1 is rejected in Chosen in any case.
    m_list->setCurrentRow(-1);
  }
}

void MultisoundPicker::Chosen(int row) {
  // Also guards the index into m_entries, for example the -1 that a cleared list reports.
  if (Loading() || row < 0 || row >= static_cast<int>(m_entries.size())) return;
  const auto choice = MultisoundPickerChoice(m_drumKits, row, m_entries[static_cast<std::size_t>(row)]);
  // When MultisoundPickerChoice gives nothing for the row, the model is left unchanged.
  if (choice) ApplyMultisoundChoice(m_model, Osc(), *choice);
}

// Value and text are unused; only the multisound slot of this window's oscillator matters, and
// only while the window is visible.
void MultisoundPicker::ShowSlot(int osc, int slot, int, std::string_view) {
  // A new program or oscillator mode may call for the other list (drum kits or multisounds).
  if (osc == Osc() && slot == kSlotMultisound && isVisible()) Activate();
}

void MultisoundPicker::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Both sizes are kept at 60 pixels or more, and the list sits 3 pixels in from the top-left
  // corner.
  const int w = std::max(60, width() - kWidthMargin);
  const int h = std::max(60, height() - kHeightMargin);
  m_list->setGeometry(kWidthMargin / 2, kWidthMargin / 2, w, h);
  // Five columns across the list's inside (its frame taken off; the scroll bar runs underneath).
  const int columnWidth = std::max(40, (w - 2 * m_list->frameWidth() - 2) / kColumns);
  m_list->setGridSize(QSize(columnWidth, kRowHeight));
  const int buttonTop = kWidthMargin / 2 + h + 8;
  // Done ends 12 pixels from the right edge, and Restore sits 12 pixels to its left; each is 90
  // wide.
  m_restore->setGeometry(width() - 2 * 96 - 12, buttonTop, 90, 26);
  m_done->setGeometry(width() - 96 - 6, buttonTop, 90, 26);
}

}  // namespace tb
