#include "gui/font_warmup.h"

#ifdef TB_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace tb {

FontConfigWarmup::FontConfigWarmup() {
#ifdef TB_HAVE_FONTCONFIG
  // FcInit is thread-safe; whoever loads the configuration first publishes it for everyone.
  m_worker = std::thread([] { FcInit(); });
#endif
}

FontConfigWarmup::~FontConfigWarmup() { Wait(); }

void FontConfigWarmup::Wait() {
  if (m_worker.joinable()) m_worker.join();
}

}  // namespace tb
