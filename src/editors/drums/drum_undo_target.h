// Undo of the drum kit editor: the 840 bytes of both drum kits. A restore sends the drum
// parameter changes of what differs, then shows the changed keys.
#pragma once

#include "core/edit_history.h"
#include "editors/drums/drum_kit_model.h"

namespace tb {

class DrumUndoTarget final : public UndoTarget {
 public:
  DrumUndoTarget(Session& session, DrumKitModel& model) : m_session(session), m_model(model) {}

  Bytes Snapshot() const override { return m_session.store.DrumKitRecord(); }
  void Restore(const Bytes&, const Bytes& to) override { m_model.RestoreKits(to); }
  // "KEY " + the key's note + the panel's word: "KEY C#2 LEVEL", "KEY B0 SEND C".
  std::string Describe(const Bytes& before, const Bytes& after) const override;

 private:
  Session& m_session;
  DrumKitModel& m_model;
};

}  // namespace tb
