/*
 * Builds one QMenu per quick menu id from QuickMenuEntries. A selection is reported as chosen,
 * with the menu id, the tag stored by the latest Popup of that menu and the entry's index.
 */
#include "editors/program/qt/quick_menus.h"

#include <QMenu>

namespace tb {

QuickMenuWindow::QuickMenuWindow(QWidget* parent) : QWidget(parent) {
  setObjectName("MENU");
  setWindowTitle("Form1");
  hide();
  for (int m = 0; m < kMenuCount; ++m) {
    const auto id = static_cast<QuickMenu>(m);
    auto* menu = new QMenu(this);
    menu->setObjectName(QString::fromUtf8(QuickMenuName(id).data(), static_cast<qsizetype>(QuickMenuName(id).size())));
    int index = 0;
    for (const std::string_view entry : QuickMenuEntries(id)) {
      QAction* a = menu->addAction(QString::fromUtf8(entry.data(), static_cast<qsizetype>(entry.size())));
      // The tag is read when the entry fires, not when the menu is built, so it is always the one
      // Popup stored last.
      connect(a, &QAction::triggered, this, [this, id, m, index] { emit chosen(id, m_tags[static_cast<std::size_t>(m)], index); });
      ++index;
    }
    m_menus[static_cast<std::size_t>(m)] = menu;
  }
}

QMenu* QuickMenuWindow::Menu(QuickMenu menu) const { return m_menus[static_cast<std::size_t>(menu)]; }

void QuickMenuWindow::Popup(QuickMenu menu, int tag, const QPoint& at) {
  m_tags[static_cast<std::size_t>(menu)] = tag;
  Menu(menu)->popup(at);
}

void QuickMenuWindow::ShowHiddenWave(bool visible) {
  const auto actions = Menu(QuickMenu::Pgm)->actions();
  // The size check avoids indexing past a wave menu with fewer entries.
  if (actions.size() > kHiddenWaveEntry) actions[kHiddenWaveEntry]->setVisible(visible);
}

}  // namespace tb
