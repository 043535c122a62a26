// Building the program editor window: nine tiles, each with its groups of captions and controls.
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "editors/program/qt/envelope_view.h"
#include "editors/program/qt/led_image.h"
#include "editors/program/qt/prg_window.h"
#include "editors/program/qt/program_subwindows.h"
#include "gui/name_box_typing.h"
#include "perform/qt/click_label.h"
#include "perform/qt/keyboard_filter.h"
#include "gui/record_text.h"

namespace tb {

namespace {

// Sizes below are given in twips and divided by 15 to get pixels.
constexpr int kTwips = 15;
// These give a first window size of 621 by 422 pixels.
constexpr int kWidthTwips = 9315;
constexpr int kHeightTwips = 6330;
const QColor kValueText(0xC0, 0xC0, 0xC0);
const QColor kNameText(0xFF, 0xC0, 0x80);
const QColor kMultisoundText(0x00, 0xFF, 0x00);
const QColor kCaptionText(0xB0, 0xB8, 0xC8);
const QColor kHeadingText(0xE0, 0xE0, 0xE0);
// Labels that show names rather than numbers.
constexpr int kCommonNameSlots[] = {0, 1, 18, 19};
constexpr int kOscNameSlots[] = {1, 12, 27, 57, 58};
// The pitch and filter pictures are 119 by 49 pixels; the amp picture below is 117 by 31.
const QSize kPitchFilterPicture(1785 / kTwips, 735 / kTwips);
const QSize kAmpPicture(1755 / kTwips, 465 / kTwips);

template <std::size_t N>
bool In(const int (&list)[N], int slot) {
  for (const int s : list)
    if (s == slot) return true;
  return false;
}

// Only WindowText and Window are set; the Window colour shows only on widgets that fill their
// background.
void SetColours(QWidget* w, const QColor& text, const QColor& back) {
  QPalette p = w->palette();
  p.setColor(QPalette::WindowText, text);
  p.setColor(QPalette::Window, back);
  w->setPalette(p);
}

// The tiles' picture: a dark brushed plate.
QPixmap TilePicture() {
  QPixmap pm(64, 64);
  pm.fill(QColor(34, 38, 46));
  QPainter p(&pm);
  // Draws a stripe every second row, with channels that vary by y mod 9. For example y=2 gives
  // (45, 45, 60) on the (34, 38, 46) base.
  for (int y = 0; y < 64; y += 2) {
    p.setPen(QColor(40 + (y * 7) % 9, 44 + (y * 5) % 9, 54 + (y * 3) % 9));
    p.drawLine(0, y, 63, y);
  }
  return pm;
}

// Bottom alignment at 6.5 points keeps each caption sitting on the control in the grid row below
// it.
QLabel* Caption(const QString& text, QWidget* parent) {
  auto* l = new QLabel(text, parent);
  SetColours(l, kCaptionText, Qt::black);
  QFont f = l->font();
  f.setPointSizeF(6.5);
  l->setFont(f);
  l->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
  return l;
}

QGridLayout* Grid(QWidget* w) {
  auto* g = new QGridLayout(w);
  g->setContentsMargins(0, 0, 0, 0);
  g->setHorizontalSpacing(3);
  // Zero vertical spacing keeps every caption touching its control.
  g->setVerticalSpacing(0);
  return g;
}

// A caption with its control under it, at column col of grid row pair row.
void Cell(QGridLayout* g, int row, int col, const QString& caption, QWidget* control, int span = 1) {
  // Row pair n uses grid rows 2n and 2n+1, so pair 2 means grid rows 4 and 5.
  g->addWidget(Caption(caption, control->parentWidget()), row * 2, col, 1, span);
  g->addWidget(control, row * 2 + 1, col, 1, span);
}

// For example ("YTY", 3) gives "YTY_3".
QString Indexed(const char* name, int i) { return QString("%1_%2").arg(name).arg(i); }

}  // namespace

QLabel* Prg::Heading(const QString& text, QWidget* parent, const QString& name) {
  // A ClickLabel lets headings take clicks. The object name, set only when one is given, is what
  // eventFilter matches on double-click.
  auto* h = new ClickLabel(text, parent);
  if (!name.isEmpty()) h->setObjectName(name);
  SetColours(h, kHeadingText, Qt::black);
  QFont f = h->font();
  f.setBold(true);
  h->setFont(f);
  return h;
}

QLabel* Prg::ValueLabel(int osc, int slot, int minWidth) {
  // The name prefix tells the owner apart: the common part, oscillator 0, or any other oscillator.
  const char* name = osc == kCommonOsc ? "QXQ" : osc == 0 ? "YTY" : "YTV";
  auto* l = new ClickLabel(QString(), this);
  l->setObjectName(Indexed(name, slot));
  l->setAutoFillBackground(true);
  const bool names = osc == kCommonOsc ? In(kCommonNameSlots, slot) : In(kOscNameSlots, slot);
  // The multisound slot's green takes precedence over the name colour.
  SetColours(l, slot == kSlotMultisound ? kMultisoundText : names ? kNameText : kValueText, Qt::black);
  l->setMinimumWidth(minWidth);
  l->setFixedHeight(13);
  l->setAlignment(Qt::AlignCenter);
  l->setCursor(Qt::PointingHandCursor);
  l->setContextMenuPolicy(Qt::PreventContextMenu);
  connect(l, &ClickLabel::clicked, this, [this, osc, slot] { LabelClicked(osc, slot); });
  // The slot is used directly as the array index, so it must lie within the owning array.
  if (osc == kCommonOsc)
    m_commonLabels[static_cast<std::size_t>(slot)] = l;
  else
    m_oscLabels[static_cast<std::size_t>(osc)][static_cast<std::size_t>(slot)] = l;
  return l;
}

LedImage* Prg::MakeLed(int osc, int slot) {
  const char* name = osc == kCommonOsc ? "QXQX" : osc == 0 ? "YTYI" : "YTVI";
  // Passes true only for the common Hold LED, slot 2.
  auto* led = new LedImage(Indexed(name, slot), osc == kCommonOsc && slot == 2, this);
  led->setContextMenuPolicy(Qt::PreventContextMenu);
  // A click toggles the LED's value in the model, not the image.
  connect(led, &LedImage::clicked, this, [this, osc, slot] { ToggleLed(m_model, osc, slot); });
  if (osc == kCommonOsc)
    m_commonLeds[static_cast<std::size_t>(slot)] = led;
  else
    m_oscLeds[static_cast<std::size_t>(osc)][static_cast<std::size_t>(slot)] = led;
  return led;
}

// Two rows of four switch-and-polarity buttons under the captions "A", "D", "S", "R".
QWidget* Prg::SegmentRows(QWidget* parent, int osc, int firstSlot) {
  auto* w = new QWidget(parent);
  QGridLayout* g = Grid(w);
  g->setVerticalSpacing(1);
  const char* captions[] = {"A", "D", "S", "R"};
  for (int c = 0; c < 4; ++c) {
    QLabel* cap = Caption(captions[c], w);
    cap->setAlignment(Qt::AlignCenter);
    g->addWidget(cap, 0, c);
    for (int r = 0; r < 2; ++r) {
      // Slots run across and then down. For example firstSlot 39 gives 39..42 in the first row and
      // 43..46 in the second.
      const int slot = firstSlot + r * 4 + c;
      auto* b = new QPushButton(w);
      b->setObjectName(Indexed(osc == 0 ? "YTYC" : "YTVC", slot));
      b->setFixedSize(17, 14);
      b->setFocusPolicy(Qt::NoFocus);
      // Dark buttons through the palette (a style sheet on each would slow the first showing).
      QPalette p = b->palette();
      p.setColor(QPalette::Button, QColor(0x20, 0x20, 0x20));
      p.setColor(QPalette::ButtonText, kNameText);
      p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x80, 0x80, 0x80));
      b->setPalette(p);
      b->setContextMenuPolicy(Qt::PreventContextMenu);
      // Each click asks the model to advance that segment; the button itself holds no state.
      connect(b, &QPushButton::clicked, this, [this, osc, slot] { m_model.AdvanceSegment(osc, slot); });
      m_segments[static_cast<std::size_t>(osc)][static_cast<std::size_t>(slot)] = b;
      g->addWidget(b, r + 1, c);
    }
  }
  return w;
}

