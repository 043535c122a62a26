/*
 * Builds the program select window and routes every user choice to the owner, then reads the
 * owner's state back to redraw the lists, the ON/OFF text, the volume and the channel entry.
 * Refresh rebuilds the channel list and goes through ChannelChosen, which makes the owner's
 * current channel current again and loads its controls. The window refreshes itself on each
 * activation. m_updating is raised while the window sets its own controls, so the signals those
 * settings raise are not passed on to the owner as choices.
 */
#include "editors/program_select/qt/prg_sel.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include "editors/program_select/program_select_texts.h"
#include "perform/qt/click_label.h"
#include "gui/record_text.h"

namespace tb {

namespace {
constexpr int kMaxVolume = 127;

QString Q(const std::string& s) { return QString::fromStdString(s); }

// The monospaced font keeps the number column of the rows aligned; the list is at least fifteen
// 'W' widths wide.
QListWidget* ProgramListWidget(const char* name, const char* tip, const std::vector<std::string>& rows, QWidget* parent) {
  auto* list = new QListWidget(parent);
  list->setObjectName(name);
  list->setToolTip(tip);
  list->setStyleSheet("QListWidget { background: black; color: cyan; }");
  QFont font("DejaVu Sans Mono");
  font.setStyleHint(QFont::TypeWriter);
  list->setFont(font);
  for (const std::string& row : rows) list->addItem(FromRecordText(row));
  list->setMinimumWidth(list->fontMetrics().horizontalAdvance(QString(15, 'W')));
  return list;
}
}  // namespace

PrgSel::PrgSel(Session& session, ProgramSelectOwner& owner, QWidget* parent)
    : QWidget(parent), m_session(session), m_owner(owner) {
  setObjectName("PrgSel");
  setWindowTitle("Program Select");
  // No control box: the window is closed with its own button.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

  m_channels = new QComboBox(this);
  m_channels->setObjectName("Combo1");
  // The array index doubles as the ProgramList value (BankA 0, Gm 1) that the click handlers below
  // cast it to.
  m_lists[0] = ProgramListWidget("List1_0", "Program Bank A", ProgramSelectBankARows(session.store), this);
  m_lists[1] = ProgramListWidget("List1_1", "Program Bank B", ProgramSelectGmRows(), this);
  m_volp = new QSlider(Qt::Horizontal, this);
  m_volp->setObjectName("volp");
  m_volp->setRange(0, kMaxVolume);
  m_volp->setTickPosition(QSlider::TicksBelow);
  m_volp->setTickInterval(16);
  m_insVol = new ClickLabel(QString(), this);
  m_insVol->setObjectName("InsVol");
  m_insVol->setFrameShape(QFrame::Panel);
  m_insVol->setFrameShadow(QFrame::Sunken);
  m_insVol->setAlignment(Qt::AlignCenter);
  // Wide enough for "0000", so values up to 127 fit.
  m_insVol->setMinimumWidth(m_insVol->fontMetrics().horizontalAdvance("0000"));
  m_mods = new QPushButton("OFF", this);
  m_mods->setObjectName("mods");
  m_exit = new QPushButton("Close", this);
  m_exit->setObjectName("Exitcom");

  auto* lists = new QHBoxLayout;
  lists->addWidget(m_lists[0]);
  lists->addWidget(m_lists[1]);
  auto* volume = new QHBoxLayout;
  volume->addWidget(m_volp, 1);
  volume->addWidget(m_insVol);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(m_mods);
  buttons->addStretch(1);
  buttons->addWidget(m_exit);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_channels);
  layout->addLayout(lists, 1);
  layout->addLayout(volume);
  layout->addLayout(buttons);
  resize(sizeHint().expandedTo(QSize(258, 369)));

