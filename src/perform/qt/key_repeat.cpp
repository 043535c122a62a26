#include "perform/qt/key_repeat.h"

#include <QGuiApplication>

#if defined(TB_HAVE_X11) && QT_CONFIG(xcb)
#define TB_X11_KEY_REPEAT 1
// After Qt: the X11 headers define macros (KeyPress, None, Bool) that Qt's names would meet.
#include <X11/XKBlib.h>
#endif

namespace tb {

void RequestDetectableKeyRepeat() {
#ifdef TB_X11_KEY_REPEAT
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (!x11 || !x11->display()) return;
  Bool supported = False;
  XkbSetDetectableAutoRepeat(x11->display(), True, &supported);
#endif
}

}  // namespace tb