void Prg::BuildTiles() {
  // Pictures stay on when the link is empty; only a link that returns false turns them off.
  const bool pictures = !m_links.graphicsOn || m_links.graphicsOn();
  QFont small = font();
  small.setPointSizeF(7);
  // Every child widget built afterward inherits this 7-point font.
  setFont(small);
  setAutoFillBackground(true);
  SetColours(this, kCaptionText, Qt::black);
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(2, 2, 2, 2);
  grid->setSpacing(2);
  const QPixmap picture = pictures ? TilePicture() : QPixmap();
  for (int col = 0; col < 3; ++col) {
    for (int row = 0; row < 3; ++row) {
      // Tiles are numbered down the columns: 0..2 hold the common part, 3..5 oscillator 0, and
      // 6..8 oscillator 1.
      const int i = col * 3 + row;
      auto* tile = new QFrame(this);
      tile->setObjectName(Indexed("TileX", i));
      tile->setFrameShape(QFrame::StyledPanel);
      tile->setAutoFillBackground(true);
      QPalette p = tile->palette();
      p.setColor(QPalette::WindowText, kCaptionText);
      // The brush tiles the 64-pixel picture across the frame; without pictures the tile is plain
      // black.
      if (!picture.isNull()) p.setBrush(QPalette::Window, QBrush(picture));
      else p.setColor(QPalette::Window, Qt::black);
      tile->setPalette(p);
      auto* box = new QVBoxLayout(tile);
      box->setContentsMargins(3, 2, 3, 2);
      QWidget* content = col == 0 ? (row == 0 ? BuildCommonTop(tile) : row == 1 ? BuildCommonMiddle(tile) : BuildCommonBottom(tile))
                                  : (row == 0 ? BuildOscTop(tile, col - 1) : row == 1 ? BuildOscMiddle(tile, col - 1)
                                                                                     : BuildOscBottom(tile, col - 1));
      box->addWidget(content);
      // The stretch keeps each tile's content at the top when the tile is taller.
      box->addStretch(1);
      m_tiles[static_cast<std::size_t>(i)] = tile;
      grid->addWidget(tile, row, col);
    }
  }
  resize(kWidthTwips / kTwips, kHeightTwips / kTwips);
}

