/*
 * Implements the frameless pop-up slider for one slot. Open points the engine at the slot, loads
 * range and value under a loading guard, places the window beside the clicked label and shows it.
 * Every slider value change updates the value label and goes to the engine's Change. While open,
 * the clicked label's text is white. Its colour is restored when the slider hides or reopens, and
 * losing activation hides the slider.
 */
#include "editors/program/qt/slider_window.h"

#include <QEvent>
#include <QLabel>
#include <QScreen>
#include <QSlider>
#include <QVBoxLayout>

namespace tb {

namespace {
// Sizes are divided by kTwips, so the window is 25 by 153 pixels, the slider is 137 high and the
// gap is 4.
constexpr int kTwips = 15;
constexpr int kWidth = 375 / kTwips;
constexpr int kHeight = 2295 / kTwips;
constexpr int kSliderHeight = 2055 / kTwips;
constexpr int kGap = 60 / kTwips;

// Unlike the helper in the program window, this sets only WindowText and expects a non-null
// widget.
void SetTextColour(QWidget* w, const QColor& c) {
  QPalette p = w->palette();
  p.setColor(QPalette::WindowText, c);
  w->setPalette(p);
}
}  // namespace

SliderWindow::SliderWindow(Session& session, ProgramEditorModel* program, QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint), m_session(session), m_engine(session, program) {
  setObjectName("Slider");
  setFixedSize(kWidth, kHeight);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  m_slider = new QSlider(Qt::Vertical, this);
  m_slider->setObjectName("VS");
  m_slider->setFixedHeight(kSliderHeight);
  m_slider->setTickPosition(QSlider::TicksBothSides);
  layout->addWidget(m_slider);
  m_value = new QLabel(this);
  m_value->setObjectName("laB");
  m_value->setAlignment(Qt::AlignCenter);
  m_value->setFrameShape(QFrame::Panel);
  m_value->setFrameShadow(QFrame::Sunken);
  QFont small = m_value->font();
  small.setPointSizeF(7);
  m_value->setFont(small);
  m_value->installEventFilter(this);
  layout->addWidget(m_value, 1);
  // Every value change, whether from a drag or from setValue, reaches the engine. The setValue in
  // Open runs inside a LoadingGuard on the session.
  connect(m_slider, &QSlider::valueChanged, this, [this](int v) {
    m_value->setText(QString::number(v));
    m_engine.Change(v);
  });
}

// The previous label gets its colour back before a new label is taken. The range is set before the
// value so the value is clamped to the new bounds.
void SliderWindow::Open(QLabel* label, int osc, int slot, int low, int high, int value, std::string tagText) {
  GiveColourBack();
  m_engine.Open(osc, slot, std::move(tagText));
  {
    LoadingGuard loading(m_session);
    m_slider->setRange(low, high);
    m_slider->setValue(value);
    // Reads the value back from the slider, so an out-of-range value shows clamped; for example,
    // 130 in 0..99 shows 99.
    m_value->setText(QString::number(m_slider->value()));
  }
  m_label = label;
  if (label) {
    QWidget* owner = label->window();
    const QPoint inWindow = label->mapTo(owner, QPoint(0, 0));
    const QPoint windowAt = owner->mapToGlobal(QPoint(0, 0));
    QSize screen = m_screen;
    // Uses the stored m_screen if valid, else the label's screen, else a 16384-square fallback.
    if (!screen.isValid()) screen = label->screen() ? label->screen()->geometry().size() : QSize(1 << 14, 1 << 14);
    // PlaceSlider gets the label rectangle in window coordinates, the window's global origin, the
    // slider size, the screen size and the gap, and returns the top-left corner.
    const SliderPlace at = PlaceSlider({inWindow.x(), inWindow.y(), label->width(), label->height()}, windowAt.x(),
                                       windowAt.y(), width(), height(), screen.width(), screen.height(), kGap);
    move(at.left, at.top);
  }
  show();
  raise();
  activateWindow();
  Activated();
}

void SliderWindow::Activated() {
  // The interval splits the range into marks minus one parts, at least 1. For example, 0..99 with
  // 11 marks gives 99 / 10 = 9.
  m_marks = SliderScaleMarks(m_slider->minimum(), m_slider->maximum(), m_marks);
  m_slider->setTickInterval(std::max(1, (m_slider->maximum() - m_slider->minimum()) / std::max(1, m_marks - 1)));
  if (m_label) {
    m_labelColour = m_label->palette().color(QPalette::WindowText);
    m_labelPainted = true;
    SetTextColour(m_label, Qt::white);
  }
  // Reopens the engine on its own slot and tag, repeating the engine setup in Open.
  m_engine.Open(m_engine.Osc(), m_engine.Slot(), m_engine.TagText());
  m_slider->setFocus();
}

void SliderWindow::GiveColourBack() {
  if (m_label && m_labelPainted) SetTextColour(m_label, m_labelColour);
  m_labelPainted = false;
}

// A visible slider hides as soon as it loses activation, so clicking elsewhere closes it.
void SliderWindow::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && !isActiveWindow() && isVisible()) hide();
}

void SliderWindow::hideEvent(QHideEvent* event) {
  GiveColourBack();
  QWidget::hideEvent(event);
}

// A mouse release on the value label emits joystickRequested; the event still goes on to normal
// handling.
bool SliderWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_value && event->type() == QEvent::MouseButtonRelease) emit joystickRequested();
  return QWidget::eventFilter(watched, event);
}

}  // namespace tb
