// A modal question: caption and text set by the caller, "OK" and "Cancel", a beep when shown.
#pragma once

#include <QDialog>

class QLabel;

namespace tb {

class QuestionBox : public QDialog {
  Q_OBJECT
 public:
  QuestionBox(const QString& caption, const QString& text, QWidget* parent = nullptr);
  QString text() const;

  // True when "OK" was pressed.
  static bool Ask(QWidget* parent, const QString& caption, const QString& text);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QLabel* m_label;
};

}  // namespace tb
