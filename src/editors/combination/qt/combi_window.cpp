/*
 * Shows one combination and passes the user's actions on to the combination editor model. The
 * model pushes names, field values, the current instrument and effect summaries in through the
 * CombiEditorView methods, and this window only sets its controls from them. The constructor
 * registers the window as the model's view and sets the session's open flag, and the destructor
 * clears both. Each time the window becomes active it fetches the bank label, runs the activation
 * and sends the combination edit mode. Slider changes made from the model are bracketed by
 * `m_updating`, and the outer size is capped by limits given in twips.
 */
#include "editors/combination/qt/combi_window.h"

#include <QApplication>
#include <QDropEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QSlider>
#include <QUrl>

#include "editors/combination/combi_window_commands.h"
#include "editors/combination/qt/switch_lamp.h"
#include "editors/combination/qt/zone_picture.h"
#include "editors/combination/qt/zones_window.h"
#include "editors/program/qt/slider_window.h"
#include "midi/message_set.h"
#include "perform/qt/click_label.h"
#include "gui/record_text.h"

namespace tb {

namespace {

// Fifteen twips make one pixel, so the 8190 x 6930 twip limit becomes 546 x 462 pixels before the
// frame is taken off.
constexpr int kTwips = 15;
// Green marks the current instrument's name and zone lines; cyan, with darker lines, marks every
// other instrument.
const QColor kCurrentName(0x00, 0xFF, 0x00);
const QColor kOtherName(0x00, 0xFF, 0xFF);
const QColor kCurrentLine(0x00, 0xFF, 0x00);
const QColor kOtherLine(0x00, 0xC0, 0xC0);


// Changes only the WindowText role on a copy of the widget's palette, so the widget's other
// colours stay as they were.
void SetTextColour(QWidget* w, const QColor& c) {
  QPalette p = w->palette();
  p.setColor(QPalette::WindowText, c);
  w->setPalette(p);
}

// Maps the switch fields to lamp slots P 0, C 1, D 2; any other field gives 3, and ShowField only
// passes the four switch fields.
std::size_t SwitchIndex(CombiField f) {
  switch (f) {
    case CombiField::SwitchP: return 0;
    case CombiField::SwitchC: return 1;
    case CombiField::SwitchD: return 2;
    default: return 3;  // A
  }
}

}  // namespace

// The layout must exist before the menu and before ShowAll fills it, and the model is given this
// view before ShowAll runs.
Combi::Combi(Session& session, CombiEditorModel& model, CombiLinks links, QWidget* parent)
    : QWidget(parent), m_session(session), m_model(model), m_links(std::move(links)) {
  setObjectName("Combi");
  setWindowTitle("Combination Edit");
  setWindowFlags(Qt::Window | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  setAcceptDrops(true);
  m_session.WindowOpen[kWinCombi] = 1;
  BuildLayout();
  BuildMenu();
  m_model.SetView(this);
  m_model.ShowAll();
}

// Detaching the view first means the model holds no pointer to this widget after it is gone.
Combi::~Combi() {
  m_model.SetView(nullptr);
  m_session.WindowOpen[kWinCombi] = 0;
}

// The caption is rebuilt from the stored combination's name after the activation, so it follows a
// New, Load, Paste or drop.
void Combi::Combi_Activate() {
  CombiActivate(m_session, m_model);
  setWindowTitle(FromRecordText(CombiWindowCaption(m_session.store.combination.Name())));
}

// A counter rather than a flag, so nested programmatic updates still count as updates until the
// outermost one ends.
void Combi::SetSlider(QSlider* slider, int value) {
  ++m_updating;
  slider->setValue(value);
  --m_updating;
}

// Setting the text only when it differs leaves the box's cursor and selection alone when the text
// already matches.
void Combi::ShowName(std::string_view name) {
  const QString text = FromRecordText(name);
  if (m_name->text() != text) m_name->setText(text);
}

// An instrument index outside the rows is ignored. A zone field moves one end and keeps the other
// from the picture: KeyTop 72 with a stored bottom of 36 gives the zone 36 to 72.
void Combi::ShowField(int i, CombiField field, int value, std::string_view text) {
  if (i < 0 || i >= kInstrumentCount) return;
  Row& r = m_rows[static_cast<std::size_t>(i)];
  const QString t = FromRecordText(text);
  switch (field) {
    case CombiField::Program: r.name->setText(t); break;
    case CombiField::OnOff: r.onOff->setText(t); break;
    case CombiField::Channel:
      r.channel->setText(t);
      SetSlider(r.channelSlider, value);
      break;
    case CombiField::Volume:
      r.volumeLabel->setText(t);
      SetSlider(r.volume, value);
      break;
    case CombiField::Pan:
      r.panLabel->setText(t);
      SetSlider(r.pan, value);
      break;
    case CombiField::Transpose:
      r.transposeLabel->setText(t);
      SetSlider(r.transpose, value);
      break;
    case CombiField::Detune:
      r.detuneLabel->setText(t);
      SetSlider(r.detune, value);
      break;
    case CombiField::KeyTop:
      r.keyTop->setText(t);
      m_keyPicture->setZone(i, m_keyPicture->Bottom(i), value);
      break;
    case CombiField::KeyBottom:
      r.keyBottom->setText(t);
      m_keyPicture->setZone(i, value, m_keyPicture->Top(i));
      break;
    case CombiField::VelocityTop:
      r.velocityTop->setText(t);
      m_velocityPicture->setZone(i, m_velocityPicture->Bottom(i), value);
      break;
    case CombiField::VelocityBottom:
      r.velocityBottom->setText(t);
      m_velocityPicture->setZone(i, value, m_velocityPicture->Top(i));
      break;
    case CombiField::SwitchP:
    case CombiField::SwitchC:
    case CombiField::SwitchD:
    case CombiField::SwitchA: r.lamps[SwitchIndex(field)]->setOn(value != 0); break;
  }
}

// Every row is recoloured. A current value outside 0 to kInstrumentCount-1 leaves all rows in the
// other colours.
void Combi::ShowCurrent(int current) {
  for (int i = 0; i < kInstrumentCount; ++i) {
    const bool now = i == current;
    SetTextColour(m_rows[static_cast<std::size_t>(i)].name, now ? kCurrentName : kOtherName);
    m_velocityPicture->setLineColour(i, now ? kCurrentLine : kOtherLine);
    m_keyPicture->setLineColour(i, now ? kCurrentLine : kOtherLine);
  }
}

void Combi::ShowEffects(const EffectSummary& e) {
  m_fxLabels[0]->setText(FromRecordText(e.effect1Text));
  m_fxLabels[1]->setText(FromRecordText(e.effect2Text));
  // Placements past the four names leave the label as it was.
  if (e.placement >= 0 && e.placement <= 3) m_fxLabels[2]->setText(FromRecordText(e.placementText));
  m_fxLamps[0]->setOn(e.effect1On);
  m_fxLamps[1]->setOn(e.effect2On);
}

std::string Combi::NameText() const { return ToRecordText(m_name->text()); }

// The zone window is built and given the keyboard preview only once; later calls reopen it for the
// requested kind.
void Combi::OpenZones(ZoneKind kind) {
  if (!m_zones) {
    m_zones = new ZonesWindow(m_session, m_model, this);
    if (m_links.attachKeyboard) m_links.attachKeyboard(m_zones);
  }
  m_zones->Open(kind);
}

// The model is touched for instrument i first, and the slider is then opened for the model's
// current row. The value window is built once, and its entries go back through SliderEntry with
// the tag "Pan" or "Vol". Its range and start value are copied from the row's own slider.
void Combi::OpenValueSlider(int i, bool pan) {
  m_model.Touch(i);
  if (!m_slider) {
    m_slider = new SliderWindow(m_session, nullptr, this);
    m_slider->Engine().SetCombiEntry([this](const std::string& tag, int value) { m_model.SliderEntry(tag, value); });
    if (m_links.attachKeyboard) m_links.attachKeyboard(m_slider);
  }
  const Row& r = m_rows[static_cast<std::size_t>(m_model.Current())];
  QSlider* control = pan ? r.pan : r.volume;
  m_slider->Open(pan ? r.panLabel : r.volumeLabel, 0, 0, control->minimum(), control->maximum(), control->value(),
                 pan ? "Pan" : "Vol");
}

// Activated runs only on the change from inactive to active; losing activation clears the flag so
// that the next activation runs it again.
void Combi::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() != QEvent::ActivationChange) return;
  if (isActiveWindow()) {
    if (!m_active) Activated();
  } else {
    m_active = false;
  }
}

