/*
 * Names an undo step after the first byte at which the two global records differ.
 */
#include "editors/global/global_undo_target.h"

#include <algorithm>

namespace tb {

using namespace global;

std::string GlobalUndoTarget::Describe(const Bytes& before, const Bytes& after) const {
  const std::size_t n = std::min(before.size(), after.size());
  std::size_t at = 0;
  while (at < n && before[at] == after[at]) ++at;
  if (at == kMasterTune) return "MASTER TUNE";
  if (at == kTranspose) return "TRANSPOSE";
  if (at == kScaleType) return "SCALE";
  if (at == kScaleKey) return "SCALE KEY";
  if (at >= kUserScale && at < kUserScale + kNotes) {
    const auto note = static_cast<std::size_t>(at - kUserScale);
    return "USER SCALE " + ScaleKeyNames().at(note);
  }
  if (at == kVelocityCurve) return "VELOCITY CURVE";
  if (at == kAfterTouchCurve) return "AFTER TOUCH CURVE";
  return "GLOBAL SETTINGS";
}

}  // namespace tb