void Prg::SetLimits() {
  // The window may not grow past the tiles.
  const QRect right = m_tiles[6]->geometry();
  const QRect bottom = m_tiles[5]->geometry();
  // std::max keeps the maximum from falling below the minimum size.
  setMaximumSize(std::max(right.right() + 1 + kPrgWidthMarginTwips / kTwips, minimumWidth()),
                 std::max(bottom.bottom() + 1 + kPrgHeightMarginTwips / kTwips, minimumHeight()));
}

QWidget* Prg::BuildCommonTop(QWidget* tile) {
  auto* w = new QWidget(tile);
  QGridLayout* g = Grid(w);
  m_name = new QLineEdit(w);
  m_name->setObjectName("scnam");
  m_name->setMaxLength(16);
  LetTypingUseTrailingBlanks(m_name, static_cast<int>(kNameLength));
  m_name->setFixedHeight(18);
  KeyboardFilter::markNameBox(m_name);
  // Each edit goes to the session and, through the link, is copied into the main window's name
  // box.
  connect(m_name, &QLineEdit::textEdited, this, [this](const QString& text) {
    // The editor's own box: the model does not show the name back into it while it is typed.
    ProgramNameTyped(m_session, ToRecordText(text), &m_model);
    if (m_links.setMainName) m_links.setMainName(text);
  });
  // Return moves focus to the W button, which ends editing of the name.
  connect(m_name, &QLineEdit::returnPressed, this, [this] { m_write->setFocus(); });
  connect(m_name, &QLineEdit::editingFinished, this, [this] {
    // Only when the box still has focus; a box that already lost focus is left alone.
    if (m_name->hasFocus()) m_write->setFocus();
  });
  m_bankLabel = new QLabel(w);
  m_bankLabel->setObjectName("BnkLab");
  SetColours(m_bankLabel, kHeadingText, Qt::black);
  m_write = new QPushButton("W", w);
  m_write->setObjectName("WriComC");
  m_write->setToolTip("Write Program to 03W");
  m_write->setFixedSize(22, 18);
  connect(m_write, &QPushButton::clicked, this, [this] {
    if (m_links.showWriteDialog) m_links.showWriteDialog();
  });
  auto* nameRow = new QHBoxLayout;
  nameRow->addWidget(m_name, 1);
  nameRow->addWidget(m_bankLabel);
  nameRow->addWidget(m_write);
  g->addLayout(nameRow, 0, 0, 1, 6);
  Cell(g, 1, 0, "OSC Mode", ValueLabel(kCommonOsc, 0, 44), 2);
  Cell(g, 1, 2, "Assign", ValueLabel(kCommonOsc, 1, 34), 2);
  Cell(g, 1, 4, "Hold", MakeLed(kCommonOsc, 2));
  Cell(g, 2, 0, "Emph 1", ValueLabel(0, 55));
  // This label sits in the control row of pair 2 beside Emph 1, with no caption of its own; slot
  // 56 is placed the same way for Emph 2.
  g->addWidget(ValueLabel(0, 56), 5, 1);
  Cell(g, 2, 2, "Emph 2", ValueLabel(1, 55));
  g->addWidget(ValueLabel(1, 56), 5, 3);
  // The heading takes grid row 6, leaving row 7 empty, and pair 4 then uses rows 8 and 9.
  g->addWidget(Heading("OSC 1 >> OCS 2", w), 6, 0, 1, 6);
  Cell(g, 4, 0, "Interval", ValueLabel(kCommonOsc, 7));
  Cell(g, 4, 1, " Detune", ValueLabel(kCommonOsc, 8));
  Cell(g, 4, 2, "Delay", ValueLabel(kCommonOsc, 9));
  return w;
}

