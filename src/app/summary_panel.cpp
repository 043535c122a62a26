/*
 * Builds the panel: a shaded tile holding the name box, the command buttons, the program summary
 * and the effect labels with lamps, then a row of four bank buttons and a stack of two bank lists.
 * The combination summary is built only on the first EnsureCombiSummary call and is inserted into
 * m_body between the program summary and the effect column. ShowProgramSide switches which
 * summary, which list and whether bank button 1 is shown, while the Show and Clear methods copy
 * summary text into the labels or empty them. Clicks on the effect labels and the instrument names
 * reach eventFilter, which turns them into the two signals.
 */
#include "app/summary_panel.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "app/bank_list_widget.h"
#include "app/main_rules.h"
#include "app/number_column_label.h"
#include "app/qt_paths.h"
#include "gui/name_box_typing.h"
#include "gui/pictures.h"

namespace tb {

namespace {

// Text colours for the label roles MakeLabel knows: "fixed" captions, "fx" effect labels, and
// every other role ("value", "lamp") in kValueText.
const QColor kFixedText(168, 176, 192);
const QColor kValueText(255, 215, 90);
const QColor kEffectText(90, 224, 255);

// Changes only WindowText in a copy of the widget's palette, so the other roles it already has
// stay as they were.
void SetTextColour(QWidget* w, const QColor& c) {
  QPalette p = w->palette();
  p.setColor(QPalette::WindowText, c);
  w->setPalette(p);
}

// Besides the text, each label gets its objectName and a "role" dynamic property. The colour
// follows the role, e.g. role "fx" gives kEffectText, while "lamp" falls through to kValueText.
QLabel* MakeLabel(const QString& name, const QString& text, QWidget* parent, const char* role = "value") {
  auto* l = new QLabel(text, parent);
  l->setObjectName(name);
  l->setProperty("role", role);
  const QString r = role;
  SetTextColour(l, r == "fixed" ? kFixedText : r == "fx" ? kEffectText : kValueText);
  return l;
}

QPixmap Lamp(bool on) {
  QPixmap pm(8, 8);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(on ? QColor(16, 96, 16) : QColor(16, 16, 16));
  p.setBrush(on ? QColor(48, 255, 64) : QColor(48, 56, 48));
  p.drawEllipse(QRectF(0.5, 0.5, 7, 7));
  return pm;
}

// Array member names, e.g. Indexed("FXLab", 2) gives "FXLab_2".
QString Indexed(const char* name, int i) { return QString("%1_%2").arg(name).arg(i); }

}  // namespace

SummaryPanel::SummaryPanel(QWidget* parent) : QFrame(parent) {
  setObjectName("SSPanel");
  setFrameShape(QFrame::StyledPanel);
  setFrameShadow(QFrame::Raised);
  setAutoFillBackground(true);

  // The tile must exist before BuildProgramSummary, and later BuildCombiSummary, since both parent
  // their frames to it.
  tile = new QFrame(this);
  tile->setObjectName("TileB");
  tile->setFrameShape(QFrame::Box);
  tile->setAutoFillBackground(true);
  {
    QPalette p = tile->palette();
    p.setBrush(QPalette::Window, ShadeBrush(110, QColor(38, 42, 52), QColor(18, 20, 26)));
    p.setColor(QPalette::WindowText, QColor(70, 76, 92));
    tile->setPalette(p);
    // The smaller font set on the tile is inherited by the labels and buttons made inside it.
    QFont small = tile->font();
    small.setPointSizeF(8);
    tile->setFont(small);
  }

  nameBox = new QLineEdit(tile);
  nameBox->setObjectName("scnam");
  nameBox->setMaxLength(static_cast<int>(kNameLength));
  LetTypingUseTrailingBlanks(nameBox, static_cast<int>(kNameLength));
  nameBox->setToolTip("Combination Name");
  {
    QPalette p = nameBox->palette();
    p.setColor(QPalette::Base, Qt::black);
    p.setColor(QPalette::Text, Qt::cyan);
    nameBox->setPalette(p);
  }
  // The width is fixed at the advance of twelve 'W's in the box's own font; it is not derived from
  // kNameLength.
  nameBox->setFixedWidth(nameBox->fontMetrics().horizontalAdvance(QString(12, 'W')));
  bankLabel = MakeLabel("BnkLab", QString(), tile);
  bankLabel->setMinimumWidth(48);
  editButton = new QPushButton("EDIT", tile);
  editButton->setObjectName("EditA");
  modeButton = new QPushButton("Mode", tile);
  modeButton->setObjectName("SSCommand2");
  modeButton->setToolTip("Set the module back from its edit mode");
  writeButton = new QPushButton("Write", tile);
  writeButton->setObjectName("WriComC");
  writeButton->setToolTip("Write to a memory location");
  const std::array<const char*, 2> libTips = {"Open Program Librarian", "Open Effect Librarian"};
  const std::array<const char*, 2> libCaptions = {"Library", "FX Library"};
  // Index 0 opens the program librarian and index 1 the effect librarian.
  for (int i = 0; i < 2; ++i) {
    librarianButtons[i] = new QPushButton(libCaptions[i], tile);
    librarianButtons[i]->setObjectName(Indexed("SSCommand1", i));
    librarianButtons[i]->setToolTip(libTips[i]);
  }

  auto* top = new QHBoxLayout;
  top->setSpacing(4);
  top->addWidget(nameBox);
  top->addWidget(bankLabel);
  top->addStretch();
  top->addWidget(editButton);
  top->addWidget(modeButton);
  top->addWidget(writeButton);

  // Only the program summary is built here; combiSummary stays null until EnsureCombiSummary.
  programSummary = BuildProgramSummary();

  effectCaption = MakeLabel("Label_7", " Effect", tile, "fixed");
  auto* fx = new QGridLayout;
  fx->setSpacing(1);
  fx->addWidget(effectCaption, 0, 0, 1, 2);
  // The caption spans row 0 across both columns, and the three effect labels take rows 1 to 3 of
  // column 1. The installed filter routes their mouse events to eventFilter.
  for (int i = 0; i < 3; ++i) {
    effectLabels[i] = MakeLabel(Indexed("FXLab", i), QString(), tile, "fx");
    effectLabels[i]->setMinimumWidth(120);
    effectLabels[i]->setCursor(Qt::PointingHandCursor);
    effectLabels[i]->installEventFilter(this);
    fx->addWidget(effectLabels[i], i + 1, 1);
  }
  // Lamps sit in column 0 of rows 1 and 2, beside the first two effect labels only. SetLamp(i,
  // false) always draws here, because the "on" property is not set yet.
  for (int i = 0; i < 2; ++i) {
    effectLamps[i] = MakeLabel(Indexed("FXLabI", i), QString(), tile, "lamp");
    effectLamps[i]->setFixedSize(8, 8);
    SetLamp(i, false);
    fx->addWidget(effectLamps[i], i + 1, 0, Qt::AlignCenter);
  }
  auto* libs = new QHBoxLayout;
  libs->addWidget(librarianButtons[0]);
  libs->addWidget(librarianButtons[1]);
  fx->addLayout(libs, 4, 0, 1, 2);

  auto* body = new QHBoxLayout;
  body->addWidget(programSummary, 1);
  body->addLayout(fx);
  // Kept so EnsureCombiSummary can insert the combination summary at index 1, between
  // programSummary (index 0) and the effect column.
  m_body = body;

  auto* tileLayout = new QVBoxLayout(tile);
  tileLayout->setContentsMargins(6, 4, 6, 4);
  tileLayout->setSpacing(2);
  tileLayout->addLayout(top);
  tileLayout->addLayout(body);

  auto* banks = new QHBoxLayout;
  banks->setSpacing(2);
  // A tip whose first character is '\0' sets no tooltip, so BankCom_0 has none. Button 1 is the
  // one ShowProgramSide hides outside program mode.
  const std::array<const char*, 4> tips = {"", "General Midi Bank ", "Bank C", "Bank D"};
  for (int i = 0; i < 4; ++i) {
    bankButtons[i] = new QPushButton(kBankCaptions[static_cast<std::size_t>(i)], this);
    bankButtons[i]->setObjectName(Indexed("BankCom", i));
    if (*tips[i]) bankButtons[i]->setToolTip(tips[i]);
    banks->addWidget(bankButtons[i]);
  }
  banks->addStretch();

  // Stack page 0 is the program list and page 1 the combination list.
  programList = new BankListWidget("ProgList", this);
  combiList = new BankListWidget("CombList", this);
  lists = new QStackedWidget(this);
  lists->addWidget(programList);
  lists->addWidget(combiList);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->setSpacing(3);
  layout->addWidget(tile);
  layout->addLayout(banks);
  // Stretch 1 gives any extra height of the panel to the lists.
  layout->addWidget(lists, 1);
}

// Row 0 holds the mode label and the Level and Pan captions. Rows 1 and 2 hold, for OSC 1 and OSC
// 2, the caption, multisound, level and pan. Names use the prefix of the oscillator, e.g. the
// level of OSC 2 is "YTV_26". Column 1 takes the extra width.
QFrame* SummaryPanel::BuildProgramSummary() {
  auto* f = new QFrame(tile);
  auto* g = new QGridLayout(f);
  g->setContentsMargins(0, 0, 0, 0);
  g->setHorizontalSpacing(6);
  g->setVerticalSpacing(1);
  oscMode = MakeLabel("QXQ_0", QString(), f);
  g->addWidget(oscMode, 0, 0);
  g->addWidget(MakeLabel("Label_4", " Level", f, "fixed"), 0, 2);
  g->addWidget(MakeLabel("Label_6", "Pan", f, "fixed"), 0, 3);
  const std::array<const char*, 2> prefix = {"YTY", "YTV"};
  for (int o = 0; o < 2; ++o) {
    g->addWidget(MakeLabel(Indexed("Label", o), o == 0 ? "OSC 1" : "OSC 2", f, "fixed"), o + 1, 0);
    multisound[o] = MakeLabel(Indexed(prefix[o], 100), QString(), f);
    multisound[o]->setMinimumWidth(110);
    level[o] = MakeLabel(Indexed(prefix[o], 26), QString(), f);
    pan[o] = MakeLabel(Indexed(prefix[o], 59), QString(), f);
    g->addWidget(multisound[o], o + 1, 1);
    g->addWidget(level[o], o + 1, 2);
    g->addWidget(pan[o], o + 1, 3);
  }
  g->setColumnStretch(1, 1);
  return f;
}

// Builds only on the first call; later calls return the same frame. It is hidden at once so it
// appears only when ShowProgramSide shows it, and it gets the same stretch 1 as the program
// summary.
QFrame* SummaryPanel::EnsureCombiSummary() {
  if (!combiSummary) {
    combiSummary = BuildCombiSummary();
    combiSummary->hide();
    m_body->insertWidget(1, combiSummary, 1);
  }
  return combiSummary;
}

QFrame* SummaryPanel::BuildCombiSummary() {
  auto* f = new QFrame(tile);
  f->setObjectName("CombiPan");
  auto* g = new QGridLayout(f);
  g->setContentsMargins(0, 0, 0, 0);
  g->setHorizontalSpacing(6);
  g->setVerticalSpacing(0);
  // One row for each instrument, the numbers "1" to "8" in a column beside them; every row has
  // the height of one line, so each number stays beside its instrument.
  const int rowHeight = f->fontMetrics().height();
  auto* numbers = new NumberColumnLabel("1 2 3 4 5 6 7 8", rowHeight, f);
  numbers->setObjectName("CmbLab");
  SetTextColour(numbers, kFixedText);
  // The number column spans all eight instrument rows in column 0.
  g->addWidget(numbers, 0, 0, 8, 1);
  for (int i = 0; i < 8; ++i) {
    instrumentNames[i] = MakeLabel(Indexed("InsNam", i), QString(), f);
    instrumentNames[i]->setMinimumWidth(72);
    // Instrument names are watched so a release on them can emit instrumentNameClicked.
    instrumentNames[i]->installEventFilter(this);
    instrumentVolumes[i] = MakeLabel(Indexed("InsVol", i), QString(), f);
    instrumentPans[i] = MakeLabel(Indexed("InsPan", i), QString(), f);
    for (QLabel* l : {instrumentNames[i], instrumentVolumes[i], instrumentPans[i]}) l->setFixedHeight(rowHeight);
    g->addWidget(instrumentNames[i], i, 1);
    g->addWidget(instrumentVolumes[i], i, 2);
    g->addWidget(instrumentPans[i], i, 3);
  }
  g->setColumnStretch(1, 1);
  // Row 8 is empty and takes any extra height, so rows 0 to 7 stay one line apart at the top.
  g->setRowStretch(8, 1);
  return f;
}

// The "on" property is invalid until the first call, so that call always draws. Later calls with
// the unchanged state return without rebuilding the pixmap. i must be 0 or 1.
void SummaryPanel::SetLamp(int i, bool on) {
  if (effectLamps[i]->property("on").isValid() && effectLamps[i]->property("on").toBool() == on) return;
  effectLamps[i]->setPixmap(Lamp(on));
  effectLamps[i]->setProperty("on", on);
}

void SummaryPanel::ShowProgramSummary(const ProgramSummary& s) {
  ShowNameInBox(nameBox, FromRecordText(s.name));
  oscMode->setText(QString::fromStdString(s.modeText));
  for (int o = 0; o < 2; ++o) {
    multisound[o]->setText(QString::fromStdString(s.multisoundText[o]));
    level[o]->setText(QString::fromStdString(s.levelText[o]));
    pan[o]->setText(QString::fromStdString(s.panText[o]));
  }
  // With osc2MultisoundEnabled false, the OSC 2 multisound label shows disabled, whatever its
  // text.
  multisound[1]->setEnabled(s.osc2MultisoundEnabled);
  ShowEffectLabels(s.effects);
}

// Labels 0, 1 and 2 take effect 1, effect 2 and the placement; only the two effects have lamps.
void SummaryPanel::ShowEffectLabels(const EffectSummary& e) {
  effectLabels[0]->setText(QString::fromStdString(e.effect1Text));
  effectLabels[1]->setText(QString::fromStdString(e.effect2Text));
  effectLabels[2]->setText(QString::fromStdString(e.placementText));
  SetLamp(0, e.effect1On);
  SetLamp(1, e.effect2On);
}

void SummaryPanel::ShowProgramSide(bool program) {
  // The summary that goes is hidden before the other is shown: showing a child lays the panel out
  // at once, and with both summaries up the window would grow past its widest.
  if (program) {
    if (combiSummary) combiSummary->hide();
    programSummary->show();
  } else {
    programSummary->hide();
    EnsureCombiSummary()->show();
  }
  // Bank button 1 shows only on the program side; the list page switches with the summary.
  bankButtons[1]->setVisible(program);
  lists->setCurrentWidget(program ? static_cast<QWidget*>(programList) : combiList);
}

void SummaryPanel::ClearEffectLabels() {
  for (QLabel* l : effectLabels) l->clear();
  // Lamps beside empty labels would still show the previous record's effects.
  for (int i = 0; i < 2; ++i) SetLamp(i, false);
}

// Does nothing before the combination summary is built, since the instrument labels are still null
// then.
void SummaryPanel::ClearCombiSummary() {
  if (!combiSummary) return;
  for (int i = 0; i < 8; ++i) {
    instrumentNames[i]->clear();
    instrumentVolumes[i]->clear();
    instrumentPans[i]->clear();
  }
}

// The bank is stored as given. A value outside 0 to 3, such as the initial -1, leaves every
// caption black.
void SummaryPanel::SetBankFont(int bank) {
  m_fontBank = bank;
  for (int i = 0; i < 4; ++i) {
    QPalette p = bankButtons[i]->palette();
    p.setColor(QPalette::ButtonText, i == bank ? Qt::blue : Qt::black);
    bankButtons[i]->setPalette(p);
  }
}

// Returning true keeps the handled presses and releases from the labels themselves. A press on an
// effect label turns the caption cyan, and its release restores kFixedText and emits
// effectLabelClicked. Instrument names react only to the release. Before the combination summary
// exists, the null entries never match a watched object, and all other events go to
// QFrame::eventFilter.
bool SummaryPanel::eventFilter(QObject* watched, QEvent* event) {
  const bool isEffect = std::find(effectLabels.begin(), effectLabels.end(), watched) != effectLabels.end();
  const bool isInstrument =
      std::find(instrumentNames.begin(), instrumentNames.end(), watched) != instrumentNames.end();
  if (event->type() == QEvent::MouseButtonPress && isEffect) {
    SetTextColour(effectCaption, Qt::cyan);
    return true;
  }
  if (event->type() == QEvent::MouseButtonRelease && isEffect) {
    SetTextColour(effectCaption, kFixedText);
    emit effectLabelClicked();
    return true;
  }
  if (event->type() == QEvent::MouseButtonRelease && isInstrument) {
    emit instrumentNameClicked();
    return true;
  }
  return QFrame::eventFilter(watched, event);
}

}  // namespace tb
