/*
 * Builds the multi window: five command buttons, three effect labels, and a row per channel with a
 * name panel, five value labels and a P lamp. Every click goes to the model or to a link the owner
 * supplies. Any link may be empty, and then that action does nothing. The model paints the window
 * back through MultiView after AddView, the constructor then runs Load, and the destructor undoes
 * both. Activation makes the model switch the module to multi mode, and dropped 141-byte files are
 * loaded as set-ups.
 */
#include "editors/multi/qt/multi_window.h"

#include <QDragEnterEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include "editors/multi/qt/name_panel.h"
#include "editors/multi/qt/p_lamp.h"
#include "perform/qt/click_label.h"
#include "gui/record_text.h"

namespace tb {

namespace {
constexpr const char* kCaption = "MULTI";
// Object names of the five value columns, in the order of kValueFields and of
// MultiChannelView::values.
constexpr std::array<const char*, 5> kValueNames = {"InsVol", "InsPan", "InsTrn", "InsDet", "InsBn"};
constexpr std::array<MultiField, 5> kValueFields = {MultiField::Vol, MultiField::Pan, MultiField::Trn, MultiField::Det,
                                                    MultiField::Bn};
struct OpenButton {
  const char* face;
  const char* tip;
};
// The index order fixes the connections made below: 0 open, 1 save, 2 get, 3 send, 4 init.
constexpr std::array<OpenButton, 5> kOpenButtons = {{{"Open", "Open Multi Setup"},
                                                     {"Save", "Save Multi"},
                                                     {"Get", "Receive Multi Effect setup"},
                                                     {"Send", "Send All Multi Settings"},
                                                     {"Init", "Initialize all channels (nothing is sent)"}}};

QString Q(const std::string& s) { return QString::fromStdString(s); }

QString Indexed(const char* name, int i) { return QString("%1_%2").arg(name).arg(i); }

ClickLabel* ValueLabel(const QString& name, QWidget* parent) {
  auto* l = new ClickLabel(QString(), parent);
  l->setObjectName(name);
  l->setAlignment(Qt::AlignCenter);
  l->setFrameShape(QFrame::Panel);
  l->setFrameShadow(QFrame::Sunken);
  l->setMinimumWidth(l->fontMetrics().horizontalAdvance("-500"));
  l->setCursor(Qt::PointingHandCursor);
  return l;
}

// The path of the first local file a drag carries.
QString DraggedPath(const QMimeData* mime) {
  // Only the first URL counts; a URL that is not a local file gives an empty path, which the drag
  // handlers reject.
  if (!mime || !mime->hasUrls() || mime->urls().isEmpty()) return {};
  return mime->urls().front().toLocalFile();
}
}  // namespace

MultiWindow::MultiWindow(MultiModel& model, Links links, QWidget* parent)
    : QWidget(parent), m_model(model), m_links(std::move(links)) {
  setObjectName("Multi");
  setWindowTitle(kCaption);
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  setAcceptDrops(true);

  auto* top = new QHBoxLayout;
  for (int i = 0; i < 5; ++i) {
    auto* b = new QPushButton(kOpenButtons[static_cast<std::size_t>(i)].face, this);
    b->setObjectName(Indexed("OpenC", i));
    b->setToolTip(kOpenButtons[static_cast<std::size_t>(i)].tip);
    b->setAutoDefault(false);
    b->setFocusPolicy(Qt::NoFocus);
    m_openC[static_cast<std::size_t>(i)] = b;
    top->addWidget(b);
  }
  auto* effects = new QHBoxLayout;
  for (int i = 0; i < 3; ++i) {
    auto* l = new ClickLabel(QString(), this);
    l->setObjectName(Indexed("FXLab", i));
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setStyleSheet("QLabel { background: black; color: yellow; }");
    l->setCursor(Qt::PointingHandCursor);
    l->setToolTip("Effect Settings");
    m_fxLab[static_cast<std::size_t>(i)] = l;
    // The two effect type labels stretch by 3, the placement label by 2.
    effects->addWidget(l, i < 2 ? 3 : 2);
    connect(l, &ClickLabel::clicked, this, [this] {
      if (m_links.showEffects) m_links.showEffects();
    });
  }
  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(3);
  grid->setVerticalSpacing(1);
  BuildRows(grid);

  auto* layout = new QVBoxLayout(this);
  layout->setSizeConstraint(QLayout::SetFixedSize);  // a fixed border
  layout->addLayout(top);
  layout->addLayout(effects);
  layout->addLayout(grid);

  connect(m_openC[0], &QPushButton::clicked, this, &MultiWindow::OpenSetup);
  connect(m_openC[1], &QPushButton::clicked, this, &MultiWindow::SaveSetup);
  connect(m_openC[2], &QPushButton::clicked, this, [this] { m_model.RequestMulti(); });
  connect(m_openC[3], &QPushButton::clicked, this, [this] { m_model.SendAllMulti(); });
  connect(m_openC[4], &QPushButton::clicked, this, [this] { m_model.InitChannels(); });

  // The window is registered before Load so that the load's channel and effect shows reach it.
  m_model.AddView(this);
  m_model.Load();
}

// Removed first, so Unload and any later model change do not reach a window being destroyed.
MultiWindow::~MultiWindow() {
  m_model.RemoveView(this);
  m_model.Unload();
}

void MultiWindow::BuildRows(QGridLayout* grid) {
  const std::array<const char*, 4> headings = {"Programs", "Vol    Pan", "Trn    Det", "Bend  P"};
  // Column start and span of each heading: names are in column 0, value labels in 1 to 5 and the
  // lamp in 6.
  const std::array<std::pair<int, int>, 4> spans = {{{0, 1}, {1, 2}, {3, 2}, {5, 2}}};
  for (std::size_t h = 0; h < headings.size(); ++h) {
    auto* l = new QLabel(headings[h], this);
    l->setObjectName(Indexed("Heading", static_cast<int>(h)));
    grid->addWidget(l, 0, spans[h].first, 1, spans[h].second, h == 0 ? Qt::AlignLeft : Qt::AlignCenter);
  }
  for (int c = 0; c < kMultiChannelCount; ++c) {
    const std::size_t i = static_cast<std::size_t>(c);
    auto* name = new NamePanel(this);
    name->setObjectName(Indexed("InsNam", c));
    name->setToolTip("Inst 1 sound");
    name->setMinimumWidth(name->fontMetrics().horizontalAdvance(" A:00  WWWWWWWWWW "));
    m_names[i] = name;
    // Row 0 holds the headings, so channel c sits in row c + 1.
    grid->addWidget(name, c + 1, 0);
    connect(name, &NamePanel::clicked, this, [this, c] { m_model.SetCurrentChannel(c); });
    // A press also opens the program select window on the channel it has just made current.
    connect(name, &NamePanel::pressed, this, [this, c] {
      m_model.SetCurrentChannel(c);
      if (m_links.showProgramSelect) m_links.showProgramSelect();
    });
    for (std::size_t v = 0; v < kValueNames.size(); ++v) {
      ClickLabel* label = ValueLabel(Indexed(kValueNames[v], c), this);
      m_values[i][v] = label;
      grid->addWidget(label, c + 1, static_cast<int>(v) + 1);
      connect(label, &ClickLabel::clicked, this, [this, c, v] { ValueClicked(c, kValueFields[v]); });
    }
    auto* lamp = new PLamp(this);
    lamp->setObjectName(Indexed("cat", c));
    m_lamps[i] = lamp;
    grid->addWidget(lamp, c + 1, 6, Qt::AlignCenter);
    connect(lamp, &PLamp::clicked, this, [this, c] { m_model.TogglePSwitch(c); });
  }
}

void MultiWindow::ShowChannel(int c, const MultiChannelView& view) {
  if (c < 0 || c >= kMultiChannelCount) return;
  const std::size_t i = static_cast<std::size_t>(c);
  m_names[i]->setText(FromRecordText(view.name));
  for (std::size_t v = 0; v < view.values.size(); ++v) m_values[i][v]->setText(Q(view.values[v]));
  m_lamps[i]->setOn(view.pOn);
}

void MultiWindow::ShowCurrentChannel(int channel) {
  for (int c = 0; c < kMultiChannelCount; ++c) m_names[static_cast<std::size_t>(c)]->setCurrent(c == channel);
}

void MultiWindow::ShowEffects(const EffectSummary& e) {
  m_fxLab[0]->setText(Q(e.effect1Text));
  m_fxLab[1]->setText(Q(e.effect2Text));
  m_fxLab[2]->setText(Q(e.placementText));
}

// The model picks the field's parameter first; the sixteen-channel window shows it when it becomes
// active.
void MultiWindow::ValueClicked(int channel, MultiField field) {
  m_model.ChooseChn16For(channel, field);
  if (m_links.showChn16) m_links.showChn16();
}

void MultiWindow::ReportLoad(MultiFileResult result, const QString& path) {
  // Success, or a missing report link, says nothing; 141 bytes is the only length accepted.
  if (result == MultiFileResult::Loaded || !m_links.report) return;
  m_links.report(result == MultiFileResult::WrongLength
                     ? QString("%1 is not a multi set-up file (141 bytes).").arg(path)
                     : QString("%1 could not be read.").arg(path));
}

void MultiWindow::OpenSetup() {
  if (!m_links.chooseOpen) return;
  const QString path = m_links.chooseOpen();
  // An empty path from the chooser loads nothing.
  if (path.isEmpty()) return;
  ReportLoad(m_model.LoadFile(path.toStdString()), path);
}

void MultiWindow::SaveSetup() {
  if (!m_links.chooseSave) return;
  const QString path = m_links.chooseSave();
  if (path.isEmpty()) return;
  // The model returns an error text only when writing failed.
  if (const auto error = m_model.SaveMultiSetup(path.toStdString()); error && m_links.report)
    m_links.report(QString("The multi set-up was not saved: %1").arg(Q(*error)));
}

void MultiWindow::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // Only gaining activation counts, not losing it.
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) m_model.Activate();
}

void MultiWindow::dragEnterEvent(QDragEnterEvent* event) {
  // Any local file is accepted for the drag; the title shows its path only when the file has the
  // set-up file's length.
  const QString path = DraggedPath(event->mimeData());
  if (path.isEmpty()) return;
  setWindowTitle(Q(MultiModel::DragCaption(path.toStdString())));
  event->acceptProposedAction();
}

void MultiWindow::dragLeaveEvent(QDragLeaveEvent*) { setWindowTitle(kCaption); }

void MultiWindow::dropEvent(QDropEvent* event) {
  // The title goes back first, whatever is dropped.
  setWindowTitle(kCaption);
  const QString path = DraggedPath(event->mimeData());
  if (path.isEmpty()) return;
  event->acceptProposedAction();
  // Only a 141-byte file is taken; anything else is left as it was.
  if (MultiModel::IsSetupFile(path.toStdString())) ReportLoad(m_model.LoadFile(path.toStdString()), path);
}

}  // namespace tb
