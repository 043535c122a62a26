#include "perform/qt/keyboard_filter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>

#include "perform/keyboard_player.h"
#include "perform/qt/key_repeat.h"
#include "perform/qt/qt_key_codes.h"

namespace tb {
namespace {

constexpr const char* kNameBoxProperty = "tbNameBox";
constexpr quint64 kNoScanCode = quint64{1} << 32;

bool TypesCharacter(const QKeyEvent& event) {
  const QString text = event.text();
  for (QChar c : text)
    if (c.isPrint()) return true;
  return false;
}

}  // namespace

KeyboardFilter::KeyboardFilter(KeyboardPlayer& player, QObject* parent) : QObject(parent), m_player(player) {
  RequestDetectableKeyRepeat();
  qApp->installEventFilter(this);
  connect(qApp, &QApplication::focusChanged, this, &KeyboardFilter::onFocusChanged);
  connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
    if (state == Qt::ApplicationActive) return;
    m_player.ReleaseAll();
    m_keysDown.clear();
  });
}

KeyboardFilter::~KeyboardFilter() {
  if (qApp) qApp->removeEventFilter(this);
}

void KeyboardFilter::attach(QWidget* window) {
  if (window && !isAttached(window)) m_windows.append(QPointer<QWidget>(window));
}

void KeyboardFilter::detach(QWidget* window) {
  m_windows.removeIf([window](const QPointer<QWidget>& w) { return w.isNull() || w == window; });
}

bool KeyboardFilter::isAttached(const QWidget* window) const {
  for (const QPointer<QWidget>& w : m_windows)
    if (w && w == window) return true;
  return false;
}

void KeyboardFilter::markNameBox(QLineEdit* box) { markNameBox(static_cast<QWidget*>(box)); }

void KeyboardFilter::markNameBox(QWidget* box) {
  if (box) box->setProperty(kNameBoxProperty, true);
}

bool KeyboardFilter::isNameBox(const QWidget* widget) {
  return widget && widget->property(kNameBoxProperty).toBool();
}

// A key event travels from the focus widget up to its window; the player takes it once, at the
// first widget that receives it.
bool KeyboardFilter::firstReceiver(const QWidget* widget) const {
  const QWidget* focus = QApplication::focusWidget();
  if (focus == widget) return true;
  return widget->isWindow() && (!focus || focus->window() != widget);
}

bool KeyboardFilter::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::KeyPress && type != QEvent::KeyRelease) return false;
  auto* widget = qobject_cast<QWidget*>(watched);
  if (!widget) return false;

  const auto& key = static_cast<const QKeyEvent&>(*event);
  // A physical key is known by its scan code; synthetic events without one by their key.
  const quint64 id = key.nativeScanCode() != 0 ? key.nativeScanCode() : (kNoScanCode | static_cast<quint32>(key.key()));
  // While a menu is open the keys are the menu's; a key pressed with Ctrl, Alt or Meta is a
  // shortcut (Ctrl+N, Alt+F), never a note.
  const bool menuOpen = QApplication::activePopupWidget() != nullptr;
  const bool shortcut = type == QEvent::KeyPress && !m_keysDown.contains(id) &&
                        (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
  if (menuOpen || shortcut || !isAttached(widget->window()) || !firstReceiver(widget) || isNameBox(widget)) {
    // A key that plays is ended by its release wherever that lands (a menu opened meanwhile).
    if (type == QEvent::KeyRelease && !key.isAutoRepeat() && m_keysDown.contains(id)) m_player.KeyUp(m_keysDown.take(id));
    return false;
  }

  bool consumed = false;
  if (type == QEvent::KeyPress) {
    // A press of a key that is already down is a repeat, marked or not (X11 leaves some repeats
    // unmarked): it stands for what the first press meant, even when a modifier changed since.
    const auto down = m_keysDown.constFind(id);
    const int code = down != m_keysDown.cend() ? down.value() : PlayerKeyCode(key);
    if (down == m_keysDown.cend()) m_keysDown.insert(id, code);
    consumed = m_player.KeyDown(code);
  } else if (!key.isAutoRepeat()) {
    // The release ends what the physical key started, whatever modifiers changed meanwhile.
    const int code = m_keysDown.contains(id) ? m_keysDown.take(id) : PlayerKeyCode(key);
    m_player.KeyUp(code);
  }
  return consumed || TypesCharacter(key);
}

void KeyboardFilter::onFocusChanged(QWidget*, QWidget* now) {
  if (!now || !isAttached(now->window()) || isNameBox(now)) {
    m_player.ReleaseAll();
    m_keysDown.clear();
  }
}

}  // namespace tb
