// Several windows show the same program at once (the program editor, the envelope editors, the
// modulation window, the multisound picker). The model talks to one ProgramEditorView; this one
// passes everything on to each window that is listening. A window adds itself when it is built and
// removes itself when it is destroyed.
#pragma once

#include <algorithm>
#include <vector>

#include "editors/program/program_editor_view.h"

namespace tb {

class ProgramViewFanout : public ProgramEditorView {
 public:
  void Add(ProgramEditorView* view) {
    if (view && std::find(m_views.begin(), m_views.end(), view) == m_views.end()) m_views.push_back(view);
  }
  void Remove(ProgramEditorView* view) { std::erase(m_views, view); }
  std::size_t Size() const { return m_views.size(); }

  void ShowName(std::string_view name) override {
    for (auto* v : Snapshot()) v->ShowName(name);
  }
  void ShowSlot(int osc, int slot, int value, std::string_view text) override {
    for (auto* v : Snapshot()) v->ShowSlot(osc, slot, value, text);
  }
  void ShowLed(int osc, int slot, bool on) override {
    for (auto* v : Snapshot()) v->ShowLed(osc, slot, on);
  }
  void EnableOsc2Multisound(bool enabled) override {
    for (auto* v : Snapshot()) v->EnableOsc2Multisound(enabled);
  }
  void ShowEffects(const EffectSummary& effects) override {
    for (auto* v : Snapshot()) v->ShowEffects(effects);
  }
  void DrawEnvelope(EnvelopeId id, const EnvelopePicture& picture) override {
    for (auto* v : Snapshot()) v->DrawEnvelope(id, picture);
  }

 private:
  // A window may remove itself while it is being told something: walk a copy.
  std::vector<ProgramEditorView*> Snapshot() const { return m_views; }
  std::vector<ProgramEditorView*> m_views;
};

}  // namespace tb
