// What the multi window and the sixteen-channel window show, as the multi set-up model tells them.
#pragma once

#include <array>
#include <string>

#include "editors/program/program_display.h"

namespace tb {

// One row of the multi window: the name panel, the five value labels (volume, pan, transpose,
// detune, bend) and the P lamp.
struct MultiChannelView {
  std::string name;
  std::array<std::string, 5> values;
  bool pOn = false;
};

class MultiView {
 public:
  virtual ~MultiView() = default;
  virtual void ShowChannel(int channel, const MultiChannelView& view) = 0;
  // The current channel's panel is green, the others cyan.
  virtual void ShowCurrentChannel(int channel) = 0;
  // The effect labels: the two types and the placement.
  virtual void ShowEffects(const EffectSummary& effects) = 0;
};

// The sixteen-channel window.
struct Chn16Parameter {
  const char* name;  // "Level", "Pan", "Transpose", "Detune", "Pitch Bend"
  const char* tag;   // "Vol", "Pan", "Trn", "Det", "Bn"
  int min;
  int max;
  int reset;
};
inline constexpr int kChn16ParameterCount = 5;
const std::array<Chn16Parameter, kChn16ParameterCount>& Chn16Parameters();

struct Chn16Shown {
  int parameter = 0;  // index into Chn16Parameters
  std::string caption;
  std::string resetCaption;  // "Reset " + tag
  int min = 0;
  int max = 0;
  std::array<int, 16> values{};
  std::array<std::string, 16> texts;
};

class Chn16View {
 public:
  virtual ~Chn16View() = default;
  // Every call comes with LoadingRecord raised: a slider set here is no edit.
  virtual void ShowParameter(const Chn16Shown& shown) = 0;
  virtual void ShowSlider(int channel, int value, const std::string& text) = 0;
};

}  // namespace tb
