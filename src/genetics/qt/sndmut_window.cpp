/*
 * Builds the breeding window and passes its controls' actions to GeneticsModel. The model answers
 * through the GeneticsView methods, registered with SetView in the constructor and cleared in the
 * destructor along with the session's window-open flag. Controls sit at fixed pixel places on a
 * body widget inside a scroll area. Arrange resizes only the exclusion list, the top and kids
 * lists and the info label, and it runs on window resize, on body resize and once more after
 * showing. The shared m_updating counter makes handlers ignore programmatic changes, and
 * m_parameter holds the byte the Do button writes.
 */
#include "genetics/qt/sndmut_window.h"

#include <QTimer>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollArea>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>

#include "app/qt_paths.h"
#include "genetics/qt/record_lists.h"
#include "gui/name_box_typing.h"
#include "perform/qt/keyboard_filter.h"
#include "gui/fit_to_screen.h"

namespace tb {

namespace {

constexpr const char* kCaption = "Genetics";
// Shown in m_info, which Arrange lays exactly over the kids list, until the model calls HideInfo.
constexpr const char* kInfoText =
    "GENETICS are still in design stage.\n\nIf a sound hangs, press the space bar or click another sound.\n\n"
    "If you see weird names appear in Kids litter - that's OK. ";

// A caption and a tooltip, used for both the gene check boxes and the breed buttons.
struct GeneText {
  const char* caption;
  const char* tip;
};
// The entry order is the gene index that SetGene receives.
constexpr std::array<GeneText, kGeneCount> kGenes = {{
    {"Chaos Gene", ""},
    {"Daddy is an alcoholic", "Include Semi and Pitch Detune"},
    {"Depression Gene???", ""},
    {"Broken Family Home ", ""},
    {"Mad Cow Disease", ""},
    {"Dolly", ""},
    {"Drum to Multisounds", "When breeding Kids the DRUM Mode will be converted to OCS SINGLE or DOUBLE"},
}};
// The index b is cast to BreedOp, so this order must follow BreedOp's values.
constexpr std::array<GeneText, kBreedOpCount> kButtons = {{
    {"Mix", "Randomly mix parent parameters"},
    {"Morph", "Morph from mother to father."},
    {"Mutate", "Randomly mix from range between parent parameters"},
    {"Generate", "Generate Random"},
    {"FX Wiz", "Apply FX from random Programs from Mommy Bank"},
    {" =====", "Create Copies of mommy"},
}};

// Places in pixels at 96 dpi (15 twips each).
constexpr int kMargin = 8;
constexpr int kParentWidth = 168;
constexpr int kParentHeight = 262;
constexpr int kGeneLeft = 360;
constexpr int kGeneStep = 24;
constexpr int kButtonLeft = 578;
constexpr int kButtonWidth = 96;
constexpr int kButtonHeight = 26;
constexpr int kButtonStep = 30;
constexpr int kParamTop = 272;
constexpr int kParamHeight = 56;
constexpr int kExcludeTop = 334;
constexpr int kExcludeHeight = 96;
constexpr int kBestCaptionTop = 454;
constexpr int kListsTop = 472;
constexpr int kRightMargin = 10;   // 150 twips
constexpr int kBottomMargin = 47;  // 700 twips
// 578 + 96 + 8 = 682 pixels. The body never gets narrower; the scroll area scrolls instead.
constexpr int kMinWidth = kButtonLeft + kButtonWidth + kMargin;
// 472 + 47 + 90 = 609 pixels of body height at least.
constexpr int kMinHeight = kListsTop + kBottomMargin + 90;

// For example, Indexed("Gene", 3) gives "Gene_3".
QString Indexed(const char* base, int i) { return QString("%1_%2").arg(base).arg(i); }

}  // namespace

SndMut::SndMut(Session& session, GeneticsModel& model, QWidget* parent)
    : QMainWindow(parent), m_session(session), m_model(model) {
  setObjectName("SndMut");
  setWindowTitle(kCaption);
  // Closing only hides the window. The destructor, which clears the view and the open flag, runs
  // only when the owner deletes it.
  setAttribute(Qt::WA_DeleteOnClose, false);
  // The controls sit on a body that scrolls inside the window when the screen is too small for it.
  auto* scroll = new QScrollArea(this);
  scroll->setFrameShape(QFrame::NoFrame);
  // The body follows the viewport's size until it reaches its minimum size.
  scroll->setWidgetResizable(true);
  auto* central = new QWidget;
  central->setObjectName("Body");
  central->setMinimumSize(kMinWidth, kMinHeight);
  m_body = central;
  BuildMenus();
  BuildTop(central);
  BuildParameterBox(central);
  BuildLists(central);
  scroll->setWidget(central);
  setCentralWidget(scroll);
  // The filter lets eventFilter run Arrange whenever the body is resized.
  central->installEventFilter(this);
  resize(860, 700);
  FitToScreen(this);
  // The view is registered after every control exists, so model callbacks always find built
  // widgets.
  m_model.SetView(this);
  m_session.WindowOpen[kWinSndMut] = 1;
}

SndMut::~SndMut() {
  m_model.SetView(nullptr);
  m_session.WindowOpen[kWinSndMut] = 0;
}

void SndMut::BuildTop(QWidget* central) {
  const std::array<const char*, 2> sources = {"Source 1", "Source 2"};
  const std::array<const char*, 2> parents = {"Mommy:", "Daddy:"};
  for (int l = 0; l < 2; ++l) {
    auto* box = new QGroupBox(sources[static_cast<std::size_t>(l)], central);
    // The two boxes sit side by side at x = 8 and x = 8 + 176 = 184.
    box->setGeometry(kMargin + l * (kParentWidth + kMargin), 4, kParentWidth, kParentHeight);
    auto* label = new QLabel(parents[static_cast<std::size_t>(l)], box);
    label->setGeometry(8, 18, kParentWidth - 16, 18);
    auto* list = new QListWidget(box);
    list->setObjectName(Indexed("PrList", l));
    list->setGeometry(8, 38, kParentWidth - 16, kParentHeight - 46);
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    m_parents[static_cast<std::size_t>(l)] = list;
    connect(list, &QListWidget::itemClicked, this, [this, l, list](QListWidgetItem* item) {
      m_model.ParentClicked(l, static_cast<std::size_t>(list->row(item)));
    });
    // The selected line is the parent, however it was chosen: arrow keys, Home, End and typing
    // choose and audition it too. A mouse press only chooses; its click auditions.
    connect(list, &QListWidget::itemSelectionChanged, this, [this, l, list] {
      const QList<QListWidgetItem*> selected = list->selectedItems();
      if (selected.size() != 1) return;
      const auto line = static_cast<std::size_t>(list->row(selected.front()));
      // A button still held means a mouse press made the selection. The parent is then only
      // chosen, and the itemClicked handler auditions it on release.
      if (QApplication::mouseButtons() != Qt::NoButton)
        m_model.SelectParent(l, line);
      else
        m_model.ParentClicked(l, line);
    });
    connect(list, &QListWidget::customContextMenuRequested, this, [this, l, list](const QPoint& at) {
      // Records which parent list the menu belongs to.
      m_menuList = l;
      ParentMenu(l)->popup(list->viewport()->mapToGlobal(at));
    });
  }
  for (int g = 0; g < kGeneCount; ++g) {
    auto* box = new QCheckBox(kGenes[static_cast<std::size_t>(g)].caption, central);
    box->setObjectName(Indexed("Gene", g));
    box->setToolTip(kGenes[static_cast<std::size_t>(g)].tip);
    box->setGeometry(kGeneLeft, 12 + g * kGeneStep, kButtonLeft - kGeneLeft - 4, 22);
    // Without focus, clicking a gene does not take the focus from the lists.
    box->setFocusPolicy(Qt::NoFocus);
    connect(box, &QCheckBox::toggled, this, [this, g](bool on) { m_model.SetGene(g, on); });
    m_genes[static_cast<std::size_t>(g)] = box;
  }
  m_autoDump = new QCheckBox("Auto Dump", central);
  m_autoDump->setObjectName("AutoDump");
  m_autoDump->setGeometry(kGeneLeft, 12 + kGeneCount * kGeneStep + 12, 150, 22);
  // The state is set before connecting, so this initial setChecked does not echo back into the
  // model.
  m_autoDump->setChecked(m_model.AutoDump());
  connect(m_autoDump, &QCheckBox::toggled, this, [this](bool on) { m_model.SetAutoDump(on); });
  m_autoEdit = new QCheckBox("Auto Edit", central);
  m_autoEdit->setObjectName("AutoEdit");
  m_autoEdit->setGeometry(kGeneLeft, 12 + (kGeneCount + 1) * kGeneStep + 12, 150, 22);
  m_autoEdit->setChecked(m_model.AutoEdit());
  connect(m_autoEdit, &QCheckBox::toggled, this, [this](bool on) { m_model.SetAutoEdit(on); });
  for (int b = 0; b < kBreedOpCount; ++b) {
    auto* button = new QPushButton(kButtons[static_cast<std::size_t>(b)].caption, central);
    button->setObjectName(Indexed("SSCommand1", b));
    button->setToolTip(kButtons[static_cast<std::size_t>(b)].tip);
    button->setGeometry(kButtonLeft, 12 + b * kButtonStep, kButtonWidth, kButtonHeight);
    // Button b starts breeding with operation b.
    connect(button, &QPushButton::clicked, this, [this, b] { m_model.Breed(static_cast<BreedOp>(b)); });
    m_breed[static_cast<std::size_t>(b)] = button;
  }
  m_bar = new QProgressBar(central);
  m_bar->setObjectName("PBar");
  m_bar->setTextVisible(false);
  // The bar counts from 0 to kKidCount.
  m_bar->setRange(0, kKidCount);
  m_bar->setValue(0);
  // Placed under the last button, at y = 12 + 6 × 30 + 4 = 196 when there are six operations.
  m_bar->setGeometry(kButtonLeft, 12 + kBreedOpCount * kButtonStep + 4, kButtonWidth, 16);
}

void SndMut::BuildParameterBox(QWidget* central) {
  m_paramBox = new QGroupBox("Change Kids Parameter", central);
  m_paramBox->setGeometry(kMargin, kParamTop, kMinWidth - 2 * kMargin, kParamHeight);
  m_compar = new QComboBox(m_paramBox);
  m_compar->setObjectName("compar");
  m_compar->setGeometry(10, 22, 250, 26);
  m_compar->setMaxVisibleItems(24);
  // The combo and the exclusion list use the same ParameterLine entries, so a row index is a byte
  // index.
  for (int k = 0; k < kBredByteCount; ++k) m_compar->addItem(FromRecordText(ParameterLine(k)));
  // No entry is chosen at first. The signal this may emit carries -1, which the handler ignores.
  m_compar->setCurrentIndex(-1);
  connect(m_compar, &QComboBox::currentIndexChanged, this, [this](int k) {
    if (!m_updating && k >= 0) ChooseParameter(k);
  });
  m_scroll = new QScrollBar(Qt::Horizontal, m_paramBox);
  m_scroll->setObjectName("HScroll1");
  m_scroll->setGeometry(268, 25, 180, 20);
  // The scroll bar and Do stay disabled until ChooseParameter first runs.
  m_scroll->setEnabled(false);
  connect(m_scroll, &QScrollBar::valueChanged, this, [this](int v) {
    if (m_parameter >= 0) m_valab->setText(Q(m_model.ParameterValueShown(m_parameter, v)));
  });
  m_valab = new QLabel(m_paramBox);
  m_valab->setObjectName("valab");
  m_valab->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  m_valab->setAlignment(Qt::AlignCenter);
  m_valab->setGeometry(456, 22, 144, 26);
  m_do = new QPushButton("Do", m_paramBox);
  m_do->setObjectName("Do");
  m_do->setToolTip("If new Value is higher than parameter limit - filter will be applied");
  m_do->setGeometry(606, 22, 48, 26);
  m_do->setEnabled(false);
  connect(m_do, &QPushButton::clicked, this, [this] {
    // Writes the scroll's current value for the chosen byte into every kid.
    if (m_parameter >= 0) m_model.ChangeKidsParameter(m_parameter, m_scroll->value());
  });
}

void SndMut::BuildLists(QWidget* central) {
  m_excludeCaption = new QLabel("Exclude parameters:", central);
  m_excludeCaption->setGeometry(kMargin, kExcludeTop, 200, 18);
  m_exclude = new QListWidget(central);
  m_exclude->setObjectName("ListEn");
  m_exclude->setFlow(QListView::TopToBottom);
  m_exclude->setWrapping(true);
  // The lines fill columns top to bottom and are laid out again when the list is resized.
  m_exclude->setResizeMode(QListView::Adjust);
  for (int k = 0; k < kBredByteCount; ++k) {
    auto* item = new QListWidgetItem(FromRecordText(ParameterLine(k)), m_exclude);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    // Each check box starts from the model's exclusion mark for that byte.
    item->setCheckState(m_model.ExclusionMark(k) ? Qt::Checked : Qt::Unchecked);
  }
  connect(m_exclude, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
    if (!m_updating) m_model.SetExclusionMark(m_exclude->row(item), item->checkState() == Qt::Checked);
  });
  connect(m_exclude, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    // Clicking an exclusion line also chooses that byte in the combo, whose handler calls
    // ChooseParameter.
    m_compar->setCurrentIndex(m_exclude->row(item));
  });

  m_bestCaption = new QLabel("Top Offspring:", central);
  m_bestCaption->setGeometry(kMargin, kBestCaptionTop, kParentWidth, 18);
  // Each whole record dropped on the list is handed to the model in order.
  m_best = new BestList([this](const Bytes& record) { m_model.AddToTop(record); }, central);
  m_best->setObjectName("TheBest");
  m_best->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(m_best, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    m_bestTag = m_best->row(item);
    m_model.TopClicked(static_cast<std::size_t>(m_bestTag));
  });
  connect(m_best, &QListWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    // A right-click first selects the line under the cursor. On empty space the menu opens for the
    // current line, if there is one.
    if (QListWidgetItem* item = m_best->itemAt(at)) m_best->setCurrentItem(item);
    if (!m_best->currentItem()) return;
    m_bestTag = m_best->currentRow();
    TopMenu()->popup(m_best->viewport()->mapToGlobal(at));
  });

  m_kids = new KidsList(
      [this](int row) {
        const auto& kids = m_model.Mutants();
        return row >= 0 && static_cast<std::size_t>(row) < kids.size() ? kids[static_cast<std::size_t>(row)] : Bytes{};
      },
      central);
  m_kids->setObjectName("Kids");
  m_kids->setFlow(QListView::TopToBottom);
  m_kids->setWrapping(true);
  m_kids->setContextMenuPolicy(Qt::CustomContextMenu);
  // Watching the viewport lets eventFilter record the line under any mouse press in m_kidsTag.
  m_kids->viewport()->installEventFilter(this);
  connect(m_kids, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    m_model.KidClicked(static_cast<std::size_t>(m_kids->row(item)));
  });
  connect(m_kids, &QListWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    if (QListWidgetItem* item = m_kids->itemAt(at)) m_kids->setCurrentItem(item);
    if (!m_kids->currentItem()) return;
    KidsMenu()->popup(m_kids->viewport()->mapToGlobal(at));
  });

  m_info = new QLabel(kInfoText, central);
  m_info->setObjectName("Text2");
  m_info->setWordWrap(true);
  m_info->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  m_info->setMargin(8);
  m_info->setAutoFillBackground(true);
  m_info->setFrameStyle(QFrame::Box | QFrame::Plain);

  m_rename = new QLineEdit(central);
  m_rename->setObjectName("Text1");
  // The length limit is kNameLength, the size of a record's name.
  m_rename->setMaxLength(static_cast<int>(kNameLength));
  LetTypingUseTrailingBlanks(m_rename, static_cast<int>(kNameLength));
  m_rename->hide();
  m_rename->installEventFilter(this);
  KeyboardFilter::markNameBox(m_rename);  // typing goes into the box while it is open
  connect(m_rename, &QLineEdit::textEdited, this, [this](const QString& text) {
    // Single renames reach the model with every keystroke. "Rename All" waits for Return.
    if (m_renameMode != RenameMode::AllKids && m_renameRow >= 0)
      m_model.RenameTyped(m_renameMode, static_cast<std::size_t>(m_renameRow), ToRecordText(text));
  });
  connect(m_rename, &QLineEdit::returnPressed, this, [this] {
    // Return applies "Rename All" to every kid, then closes the box in every mode.
    if (m_renameMode == RenameMode::AllKids) m_model.RenameAllKids(ToRecordText(m_rename->text()));
    CloseRename();
  });
}

