// Undo of the combination edit buffer: the whole record (name, effect block, eight instruments).
// A restore sends the module the parameter changes of what differs, as the editor's own controls
// send them (one dump when the effect block differs), and then shows the combination. While the
// module is in another mode nothing is sent; it gets the record when combination mode is next
// made current.
#pragma once

#include <functional>

#include "core/edit_history.h"
#include "editors/combination/combi_editor_model.h"

namespace tb {

class CombiUndoTarget final : public UndoTarget {
 public:
  // The snapshot: the whole record.
  static constexpr std::size_t kSnapshotSize = kCombiRecordSize;

  CombiUndoTarget(Session& session, CombiEditorModel& model) : m_session(session), m_model(model) {}

  Bytes Snapshot() const override;
  void Restore(const Bytes& from, const Bytes& to) override;
  std::string Describe(const Bytes& before, const Bytes& after) const override;

  // Called after a restore has shown the combination (windows outside the editor follow).
  std::function<void()> Restored;

 private:
  void RestoreByParameters(const Bytes& to);

  Session& m_session;
  CombiEditorModel& m_model;
};

}  // namespace tb
