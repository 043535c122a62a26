/*
 * Keeps one (lower, upper) pair for each instrument, copied from the combination editor for the
 * loaded kind, and writes each controller-driven change straight back through the editor's
 * setters. Load must run first, because it picks key or velocity and resets the selection.
 */
#include "editors/combination/zones_model.h"

#include <algorithm>

namespace tb {

void ZonesModel::Load(ZoneKind kind) {
  m_kind = kind;
  for (int i = 0; i < kInstrumentCount; ++i) CopyFromEditor(i);
  // Selecting also sets the key toggle to upper, so the first key note after loading sets the
  // lower end.
  Select(0, false);
}

void ZonesModel::CopyFromEditor(int i) {
  const CombiInstrument& in = m_combi.Instrument(i);
  const bool key = m_kind == ZoneKind::Key;
  m_zones[Index(i)] = {key ? in.keyBottom : in.velocityBottom, key ? in.keyTop : in.velocityTop};
}

std::string ZonesModel::Caption() const {
  return m_kind == ZoneKind::Key ? "Keyboard Zones" : "Velocity Zones";
}

void ZonesModel::Select(int instrument, bool upper) {
  if (instrument < 0 || instrument >= kInstrumentCount) return;
  m_selected = instrument;
  m_upper = upper;
  m_keyToggle = true;
}

bool ZonesModel::PanelSelected(int instrument, bool upper) const {
  if (instrument != m_selected) return false;
  return m_kind == ZoneKind::Key || upper == m_upper;
}

void ZonesModel::Set_Kval(int key, int velocity) {
  // A note-on with velocity 0 is the key's release: it never sets a zone end.
  if (velocity <= 0) return;
  std::array<int, 2>& zone = m_zones[Index(m_selected)];
  if (m_kind == ZoneKind::Key) {
    if (key == zone[0] || key == zone[1]) return;
    // With zone (36, 60) and the toggle on upper, key 48 sets the lower end, and the editor gets
    // 48..60. A following key 30 then sets the upper end, and the editor gets 30..48.
    m_keyToggle = !m_keyToggle;
    zone[m_keyToggle ? 1 : 0] = std::clamp(key, 0, kLastKey);
    m_combi.SetKeyBottom(m_selected, std::min(zone[0], zone[1]));
    m_combi.SetKeyTop(m_selected, std::max(zone[0], zone[1]));
    return;
  }
  const int v = std::clamp(velocity, kFirstVelocity, kLastVelocity);
  zone[m_upper ? 1 : 0] = v;
  // Raising the lower end above the upper drags the upper end along: (20, 50) with the lower end
  // chosen and velocity 80 becomes (80, 80).
  if (zone[1] < zone[0]) zone[1] = zone[0];
  m_combi.SetVelocityBottom(m_selected, zone[0]);
  m_combi.SetVelocityTop(m_selected, zone[1]);
}

std::string ZonesModel::Text(int value) const {
  return m_kind == ZoneKind::Key ? ZoneKeyText(value) : std::to_string(value);
}

// Key panels show the combination editor's texts (the smaller key is its bottom).
std::string ZonesModel::LowerText(int i) const {
  return m_kind == ZoneKind::Key ? ZoneKeyText(m_combi.Instrument(i).keyBottom) : Text(Lower(i));
}
std::string ZonesModel::UpperText(int i) const {
  return m_kind == ZoneKind::Key ? ZoneKeyText(m_combi.Instrument(i).keyTop) : Text(Upper(i));
}

}  // namespace tb
