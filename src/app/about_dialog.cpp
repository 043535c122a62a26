#include "app/about_dialog.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/main_rules.h"
#include "app/qt_paths.h"
#include "gui/pictures.h"

namespace tb {

AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent) {
  setObjectName("About");
  setWindowTitle("About Tonebench");
  auto* icon = new QLabel(this);
  icon->setPixmap(ToolIcon("programs", 48).pixmap(48, 48));
  auto* title = new QLabel(Q(MainCaption(TONEBENCH_VERSION_MAJOR, TONEBENCH_VERSION_MINOR, TONEBENCH_VERSION_PATCH)), this);
  title->setObjectName("Version");
  QFont f = title->font();
  f.setBold(true);
  title->setFont(f);
  auto* text = new QLabel(
      "Editor and librarian for the Korg 03R/W synthesizer module.\n\n"
      "Help: Help > Contents, or the README beside the program.\n"
      "Problems and questions: the project's issue tracker.",
      this);
  text->setObjectName("Support");
  text->setWordWrap(true);
  auto* ok = new QPushButton("OK", this);
  ok->setObjectName("OKButton");
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(icon, 0, Qt::AlignHCenter);
  layout->addWidget(title, 0, Qt::AlignHCenter);
  layout->addWidget(text);
  layout->addWidget(ok, 0, Qt::AlignHCenter);
  setFixedWidth(340);
}

}  // namespace tb