QWidget* Prg::BuildCommonMiddle(QWidget* tile) {
  auto* w = new QWidget(tile);
  QGridLayout* g = Grid(w);
  auto* pegy = Heading("PITCH EG", w, "Pegy");
  g->addWidget(pegy, 0, 0, 1, 6);
  auto* picture = new EnvelopeView("Picture1", "PEL", kPitchFilterPicture, w);
  m_envelopes[static_cast<std::size_t>(EnvelopeId::Pitch)] = picture;
  auto openPitch = [this] {
    if (m_subwindows) m_subwindows->OpenPitchEnvelope();
  };
  connect(picture, &EnvelopeView::clicked, this, openPitch);
  // A double-click on the heading opens the pitch envelope through eventFilter; a click on the
  // picture opens it directly.
  pegy->installEventFilter(this);
  // The picture covers grid rows 1..4 in columns 0..3, and the side block takes columns 4 and 5.
  g->addWidget(picture, 1, 0, 4, 4, Qt::AlignLeft | Qt::AlignTop);
  auto* side = new QWidget(w);
  QGridLayout* sg = Grid(side);
  Cell(sg, 0, 0, "Time VS", ValueLabel(kCommonOsc, 16));
  Cell(sg, 0, 1, "Level VS", ValueLabel(kCommonOsc, 17));
  Cell(sg, 1, 0, "OSC 1 EG", ValueLabel(0, 0));
  Cell(sg, 1, 1, "OSC 2 EG", ValueLabel(1, 0));
  g->addWidget(side, 1, 4, 4, 2);
  const char* env[] = {"SL", "AT", "AL", "DT", "RT", "RL"};
  // Row pair 3 means grid rows 6 and 7, below the picture, with slots 10..15 in the order SL..RL.
  for (int i = 0; i < 6; ++i) Cell(g, 3, i, env[i], ValueLabel(kCommonOsc, 10 + i));
  // Heading in grid row 8, with row pair 5 (rows 10 and 11) under it.
  g->addWidget(Heading("VDF MG", w), 8, 0, 1, 6);
  Cell(g, 5, 0, " Waveform", ValueLabel(kCommonOsc, 18, 50), 2);
  Cell(g, 5, 2, "OSC", ValueLabel(kCommonOsc, 19, 30));
  Cell(g, 5, 3, "Frq", ValueLabel(kCommonOsc, 21));
  Cell(g, 5, 4, "Dly", ValueLabel(kCommonOsc, 22));
  Cell(g, 5, 5, "Int", ValueLabel(kCommonOsc, 23));
  // The KS LED takes a seventh column, past the six the headings span.
  Cell(g, 5, 6, "KS", MakeLed(kCommonOsc, 20));
  return w;
}

