// The keyboard preview every window installs: key presses and releases go to the computer-keyboard
// player before the window's controls see them, and typed characters are swallowed, except while a
// name box has the focus. Held keys are released when the focus leaves the attached windows; a key
// held down plays once, however the platform marks its repeats.
#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>

class QLineEdit;
class QWidget;

namespace tb {

class KeyboardPlayer;

class KeyboardFilter : public QObject {
  Q_OBJECT

 public:
  explicit KeyboardFilter(KeyboardPlayer& player, QObject* parent = nullptr);
  ~KeyboardFilter() override;

  // From now on the keys typed in window (and in every control inside it) reach the player.
  void attach(QWidget* window);
  void detach(QWidget* window);
  bool isAttached(const QWidget* window) const;

  // Marks a line edit that takes typing: while it has the focus the player is left out.
  static void markNameBox(QLineEdit* box);
  // The same for any other control that takes typing (a text area).
  static void markNameBox(QWidget* box);
  static bool isNameBox(const QWidget* widget);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void onFocusChanged(QWidget* old, QWidget* now);
  bool firstReceiver(const QWidget* widget) const;

  KeyboardPlayer& m_player;
  QList<QPointer<QWidget>> m_windows;
  QHash<quint64, int> m_keysDown;  // the keys down and the code each one pressed, for its repeats and release
};

}  // namespace tb
