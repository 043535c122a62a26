// The effect editor's undo and redo: what a restored block sends and how it is shown.
#include "editors/effects/effect_editor_model.h"

#include "midi/message_set.h"

namespace tb {

void EffectEditorModel::SendDifferences(const EffectSettings& now, const EffectSettings& want) {
  if (want.placement != now.placement)
    Send(EffectParameterNumber(m_mode, EffectParam::Placement, 0), want.placement);
  EffectSettings held = now;
  for (int u = 0; u < 2; ++u) {
    const auto ui = static_cast<std::size_t>(u);
    const EffectUnit& w = want.units[ui];
    if (w.type != held.units[ui].type) {
      // As the type list does: the type twice, then the module holds the type's defaults.
      Send(EffectParameterNumber(m_mode, EffectParam::Type, u), w.type, 2);
      LoadingGuard loading(m_session);
      ApplyTypeDefaults(held, u, w.type);
    }
    const EffectUnit& h = held.units[ui];
    if (w.on != h.on) Send(EffectParameterNumber(m_mode, EffectParam::On, u), w.on ? 1 : 0);
    for (int r = 0; r < kEffectRowCount; ++r) {
      const EffectRow* row = UnitRow(w, r);
      const auto ri = static_cast<std::size_t>(r);
      if (row && w.rows[ri] != h.rows[ri]) Send(EffectRowParameterNumber(m_mode, u, row->index), w.rows[ri], 2);
    }
    if (w.source != h.source) Send(EffectParameterNumber(m_mode, EffectParam::Source, u), w.source);
    if (w.intensity != h.intensity) Send(EffectParameterNumber(m_mode, EffectParam::Intensity, u), w.intensity);
  }
  for (int i = 0; i < 2; ++i) {
    const int v = want.mix[static_cast<std::size_t>(i)].Slider();
    if (v != now.mix[static_cast<std::size_t>(i)].Slider()) Send(EffectParameterNumber(m_mode, EffectParam::Mix, i), v + 1);
  }
}

void EffectEditorModel::RestoreBlock(const Bytes& block) {
  EffectSettings want = m_settings;
  if (!DecodeEffectBlock(block, want)) return;
  // Away from the window the block went back to its owner: it follows only while the mode still
  // makes that block the one being edited; otherwise the editor just holds it until it is opened.
  const int ownerMode = (m_session.DeviceMode == kModeCombi || m_session.DeviceMode == kModeMulti)
                            ? m_session.DeviceMode
                            : kModeProgram;
  const bool follows = m_active || ownerMode == m_mode;
  if (follows) SendDifferences(m_settings, want);
  m_settings = want;
  ShowAll();
  if (!m_active && follows) GiveBack();
  Notify();
}

}  // namespace tb
