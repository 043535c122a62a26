// Undo and redo of the store's program and combination banks (a new bank, a loaded bank or all-data
// file, a library rename). The banks live only on the computer: going back sends the module
// nothing; the bank lists are shown again.
#pragma once

#include <functional>

#include "core/edit_history.h"

namespace tb {

class BanksUndoTarget final : public UndoTarget {
 public:
  explicit BanksUndoTarget(Session& session) : m_session(session) {}

  // Program banks A, G, C, D, then combination banks A, C, D: each its record count (two bytes,
  // high first) and its records.
  Bytes Snapshot() const override;
  void Restore(const Bytes& from, const Bytes& to) override;
  // "Program Bank C", "Combination Bank A".
  std::string Describe(const Bytes& before, const Bytes& after) const override;

  // Called after a restore changed banks and the bank lists were shown again (windows that show a
  // bank of their own, the librarians' source panes, follow).
  std::function<void()> Restored;

 private:
  Session& m_session;
};

}  // namespace tb
