/*
 * Builds the drum kit window: two kit buttons, up to six DrumKeyPanel widgets above a scroll bar
 * that picks the first key shown, and the key list. All of these are drawn from DrumKitModel
 * through ShowKit and ShowKey. Panel signals go to the model's setters, auditioning and
 * clipboards, and to a sound selector that is built on first use. Redraws run with LoadingRecord
 * raised by LoadingGuard, so the slider and list changes they cause are not taken as edits.
 * resizeEvent works out how many panels fit and keeps that count in m_shownPanels, which
 * DrawPanels combines with PanelKeys.
 */
#include "editors/drums/qt/drum_kit_window.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>

#include "editors/drums/qt/drum_key_panel.h"
#include "editors/drums/qt/drum_sound_selector.h"
#include "gui/fit_to_screen.h"

namespace tb {

namespace {
QString Q(const std::string& s) { return QString::fromStdString(s); }
}  // namespace

DrumKitWindow::DrumKitWindow(DrumKitModel& model, Files files, QWidget* parent)
    : QMainWindow(parent), m_model(model), m_files(std::move(files)) {
  setObjectName("DrumS");
  setWindowTitle("Drum Kit Edit");
  BuildMenus();

  auto* central = new QWidget(this);
  auto* root = new QVBoxLayout(central);
  auto* kits = new QHBoxLayout;
  const std::array<int, 2> offsets = {drum::kKit1, drum::kKit2};
  for (std::size_t i = 0; i < 2; ++i) {
    const std::string_view caption = drum::kKitCaptions[i];
    auto* b = new QPushButton(QString::fromLatin1(caption.data(), static_cast<qsizetype>(caption.size())), central);
    b->setObjectName(QString("SSPanel1_%1").arg(offsets[i]));
    b->setCheckable(true);
    b->setFocusPolicy(Qt::NoFocus);
    const int kit = offsets[i];
    // A click toggles the button itself; ShowKit then sets both check marks from the model's kit,
    // so clicking the kit already checked leaves it checked.
    connect(b, &QPushButton::clicked, this, [this, kit] { m_model.Activate_Form(kit); });
    m_kitButtons[i] = b;
    kits->addWidget(b);
  }
  kits->addStretch();
  root->addLayout(kits);

  auto* body = new QHBoxLayout;
  auto* left = new QVBoxLayout;
  // As many of the six key panels show as the window's width has room for; the scroll bar under
  // them chooses the first key shown.
  auto* panels = new QHBoxLayout;
  panels->setSpacing(kPanelSpacing);
  for (int i = 0; i < DrumKitModel::kPanels; ++i) {
    auto* p = new DrumKeyPanel(i, central);
    connect(p, &DrumKeyPanel::edited, this, &DrumKitWindow::PanelEdited);
    connect(p, &DrumKeyPanel::soundClicked, this, &DrumKitWindow::OpenSelector);
    connect(p, &DrumKeyPanel::exclusiveClicked, this, &DrumKitWindow::ExclusiveMenu);
    connect(p, &DrumKeyPanel::auditionPressed, this, [this](int key) { m_model.NoteOn(key); });
    connect(p, &DrumKeyPanel::auditionReleased, this, [this] { m_model.NoteOff(); });
    connect(p, &DrumKeyPanel::contextRequested, this, &DrumKitWindow::KeyMenu);
    m_panels[static_cast<std::size_t>(i)] = p;
    panels->addWidget(p);
  }
  panels->addStretch(1);
  left->addLayout(panels);
  m_hs = new QScrollBar(Qt::Horizontal, central);
  m_hs->setObjectName("HS");
  // The scroll bar value is the first key shown; PanelKeys keeps the panels within the kit's keys.
  m_hs->setRange(0, drum::kKeysPerKit - 1);
  m_hs->setPageStep(DrumKitModel::kPanels);
  // Every scroll bar change redraws the panels, including the reset to 0 that ShowKit makes.
  connect(m_hs, &QScrollBar::valueChanged, this, &DrumKitWindow::DrawPanels);
  left->addWidget(m_hs);
  body->addLayout(left, 1);

  m_list = new QListWidget(central);
  m_list->setObjectName("DrumList");
  // The list is as wide as its lines; the panels take the rest of the width.
  m_list->setFixedWidth(std::max(190, m_list->fontMetrics().horizontalAdvance("000   000  MMMMMMMMMMMM") +
                                           m_list->verticalScrollBar()->sizeHint().width() + 8));
  m_list->setFont(QFont("Monospace"));
  // A row change scrolls the panels to that key, except during redraws, when ShowKit's refill of
  // the list must not move them.
  connect(m_list, &QListWidget::currentRowChanged, this, [this](int row) {
    if (row >= 0 && !m_model.GetSession().LoadingRecord) m_hs->setValue(row);
  });
  // A click on the row already current brings its key into view too (a kit switch scrolls the
  // panels back to the first key and leaves the row current).
  connect(m_list, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    if (!m_model.GetSession().LoadingRecord) m_hs->setValue(m_list->row(item));
  });
  body->addWidget(m_list);
  root->addLayout(body, 1);
  setCentralWidget(central);