void SndMut::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  Arrange();
}

void SndMut::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // The first arrangement ran before the layouts had sized the parent lists and the kids' viewport,
  // which the kids' columns are measured from: arranged again once they have.
  QTimer::singleShot(0, this, &SndMut::Arrange);
}

void SndMut::Arrange() {
  if (!m_kids || !m_exclude || !m_best || !m_info) return;  // still being built
  const int width = m_body->width(), height = m_body->height();
  // Widths and heights keep floors of 100 and 60 pixels, so the lists stay usable inside a small
  // body.
  m_exclude->setGeometry(kMargin, kExcludeTop + 18, std::max(100, width - kMargin - kRightMargin), kExcludeHeight);
  const int listHeight = std::max(60, height - kListsTop - kBottomMargin);
  m_best->setGeometry(kMargin, kListsTop, kParentWidth, listHeight);
  const int kidsLeft = kMargin + kParentWidth + kMargin;
  m_kids->setGeometry(kidsLeft, kListsTop, std::max(100, width - kidsLeft - kRightMargin), listHeight);
  m_info->setGeometry(m_kids->geometry());
  // Kids shows (its width / the width of PrList(0)) + 1 columns.
  const int columns = m_kids->width() / std::max(1, m_parents[0]->width()) + 1;
  const int rowHeight = m_kids->fontMetrics().height() + 4;
  // The cell width is the viewport width, less 2, divided among the columns, and never less than
  // 40 pixels.
  m_kids->setGridSize(QSize(std::max(40, (m_kids->viewport()->width() - 2) / columns), rowHeight));
}

}  // namespace tb
