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
    const auto send = [&](int parameter, int value) {
      m_session.Send(BuildDrumParameterChange(m_session.GlobalChannel, static_cast<int>(e), parameter, value));
    };
    if (w.sound != n.sound) send(kParamSound, w.sound);
    if (w.tune != n.tune) send(kParamTune, w.tune);
    if (w.level != n.level) send(kParamLevel, w.level);
    if (w.decay != n.decay) send(kParamDecay, w.decay);
    if (w.pan != n.pan) send(kParamPan, w.pan);
    if (w.group != n.group) send(kParamGroup, w.group);
    m_session.store.SetDrumKitEntry(e, want);
    const int key = static_cast<int>(e) - m_kit;
    if (ValidKey(key)) shown.push_back(key);
  }
  if (!m_view || shown.empty()) return;
  LoadingGuard loading(m_session);
  for (const int key : shown) m_view->ShowKey(key);
}

}  // namespace tb
