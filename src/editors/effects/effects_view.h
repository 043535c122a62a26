// What the effect editor window shows, as the model tells it.
#pragma once

#include <array>
#include <string>

#include "core/records.h"
#include "editors/effects/effect_types.h"

namespace tb {

struct EffectRowView {
  bool visible = false;
  std::string label;
  int min = 0;
  int max = 0;
  bool inverted = false;
  int value = 0;  // as decoded; a value outside min..max is shown by its text only
  std::string text;
};

struct EffectUnitView {
  int type = 0;
  bool on = false;
  std::array<EffectRowView, kEffectRowCount> rows;
  bool modulationVisible = false;
  std::string modulationCaption;
  int source = 0;
  int intensity = 0;
  std::string intensityText;
};

class EffectsView {
 public:
  virtual ~EffectsView() = default;
  // The whole unit: type list, rows (visibility, labels, ranges, values), lamp, modulation strip.
  virtual void ShowUnit(int unit, const EffectUnitView& view) = 0;
  virtual void ShowRow(int unit, int row, int value, const std::string& text) = 0;
  virtual void ShowOn(int unit, bool on) = 0;
  virtual void ShowSource(int unit, int source) = 0;
  virtual void ShowIntensity(int unit, int value, const std::string& text) = 0;
  virtual void ShowPlacement(const std::string& text) = 0;
  virtual void ShowMix(int mix, int sliderValue, const std::string& text) = 0;
  virtual void ShowCaption(const std::string& caption) = 0;
  virtual void EnablePaste(bool enabled) = 0;
};

// Told after every change of a type, an on flag or the placement (the owner's effect labels).
class EffectsListener {
 public:
  virtual ~EffectsListener() = default;
  virtual void EffectsChanged(const Bytes& block) = 0;
};

}  // namespace tb
