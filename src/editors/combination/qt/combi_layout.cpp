// Building the combination editor window: the instrument rows, the zone pictures with their labels,
// the effect area and the name box; and what each control does.
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include "editors/combination/combi_window_commands.h"
#include "editors/combination/qt/combi_window.h"
#include "editors/combination/qt/switch_lamp.h"
#include "editors/combination/qt/zone_picture.h"
#include "gui/name_box_typing.h"
#include "perform/qt/click_label.h"
#include "perform/qt/keyboard_filter.h"
#include "gui/record_text.h"

namespace tb {

namespace {

// The three palette colours: value text, heading and caption text, and heading panel background.
const QColor kValueText(0xFF, 0xD7, 0x5A);
const QColor kCaptionText(0xB0, 0xB8, 0xC8);
const QColor kPanel(0x10, 0x12, 0x16);
// The switch lamps in the order of the heading: P red, C orange, D green, A yellow.
const QColor kLampColours[4] = {QColor(255, 40, 40), QColor(255, 140, 0), QColor(40, 230, 60), QColor(255, 230, 0)};
// Object-name stems for each row's lamps, indexed per instrument by Indexed.
const char* const kLampNames[4] = {"Cpr", "Ccr", "Cdp", "cat"};
// Lamp k flips kLampSwitches[k], so the lamps follow the heading order P, C, D, A rather than the
// bit order of the switches.
constexpr CombiSwitch kLampSwitches[4] = {CombiSwitch::P, CombiSwitch::C, CombiSwitch::D, CombiSwitch::A};
// Instrument rows are 19 pixels high; sliders are 17, value labels 16 and the ON/OFF button 18.
constexpr int kRowHeight = 19;
// Each zone label row is 13 pixels, and the zone pictures are 8 such rows high.
constexpr int kZoneRowHeight = 13;

// Indexed("InsVol", 3) gives "InsVol_3".
QString Indexed(const char* name, int i) { return QString("%1_%2").arg(name).arg(i); }

// Only the palette changes; the background shows only on widgets that auto-fill, as value labels
// do.
void SetColours(QWidget* w, const QColor& text, const QColor& back) {
  QPalette p = w->palette();
  p.setColor(QPalette::WindowText, text);
  p.setColor(QPalette::Window, back);
  w->setPalette(p);
}

// The background tiles: a dark plate with fine lines.
QPixmap Tile() {
  // Lines are drawn on every second row, and their colour varies with y mod 9: y = 2 gives (41,
  // 41, 56).
  QPixmap pm(64, 64);
  pm.fill(QColor(30, 34, 42));
  QPainter p(&pm);
  for (int y = 0; y < 64; y += 2) {
    p.setPen(QColor(36 + (y * 7) % 9, 40 + (y * 5) % 9, 50 + (y * 3) % 9));
    p.drawLine(0, y, 63, y);
  }
  return pm;
}

// The layout is owned by w; its vertical spacing of 1 keeps the rows tight.
QGridLayout* Grid(QWidget* w, int hSpacing = 3) {
  auto* g = new QGridLayout(w);
  g->setContentsMargins(0, 0, 0, 0);
  g->setHorizontalSpacing(hSpacing);
  g->setVerticalSpacing(1);
  return g;
}

}  // namespace

void Combi::BuildLayout() {
  QFont f = font();
  f.setPointSizeF(8);
  setFont(f);
  // Without auto-fill the tiled Window brush would not be painted.
  setAutoFillBackground(true);
  QPalette p = palette();
  p.setBrush(QPalette::Window, Tile());
  p.setColor(QPalette::WindowText, kCaptionText);
  setPalette(p);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(5, 5, 5, 5);
  layout->setSpacing(6);
  layout->addWidget(BuildRows());
  layout->addWidget(BuildZones());
  layout->addWidget(BuildBottom());
  layout->addStretch();
  // 8190 / 15 - 8 = 538 by 6525 / 15 = 435 pixels.
  resize(8190 / 15 - 8, 6525 / 15);
}

// Every heading is recorded in m_headings and filtered, so a right press on any of them opens the
// menu in eventFilter.
QLabel* Combi::Heading(const QString& text, QWidget* parent) {
  auto* h = new QLabel(text, parent);
  SetColours(h, kCaptionText, kPanel);
  h->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
  h->installEventFilter(this);
  m_headings.push_back(h);
  return h;
}

namespace {
constexpr int kValueSliderWidth = 64;
}  // namespace

QSlider* Combi::MakeSlider(const QString& name, int low, int high, QWidget* parent) {
  auto* s = new QSlider(Qt::Horizontal, parent);
  s->setObjectName(name);
  s->setRange(low, high);
  s->setFixedHeight(kRowHeight - 2);
  // WheelFocus lets the slider take focus by tab, click or wheel.
  s->setFocusPolicy(Qt::WheelFocus);
  return s;
}

ClickLabel* Combi::MakeValueLabel(const QString& name, QWidget* parent, int width) {
  auto* l = new ClickLabel(QString(), parent);
  l->setObjectName(name);
  l->setAutoFillBackground(true);
  SetColours(l, kValueText, Qt::black);
  l->setFixedSize(width, kRowHeight - 3);
  l->setAlignment(Qt::AlignCenter);
  l->setCursor(Qt::PointingHandCursor);
  // No context menu opens on a right click; labels that install the window's filter handle the
  // right press there instead.
  l->setContextMenuPolicy(Qt::PreventContextMenu);
  return l;
}

// Headings are in grid row 0 and instrument i in row i + 1. The columns are: 0 name, 1 ON/OFF, 2
// channel, 3 channel slider, 4-7 lamps, then value slider and label pairs at 8/9 volume, 10/11
// pan, 12/13 transpose and 14/15 detune.
QWidget* Combi::BuildRows() {
  auto* w = new QWidget(this);
  QGridLayout* g = Grid(w, 2);
  // The width of a sample panel text, so column 0 fits " A:00  " plus a ten-character name.
  const int wide = fontMetrics().horizontalAdvance(QStringLiteral(" A:00  0000000000")) + 2;
  g->addWidget(Heading("Program", w), 0, 0, 1, 2);
  // Blanks in the heading place the letters P C D A roughly above lamp columns 4 to 7.
  g->addWidget(Heading("Channel      P   C    D   A", w), 0, 2, 1, 6);
  QLabel* volume = Heading("Volume", w);
  volume->setContentsMargins(8, 0, 0, 0);  // clear of the last switch's letter, level with the others
  g->addWidget(volume, 0, 8, 1, 2);
  g->addWidget(Heading("Pan", w), 0, 10, 1, 2);
  g->addWidget(Heading("Transpose", w), 0, 12, 1, 2);
  g->addWidget(Heading("Detune", w), 0, 14, 1, 2);
  for (int i = 0; i < kInstrumentCount; ++i) BuildRow(i, g, i + 1);
  g->setColumnMinimumWidth(0, wide);
  return w;
}

void Combi::BuildRow(int i, QGridLayout* g, int gridRow) {
  QWidget* parent = g->parentWidget();
  Row& r = m_rows[static_cast<std::size_t>(i)];
  const int wide = fontMetrics().horizontalAdvance(QStringLiteral(" A:00  0000000000")) + 2;
  r.name = MakeValueLabel(Indexed("InsNam", i), parent, wide);
  r.name->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  r.onOff = new QPushButton("OFF", parent);
  r.onOff->setObjectName(Indexed("mods", i));
  r.onOff->setFixedSize(32, kRowHeight - 1);
  r.onOff->setFocusPolicy(Qt::NoFocus);
  // The channel label takes a right press through the filter (channel to global) and a left click
  // to step the channel.
  r.channel = MakeValueLabel(Indexed("InsCh", i), parent, 20);
  r.channel->installEventFilter(this);
  r.channelSlider = MakeSlider(Indexed("ChnV", i), 0, kLastChannel, parent);
  r.channelSlider->setFixedWidth(34);
  for (std::size_t k = 0; k < 4; ++k) r.lamps[k] = new SwitchLamp(Indexed(kLampNames[k], i), kLampColours[k], parent);
  r.volume = MakeSlider(Indexed("volp", i), 0, 127, parent);
  r.volumeLabel = MakeValueLabel(Indexed("InsVol", i), parent, 24);
  r.volumeLabel->installEventFilter(this);
  r.pan = MakeSlider(Indexed("PanV", i), 0, kLastPan, parent);
  r.panLabel = MakeValueLabel(Indexed("InsPan", i), parent, 26);
  r.panLabel->installEventFilter(this);
  r.transpose = MakeSlider(Indexed("TrnV", i), -kTransposeLimit, kTransposeLimit, parent);
  r.transposeLabel = MakeValueLabel(Indexed("InsTrn", i), parent, 24);
  r.transposeLabel->installEventFilter(this);
  r.detune = MakeSlider(Indexed("DetV", i), -kDetuneLimit, kDetuneLimit, parent);
  // The detune label has no event filter: its only action is the click that resets it.
  r.detuneLabel = MakeValueLabel(Indexed("InsDet", i), parent, 24);
  // Wide enough to set one step of 0..127 with the mouse.
  for (QSlider* s : {r.volume, r.pan, r.transpose, r.detune}) s->setMinimumWidth(kValueSliderWidth);

  g->addWidget(r.name, gridRow, 0);
  g->addWidget(r.onOff, gridRow, 1);
  g->addWidget(r.channel, gridRow, 2);
  g->addWidget(r.channelSlider, gridRow, 3);
  for (int k = 0; k < 4; ++k) g->addWidget(r.lamps[static_cast<std::size_t>(k)], gridRow, 4 + k, Qt::AlignCenter);
  g->addWidget(r.volume, gridRow, 8);
  g->addWidget(r.volumeLabel, gridRow, 9);
  g->addWidget(r.pan, gridRow, 10);
  g->addWidget(r.panLabel, gridRow, 11);
  g->addWidget(r.transpose, gridRow, 12);
  g->addWidget(r.transposeLabel, gridRow, 13);
  g->addWidget(r.detune, gridRow, 14);
  g->addWidget(r.detuneLabel, gridRow, 15);
  g->setRowMinimumHeight(gridRow, kRowHeight);
  // Signals are connected only after every widget of the row exists.
  ConnectRow(i);
}

void Combi::ConnectRow(int i) {
  Row& r = m_rows[static_cast<std::size_t>(i)];
  CombiEditorModel& m = m_model;
  connect(r.name, &ClickLabel::clicked, this, [this, i] {
    // Touch(i) comes before the dialog opens, so the program chooser acts on this instrument.
    m_model.Touch(i);
    if (m_links.openProgramSelect) m_links.openProgramSelect(m_model);
  });
  connect(r.onOff, &QPushButton::clicked, this, [&m, i] { m.ToggleOnOff(i); });
  connect(r.channel, &ClickLabel::clicked, this, [&m, i] { m.StepChannel(i); });
  // A slider's change is an edit only when the user made it.
  const auto edit = [this, i](QSlider* s, void (CombiEditorModel::*set)(int, int)) {
    connect(s, &QSlider::valueChanged, this, [this, i, set](int v) {
      // m_updating and LoadingRecord cover setValue calls made while the window is being refreshed
      // or a record is loading; without the guard those would be sent back as edits.
      if (m_updating || m_session.LoadingRecord) return;
      m_model.Touch(i);
      (m_model.*set)(i, v);
    });
  };
  edit(r.channelSlider, &CombiEditorModel::SetChannel);
  // The cast picks the (int, int) overload of SetVolume for the member pointer.
  edit(r.volume, static_cast<void (CombiEditorModel::*)(int, int)>(&CombiEditorModel::SetVolume));
  edit(r.pan, &CombiEditorModel::SetPan);
  edit(r.transpose, &CombiEditorModel::SetTranspose);
  edit(r.detune, &CombiEditorModel::SetDetune);
  // Clicks on the value labels give quick values (cycle volume, centre pan, step transpose, reset
  // detune); right presses and double clicks are handled in eventFilter.
  connect(r.volumeLabel, &ClickLabel::clicked, this, [&m, i] { m.CycleVolume(i); });
  connect(r.panLabel, &ClickLabel::clicked, this, [&m, i] { m.CentrePan(i); });
  connect(r.transposeLabel, &ClickLabel::clicked, this, [&m, i] { m.StepTranspose(i); });
  connect(r.detuneLabel, &ClickLabel::clicked, this, [&m, i] { m.ResetDetune(i); });
  for (std::size_t k = 0; k < 4; ++k)
    connect(r.lamps[k], &SwitchLamp::clicked, this, [&m, i, k] { m.FlipSwitch(i, kLampSwitches[k]); });
}

// Columns are: 0 low velocity labels, 1 velocity picture, 2 high velocity labels, 3 a 6-pixel gap,
// 4 low key labels, 5 key picture, 6 high key labels.
QWidget* Combi::BuildZones() {
  auto* w = new QWidget(this);
  QGridLayout* g = Grid(w, 4);
  m_velocityPicture = new ZonePicture("VelPic", w);
  m_keyPicture = new ZonePicture("KbdPic", w);
  g->addWidget(Heading("Velocity Zones", w), 0, 0, 1, 3);
  g->addWidget(Heading("Keyboard Zones", w), 0, 4, 1, 3);
  // member is a pointer to a Row field, so one helper fills a whole column of labels for all eight
  // rows.
  auto column = [this, w](auto member, const char* name, int width) {
    auto* c = new QWidget(w);
    auto* v = new QVBoxLayout(c);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    for (int i = 0; i < kInstrumentCount; ++i) {
      ClickLabel* l = MakeValueLabel(Indexed(name, i), c, width);
      l->setFixedHeight(kZoneRowHeight);
      m_rows[static_cast<std::size_t>(i)].*member = l;
      v->addWidget(l);
    }
    return c;
  };
  g->addWidget(column(&Row::velocityBottom, "InsLV", 26), 1, 0);
  g->addWidget(m_velocityPicture, 1, 1);
  g->addWidget(column(&Row::velocityTop, "InsHV", 26), 1, 2);
  g->setColumnMinimumWidth(3, 6);
  g->addWidget(column(&Row::keyBottom, "InsLK", 32), 1, 4);
  g->addWidget(m_keyPicture, 1, 5);
  g->addWidget(column(&Row::keyTop, "InsHK", 32), 1, 6);
  for (ZonePicture* pic : {m_velocityPicture, m_keyPicture}) {
    // 13 * 8 = 104 pixels, so each instrument's band in the picture lines up with its label row.
    pic->setFixedHeight(kZoneRowHeight * kInstrumentCount);
    pic->setMinimumWidth(120);
  }
  // Only the pictures stretch, so the label columns keep their fixed widths.
  g->setColumnStretch(1, 1);
  g->setColumnStretch(5, 1);

  m_velocityZones = new QPushButton("Set Velocity Zones using Keyboard Controller", w);
  m_velocityZones->setObjectName("SSCommand1");
  m_keyZones = new QPushButton("Set Keyboard Zones using Keyboard Controller", w);
  m_keyZones->setObjectName("SSCommand2");
  for (QPushButton* b : {m_velocityZones, m_keyZones}) {
    QFont small = b->font();
    small.setPointSizeF(7);
    b->setFont(small);
  }
  g->addWidget(m_velocityZones, 2, 0, 1, 3);
  g->addWidget(m_keyZones, 2, 4, 1, 3);

  CombiEditorModel& m = m_model;
  for (int i = 0; i < kInstrumentCount; ++i) {
    const Row& r = m_rows[static_cast<std::size_t>(i)];
    connect(r.velocityBottom, &ClickLabel::clicked, this, [&m, i] { m.FullVelocityBottom(i); });
    connect(r.velocityTop, &ClickLabel::clicked, this, [&m, i] { m.FullVelocityTop(i); });
    connect(r.keyBottom, &ClickLabel::clicked, this, [&m, i] { m.FullKeyBottom(i); });
    connect(r.keyTop, &ClickLabel::clicked, this, [&m, i] { m.FullKeyTop(i); });
  }
  // A press passes only its y position to the model, while a drag passes x, a left flag and which
  // picture it came from.
  connect(m_velocityPicture, &ZonePicture::pressed, this, [&m](double y) { m.ZonePress(y); });
  connect(m_keyPicture, &ZonePicture::pressed, this, [&m](double y) { m.ZonePress(y); });
  connect(m_velocityPicture, &ZonePicture::dragged, this,
          [&m](double x, bool left) { m.ZoneDrag(ZoneKind::Velocity, x, left); });
  connect(m_keyPicture, &ZonePicture::dragged, this, [&m](double x, bool left) { m.ZoneDrag(ZoneKind::Key, x, left); });
  connect(m_velocityZones, &QPushButton::clicked, this, [this] { OpenZones(ZoneKind::Velocity); });
  connect(m_keyZones, &QPushButton::clicked, this, [this] { OpenZones(ZoneKind::Key); });
  return w;
}

// The effect names and lamps sit on the left, and the bank label, name box and Write sit on the
// right, aligned to the bottom.
QWidget* Combi::BuildBottom() {
  auto* w = new QWidget(this);
  auto* h = new QHBoxLayout(w);
  h->setContentsMargins(0, 0, 0, 0);
  h->setSpacing(8);

  auto* fx = new QWidget(w);
  QGridLayout* g = Grid(fx, 4);
  const char* captions[3] = {"FX 1", "FX 2", "Routing"};
  // Each of the three captions opens the effects window, and of the value labels only FX 1's does.
  for (int k = 0; k < 3; ++k) {
    auto* caption = new ClickLabel(captions[k], fx);
    caption->setObjectName(Indexed("FXCap", k));
    SetColours(caption, kCaptionText, kPanel);
    caption->setCursor(Qt::PointingHandCursor);
    m_fxLabels[static_cast<std::size_t>(k)] = MakeValueLabel(Indexed("FXLab", k), fx, 130);
    m_fxLabels[static_cast<std::size_t>(k)]->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    SetColours(m_fxLabels[static_cast<std::size_t>(k)], QColor(90, 224, 255), Qt::black);
    g->addWidget(caption, k, 0);
    g->addWidget(m_fxLabels[static_cast<std::size_t>(k)], k, 2);
    const auto open = [this] {
      if (m_links.showEffects) m_links.showEffects();
    };
    connect(caption, &ClickLabel::clicked, this, open);
    if (k == 0) connect(m_fxLabels[0], &ClickLabel::clicked, this, open);
  }
  for (int k = 0; k < 2; ++k) {
    m_fxLamps[static_cast<std::size_t>(k)] = new SwitchLamp(Indexed("FXLabI", k), QColor(48, 255, 64), fx);
    // The FX lamps only display state, so clicks pass through them.
    m_fxLamps[static_cast<std::size_t>(k)]->setAttribute(Qt::WA_TransparentForMouseEvents);
    g->addWidget(m_fxLamps[static_cast<std::size_t>(k)], k, 1);
  }
  h->addWidget(fx);
  h->addStretch();

  auto* right = new QWidget(w);
  QGridLayout* rg = Grid(right, 4);
  m_bankLabel = new QLabel(right);
  m_bankLabel->setObjectName("BnkLab");
  SetColours(m_bankLabel, kValueText, kPanel);
  m_name = new QLineEdit(right);
  m_name->setObjectName("scnam");
  m_name->setMaxLength(static_cast<int>(kNameLength));
  // Box length matches the record name length; LetTypingUseTrailingBlanks is applied with the same
  // limit.
  LetTypingUseTrailingBlanks(m_name, static_cast<int>(kNameLength));
  m_name->setToolTip("Combination Name");
  {
    QPalette p = m_name->palette();
    p.setColor(QPalette::Base, Qt::black);
    p.setColor(QPalette::Text, Qt::cyan);
    m_name->setPalette(p);
  }
  // Width is that of 12 'W' characters, the widest glyphs, so any ten-character name fits.
  m_name->setFixedWidth(m_name->fontMetrics().horizontalAdvance(QString(12, 'W')));
  KeyboardFilter::markNameBox(m_name);
  m_write = new QPushButton("Write", right);
  m_write->setObjectName("WriComC");
  m_write->setToolTip("Write to a memory location");
  rg->addWidget(m_bankLabel, 0, 0);
  rg->addWidget(m_name, 1, 0);
  rg->addWidget(m_write, 1, 1);
  h->addWidget(right, 0, Qt::AlignBottom);

  // textEdited fires only on user input, not on setText, so refreshing the box records no typing;
  // the text goes to the record in record encoding and to the main window as typed.
  connect(m_name, &QLineEdit::textEdited, this, [this](const QString& text) {
    CombiNameTyped(m_session, ToRecordText(text), &m_model);
    if (m_links.setMainName) m_links.setMainName(text);
  });
  // Moving focus to Write takes it off the name box, which ends the one undo step for the typed
  // name.
  connect(m_name, &QLineEdit::editingFinished, this, [this] { m_write->setFocus(); });
  connect(m_write, &QPushButton::clicked, this, [this] {
    if (m_links.showWriteDialog) m_links.showWriteDialog();
  });
  return w;
}

// Returning true consumes the event, so the default handling does not also act on it.
bool Combi::eventFilter(QObject* watched, QEvent* event) {
  const auto type = event->type();
  // A right press on a heading opens the menu, with refreshed captions, at the pointer; on a
  // channel label it sets the channel to the global one; on a volume or pan label it opens the
  // value slider, with the flag selecting pan.
  if (type == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
    if (std::find(m_headings.begin(), m_headings.end(), watched) != m_headings.end()) {
      RefreshMenu();
      m_menu->popup(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
      return true;
    }
    for (int i = 0; i < kInstrumentCount; ++i) {
      const Row& r = m_rows[static_cast<std::size_t>(i)];
      if (watched == r.channel) {
        m_model.ChannelToGlobal(i);
        return true;
      }
      if (watched == r.volumeLabel || watched == r.panLabel) {
        OpenValueSlider(i, watched == r.panLabel);
        return true;
      }
    }
  }
  // A double click on a transpose label resets transpose; other events go to the base filter.
  if (type == QEvent::MouseButtonDblClick) {
    for (int i = 0; i < kInstrumentCount; ++i) {
      if (watched == m_rows[static_cast<std::size_t>(i)].transposeLabel) {
        m_model.ResetTranspose(i);
        return true;
      }
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace tb
