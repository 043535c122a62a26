// Undo of the global settings: the 21-byte global record. A restore sends the record as the
// global dump (the window's edits send nothing of their own), then shows it.
#pragma once

#include "core/edit_history.h"
#include "editors/global/global_editor_model.h"

namespace tb {

class GlobalUndoTarget final : public UndoTarget {
 public:
  GlobalUndoTarget(Session& session, GlobalEditorModel& model) : m_session(session), m_model(model) {}

  Bytes Snapshot() const override { return m_session.store.GlobalRecord(); }
  void Restore(const Bytes&, const Bytes& to) override { m_model.RestoreRecord(to); }
  // The label words of the window: "MASTER TUNE", "TRANSPOSE", "SCALE", "SCALE KEY",
  // "USER SCALE C#", "VELOCITY CURVE", "AFTER TOUCH CURVE".
  std::string Describe(const Bytes& before, const Bytes& after) const override;

 private:
  Session& m_session;
  GlobalEditorModel& m_model;
};

}  // namespace tb
