// The drum kit editor's undo and redo: what a restored kit record sends and how it is shown.
#include <vector>

#include "core/sysex_messages.h"
#include "editors/drums/drum_kit_model.h"

namespace tb {

using namespace drum;

void DrumKitModel::Touched() const {
  if (m_session.edits && !m_session.LoadingRecord) m_session.edits->Touched();
}

void DrumKitModel::RestoreKits(const Bytes& record) {
  // The module's kits change only when the module heard the edit undone (a received or loaded kit
  // stays in the module as it is).
  const bool send = !m_session.edits || m_session.edits->RestoringHeard();
  std::vector<int> shown;
  for (std::size_t e = 0; e < kDrumKitEntryCount; ++e) {
    const std::size_t at = e * kDrumKitEntrySize;
    if (record.size() < at + kDrumKitEntrySize) break;  // a record cut short keeps the rest
    const Bytes want(record.begin() + static_cast<std::ptrdiff_t>(at),
                     record.begin() + static_cast<std::ptrdiff_t>(at + kDrumKitEntrySize));
    const Bytes& now = m_session.store.DrumKitEntry(e);
    if (want == now) continue;
    const DrumKeyValues w = ReadDrumKey(want);
    const DrumKeyValues n = ReadDrumKey(now);
    const auto sendChange = [&](int parameter, int value) {
      if (send) m_session.Send(BuildDrumParameterChange(m_session.GlobalChannel, static_cast<int>(e), parameter, value));
    };
    if (w.sound != n.sound) sendChange(kParamSound, w.sound);
    if (w.tune != n.tune) sendChange(kParamTune, w.tune);
    if (w.level != n.level) sendChange(kParamLevel, w.level);
    if (w.decay != n.decay) sendChange(kParamDecay, w.decay);
    if (w.pan != n.pan) sendChange(kParamPan, w.pan);
    if (w.group != n.group) sendChange(kParamGroup, w.group);
    m_session.store.SetDrumKitEntry(e, want);
    const int key = static_cast<int>(e) - m_kit;
    if (ValidKey(key)) shown.push_back(key);
  }
  if (!m_view || shown.empty()) return;
  LoadingGuard loading(m_session);
  for (const int key : shown) m_view->ShowKey(key);
}

}  // namespace tb
