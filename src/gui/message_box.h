// The program's modal message window: the program title as caption, one text, an "OK" button and
// a beep when it is shown.
#pragma once

#include <QDialog>

class QLabel;

namespace tb {

inline constexpr const char* kMessageBoxTitle = "Tonebench";

class MessageBox : public QDialog {
  Q_OBJECT
 public:
  explicit MessageBox(const QString& text, QWidget* parent = nullptr);
  QString text() const;

  // Shows the text modally and returns when "OK" was pressed or the window closed.
  static void Show(QWidget* parent, const QString& text);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QLabel* m_label;
};

}  // namespace tb
