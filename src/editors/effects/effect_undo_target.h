// Undo of the multi set-up's effect block, and the names of effect steps. Going back sends the
// module the block as the multi dump while it is in multi mode; in another mode nothing is sent
// and the module gets the set-up when multi mode is next made current.
#pragma once

#include "core/edit_history.h"
#include "core/session.h"

namespace tb {

// "EFFECT 1 TYPE", "EFFECT 2 ON/OFF", "EFFECT 1 " and a row's label, "PLACEMENT", "MIX 3", or
// "EFFECTS": the first thing that differs between two 29-byte blocks.
std::string DescribeEffectChange(const Bytes& before, const Bytes& after);

class EffectUndoTarget final : public UndoTarget {
 public:
  explicit EffectUndoTarget(Session& session) : m_session(session) {}

  Bytes Snapshot() const override { return m_session.store.multi.Record(); }
  void Restore(const Bytes& from, const Bytes& to) override;
  std::string Describe(const Bytes& before, const Bytes& after) const override {
    return DescribeEffectChange(before, after);
  }

 private:
  Session& m_session;
};

}  // namespace tb
