// The zone window `Zones` without its window: the key or velocity zones of the eight instruments
// set from notes played on the keyboard controller, written through the combination editor's
// zone setters.
#pragma once

#include <array>
#include <string>

#include "editors/combination/combi_editor_model.h"

namespace tb {

class ZonesModel {
 public:
  explicit ZonesModel(CombiEditorModel& combi) : m_combi(combi) {}

  // Loading: the kind ("KEY" or "VEL" of the zone button), the eight (lower, upper) pairs copied
  // from the combination editor, instrument 0 and its lower end selected.
  void Load(ZoneKind kind);
  ZoneKind Kind() const { return m_kind; }
  // "Keyboard Zones" or "Velocity Zones".
  std::string Caption() const;

  // A click on a lower (`InsLK`) or upper (`InsHK`) panel.
  void Select(int instrument, bool upper);
  int Selected() const { return m_selected; }
  bool UpperSelected() const { return m_upper; }
  // Whether a panel shows as selected: in key mode both panels of the selected instrument, in
  // velocity mode the panel of the chosen end.
  bool PanelSelected(int instrument, bool upper) const;

  // A note-on from the keyboard controller. Key mode: a key equal to the selected instrument's
  // lower or upper value is ignored; otherwise the key becomes the lower and the upper value in
  // turn, and the instrument's key zone is set from the smaller to the larger. Velocity mode: the velocity
  // becomes the chosen end, an upper value below the lower is raised to it, and the velocity zone
  // is set. A note-on with velocity 0 (a key's release) is ignored in both modes.
  void Set_Kval(int key, int velocity);

  int Lower(int i) const { return m_zones[Index(i)][0]; }
  int Upper(int i) const { return m_zones[Index(i)][1]; }
  // The panel texts: note names of the editor's key zone, or the velocity numbers.
  std::string LowerText(int i) const;
  std::string UpperText(int i) const;

 private:
  static std::size_t Index(int i) { return static_cast<std::size_t>(i < 0 ? 0 : (i > 7 ? 7 : i)); }
  std::string Text(int value) const;
  void CopyFromEditor(int i);

  CombiEditorModel& m_combi;
  ZoneKind m_kind = ZoneKind::Key;
  std::array<std::array<int, 2>, kInstrumentCount> m_zones{};
  int m_selected = 0;
  bool m_upper = false;
  bool m_keyToggle = true;  // the end the last key note set (true: upper), so the next sets the lower
};

}  // namespace tb