QWidget* Prg::BuildCommonBottom(QWidget* tile) {
  auto* w = new QWidget(tile);
  QGridLayout* g = Grid(w);
  g->addWidget(Heading("AFTER TOUCH", w), 0, 0, 1, 4);
  Cell(g, 1, 0, "Pitch Bend Rg", ValueLabel(kCommonOsc, 24));
  Cell(g, 1, 1, " VDF Cutoff", ValueLabel(kCommonOsc, 25));
  Cell(g, 1, 2, "VDF MG", ValueLabel(kCommonOsc, 26));
  Cell(g, 1, 3, "VDA Amp", ValueLabel(kCommonOsc, 27));
  // Heading in grid row 5, between pair 1 (rows 2 and 3) and pair 3 (rows 6 and 7).
  g->addWidget(Heading("JOYSTICK", w), 5, 0, 1, 4);
  Cell(g, 3, 0, "Pitch Bend Rg", ValueLabel(kCommonOsc, 28));
  Cell(g, 3, 1, " VDF Sweep", ValueLabel(kCommonOsc, 29));
  Cell(g, 3, 2, "VDF MG", ValueLabel(kCommonOsc, 30));
  auto* fx = new QFrame(w);
  fx->setObjectName("Tile");
  QGridLayout* fg = Grid(fx);
  auto* panel = Heading("EFFECT", fx, "Panel");
  // The EFFECT heading and all three effect labels open the same effects link.
  connect(static_cast<ClickLabel*>(panel), &ClickLabel::clicked, this, [this] {
    if (m_links.showEffects) m_links.showEffects();
  });
  fg->addWidget(panel, 0, 0, 1, 3);
  const char* captions[] = {"FX 1", "FX 2", "Routing"};
  for (int i = 0; i < 3; ++i) {
    fg->addWidget(Caption(captions[i], fx), i + 1, 0);
    auto* l = new ClickLabel(QString(), fx);
    l->setObjectName(Indexed("FXLab", i));
    l->setAutoFillBackground(true);
    SetColours(l, kNameText, Qt::black);
    l->setFixedHeight(13);
    l->setIndent(4);  // the three values start alike, clear of their captions
    l->setCursor(Qt::PointingHandCursor);
    l->setContextMenuPolicy(Qt::PreventContextMenu);
    connect(l, &ClickLabel::clicked, this, [this] {
      if (m_links.showEffects) m_links.showEffects();
    });
    m_fxLabels[static_cast<std::size_t>(i)] = l;
    fg->addWidget(l, i + 1, 1);
    // Only FX 1 and FX 2 get an LED; Routing has none.
    if (i < 2) {
      auto* led = new LedImage(Indexed("FXLabI", i), true, fx);
      m_fxLeds[static_cast<std::size_t>(i)] = led;
      fg->addWidget(led, i + 1, 2);
    }
  }
  fg->setColumnStretch(1, 1);
  // Column 0 is as wide as "Routing" plus 6 pixels, so the three captions share one column width.
  fg->setColumnMinimumWidth(0, fx->fontMetrics().horizontalAdvance(QStringLiteral("Routing")) + 6);
  g->addWidget(fx, 8, 0, 1, 4);
  return w;
}

