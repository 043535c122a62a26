/*
 * Implements the program editor window as one of the model's views. On construction it builds its
 * controls, records itself in WindowOpen, joins the fan-out and fills every control. The model
 * then pushes names, slot texts, LEDs, effects and envelope pictures in through the
 * ProgramEditorView methods. A click on a value label goes, by ClickOfLabel, to a quick menu, the
 * pop-up slider or the multisound picker, and an accepted quick-menu choice re-runs Prog_Activate.
 * The slider and the quick menu window are built on first use, and window activation sends the
 * program edit mode request once per activation.
 */
#include "editors/program/qt/prg_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QUrl>

#include "editors/program/program_quick_menus.h"
#include "editors/program/qt/envelope_view.h"
#include "editors/program/qt/led_image.h"
#include "editors/program/qt/program_subwindows.h"
#include "editors/program/qt/quick_menus.h"
#include "editors/program/qt/slider_window.h"
#include "midi/message_set.h"
#include "gui/record_text.h"

namespace tb {

namespace {

// Text colours used by ColourOscillator2: headings, the multisound label and the name labels each
// take their own colour while oscillator 2 is active, and kInactive otherwise.
const QColor kHeadingActive(0xE0, 0xE0, 0xE0);
const QColor kInactive(0x80, 0x80, 0x80);
const QColor kNameColour(0xFF, 0xC0, 0x80);
const QColor kMultisoundColour(0x00, 0xFF, 0x00);
// Oscillator 2's labels that show names, coloured inactive outside mode 1.
constexpr int kOsc2NameSlots[] = {1, 12, 27, 57, 58};

// Sets both WindowText and ButtonText, so one call colours QLabel text and QPushButton captions
// alike. A null widget is skipped, which ColourOscillator2 relies on because Label returns nullptr
// for slots with no label.
void SetTextColour(QWidget* w, const QColor& c) {
  if (!w) return;
  QPalette p = w->palette();
  p.setColor(QPalette::WindowText, c);
  p.setColor(QPalette::ButtonText, c);
  w->setPalette(p);
}

// Builds the QString with an explicit length, so a string_view that is not null-terminated is read
// correctly.
QString FromUtf8(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

}  // namespace

// BuildTiles and BuildMenu run before the window joins the fan-out and before the refresh, so the
// controls that the view methods write into already exist.
Prg::Prg(Session& session, ProgramEditorModel& model, ProgramViewFanout& fanout, ProgramSubwindows* subwindows,
         PrgLinks links, QWidget* parent)
    : QWidget(parent),
      m_session(session),
      m_model(model),
      m_fanout(fanout),
      m_subwindows(subwindows),
      m_links(std::move(links)) {
  setObjectName("Prg");
  setWindowFlags(Qt::Window | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  // The window itself takes the focus when it opens, so typed keys play notes; the name box gets
  // it only when the user clicks or tabs into it.
  setFocusPolicy(Qt::StrongFocus);
  setAcceptDrops(true);
  // Marks the window open in the session; the destructor clears the entry again.
  m_session.WindowOpen[kWinPrg] = 1;
  BuildTiles();
  BuildMenu();
  m_fanout.Add(this);
  // The first showing fills every control; the module is put into program edit mode when the
  // window becomes active.
  m_model.SetProgramRanges();
  m_model.RefreshProgramEditor();
  ShowActivated();
}

// Leaves the fan-out first, so the model stops calling into a window being destroyed, and then
// clears its WindowOpen entry.
Prg::~Prg() {
  m_fanout.Remove(this);
  m_session.WindowOpen[kWinPrg] = 0;
}

// Osc kCommonOsc indexes the common array and 0 or 1 indexes the oscillator arrays. Any other osc,
// an out-of-range slot or a slot the layout left empty gives nullptr. For example, Label(2, 0) is
// nullptr and Label(1, 3) is m_oscLabels[1][3].
QLabel* Prg::Label(int osc, int slot) const {
  if (osc == kCommonOsc) return slot >= 0 && slot < kCommonSlotCount ? m_commonLabels[static_cast<std::size_t>(slot)] : nullptr;
  if ((osc != 0 && osc != 1) || slot < 0 || slot >= kOscSlotCount) return nullptr;
  return m_oscLabels[static_cast<std::size_t>(osc)][static_cast<std::size_t>(slot)];
}

// Same bounds rules as Label, applied to the LED arrays.
LedImage* Prg::Led(int osc, int slot) const {
  if (osc == kCommonOsc) return slot >= 0 && slot < kCommonSlotCount ? m_commonLeds[static_cast<std::size_t>(slot)] : nullptr;
  if ((osc != 0 && osc != 1) || slot < 0 || slot >= kOscSlotCount) return nullptr;
  return m_oscLeds[static_cast<std::size_t>(osc)][static_cast<std::size_t>(slot)];
}

// Only the two oscillators have segment buttons; kCommonOsc falls into the nullptr branch.
QPushButton* Prg::SegmentButton(int osc, int slot) const {
  if ((osc != 0 && osc != 1) || slot < 0 || slot >= kOscSlotCount) return nullptr;
  return m_segments[static_cast<std::size_t>(osc)][static_cast<std::size_t>(slot)];
}

// Runs the shared activation through ProgActivate on the session and model, then updates this
// window's own caption, colours and wave menu.
void Prg::Prog_Activate() {
  ProgActivate(m_session, m_model);
  ShowActivated();
}

// The caption is built from the text in the name box, so it follows the name as typed. The quick
// menus are touched only if they are already built, and the hidden-wave entry is hidden again on
// each activation.
void Prg::ShowActivated() {
  setWindowTitle(FromRecordText(ProgramWindowCaption(NameText())));
  ColourOscillator2();
  if (m_quickMenus) m_quickMenus->ShowHiddenWave(false);
}

// QLineEdit::setText moves the cursor to the end and clears undo history, so it is skipped when
// the text already matches.
void Prg::ShowName(std::string_view name) {
  const QString text = FromRecordText(name);
  if (m_name->text() != text) m_name->setText(text);
  // A record loaded while the window was away shows its own name in the caption too.
  setWindowTitle(FromRecordText(ProgramWindowCaption(NameText())));
}

// The value is not used; only the text is shown. A slot that has a segment button shows its text
// on the button and never on a label.
void Prg::ShowSlot(int osc, int slot, int value, std::string_view text) {
  (void)value;
  if (QPushButton* b = SegmentButton(osc, slot)) {
    b->setText(FromUtf8(text));
    return;
  }
  if (QLabel* l = Label(osc, slot)) l->setText(FromUtf8(text));
}

void Prg::ShowLed(int osc, int slot, bool on) {
  if (LedImage* led = Led(osc, slot)) led->setOn(on);
}

// Only oscillator 2's multisound label is enabled or disabled; it stays visible either way.
void Prg::EnableOsc2Multisound(bool enabled) {
  if (QLabel* l = Label(1, kSlotMultisound)) l->setEnabled(enabled);
}

// m_fxLabels holds effect 1, effect 2 and the placement in that order, and the two LEDs show
// whether each effect is on.
void Prg::ShowEffects(const EffectSummary& e) {
  m_fxLabels[0]->setText(FromUtf8(e.effect1Text));
  m_fxLabels[1]->setText(FromUtf8(e.effect2Text));
  // Placements past the four names leave the label as it was.
  if (e.placement >= 0 && e.placement <= 3) m_fxLabels[2]->setText(FromUtf8(e.placementText));
  m_fxLeds[0]->setOn(e.effect1On);
  m_fxLeds[1]->setOn(e.effect2On);
}

// An id whose view was not built is ignored.
void Prg::DrawEnvelope(EnvelopeId id, const EnvelopePicture& picture) {
  if (EnvelopeView* v = Envelope(id)) v->setPicture(picture);
}

// Everything depends only on the model's oscillator mode through Osc2Active. The headings, the
// multisound label and the five name slots switch colour, and oscillator 2's segment buttons are
// enabled only while it is active. Null entries are skipped.
void Prg::ColourOscillator2() {
  const bool active = Osc2Active(m_model.OscMode());
  for (QLabel* h : m_osc2Headings) SetTextColour(h, active ? kHeadingActive : kInactive);
  SetTextColour(Label(1, kSlotMultisound), active ? kMultisoundColour : kInactive);
  for (const int slot : kOsc2NameSlots) SetTextColour(Label(1, slot), active ? kNameColour : kInactive);
  for (QPushButton* b : m_segments[1])
    if (b) b->setEnabled(active);
}

// Converts the name box text with ToRecordText for the caption.
std::string Prg::NameText() const { return ToRecordText(m_name->text()); }

// Built on first request with this window as owner. attachKeyboard is optional and runs once, when
// the slider is created.
SliderWindow* Prg::Slider() {
  if (!m_slider) {
    m_slider = new SliderWindow(m_session, &m_model, this);
    if (m_links.attachKeyboard) m_links.attachKeyboard(m_slider);
  }
  return m_slider;
}

// Built on first request; the hidden-wave entry is hidden at once, and every choice is forwarded
// to QuickMenuChosen.
QuickMenuWindow* Prg::QuickMenus() {
  if (!m_quickMenus) {
    m_quickMenus = new QuickMenuWindow(this);
    m_quickMenus->ShowHiddenWave(false);
    connect(m_quickMenus, &QuickMenuWindow::chosen, this, &Prg::QuickMenuChosen);
  }
  return m_quickMenus;
}

// ClickOfLabel picks the action from the slot and the current oscillator mode. A menu opens just
// below the label's bottom-left corner, or at the cursor when the slot has no label. The slider
// opens with the store's bounds and shown value for the slot. The picker is asked for only when
// subwindows were given.
void Prg::LabelClicked(int osc, int slot) {
  const LabelClick click = ClickOfLabel(osc, slot, m_model.OscMode());
  QLabel* label = Label(osc, slot);
  switch (click.action) {
    case LabelAction::Nothing: return;
    case LabelAction::Menu:
      QuickMenus()->Popup(click.menu, click.tag, label ? label->mapToGlobal(QPoint(0, label->height())) : QCursor::pos());
      return;
    case LabelAction::Slider: {
      const SlotBounds b = m_model.Store().Bounds(osc, slot);
      Slider()->Open(label, osc, slot, b.low, b.high, m_model.Store().Shown(osc, slot));
      return;
    }
    case LabelAction::MultisoundPicker:
      if (m_subwindows) m_subwindows->OpenMultisoundPicker(osc);
      return;
  }
}

// Only when ChooseQuickMenuEntry reports success does the window reactivate and call
// RequestCurrent; otherwise nothing changes.
void Prg::QuickMenuChosen(QuickMenu menu, int tag, int index) {
  if (ChooseQuickMenuEntry(m_session, m_model, menu, tag, index)) {
    Prog_Activate();
    RequestCurrent(m_session);
  }
}

// Reacts only to activation changes. Moving to the slider leaves m_active untouched, so no new
// mode request goes out. Otherwise, gaining activation calls Activated once and losing it clears
// m_active.
void Prg::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() != QEvent::ActivationChange) return;
  QWidget* now = QApplication::activeWindow();
  // The slider and the quick menus belong to this window: going to them is no deactivation.
  if (m_slider && now == m_slider) return;
  if (isActiveWindow()) {
    if (!m_active) Activated();
  } else {
    m_active = false;
  }
}

// The bank label is refreshed only if a link callback was given. m_active is set here and cleared
// on deactivation or hide, so changeEvent runs this once per activation.
void Prg::Activated() {
  if (m_links.bankLabel) m_bankLabel->setText(m_links.bankLabel());
  m_active = true;
  // One mode request: Prog_Activate sends it when the editor must be refreshed.
  if (m_session.EditorStale[0])
    Prog_Activate();
  else
    SendModeChange(m_session, kProgramEditMode);
}

// Limits are set each time the window is shown, and focus goes to the window itself so key presses
// reach it rather than the name box.
void Prg::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  SetLimits();
  setFocus(Qt::OtherFocusReason);
}

