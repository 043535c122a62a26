// What the program editor model tells the windows. The program editor window implements
// ProgramEditorView, the main window ProgramSummaryView; tests plug in recorders.
#pragma once

#include <string_view>

#include "editors/program/program_display.h"

namespace tb {

class ProgramEditorView {
 public:
  virtual ~ProgramEditorView() = default;
  // The name box.
  virtual void ShowName(std::string_view name) = 0;
  // A value label: osc -1 for a common slot, 0 / 1 for an oscillator slot. Numbers come as their
  // plain text ("-12"); names, keys, multisounds and segment buttons as their table texts.
  virtual void ShowSlot(int osc, int slot, int value, std::string_view text) = 0;
  // An LED image (common slots 2 and 20, oscillator slot 2): the off or on picture.
  virtual void ShowLed(int osc, int slot, bool on) = 0;
  // Oscillator 2's multisound label is enabled only in mode 1 ("DOUBLE").
  virtual void EnableOsc2Multisound(bool enabled) = 0;
  // The effect labels and lamps.
  virtual void ShowEffects(const EffectSummary& effects) = 0;
  // An envelope picture to redraw.
  virtual void DrawEnvelope(EnvelopeId id, const EnvelopePicture& picture) = 0;
};

class ProgramSummaryView {
 public:
  virtual ~ProgramSummaryView() = default;
  virtual void ShowProgramSummary(const ProgramSummary& summary) = 0;
};

}  // namespace tb