  // The view is registered before Activate_Form, so its ShowKit reaches this window and fills the
  // list and panels that the size calculation below measures.
  m_model.SetView(this);
  m_model.Activate_Form(m_model.Kit());
  // The window may be as narrow as one panel and the key list; it opens with every panel in view
  // where the screen has the room.
  const int panelWidth = m_panels[0]->sizeHint().width();
  // Every panel gets the first panel's hint width as its minimum, so all panels keep one width.
  for (DrumKeyPanel* p : m_panels) p->setMinimumWidth(panelWidth);
  // others is the window's hint width less six panels and their spacing, and the minimum leaves
  // room for exactly one panel. With a hint of 1000, panels 120 wide and a spacing of 4, others =
  // 1000 - 744 = 256 and the minimum is 380.
  const int others = sizeHint().width() - DrumKitModel::kPanels * (panelWidth + kPanelSpacing);
  setMinimumWidth(others + panelWidth + kPanelSpacing);
  // The opening height is at least kOpeningHeight.
  resize(sizeHint().width(), std::max(sizeHint().height(), kOpeningHeight));
  FitToScreen(this);
}

// Ends any sounding audition note, then unregisters the view.
DrumKitWindow::~DrumKitWindow() {
  m_model.NoteOff();
  m_model.SetView(nullptr);
}

void DrumKitWindow::BuildMenus() {
  QMenu* file = menuBar()->addMenu("&File");
  QAction* load = file->addAction("&Load Drum Kit");
  load->setObjectName("mnuLoadKit");
  connect(load, &QAction::triggered, this, [this] {
    // The file actions hand the current kit offset to the callbacks in Files and do nothing when a
    // callback is unset.
    if (m_files.load) m_files.load(m_model.Kit());
  });
  QAction* save = file->addAction("&Save Drum Kit");
  save->setObjectName("mnuSaveKit");
  connect(save, &QAction::triggered, this, [this] {
    if (m_files.save) m_files.save(m_model.Kit());
  });
  QAction* init = file->addAction("Initialize Kit");
  init->setObjectName("mnuInitKit");
  connect(init, &QAction::triggered, this, [this] { m_model.InitializeKit(); });
  file->addSeparator();
  file->addAction("E&xit")->setObjectName("mnuExit");

  m_editMenu = menuBar()->addMenu("&Edit");
  QAction* copy = m_editMenu->addAction("&Copy Kit");
  copy->setObjectName("mnuCopyKit");
  connect(copy, &QAction::triggered, this, [this] { m_model.CopyKit(); });
  m_pasteKit = m_editMenu->addAction("&Paste Kit");
  m_pasteKit->setObjectName("mnuPasteKit");
  // Paste Kit starts disabled and is checked against CanPasteKit each time the menu opens, so it
  // is enabled only once a whole kit has been copied.
  m_pasteKit->setEnabled(false);
  connect(m_pasteKit, &QAction::triggered, this, [this] { m_model.PasteKit(); });
  connect(m_editMenu, &QMenu::aboutToShow, this, [this] { m_pasteKit->setEnabled(m_model.CanPasteKit()); });

  QMenu* midi = menuBar()->addMenu("&Midi");
  QAction* receive = midi->addAction("Receive Drum Kits");
  receive->setObjectName("mnuReceiveKits");
  connect(receive, &QAction::triggered, this, [this] { m_model.ReceiveKits(); });
  QAction* transmit = midi->addAction("Transmit Drum Kits");
  transmit->setObjectName("mnuTransmitKits");
  connect(transmit, &QAction::triggered, this, [this] { m_model.TransmitKits(); });
}

