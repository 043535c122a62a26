// Undo and redo of the program edit buffer: its state is the whole record (name, every program
// parameter and the effect block). Going back sends the module what differs the way the editor's
// own edits do: parameter changes for a few parameters, one program dump (as a paste does) when
// much of the record or its effect block changed. While the module is in another mode nothing is
// sent; it gets the record when program mode is next made current.
#pragma once

#include "core/edit_history.h"
#include "editors/program/program_editor_model.h"

namespace tb {

class ProgramUndoTarget final : public UndoTarget {
 public:
  static constexpr std::size_t kStateSize = kProgramRecordSize;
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
