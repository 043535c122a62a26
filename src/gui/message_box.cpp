/*
 * Builds a modal dialog with a selectable plain-text label and a default "OK" button that accepts
 * it. showEvent beeps and then shows the dialog. Show runs a box on the stack with exec and
 * returns once it closes.
 */
#include "gui/message_box.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tb {

MessageBox::MessageBox(const QString& text, QWidget* parent) : QDialog(parent) {
  setObjectName("MessageBox");
  setWindowTitle(kMessageBoxTitle);
  setModal(true);
  m_label = new QLabel(text, this);
  m_label->setTextFormat(Qt::PlainText);  // texts from files and ports are shown as written
  m_label->setObjectName("Label1");
  m_label->setWordWrap(true);
  m_label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  m_label->setMinimumWidth(260);
  auto* ok = new QPushButton("OK", this);
  ok->setObjectName("Command1");
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  auto* buttons = new QHBoxLayout;
  // Stretches on both sides keep the button centred under the text.
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_label);
  layout->addLayout(buttons);
}

QString MessageBox::text() const { return m_label->text(); }

void MessageBox::showEvent(QShowEvent* event) {
  QApplication::beep();
  QDialog::showEvent(event);
}

void MessageBox::Show(QWidget* parent, const QString& text) {
  // The box is destroyed when Show returns.
  MessageBox box(text, parent);
  box.exec();
}

}  // namespace tb
