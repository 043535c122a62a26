// "&About": the version and where to find help.
#pragma once

#include <QDialog>

namespace tb {

class AboutDialog : public QDialog {
  Q_OBJECT
 public:
  explicit AboutDialog(QWidget* parent = nullptr);
};

}  // namespace tb
