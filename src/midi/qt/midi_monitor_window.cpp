/*
 * Shows the messages a MonitorLog collects in a MonitorTable, which a MonitorTableModel presents
 * to a QTableView. While the window is shown, a timer calls Poll every kPollMs. Poll moves what
 * the log gained into the table and follows the newest row only when the view was already scrolled
 * to the end. Pause, Clear and the six filter boxes change the table's state and then rewrite the
 * count label. Save asks the path chooser for a file and writes either the table's .syx bytes or
 * its plain text with WriteFileAtomic.
 */
#include "midi/qt/midi_monitor_window.h"

#include <algorithm>

#include <QCheckBox>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include "files/file_io.h"
#include "midi/qt/monitor_table_model.h"
#include "gui/fit_to_screen.h"

namespace tb {

namespace {

// Sets the object name and hands back the same pointer, so a widget can be built and named in one
// expression.
template <class W>
W* Named(W* w, const char* name) {
  w->setObjectName(name);
  return w;
}

// Each box is checked here before any connection exists, so this raises no FilterChanged.
QCheckBox* Tick(const char* name, const QString& text, QWidget* parent) {
  auto* box = Named(new QCheckBox(text, parent), name);
  box->setChecked(true);
  return box;
}

}  // namespace

MidiMonitorWindow::MidiMonitorWindow(MonitorLog& log, QWidget* parent) : QWidget(parent), m_table(log) {
  setObjectName("MidiMonitor");
  setWindowTitle("MIDI Monitor");
  setWindowFlag(Qt::Window);

  m_pause = Named(new QPushButton("&Pause", this), "MonPause");
  m_pause->setCheckable(true);
  m_clear = Named(new QPushButton("C&lear", this), "MonClear");
  m_saveSyx = Named(new QPushButton("Save .&syx...", this), "MonSaveSyx");
  m_saveText = Named(new QPushButton("Save &Text...", this), "MonSaveText");
  m_in = Tick("MonIn", "In", this);
  m_out = Tick("MonOut", "Out", this);
  m_keyboard = Tick("MonKbd", "Keyboard", this);
  m_sysEx = Tick("MonSysEx", "SysEx", this);
  m_channel = Tick("MonChannel", "Channel", this);
  m_other = Tick("MonOther", "Other", this);
  m_count = Named(new QLabel(this), "MonCount");
  m_note = Named(new QLabel(this), "MonNote");

  m_model = new MonitorTableModel(m_table, this);
  m_view = Named(new QTableView(this), "MonTable");
  m_view->setModel(m_model);
  m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_view->setWordWrap(false);
  m_view->setCornerButtonEnabled(false);
  m_view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  // Fixed row heights and column widths: nothing is measured per row, however many arrive.
  QHeaderView* rows = m_view->verticalHeader();
  rows->hide();
  rows->setSectionResizeMode(QHeaderView::Fixed);
  // Each row is one line of the font plus 4 pixels.
  rows->setDefaultSectionSize(fontMetrics().height() + 4);
  QHeaderView* columns = m_view->horizontalHeader();
  columns->setSectionResizeMode(QHeaderView::Interactive);
  columns->setStretchLastSection(true);
  const QFontMetrics fm = fontMetrics();
  const QFontMetrics fixed(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  const int pad = 16;
  // Each width is a sample text in the window's font plus 16 pixels of padding, so a time up to
  // 00000.000 fits without being cut.
  m_view->setColumnWidth(kColTime, fm.horizontalAdvance("00000.000") + pad);
  m_view->setColumnWidth(kColDirection, fm.horizontalAdvance("Kbd") + pad);
  m_view->setColumnWidth(kColLength, fm.horizontalAdvance("Length") + pad);
  // The summary column takes a named parameter change whole.
  m_view->setColumnWidth(kColSummary,
                         fm.horizontalAdvance("Drum kit parameter change 1 D-KIT 2 KEY 59 SOUND = 114  Crash Cym") + pad);
  // The minimum fits the short columns and the first eight bytes of a dump in the fixed font.
  m_view->setMinimumWidth(fm.horizontalAdvance("00000.000 Kbd Length Program dump ORGAN 2 ") + 2 * pad +
                          fixed.horizontalAdvance("F0 42 30 30 40 00 00 00"));
  // At first wide enough for every column, a parameter change's ten bytes included.
  int wide = fixed.horizontalAdvance("F0 42 30 30 41 00 00 00 00 F7") + 4 * pad;
  // Adds the four set widths to the ten-byte sample and its padding, giving the starting width
  // used by resize below.
  for (const int column : {kColTime, kColDirection, kColLength, kColSummary}) wide += m_view->columnWidth(column);

  auto* bar = new QHBoxLayout;
  bar->addWidget(m_pause);
  bar->addWidget(m_clear);
  bar->addSpacing(12);
  for (QCheckBox* box : {m_in, m_out, m_keyboard}) bar->addWidget(box);
  bar->addSpacing(12);
  for (QCheckBox* box : {m_sysEx, m_channel, m_other}) bar->addWidget(box);
  bar->addStretch(1);
  // The save buttons sit under the list, so the window fits a small screen.
  auto* foot = new QHBoxLayout;
  foot->addWidget(m_count);
  foot->addStretch(1);
  foot->addWidget(m_note);
  foot->addWidget(m_saveSyx);
  foot->addWidget(m_saveText);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(bar);
  layout->addWidget(m_view, 1);
  layout->addLayout(foot);

  // On resume, Poll runs at once instead of waiting up to kPollMs for the timer.
  connect(m_pause, &QPushButton::toggled, this, [this](bool on) {
    m_table.SetPaused(on);
    if (!on) Poll();
    ShowCount();
  });
  connect(m_clear, &QPushButton::clicked, this, [this] {
    m_table.Clear();
    m_note->clear();
    ShowCount();
  });
  for (QCheckBox* box : {m_in, m_out, m_keyboard, m_sysEx, m_channel, m_other})
    connect(box, &QCheckBox::toggled, this, &MidiMonitorWindow::FilterChanged);
  connect(m_saveSyx, &QPushButton::clicked, this, [this] { Save(true); });
  connect(m_saveText, &QPushButton::clicked, this, [this] { Save(false); });

  m_timer = new QTimer(this);
  m_timer->setInterval(kPollMs);
  connect(m_timer, &QTimer::timeout, this, &MidiMonitorWindow::Poll);
  // The width is the larger of two values: the layout's hint plus forty digit widths, or the width
  // that fits every column. The height is thirty lines of the font.
  resize(std::max(minimumSizeHint().width() + fm.horizontalAdvance("0") * 40, wide), fm.height() * 30);
  FitToScreen(this);
  // Takes whatever the log already holds before the window is first shown.
  Poll();
}

MidiMonitorWindow::~MidiMonitorWindow() = default;

void MidiMonitorWindow::Poll() {
  const QScrollBar* bar = m_view->verticalScrollBar();
  // This is read before the table grows, because new rows raise the maximum. A user who scrolled
  // up to read stays where they are.
  const bool atEnd = bar->value() >= bar->maximum();
  // When nothing new arrived, the view and the count stay as they are.
  if (m_table.Poll() == 0) return;
  if (atEnd) m_view->scrollToBottom();
  ShowCount();
}

void MidiMonitorWindow::ShowCount() {
  // The first number is the table's row count and the second its entry count, for example "12 of
  // 40 messages".
  QString text = QString("%1 of %2 messages").arg(m_table.RowCount()).arg(m_table.EntryCount());
  if (m_table.Paused()) text += "  (paused)";
  m_count->setText(text);
}

void MidiMonitorWindow::FilterChanged() {
  MonitorFilter f;
  f.in = m_in->isChecked();
  f.out = m_out->isChecked();
  f.keyboard = m_keyboard->isChecked();
  f.sysEx = m_sysEx->isChecked();
  f.channel = m_channel->isChecked();
  f.other = m_other->isChecked();
  m_table.SetFilter(f);
  // A new filter changes which rows exist, so the view jumps to the newest one.
  m_view->scrollToBottom();
  ShowCount();
}

void MidiMonitorWindow::Save(bool syx) {
  // Without a path chooser, saving does nothing. An empty path means the choice was cancelled.
  if (!m_choosePath) return;
  const QString path = m_choosePath(syx);
  if (path.isEmpty()) return;
  // Counted before writing, for the note shown after a successful save.
  const std::size_t rows = m_table.RowCount();
  // WriteFileAtomic returns an error text when it fails and nothing when it succeeds.
  const auto error = syx ? WriteFileAtomic(path.toStdString(), m_table.SyxBytes())
                         : WriteFileAtomic(path.toStdString(), std::string_view(m_table.PlainText()));
  if (error) {
    const QString text = "Could not save " + path + ":\n" + QString::fromStdString(*error);
    // The message box is optional, but the note always reports the failure.
    if (m_messageBox) m_messageBox(text);
    m_note->setText("Not saved");
    return;
  }
  m_note->setText(QString("%1 messages saved to %2").arg(rows).arg(QFileInfo(path).fileName()));
}

void MidiMonitorWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Polls at once so the window is current when it appears. The timer runs only while the window
  // is shown.
  Poll();
  m_timer->start();
}

void MidiMonitorWindow::hideEvent(QHideEvent* event) {
  m_timer->stop();
  QWidget::hideEvent(event);
}

}  // namespace tb
