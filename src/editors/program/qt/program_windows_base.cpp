/*
 * Implements the shared base of the program sub-windows. Construction records the window in
 * WindowOpen under its id and adds it to the view fan-out, and destruction undoes both. Each gain
 * of activation calls the subclass's Activate to reload its controls. The helpers build tiles,
 * value labels, captions and sliders with a common look.
 */
#include "editors/program/qt/program_windows_base.h"

#include <QAbstractSlider>
#include <QEvent>
#include <QLabel>

#include "editors/program/program_view_fanout.h"
#include "gui/pictures.h"
#include "perform/qt/click_label.h"

namespace tb {

ProgramWindowBase::ProgramWindowBase(Session& session, ProgramEditorModel& model, ProgramViewFanout& fanout,
                                     WindowId id, QWidget* parent)
    : QWidget(parent, Qt::Window), m_session(session), m_model(model), m_fanout(fanout), m_id(id) {
  m_session.WindowOpen[static_cast<std::size_t>(m_id)] = 1;
  m_fanout.Add(this);
}

ProgramWindowBase::~ProgramWindowBase() {
  m_fanout.Remove(this);
  m_session.WindowOpen[static_cast<std::size_t>(m_id)] = 0;
}

// Activate runs on every gain of activation, before the base handler, so the controls show current
// values whenever the user returns.
void ProgramWindowBase::changeEvent(QEvent* event) {
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) Activate();
  QWidget::changeEvent(event);
}

// BackgroundTile becomes the window brush; without autofill the palette brush would not be drawn.
void ProgramWindowBase::PaintTile() {
  QPalette palette = this->palette();
  palette.setBrush(QPalette::Window, QBrush(BackgroundTile()));
  setPalette(palette);
  setAutoFillBackground(true);
}

// Created with empty text; the caller fills it.
ClickLabel* ProgramWindowBase::ValueLabel(const QString& name) {
  auto* label = new ClickLabel({}, this);
  label->setObjectName(name);
  label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  label->setAlignment(Qt::AlignCenter);
  label->setMinimumWidth(36);
  label->setStyleSheet("QLabel { background: black; color: #c0c0c0; padding: 1px 3px; }");
  return label;
}

QLabel* ProgramWindowBase::Caption(const QString& text) {
  auto* label = new QLabel(text, this);
  label->setTextFormat(Qt::PlainText);
  return label;
}

// With tracking off, valueChanged fires only on release or on a step. sliderMoved still writes
// into the label during a drag, so the label can run ahead of the value sent. The slider takes no
// focus.
void ProgramWindowBase::SetUpSlider(QAbstractSlider* slider, const QString& name, int low, int high, QLabel* label) {
  slider->setObjectName(name);
  slider->setRange(low, high);
  slider->setSingleStep(1);
  slider->setPageStep(10);
  slider->setTracking(false);
  slider->setFocusPolicy(Qt::NoFocus);
  slider->setMinimumWidth(120);
  connect(slider, &QAbstractSlider::sliderMoved, label, [label](int v) { label->setText(QString::number(v)); });
}

}  // namespace tb
