// The game-controller reader on SDL2: the first joystick SDL finds, polled while enabled.
#include <SDL.h>

#include <QTimer>

#include "perform/qt/joystick_reader.h"

namespace tb {
namespace {

constexpr int kPollMs = 15;
constexpr int kAxisSpan = 65535;  // SDL's -32768..32767, moved to 0..65535

// Reads the first SDL joystick every 15 ms while enabled and turns its first two buttons and first
// two axes into buttonDown, buttonUp and moved signals, opening the device again after it has been
// unplugged.
class SdlJoystickReader : public JoystickReader {
 public:
  SdlJoystickReader() {
    // SDL installs no signal handlers of its own and keeps reporting the joystick while no window
    // of this program has the focus.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    // SDL_InitSubSystem returns 0 on success; on failure open does nothing and the reader never
    // has a device.
    m_initialised = SDL_InitSubSystem(SDL_INIT_JOYSTICK) == 0;
    m_timer.setInterval(kPollMs);
    connect(&m_timer, &QTimer::timeout, this, [this] { poll(); });
    open();
  }

  ~SdlJoystickReader() override {
    close();
    if (m_initialised) SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
  }

  JoystickRange range() const override {
    // Both axes are shifted to 0..65535; with no device an empty range is reported.
    return m_joystick ? JoystickRange{0, kAxisSpan, 0, kAxisSpan} : JoystickRange{};
  }

  QString deviceName() const override {
    const char* name = m_joystick ? SDL_JoystickName(m_joystick) : nullptr;
    return name ? QString::fromUtf8(name) : QString();
  }

  void setEnabled(bool on) override {
    JoystickReader::setEnabled(on);
    if (on) {
      open();  // a controller plugged in since the start is found here
      m_timer.start();
    } else {
      m_timer.stop();
      // Held buttons are forgotten, so buttons still down at the next enable are reported as fresh
      // presses.
      m_buttons = 0;
    }
  }

 private:
  void open() {
    if (!m_initialised) return;
    // An attached device is kept; a stale handle is closed and device 0 is opened afresh.
    if (m_joystick && SDL_JoystickGetAttached(m_joystick)) return;
    close();
    SDL_JoystickUpdate();
    if (SDL_NumJoysticks() > 0) m_joystick = SDL_JoystickOpen(0);
  }

  void close() {
    if (m_joystick) SDL_JoystickClose(m_joystick);
    m_joystick = nullptr;
  }

  void poll() {
    if (!m_joystick) return;
    SDL_JoystickUpdate();
    if (!SDL_JoystickGetAttached(m_joystick)) {
      // An unplugged device releases whatever was held, then stays closed until the next
      // setEnabled(true).
      if (m_buttons) emit buttonUp();
      m_buttons = 0;
      close();
      return;
    }
    int buttons = 0;
    for (int b = 0; b < 2 && b < SDL_JoystickNumButtons(m_joystick); ++b)
      if (SDL_JoystickGetButton(m_joystick, b)) buttons |= 1 << b;
    const int pressed = buttons & ~m_buttons;
    const int released = m_buttons & ~buttons;
    m_buttons = buttons;
    if (pressed & 1) emit buttonDown(1);
    if (pressed & 2) emit buttonDown(2);
    // buttonUp comes only when the last button lets go: releasing button 1 while button 2 stays
    // down emits nothing.
    if (released && buttons == 0) emit buttonUp();
    if (SDL_JoystickNumAxes(m_joystick) < 2) return;
    // -32768..32767 shifted to 0..65535, e.g. a centred axis at 0 gives 32768.
    const int x = SDL_JoystickGetAxis(m_joystick, 0) + 32768;
    const int y = SDL_JoystickGetAxis(m_joystick, 1) + 32768;
    if (x == m_x && y == m_y) return;
    m_x = x;
    m_y = y;
    emit moved(x, y);
  }

  bool m_initialised = false;
  SDL_Joystick* m_joystick = nullptr;
  QTimer m_timer;
  int m_buttons = 0;
  // Starting at -1, which no shifted axis reaches, makes the first poll always emit moved.
  int m_x = -1;
  int m_y = -1;
};

}  // namespace

std::unique_ptr<JoystickReader> CreateSdlJoystickReader() {
  return std::make_unique<SdlJoystickReader>();
}

}  // namespace tb
