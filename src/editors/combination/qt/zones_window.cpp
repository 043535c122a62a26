/*
 * Shows the zone model as a window: a grid row for each instrument with its lower panel, the
 * shared zone picture and its upper panel. Panel clicks select through the model, and controller
 * notes arrive through Set_Kval. Each path ends by redrawing from the model, with ShowZones for
 * the values and ShowSelection for the colours. Showing the window starts the blink timer and sets
 * the session's open flag for the zones window; hiding or destroying it clears the flag.
 */
#include "editors/combination/qt/zones_window.h"

#include <QGridLayout>
#include <QTimer>

#include "editors/combination/qt/zone_picture.h"
#include "perform/qt/click_label.h"

namespace tb {

namespace {

constexpr int kBlinkMs = 500;
constexpr int kPanelHeight = 16;
const QColor kGrey(0xC0, 0xC0, 0xC0);  // &HC0C0C0
const QColor kWhite(0xFF, 0xFF, 0xFF);
const QColor kLine(0x00, 0xC0, 0xC0);  // &HC0C000 (blue-green-red order)
const QColor kSelectedLine(0x00, 0xFF, 0xFF);

QString Indexed(const char* name, int i) { return QString("%1_%2").arg(name).arg(i); }

// Sets the background and a black text colour through the palette; a panel needs
// autoFillBackground for the background to show.
void SetBack(QWidget* w, const QColor& c) {
  QPalette p = w->palette();
  p.setColor(QPalette::Window, c);
  p.setColor(QPalette::WindowText, Qt::black);
  w->setPalette(p);
}

}  // namespace

ZonesWindow::ZonesWindow(Session& session, CombiEditorModel& combi, QWidget* parent)
    : QWidget(parent), m_session(session), m_model(combi) {
  setObjectName("Zones");
  setWindowFlags(Qt::Window | Qt::WindowCloseButtonHint);
  QFont f = font();
  f.setPointSizeF(8);
  setFont(f);
  auto* g = new QGridLayout(this);
  g->setContentsMargins(6, 6, 6, 6);
  g->setHorizontalSpacing(4);
  g->setVerticalSpacing(0);
  m_picture = new ZonePicture("KbdPic", this);
  // The picture takes no mouse input here, so its pressed and dragged signals stay silent and
  // zones change only through panels and notes.
  m_picture->setAttribute(Qt::WA_TransparentForMouseEvents);
  // One panel height for each instrument, with no vertical spacing in the grid, keeps each picture
  // row level with its panels.
  m_picture->setFixedHeight(kPanelHeight * kInstrumentCount);
  m_picture->setMinimumWidth(254);
  for (int i = 0; i < kInstrumentCount; ++i) {
    for (const bool upper : {false, true}) {
      auto* panel = new ClickLabel(QString(), this);
      panel->setObjectName(Indexed(upper ? "InsHK" : "InsLK", i));
      panel->setToolTip(upper ? QString("Inst %1 Keyboard Zone Top").arg(i + 1) : QString("Keyboard Zone Bottom"));
      panel->setAutoFillBackground(true);
      panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
      panel->setAlignment(Qt::AlignCenter);
      panel->setFixedSize(38, kPanelHeight);
      panel->setCursor(Qt::PointingHandCursor);
      SetBack(panel, kGrey);
      (upper ? m_upper : m_lower)[static_cast<std::size_t>(i)] = panel;
      g->addWidget(panel, i, upper ? 2 : 0);
      connect(panel, &ClickLabel::clicked, this, [this, i, upper] { Select(i, upper); });
    }
  }
  g->addWidget(m_picture, 0, 1, kInstrumentCount, 1);
  g->setColumnStretch(1, 1);
  m_timer = new QTimer(this);
  m_timer->setInterval(kBlinkMs);
  connect(m_timer, &QTimer::timeout, this, &ZonesWindow::Blink);
}

// Clears the open flag even when the window is destroyed without being hidden first.
ZonesWindow::~ZonesWindow() { m_session.WindowOpen[kWinZones] = 0; }

void ZonesWindow::Open(ZoneKind kind) {
  // Loading copies the zones and selects instrument 0's lower end, so the texts and colours drawn
  // below match the new kind.
  m_model.Load(kind);
  setWindowTitle(QString::fromStdString(m_model.Caption()));
  ShowZones();
  ShowSelection();
  show();
  raise();
  activateWindow();
}

void ZonesWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  m_session.WindowOpen[kWinZones] = 1;
  m_timer->start();
}

void ZonesWindow::hideEvent(QHideEvent* event) {
  m_timer->stop();
  m_session.WindowOpen[kWinZones] = 0;
  QWidget::hideEvent(event);
}

void ZonesWindow::Select(int i, bool upper) {
  m_model.Select(i, upper);
  ShowSelection();
}

void ZonesWindow::Set_Kval(int key, int velocity) {
  // The model may ignore the note (velocity 0, or in key mode a key already at an end); the redraw
  // then changes nothing.
  m_model.Set_Kval(key, velocity);
  ShowZones();
}

void ZonesWindow::ShowZones() {
  for (int i = 0; i < kInstrumentCount; ++i) {
    // In key mode the stored pair may be in either order, so the picture always gets the smaller
    // value as its bottom.
    const int low = std::min(m_model.Lower(i), m_model.Upper(i));
    const int high = std::max(m_model.Lower(i), m_model.Upper(i));
    m_picture->setZone(i, low, high);
    m_lower[static_cast<std::size_t>(i)]->setText(QString::fromStdString(m_model.LowerText(i)));
    m_upper[static_cast<std::size_t>(i)]->setText(QString::fromStdString(m_model.UpperText(i)));
  }
}

void ZonesWindow::ShowSelection() {
  // Selected panels restart white, so the next Blink tick turns them grey.
  m_blinkWhite = true;
  for (int i = 0; i < kInstrumentCount; ++i) {
    m_picture->setLineColour(i, i == m_model.Selected() ? kSelectedLine : kLine);
    for (const bool upper : {false, true}) {
      ClickLabel* panel = (upper ? m_upper : m_lower)[static_cast<std::size_t>(i)];
      SetBack(panel, m_model.PanelSelected(i, upper) ? kWhite : kGrey);
    }
  }
}

void ZonesWindow::Blink() {
  // Only the selected instrument's panels flash: both of them in key mode, only the chosen end in
  // velocity mode.
  m_blinkWhite = !m_blinkWhite;
  const int i = m_model.Selected();
  for (const bool upper : {false, true})
    if (m_model.PanelSelected(i, upper))
      SetBack((upper ? m_upper : m_lower)[static_cast<std::size_t>(i)], m_blinkWhite ? kWhite : kGrey);
}

}  // namespace tb
