/*
 * A tool window that lists the model's sound names in wrapping columns. ShowFor sets the key,
 * refills the list, marks the key's current sound and shows the window. A click on an item then
 * gives that key the clicked sound through the model. Play holds a note on the key for as long as
 * it is pressed. The Close label hides the window and emits closedByUser, and losing activation
 * while still shown emits deactivated.
 */
#include "editors/drums/qt/drum_sound_selector.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "perform/qt/click_label.h"

#include <algorithm>

namespace tb {

namespace {
constexpr int kColumnWidth = 150;
}

DrumSoundSelector::DrumSoundSelector(DrumKitModel& model, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_model(model) {
  setObjectName("DrumSel");
  m_list = new QListWidget(this);
  m_list->setObjectName("ll");
  // Top-to-bottom flow with wrapping lays the items out in columns, and Adjust lays them out again
  // whenever the list is resized.
  m_list->setFlow(QListView::TopToBottom);
  m_list->setWrapping(true);
  m_list->setResizeMode(QListView::Adjust);
  m_list->setUniformItemSizes(true);
  m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  m_audition = new QPushButton("Play", this);
  m_audition->setObjectName("SSND");
  m_audition->setFocusPolicy(Qt::NoFocus);
  m_audition->setFixedWidth(kColumnWidth);
  m_hide = new ClickLabel("Close", this);
  m_hide->setObjectName("SSPanel1");
  m_hide->setFrameStyle(QFrame::Panel | QFrame::Raised);
  m_hide->setAlignment(Qt::AlignCenter);
  m_hide->setMinimumHeight(22);

  auto* bottom = new QHBoxLayout;
  bottom->addWidget(m_audition);
  bottom->addWidget(m_hide, 1);
  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(4, 4, 4, 4);
  root->addWidget(m_list, 1);
  root->addLayout(bottom);
  resize(640, 420);

  connect(m_list, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { Chosen(m_list->row(item)); });
  // Press and release pair NoteOn and NoteOff for m_key, and the destructor sends NoteOff as well.
  connect(m_audition, &QPushButton::pressed, this, [this] { m_model.NoteOn(m_key); });
  connect(m_audition, &QPushButton::released, this, [this] { m_model.NoteOff(); });
  connect(m_hide, &ClickLabel::clicked, this, [this] {
    hide();
    emit closedByUser();
  });
}

DrumSoundSelector::~DrumSoundSelector() { m_model.NoteOff(); }

void DrumSoundSelector::Refill() {
  const TextTable& sounds = m_model.Sounds();
  // Only the number of sounds is compared, so a list with the same count keeps its items.
  if (m_list->count() == static_cast<int>(sounds.size())) return;
  m_list->clear();
  for (const auto& s : sounds) m_list->addItem(QString::fromStdString(s));
}

void DrumSoundSelector::ShowFor(int key) {
  m_key = key;
  Refill();
  setWindowTitle(QString("Select Drum Sound [%1]").arg(key));
  {
    // The current row is set while the session's loading flag is up, the flag Chosen checks before
    // it sets a sound.
    LoadingGuard loading(m_model.GetSession());
    const int sound = m_model.Panel(key).values.sound;
    // A sound past the list's end selects no row; for example, sound 300 in a 250-item list gives
    // -1.
    m_list->setCurrentRow(sound < m_list->count() ? sound : -1);
  }
  show();
  raise();
  activateWindow();
}

void DrumSoundSelector::Chosen(int position) {
  // Clicks during loading and negative rows are ignored.
  if (m_model.GetSession().LoadingRecord || position < 0) return;
  m_model.SetSound(m_key, position);
}

void DrumSoundSelector::changeEvent(QEvent* event) {
  // Close hides the window before any activation change arrives, so isVisible is false and only
  // closedByUser fires.
  if (event->type() == QEvent::ActivationChange && !isActiveWindow() && isVisible()) emit deactivated();
  QWidget::changeEvent(event);
}

void DrumSoundSelector::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // As many whole columns as fit, at least as wide as the audition button, sharing the width.
  const int room = std::max(1, m_list->width() - 2 * m_list->frameWidth());
  const int columns = std::max(1, room / kColumnWidth);
  m_list->setGridSize(QSize(room / columns, m_list->fontMetrics().height() + 4));
}

}  // namespace tb
