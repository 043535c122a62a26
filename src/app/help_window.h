// The help window: the program's help page at its contents.
#pragma once

#include <QWidget>

class QTextBrowser;

namespace tb {

class HelpWindow : public QWidget {
  Q_OBJECT
 public:
  explicit HelpWindow(QWidget* parent = nullptr);
  QTextBrowser* browser() const { return m_browser; }

  // The help page shipped beside the program, or the copy built into it.
  static QString HelpPage();

 private:
  QTextBrowser* m_browser;
};

}  // namespace tb
