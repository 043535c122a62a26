// Undo and redo of the program editor: its state is record bytes 0..141 (the name and every program
// parameter; the effect block belongs to the effect editor). Going back sends the module what
// differs the way the editor's own edits do: parameter changes for a few parameters, one program
// dump (as a paste does) when much of the record changed.
#pragma once

#include "core/edit_history.h"
#include "editors/program/program_editor_model.h"

namespace tb {

class ProgramUndoTarget final : public UndoTarget {
 public:
  static constexpr std::size_t kStateSize = kUnusedOffset;  // record bytes 0..141
  // More decoded bytes than this changed at once: one dump goes out instead of parameter changes.
  static constexpr int kDumpAbove = 8;

  ProgramUndoTarget(Session& session, ProgramEditorModel& model) : m_session(session), m_model(model) {}

  Bytes Snapshot() const override;
  void Restore(const Bytes& from, const Bytes& to) override;
  std::string Describe(const Bytes& before, const Bytes& after) const override;

 private:
  void RestoreByParameters(const Bytes& now, const Bytes& to);
  void RestoreByDump(const Bytes& to);

  Session& m_session;
  ProgramEditorModel& m_model;
};

}  // namespace tb
