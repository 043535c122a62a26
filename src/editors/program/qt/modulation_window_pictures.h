// The pictures of the modulation window: the six waves in their two states and the key-sync LED.
#pragma once

#include <QPixmap>

namespace tb {

inline constexpr int kModulationWaveCount = 6;  // "Triangle" .. "Square 2"

// Wave 0..5 as a small picture: dim when not chosen, bright and framed when chosen.
QPixmap WavePicture(int wave, bool chosen);
// A round yellow LED, lit or dark.
QPixmap KeySyncLed(bool on);

}  // namespace tb
