#include "editors/effects/effect_undo_target.h"

#include <cctype>

#include "core/sysex_messages.h"
#include "editors/effects/effect_block.h"
#include "midi/message_set.h"

namespace tb {

namespace {
std::string Upper(std::string_view text) {
  std::string s(text);
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  const auto first = s.find_first_not_of(' ');
  const auto last = s.find_last_not_of(' ');
  return first == std::string::npos ? std::string() : s.substr(first, last - first + 1);
}
}  // namespace

std::string DescribeEffectChange(const Bytes& before, const Bytes& after) {
  EffectSettings a;
  EffectSettings b;
  DecodeEffectBlock(before, a);
  DecodeEffectBlock(after, b);
  if (a.placement != b.placement) return "PLACEMENT";
  for (int u = 0; u < 2; ++u) {
    const EffectUnit& x = a.units[static_cast<std::size_t>(u)];
    const EffectUnit& y = b.units[static_cast<std::size_t>(u)];
    const std::string unit = "EFFECT " + std::to_string(u + 1) + " ";
    if (x.type != y.type) return unit + "TYPE";
    if (x.on != y.on) return unit + "ON/OFF";
    for (int r = 0; r < kEffectRowCount; ++r) {
      if (x.rows[static_cast<std::size_t>(r)] == y.rows[static_cast<std::size_t>(r)]) continue;
      const EffectRow* row = UnitRow(y, r);
      const std::string label = row ? Upper(row->label) : std::string();
      return unit + (label.empty() ? "ROW " + std::to_string(r + 1) : label);
    }
    if (x.source != y.source) return unit + "SOURCE";
    if (x.intensity != y.intensity) return unit + "INTENSITY";
  }
  for (int i = 0; i < 2; ++i)
    if (a.mix[static_cast<std::size_t>(i)].Slider() != b.mix[static_cast<std::size_t>(i)].Slider())
      return "MIX " + std::to_string(i + 3);
  return "EFFECTS";
}

void EffectUndoTarget::Restore(const Bytes&, const Bytes& to) {
  RecordBuffer& multi = m_session.store.multi;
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
