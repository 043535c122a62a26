// Undo of the effect editor: the 29-byte block it edits (of the program, the combination or the
// multi set-up, as the mode gives it).
#pragma once

#include "core/edit_history.h"
#include "editors/effects/effect_editor_model.h"

namespace tb {

class EffectUndoTarget final : public UndoTarget {
 public:
  explicit EffectUndoTarget(EffectEditorModel& model) : m_model(model) {}

  Bytes Snapshot() const override { return m_model.Encode(); }
  void Restore(const Bytes&, const Bytes& to) override { m_model.RestoreBlock(to); }
  // "EFFECT 1 TYPE", "EFFECT 2 ON/OFF", "EFFECT 1 " and a row's label, "PLACEMENT", "MIX 3".
  std::string Describe(const Bytes& before, const Bytes& after) const override;

 private:
  EffectEditorModel& m_model;
};

}  // namespace tb