// Checks the button of the current kit, refills the key list, then shows the panels from key 0.
void DrumKitWindow::ShowKit() {
  const bool second = m_model.Kit() == drum::kKit2;
  m_kitButtons[0]->setChecked(!second);
  m_kitButtons[1]->setChecked(second);
  {
    // Signals are blocked so that refilling the list cannot scroll the panels, and updates are
    // paused so the list repaints once. When the row count matches, the existing items are
    // retexted, which keeps the current row.
    QSignalBlocker block(m_list);
    m_list->setUpdatesEnabled(false);
    const auto rows = m_model.KeyListRows();
    if (m_list->count() != static_cast<int>(rows.size())) {
      m_list->clear();
      for (const auto& r : rows) m_list->addItem(Q(r));
    } else {
      for (int i = 0; i < m_list->count(); ++i) m_list->item(i)->setText(Q(rows[static_cast<std::size_t>(i)]));
    }
    m_list->setUpdatesEnabled(true);
  }
  // setValue(0) emits only when the value changes, so when the bar is already at 0 the panels are
  // drawn directly.
  if (m_hs->value() != 0)
    m_hs->setValue(0);  // draws the panels
  else
    DrawPanels();
}

// A key outside the list has no item and no matching panel, so nothing changes. Only visible
// panels showing that key are redrawn, under the guard so their slider updates are not edits.
void DrumKitWindow::ShowKey(int key) {
  if (auto* item = m_list->item(key)) item->setText(Q(m_model.KeyListRow(key)));
  LoadingGuard loading(m_model.GetSession());
  for (DrumKeyPanel* p : m_panels)
    if (!p->isHidden() && p->Key() == key) p->Show(m_model.Panel(key));
}

// Example: a room of 700 with a step of 124 gives 5 panels; the count stays between 1 and kPanels.
// When the count is unchanged nothing is redrawn.
void DrumKitWindow::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  // The panels that fit beside the key list: the room left of the list, one panel width apiece.
  const QMargins margins = centralWidget()->layout()->contentsMargins();
  const int room = width() - margins.left() - margins.right() - m_list->width() - kPanelSpacing * 2;
  const int step = m_panels[0]->sizeHint().width() + kPanelSpacing;
  const int fit = std::clamp(room / std::max(1, step), 1, DrumKitModel::kPanels);
  if (fit == m_shownPanels) return;
  m_shownPanels = fit;
  // The page step follows the panel count, so a click in the bar's groove moves by the panels in
  // view.
  m_hs->setPageStep(fit);
  DrawPanels();
}

// Panel i shows keys[i] when PanelKeys returned that many keys and i is below the count that fits;
// the others are hidden. Near the end of the kit PanelKeys may return fewer keys, which leaves the
// trailing panels hidden.
void DrumKitWindow::DrawPanels() {
  LoadingGuard loading(m_model.GetSession());
  const std::vector<int> keys = DrumKitModel::PanelKeys(m_hs->value());
  for (std::size_t i = 0; i < m_panels.size(); ++i) {
    DrumKeyPanel* p = m_panels[i];
    if (i < keys.size() && static_cast<int>(i) < m_shownPanels) {
      p->Show(m_model.Panel(keys[i]));
      p->setVisible(true);
    } else {
      p->setVisible(false);
    }
  }
}