QWidget* Prg::BuildOscTop(QWidget* tile, int osc) {
  auto* w = new QWidget(tile);
  QGridLayout* g = Grid(w);
  QLabel* heading = Heading(osc == 0 ? "   OSC 1" : "   OSC 2", w);
  g->addWidget(heading, 0, 0, 1, 2);
  // The multisound label fills columns 2..5 of row 0, beside the heading.
  g->addWidget(ValueLabel(osc, kSlotMultisound, 100), 0, 2, 1, 4);
  Cell(g, 1, 0, " Lev", ValueLabel(osc, 26));
  Cell(g, 1, 1, "Pan", ValueLabel(osc, 59));
  Cell(g, 1, 2, "Oct", ValueLabel(osc, kSlotOctave, 30));
  QLabel* pgm = Heading(osc == 0 ? "PITCH MG 1" : "PITCH MG 2", w, osc == 0 ? "PGM1" : "PGM2");
  connect(static_cast<ClickLabel*>(pgm), &ClickLabel::clicked, this, [this, osc] {
    // Oscillator 0 always opens; oscillator 1 opens only while Osc2Active holds for the current
    // mode.
    if (m_subwindows && (osc == 0 || Osc2Active(m_model.OscMode()))) m_subwindows->OpenModulation(osc);
  });
  // In grid row 4, between pair 1 (rows 2 and 3) and pair 3 (rows 6 and 7).
  g->addWidget(pgm, 4, 0, 1, 6);
  Cell(g, 3, 0, " Waveform", ValueLabel(osc, 1, 50), 2);
  Cell(g, 3, 2, "KS", MakeLed(osc, 2));
  Cell(g, 3, 3, "Frq", ValueLabel(osc, 3));
  Cell(g, 3, 4, "Dly", ValueLabel(osc, 4));
  Cell(g, 3, 5, "Int", ValueLabel(osc, 6));
  Cell(g, 4, 0, "Fad", ValueLabel(osc, 5));
  Cell(g, 4, 1, "Frq KBD", ValueLabel(osc, 7));
  Cell(g, 4, 2, " Frq AT-JS", ValueLabel(osc, 10), 2);
  Cell(g, 4, 4, "Int. AT", ValueLabel(osc, 8));
  Cell(g, 4, 5, "Int. JS", ValueLabel(osc, 9));
  // Oscillator 1's headings are collected in m_osc2Headings; oscillator 0's are not.
  if (osc == 1) m_osc2Headings.insert(m_osc2Headings.end(), {heading, pgm});
  return w;
}