void Combi::Activated() {
  m_active = true;
  if (m_links.bankLabel) m_bankLabel->setText(m_links.bankLabel());
  Combi_Activate();
  SendModeChange(m_session, kCombiEditMode);
}

// The frame size is known only once the window is shown. The cap never drops below the size hint,
// so a frame that takes the limit under what the rows need still leaves the rows whole.
void Combi::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The outer size may not pass 8190 x 6930 twips, nor go below what the rows need.
  const QSize frame = frameGeometry().size() - size();
  setMaximumSize(std::max(kCombiMaxWidthTwips / kTwips - frame.width(), minimumSizeHint().width()),
                 std::max(kCombiMaxHeightTwips / kTwips - frame.height(), minimumSizeHint().height()));
}

// Applies the same cap on every resize and shrinks only the dimension that exceeds it.
void Combi::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const QSize frame = frameGeometry().size() - size();
  const int maxWidth = std::max(kCombiMaxWidthTwips / kTwips - frame.width(), minimumSizeHint().width());
  const int maxHeight = std::max(kCombiMaxHeightTwips / kTwips - frame.height(), minimumSizeHint().height());
  if (width() > maxWidth || height() > maxHeight) resize(std::min(width(), maxWidth), std::min(height(), maxHeight));
}

// Clearing the flag makes the next show and activation run Activated again.
void Combi::hideEvent(QHideEvent* event) {
  m_active = false;
  QWidget::hideEvent(event);
}

void Combi::mousePressEvent(QMouseEvent* event) {
  // The background tiles: the right button opens the menu.
  if (event->button() == Qt::RightButton) {
    // Captions are refreshed before the pop-up appears; any other button goes to the default
    // handling.
    RefreshMenu();
    m_menu->popup(event->globalPosition().toPoint());
    event->accept();
    return;
  }
  QWidget::mousePressEvent(event);
}

void Combi::dragEnterEvent(QDragEnterEvent* event) {
  // Only drags that carry URLs are accepted; everything else is refused.
  if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void Combi::dropEvent(QDropEvent* event) {
  const QList<QUrl> urls = event->mimeData()->urls();
  // Only the first URL is used, and only if it is a local file; the path goes through UTF-16 so
  // that non-ASCII names survive. The window is refreshed only when the model accepts the file.
  if (urls.isEmpty() || !urls.front().isLocalFile()) return;
  event->acceptProposedAction();
  const std::filesystem::path path(urls.front().toLocalFile().toStdU16String());
  if (DropCombiFile(m_session, m_model, path)) Combi_Activate();
}

}  // namespace tb
