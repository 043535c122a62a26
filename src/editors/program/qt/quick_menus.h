// The hidden window `MENU` (caption "Form1", never shown) that holds the program editor's quick
// menus "QOscMode", "QAssign", "QOctave", "QMode", "QPGM", "QOscDes" and "Drum".
#pragma once

#include <array>

#include <QWidget>

#include "editors/program/program_quick_menus.h"

class QMenu;

namespace tb {

class QuickMenuWindow : public QWidget {
  Q_OBJECT

 public:
  explicit QuickMenuWindow(QWidget* parent = nullptr);

  QMenu* Menu(QuickMenu menu) const;
  // Shows a menu at a screen position with its tag; a choice comes as chosen().
  void Popup(QuickMenu menu, int tag, const QPoint& at);
  // The wave menu's sixth entry ("SQUARE 2"), hidden by the program editor.
  void ShowHiddenWave(bool visible);

 signals:
  void chosen(tb::QuickMenu menu, int tag, int index);

 private:
  static constexpr int kMenuCount = 7;
  std::array<QMenu*, kMenuCount> m_menus{};
  std::array<int, kMenuCount> m_tags{};
};

}  // namespace tb
