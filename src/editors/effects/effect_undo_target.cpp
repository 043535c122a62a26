/*
 * Names the first effect setting that differs between two multi-record snapshots, and puts a
 * snapshot back into the multi record on undo or redo, sending it to the module only while multi
 * mode is current.
 */
#include "editors/effects/effect_undo_target.h"

#include "core/sysex_messages.h"
#include "editors/effects/effect_block.h"
#include "editors/effects/effect_text.h"
#include "midi/message_set.h"

namespace tb {

// Both blocks are decoded and compared in a fixed order (placement; then for unit 0 and unit 1 its
// type, on flag, rows 0..7, source and intensity; then both mixes), so a step that changed a type
// and its rows is named by the type.
std::string DescribeEffectChange(const Bytes& before, const Bytes& after) {
  EffectSettings a;
  EffectSettings b;
  DecodeEffectBlock(before, a);
  DecodeEffectBlock(after, b);
  if (a.placement != b.placement) return EffectItemName(EffectParam::Placement, 0);
  for (int u = 0; u < 2; ++u) {
    const EffectUnit& x = a.units[static_cast<std::size_t>(u)];
    const EffectUnit& y = b.units[static_cast<std::size_t>(u)];
    if (x.type != y.type) return EffectItemName(EffectParam::Type, u);
    if (x.on != y.on) return EffectItemName(EffectParam::On, u);
    for (int r = 0; r < kEffectRowCount; ++r) {
      if (x.rows[static_cast<std::size_t>(r)] == y.rows[static_cast<std::size_t>(r)]) continue;
      const EffectRow* row = UnitRow(y, r);
      // A row the new type does not show is named by 1-based numbers: row index 2 of unit 0 gives
      // "EFFECT 1 ROW 3".
      return row ? EffectRowName(u, *row) : "EFFECT " + std::to_string(u + 1) + " ROW " + std::to_string(r + 1);
    }
    if (x.source != y.source) return EffectItemName(EffectParam::Source, u);
    if (x.intensity != y.intensity) return EffectItemName(EffectParam::Intensity, u);
  }
  for (int i = 0; i < 2; ++i)
    if (a.mix[static_cast<std::size_t>(i)].Slider() != b.mix[static_cast<std::size_t>(i)].Slider())
      return EffectItemName(EffectParam::Mix, i);
  return "EFFECTS";
}

void EffectUndoTarget::Restore(const Bytes&, const Bytes& to) {
  RecordBuffer& multi = m_session.store.multi;
  // A snapshot equal to the current record, once fitted to the multi record size, changes nothing
  // and is neither replaced nor sent.
  if (FitRecord(to, kMultiRecordSize) == multi.Record()) return;
  {
    LoadingGuard loading(m_session);
    multi.Replace(to);
  }
  // The set-up is part of the module's memory: a received or loaded one is not sent back.
  if (m_session.edits && !m_session.edits->RestoringHeard()) return;
  if (m_session.DeviceMode == kModeMulti) {
    ResendCurrentDump(m_session, BuildMultiDump(m_session.GlobalChannel, multi.Record()));
    multi.SetModuleBehind(false);
  } else {
    multi.SetModuleBehind(true);
  }
}

}  // namespace tb