QWidget* Prg::BuildOscMiddle(QWidget* tile, int osc) {
  auto* w = new QWidget(tile);
  QGridLayout* g = Grid(w);
  QLabel* heading = Heading(osc == 0 ? "VDF 1" : "VDF 2", w, osc == 0 ? "VDF1" : "VDF2");
  heading->installEventFilter(this);
  g->addWidget(heading, 0, 0, 1, 8);
  auto* picture = new EnvelopeView(Indexed("Picture2", osc), osc == 0 ? "F1L" : "F2L", kPitchFilterPicture, w);
  m_envelopes[static_cast<std::size_t>(osc == 0 ? EnvelopeId::Filter1 : EnvelopeId::Filter2)] = picture;
  connect(picture, &EnvelopeView::clicked, this, [this, osc] {
    if (m_subwindows && (osc == 0 || Osc2Active(m_model.OscMode()))) m_subwindows->OpenFilterEnvelope(osc);
  });
  g->addWidget(picture, 1, 0, 1, 5, Qt::AlignLeft | Qt::AlignTop);
  // Envelope segment slots 39..46 sit in row 1 to the right of the picture.
  g->addWidget(SegmentRows(w, osc, 39), 1, 5, 1, 3, Qt::AlignRight | Qt::AlignTop);
  const char* env[] = {"AT", "AL", "DT", "BP", "ST", "SL", "RT", "RL"};
  // Slot 18+i, so AT is slot 18 and RL is slot 25, in 20-pixel labels.
  for (int i = 0; i < 8; ++i) Cell(g, 1, i, env[i], ValueLabel(osc, 18 + i, 20));
  // Row pair 1 sits under the picture (grid rows 2 and 3).
  struct Item {
    const char* caption;
    int slot;
  };
  const Item items[] = {{" Cutoff", 11}, {" EG Int", 14}, {"OSC", 57}, {"KB Cut", 13},
                        {"KB Trk", 12},  {"VL EG", 16},   {"KB EG", 15}, {"VL Int", 17}};
  // Row pair 2 means grid rows 4 and 5.
  for (int i = 0; i < 8; ++i) Cell(g, 2, i, items[i].caption, ValueLabel(osc, items[i].slot, 20));
  if (osc == 1) m_osc2Headings.push_back(heading);
  return w;
}

QWidget* Prg::BuildOscBottom(QWidget* tile, int osc) {
  auto* w = new QWidget(tile);
  QGridLayout* g = Grid(w);
  QLabel* heading = Heading(osc == 0 ? "VDA 1" : "VDA 2", w, osc == 0 ? "VDA1" : "VDA2");
  heading->installEventFilter(this);
  g->addWidget(heading, 0, 0, 1, 8);
  auto* picture = new EnvelopeView(Indexed("Picture3", osc), osc == 0 ? "A1L" : "A2L", kAmpPicture, w);
  m_envelopes[static_cast<std::size_t>(osc == 0 ? EnvelopeId::Amp1 : EnvelopeId::Amp2)] = picture;
  connect(picture, &EnvelopeView::clicked, this, [this, osc] {
    if (m_subwindows && (osc == 0 || Osc2Active(m_model.OscMode()))) m_subwindows->OpenAmpEnvelope(osc);
  });
  g->addWidget(picture, 1, 0, 1, 5, Qt::AlignLeft | Qt::AlignTop);
  // The amp segment switches use slots 47..54.
  g->addWidget(SegmentRows(w, osc, 47), 1, 5, 1, 3, Qt::AlignRight | Qt::AlignTop);
  Cell(g, 1, 0, "OSC", ValueLabel(osc, 58, 20));
  const char* env[] = {"AT", "AL", "DT", "BP", "ST", "SL", "RT"};
  // Shifted one column right of the OSC label, with slots 32..38 for AT..RT.
  for (int i = 0; i < 7; ++i) Cell(g, 1, i + 1, env[i], ValueLabel(osc, 32 + i, 20));
  struct Item {
    const char* caption;
    int slot;
  };
  const Item items[] = {{"K-Amp", 28}, {"KB Trk", 27}, {"V-Amp", 29}, {"KB EG", 30}, {"VL EG", 31}};
  // Row pair 2 means grid rows 4 and 5, with five items in columns 0..4.
  for (int i = 0; i < 5; ++i) Cell(g, 2, i, items[i].caption, ValueLabel(osc, items[i].slot, 20));
  if (osc == 1) m_osc2Headings.push_back(heading);
  return w;
}

}  // namespace tb
