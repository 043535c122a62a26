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
  icon->setObjectName("Icon");
  icon->setPixmap(ProgramIcon().pixmap(48, 48));
  auto* title = new QLabel(Q(MainCaption(TONEBENCH_VERSION_MAJOR, TONEBENCH_VERSION_MINOR, TONEBENCH_VERSION_PATCH)), this);
  title->setObjectName("Version");
  QFont f = title->font();
  f.setBold(true);
  title->setFont(f);
  // Lines broken by hand: a word-wrapped label's height is not known to the dialog's size, and its
  // first and last lines were cut off.
  auto* text = new QLabel(
      "Editor and librarian for the Korg 03R/W synthesizer module.\n\n"
      "Help: Help > Contents, or the README beside the program.\n"
      "Problems and questions: the project's issue tracker.",
      this);
  text->setObjectName("Support");
  auto* ok = new QPushButton("OK", this);
  ok->setObjectName("OKButton");
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(18, 14, 18, 14);
  layout->setSpacing(8);
  layout->addWidget(icon, 0, Qt::AlignHCenter);
  layout->addWidget(title, 0, Qt::AlignHCenter);
  layout->addWidget(text);
  layout->addWidget(ok, 0, Qt::AlignHCenter);
  // As large as its contents, no larger and no smaller.
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

}  // namespace tb
