/*
 * Builds the modal OK/Cancel dialog and offers Ask, which makes one on the stack, runs it with
 * exec and reports whether it was accepted.
 */
#include "gui/question_box.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tb {

QuestionBox::QuestionBox(const QString& caption, const QString& text, QWidget* parent) : QDialog(parent) {
  setObjectName("QuestionBox");
  setWindowTitle(caption);
  setModal(true);
  m_label = new QLabel(text, this);
  m_label->setTextFormat(Qt::PlainText);  // texts from files and ports are shown as written
  m_label->setObjectName("Label1");
  m_label->setWordWrap(true);
  m_label->setMinimumWidth(260);
  auto* ok = new QPushButton("OK", this);
  ok->setObjectName("OKButton");
  ok->setDefault(true);
  auto* cancel = new QPushButton("Cancel", this);
  cancel->setObjectName("CancelButton");
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_label);
  layout->addLayout(buttons);
}

QString QuestionBox::text() const { return m_label->text(); }

// The beep sounds before the base class handles the show, and it sounds on each show, not only the
// first.
void QuestionBox::showEvent(QShowEvent* event) {
  QApplication::beep();
  QDialog::showEvent(event);
}

bool QuestionBox::Ask(QWidget* parent, const QString& caption, const QString& text) {
  QuestionBox box(caption, text, parent);
  // exec blocks until accept or reject; closing the window any other way counts as a reject, so
  // Ask returns false.
  return box.exec() == QDialog::Accepted;
}

}  // namespace tb