  // QComboBox::activated is emitted only on a user's choice, so setCurrentIndex in ChannelChosen
  // does not come back here.
  connect(m_channels, &QComboBox::activated, this, &PrgSel::ChannelChosen);
  for (int l = 0; l < 2; ++l)
    connect(m_lists[static_cast<std::size_t>(l)], &QListWidget::itemClicked, this, [this, l](QListWidgetItem* item) {
      ProgramClicked(static_cast<ProgramList>(l), m_lists[static_cast<std::size_t>(l)]->row(item));
    });
  connect(m_mods, &QPushButton::clicked, this, &PrgSel::ModsClicked);
  // valueChanged also fires on the window's own setValue calls; VolumeMoved checks m_updating for
  // that.
  connect(m_volp, &QSlider::valueChanged, this, &PrgSel::VolumeMoved);
  connect(m_insVol, &ClickLabel::clicked, this, &PrgSel::VolumeLabelClicked);
  // Close only hides the window; WindowOpen stays set until the object is destroyed.
  connect(m_exit, &QPushButton::clicked, this, &QWidget::hide);

  m_session.WindowOpen[kWinPrgSel] = 1;
  Refresh();
}

PrgSel::~PrgSel() { m_session.WindowOpen[kWinPrgSel] = 0; }

void PrgSel::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // Picks up changes made in the owner's windows while this one was inactive.
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) Refresh();
}

void PrgSel::Refresh() {
  m_updating = true;
  m_channels->clear();
  for (int c = 0; c < m_owner.ChannelCount(); ++c) m_channels->addItem(FromRecordText(ProgramSelectChannelEntry(m_owner, c)));
  m_updating = false;
  // Also calls SetCurrentChannel on the owner for its existing current channel.
  ChannelChosen(m_owner.CurrentChannel());
}

void PrgSel::ChannelChosen(int channel) {
  // Filters out, for example, the -1 index of an empty channel list.
  if (channel < 0 || channel >= m_owner.ChannelCount()) return;
  m_owner.SetCurrentChannel(channel);
  setWindowTitle(Q(ProgramSelectCaption(channel)));
  m_updating = true;
  m_channels->setCurrentIndex(channel);
  ShowChoice(m_owner.Choice(channel));
  // setValue runs VolumeMoved while m_updating is raised, so nothing is sent. The setText below
  // covers the case where the value is unchanged and no signal fires.
  m_volp->setValue(m_owner.Volume(channel));
  m_insVol->setText(QString::number(m_volp->value()));
  m_updating = false;
}

void PrgSel::ShowChoice(const ProgramChoice& choice) {
  // The flag is saved and restored, so a call from ChannelChosen leaves it raised for the rest of
  // that method.
  const bool updating = m_updating;
  m_updating = true;
  for (std::size_t l = 0; l < 2; ++l) {
    QListWidget* list = m_lists[l];
    // Only the list named by an ON choice gets a current row, and only when the row exists. An OFF
    // channel clears both lists.
    if (choice.on && static_cast<std::size_t>(choice.list) == l && choice.row < list->count()) {
      list->setCurrentRow(choice.row);
      list->scrollToItem(list->currentItem());
    } else {
      list->clearSelection();
      list->setCurrentRow(-1);
    }
  }
  m_mods->setText(choice.on ? "ON" : "OFF");
  m_updating = updating;
}

void PrgSel::RewriteChannelEntry(int channel) {
  if (channel >= 0 && channel < m_channels->count())
    m_channels->setItemText(channel, FromRecordText(ProgramSelectChannelEntry(m_owner, channel)));
}

void PrgSel::ProgramClicked(ProgramList list, int row) {
  // row is -1 when the clicked item is not in the list.
  if (m_updating || row < 0) return;
  m_owner.ChooseProgram(list, row);
  // The lists are redrawn from the owner's stored choice, not from the clicked row.
  ShowChoice(m_owner.Choice(m_owner.CurrentChannel()));
  // The entry is rewritten so it shows whatever ChannelName now returns for the channel.
  RewriteChannelEntry(m_owner.CurrentChannel());
}

void PrgSel::ModsClicked() {
  // The returned state is not used; ShowChoice reads it back from the owner.
  m_owner.ToggleOn();
  ShowChoice(m_owner.Choice(m_owner.CurrentChannel()));
  RewriteChannelEntry(m_owner.CurrentChannel());
}

void PrgSel::VolumeMoved(int value) {
  m_insVol->setText(QString::number(value));
  if (!m_updating) m_owner.SetVolume(value);
}

// Example: at 0 the click gives 127; at 64 it gives 0. setValue then goes through VolumeMoved,
// which sends it.
void PrgSel::VolumeLabelClicked() { m_volp->setValue(m_volp->value() == 0 ? kMaxVolume : 0); }

}  // namespace tb
