// Undo of the combination editor: the name and the eight instruments (the effect block is the
// effect editor's). A restore sends the module the parameter changes of what differs, as the
// editor's own controls send them, and then shows the combination.
#pragma once

#include <functional>

#include "core/edit_history.h"
#include "editors/combination/combi_editor_model.h"

namespace tb {

class CombiUndoTarget final : public UndoTarget {
 public:
  // The snapshot: the 10 name bytes, then the eight 11-byte instrument entries.
  static constexpr std::size_t kSnapshotSize = kNameLength + kInstrumentCount * kInstrumentSize;

  CombiUndoTarget(Session& session, CombiEditorModel& model) : m_session(session), m_model(model) {}

  Bytes Snapshot() const override;
  void Restore(const Bytes& from, const Bytes& to) override;
  std::string Describe(const Bytes& before, const Bytes& after) const override;

  // Called after a restore has shown the combination (windows outside the editor follow).
  std::function<void()> Restored;

 private:
  Session& m_session;
  CombiEditorModel& m_model;
};

}  // namespace tb
