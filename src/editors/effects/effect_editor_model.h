// The effect editor without its window: the block of the current program, combination or multi
// set-up held in decoded form, every edit the window offers, the messages each edit sends, and the
// hand-over of the block to and from its owner.
#pragma once

#include <functional>
#include <string>

#include "core/session.h"
#include "editors/effects/effect_block.h"
#include "editors/effects/effects_view.h"

namespace tb {

class EffectEditorModel {
 public:
  explicit EffectEditorModel(Session& session);

  void SetView(EffectsView* view) { m_view = view; }
  void SetListener(EffectsListener* listener) { m_listener = listener; }

  const EffectSettings& Settings() const { return m_settings; }
  Bytes Encode() const { return EncodeEffectBlock(m_settings); }
  bool Active() const { return m_active; }
  int Mode() const { return m_mode; }

  // The window becomes active: mode-change request, then CurrentEffects (when it holds a block)
  // decoded and emptied; the caption names the owner.
  void Activate();
  // The window is left: the block goes back into CurrentEffects and into its owner (the current
  // program or combination, assembled from its editor first, or the multi set-up), whose editor
  // reloads it. Nothing is sent.
  void Deactivate();

  // Edits. Each sends its parameter change(s) unless LoadingRecord is set.
  void ChooseType(int unit, int type);
  void SetRow(int unit, int row, int value);     // limited to the row's range
  void CycleRow(int unit, int row);              // value label click
  void SetIntensity(int unit, int value);        // limited to -15..15
  void CycleIntensity(int unit);                 // value label click
  void SetSource(int unit, int entry);           // an entry past "VDA-EG" becomes "VDA-EG"
  void ToggleOn(int unit);
  void StepPlacement();
  void SetMix(int mix, int sliderValue);         // -1 OFF, 0..100
  void ClickMixLabel(int mix);

  // The effect clipboard.
  void Copy();
  void Paste();
  bool CanPaste() const { return m_session.EffectClipboard.size() >= kEffectClipEntrySize; }

  // Undo and redo: the editor holds `block` (29 bytes; anything else changes nothing). While the
  // window is active, or while the block's owner is still the mode's, the module is sent the
  // parameter changes of what differs first (the type before the rows it brings), then the block
  // is shown and handed to its owner.
  void RestoreBlock(const Bytes& block);
  // Called when the window took a block without the user (activation).
  std::function<void()> Replaced;

  // What the window shows for a unit.
  EffectUnitView UnitView(int unit) const;
  // Shows everything.
  void ShowAll();

 private:
  void Send(int parameter, int value, int times = 1);
  void Notify();
  EffectUnit& Unit(int u) { return m_settings.units[static_cast<std::size_t>(u)]; }
  std::string OwnerName() const;
  void SendDifferences(const EffectSettings& now, const EffectSettings& want);
  void GiveBack();

  Session& m_session;
  EffectsView* m_view = nullptr;
  EffectsListener* m_listener = nullptr;
  EffectSettings m_settings;
  bool m_active = false;
  int m_mode = kModeProgram;
  bool m_pasting = false;
};

// The listing of `tonebench-cli effects`: one tab-separated line per item, in the order placement,
// FX1 and FX2 (type, on, every row the type shows, dynamic modulation), mix 3, mix 4. mode gives
// the parameter-change numbers (0 program, 1 combination, 2 multi).
std::string EffectListing(const Bytes& block, int mode);

}  // namespace tb
