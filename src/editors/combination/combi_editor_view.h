// What the combination editor model tells the windows. The combination editor window and the main
// window's combination summary both implement CombiEditorView (the summary shows only the name
// panels, volumes, pans, the name and the effect labels); tests plug in recorders.
#pragma once

#include <string_view>

#include "editors/program/program_display.h"

namespace tb {

// A shown value of instrument i. Texts: Program the name panel text; OnOff the `mods` caption
// ("ON" / "OFF", value 1 when OFF); Channel the channel + 1; Volume, Transpose, Detune and the
// velocity zones the number; Pan the pan name; the key zones the note name; the switches "ON" or
// "OFF" (value 1 when on).
enum class CombiField {
  Program, OnOff, Channel, Volume, Pan, Transpose, Detune, KeyTop, KeyBottom, VelocityTop, VelocityBottom,
  SwitchP, SwitchC, SwitchD, SwitchA,
};

class CombiEditorView {
 public:
  virtual ~CombiEditorView() = default;
  virtual void ShowName(std::string_view name) = 0;
  virtual void ShowField(int instrument, CombiField field, int value, std::string_view text) = 0;
  // The current instrument's name panel is green, the others cyan.
  virtual void ShowCurrent(int instrument) = 0;
  virtual void ShowEffects(const EffectSummary& effects) = 0;
};

}  // namespace tb