// Slider numbers come from DrumKeyPanel::Slider; any other value is ignored.
void DrumKitWindow::PanelEdited(int key, int slider, int value) {
  switch (slider) {
    case DrumKeyPanel::kPan: m_model.SetPan(key, value); break;
    case DrumKeyPanel::kTune: m_model.SetTune(key, value); break;
    case DrumKeyPanel::kLevel: m_model.SetLevel(key, value); break;
    case DrumKeyPanel::kDecay: m_model.SetDecay(key, value); break;
    case DrumKeyPanel::kSendC: m_model.SetSendC(key, value); break;
    case DrumKeyPanel::kSendD: m_model.SetSendD(key, value); break;
    default: break;
  }
}

// Adds one entry per group 0..kGroupMax with the group number as its data. The current group is
// the default action, and the menu opens with that entry at the label. Dismissing the menu changes
// nothing.
void DrumKitWindow::ExclusiveMenu(int panelIndex, const QPoint& at) {
  const int key = m_panels[static_cast<std::size_t>(panelIndex)]->Key();
  QMenu menu(this);
  menu.setObjectName("ExcMenu");
  const int current = m_model.Panel(key).values.group;
  for (int g = 0; g <= drum::kGroupMax; ++g) {
    QAction* a = menu.addAction(Q(ExclusiveText(g)));
    a->setData(g);
    if (g == current) menu.setDefaultAction(a);
  }
  if (QAction* chosen = menu.exec(at, menu.defaultAction())) m_model.SetGroup(key, chosen->data().toInt());
}

// Paste is disabled while the key clipboard is empty; dismissing the menu returns no action, so
// nothing happens.
void DrumKitWindow::KeyMenu(int key, const QPoint& at) {
  QMenu menu(this);
  menu.setObjectName("KeyMenu");
  QAction* copy = menu.addAction("&Copy Drum Sound");
  QAction* paste = menu.addAction("&Paste Drum Sound");
  paste->setEnabled(m_model.CanPasteKey());
  QAction* chosen = menu.exec(at);
  if (chosen == copy) m_model.CopyKey(key);
  if (chosen == paste) m_model.PasteKey(key);
}

// The selector is created once and then kept. Clearing any earlier mark first keeps at most one
// panel's sound label bold. m_fromSelector makes the next activation of this window only clear the
// mark instead of calling Activate.
void DrumKitWindow::OpenSelector(int panelIndex) {
  if (!m_selector) {
    m_selector = new DrumSoundSelector(m_model, this);
    connect(m_selector, &DrumSoundSelector::closedByUser, this, &DrumKitWindow::SelectorClosed);
    connect(m_selector, &DrumSoundSelector::deactivated, this, &DrumKitWindow::SelectorClosed);
  }
  SelectorClosed();
  m_selectorPanel = panelIndex;
  m_panels[static_cast<std::size_t>(panelIndex)]->SetSoundBold(true);
  m_fromSelector = true;
  m_selector->ShowFor(m_panels[static_cast<std::size_t>(panelIndex)]->Key());
}

// Unbolds the marked panel's sound label, if any, and forgets the mark; with no mark it does
// nothing.
void DrumKitWindow::SelectorClosed() {
  if (m_selectorPanel >= 0) m_panels[static_cast<std::size_t>(m_selectorPanel)]->SetSoundBold(false);
  m_selectorPanel = -1;
}

DrumSoundSelector* DrumKitWindow::Selector() const { return m_selector.data(); }

// The mark is cleared before the selector is deleted; deleting a null pointer does nothing.
void DrumKitWindow::UnloadSelector() {
  SelectorClosed();
  delete m_selector.data();
}

// Only gaining activation counts; losing it passes straight to the base class.
void DrumKitWindow::changeEvent(QEvent* event) {
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
    // The return from the selector only clears its mark; any other activation asks the module
    // for its drum kit mode and shows the kit.
    if (m_fromSelector) {
      m_fromSelector = false;
      SelectorClosed();
    } else {
      m_model.Activate();
    }
  }
  QMainWindow::changeEvent(event);
}

}  // namespace tb
