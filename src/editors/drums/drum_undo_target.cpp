/*
 * Names an undo step from two kit records. The first differing byte gives the entry and the field
 * within it, and the changed bits choose between the two values that share one byte.
 */
#include "editors/drums/drum_undo_target.h"

#include <algorithm>

namespace tb {

using namespace drum;

// A change in the low four bits of the shared byte reads as PAN, otherwise GROUP; the same test
// decides between SEND C and SEND D. Equal records give changed = 0xFF.
std::string DrumUndoTarget::Describe(const Bytes& before, const Bytes& after) const {
  const std::size_t n = std::min(before.size(), after.size());
  std::size_t at = 0;
  while (at < n && before[at] == after[at]) ++at;
  const std::size_t entry = at / kDrumKitEntrySize;
  const std::size_t field = at % kDrumKitEntrySize;
  const std::size_t noteAt = entry * kDrumKitEntrySize + kNote;
  const std::string key = "KEY " + (noteAt < after.size() ? DrumNoteText(after[noteAt]) : std::to_string(entry)) + " ";
  const int changed = at < n ? (before[at] ^ after[at]) : 0xFF;
  switch (field) {
    case kSound: return key + "SOUND";
    case kNote: return key + "NOTE";
    case kGroupPan: return key + ((changed & 0x0F) != 0 ? "PAN" : "GROUP");
    case kTune: return key + "TUNE";
    case kLevel: return key + "LEVEL";
    case kDecay: return key + "DECAY";
    default: return key + ((changed & 0x0F) != 0 ? "SEND C" : "SEND D");
  }
}

}  // namespace tb
