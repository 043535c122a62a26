#include "app/help_window.h"

#include <QTextBrowser>
#include <QVBoxLayout>

#include "app/program_files.h"

// The help page is also built into the program; the resource sits in a static library, so it is
// registered by name (otherwise the linker leaves it out).
static void RegisterHelpResource() { Q_INIT_RESOURCE(help); }

namespace tb {

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName("Help");
  setWindowTitle("Tonebench Help");
  m_browser = new QTextBrowser(this);
  m_browser->setObjectName("HelpText");
  m_browser->setOpenExternalLinks(true);
  m_browser->setSource(QUrl::fromUserInput(HelpPage()));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(m_browser);
  resize(620, 560);
}

QString HelpWindow::HelpPage() {
  const QString page = ProgramFile("help/tonebench.html", TB_HELP_INSTALLED);
  if (!page.isEmpty()) return page;
  RegisterHelpResource();
  return "qrc:/help/tonebench.html";
}

}  // namespace tb