void Prg::closeEvent(QCloseEvent* event) {
  // The window is only hidden; every edit is in the program edit buffer already.
  event->accept();
}

// The slider hides with the window, and m_active is cleared, so the next showing counts as a fresh
// activation.
void Prg::hideEvent(QHideEvent* event) {
  if (m_slider) m_slider->hide();
  m_active = false;
  QWidget::hideEvent(event);
}

// Menu captions are refreshed just before each popup.
void Prg::contextMenuEvent(QContextMenuEvent* event) {
  RefreshMenu();
  m_menu->popup(event->globalPos());
  event->accept();
}

// Any drag carrying URLs is accepted on entry; whether it is a usable file is checked only on
// drop.
void Prg::dragEnterEvent(QDragEnterEvent* event) {
  if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

// Only the first URL is used, and only if it is a local file. The path is built from UTF-16 so
// non-ASCII names survive. DropProgramFile gets a callback that reactivates the editor, and a
// successful load also runs AfterLoad.
void Prg::dropEvent(QDropEvent* event) {
  const QList<QUrl> urls = event->mimeData()->urls();
  if (urls.isEmpty() || !urls.front().isLocalFile()) return;
  event->acceptProposedAction();
  const std::filesystem::path path(urls.front().toLocalFile().toStdU16String());
  if (DropProgramFile(m_session, path, [this] { Prog_Activate(); })) AfterLoad();
}

// refreshSummary is optional; with no link set, nothing more happens after a load.
void Prg::AfterLoad() {
  if (m_links.refreshSummary) m_links.refreshSummary();
}

}  // namespace tb
