// The listing of `tonebench-cli effects`, read through the editor's decoding and texts.
#include "editors/effects/effect_block.h"
#include "editors/effects/effect_editor_model.h"
#include "editors/effects/effect_text.h"

namespace tb {

std::string EffectListing(const Bytes& block, int mode) {
  EffectSettings s;
  if (!DecodeEffectBlock(block, s)) return std::string();
  std::string out;
  const auto line = [&out](std::initializer_list<std::string> fields) {
    bool first = true;
    for (const std::string& f : fields) {
      if (!first) out += '\t';
      out += f;
      first = false;
    }
    out += '\n';
  };
  const auto n = [](int v) { return std::to_string(v); };
  line({"placement", n(s.placement), PlacementText(s.placement)});
  for (int u = 0; u < 2; ++u) {
    const EffectUnit& unit = s.units[static_cast<std::size_t>(u)];
    const std::string fx = "fx" + n(u + 1);
    const EffectType* type = FindEffectType(unit.typeByte);
    line({fx + " type", n(unit.typeByte), type ? std::string(type->listText) : std::string("?")});
    line({fx + " on", unit.on ? "1" : "0"});
    for (int r = 0; r < kEffectRowCount; ++r) {
      const EffectRow* row = UnitRow(unit, r);
      if (!row) continue;
      const int value = unit.rows[static_cast<std::size_t>(r)];
      line({fx + " row " + n(r), std::string(row->label), n(value), EffectValueTextOr(row->show, value),
            n(EffectRowParameterNumber(mode, u, row->index))});
    }
    line({fx + " dynmod", n(unit.sourceByte), SourceText(unit.sourceByte), n(unit.intensity)});
  }
  line({"mix3", n(s.mix[0].Slider())});
  line({"mix4", n(s.mix[1].Slider())});
  return out;
}

}  // namespace tb
