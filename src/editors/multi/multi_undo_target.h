// Undo of the multi set-up's sixteen channels: a restore sends the parameter change of every field
// that differs, then shows the channels.
#pragma once

#include "core/edit_history.h"
#include "editors/multi/multi_model.h"

namespace tb {

class MultiUndoTarget final : public UndoTarget {
 public:
  // The snapshot: seven bytes per channel, each field's value above the bottom of its range.
  static constexpr std::size_t kSnapshotSize = kMultiChannelCount * kMultiFieldCount;

  explicit MultiUndoTarget(MultiModel& model) : m_model(model) {}

  Bytes Snapshot() const override;
  void Restore(const Bytes& from, const Bytes& to) override;
  std::string Describe(const Bytes& before, const Bytes& after) const override;

 private:
  MultiModel& m_model;
};

}  // namespace tb
