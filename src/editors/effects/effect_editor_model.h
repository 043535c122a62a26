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
  ~EffectEditorModel();
  EffectEditorModel(const EffectEditorModel&) = delete;
  EffectEditorModel& operator=(const EffectEditorModel&) = delete;

  void SetView(EffectsView* view) { m_view = view; }
  void SetListener(EffectsListener* listener) { m_listener = listener; }

  const EffectSettings& Settings() const { return m_settings; }
  Bytes Encode() const { return EncodeEffectBlock(m_settings); }
  bool Active() const { return m_active; }
  int Mode() const { return m_mode; }

  // The window becomes active: mode-change request, then the window edits the effect block of the
  // mode's owner (the program or combination edit buffer, or the multi set-up) and shows it; the
  // caption names the owner.
  void Activate();
  // The window is left. Every edit is in the owner's record already: nothing is written back.
  // While the window is open it follows its owner: when the record is replaced (a receive, a
  // load, a paste, undo), it shows the new block.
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

  // What the window shows for a unit.
  EffectUnitView UnitView(int unit) const;
  // Shows everything.
  void ShowAll();

 private:
  void Send(int parameter, int value, int times = 1);
  void Notify();
  EffectUnit& Unit(int u) { return m_settings.units[static_cast<std::size_t>(u)]; }
  std::string OwnerName() const;
  void Bind(int mode);
  void Unbind();
  void TakeOwnerBlock();
  void Follow(const RecordChange& change);
  // The bytes the last edit changed go into the owner's record.
  void WriteThrough();

  Session& m_session;
  EffectsView* m_view = nullptr;
  EffectsListener* m_listener = nullptr;
  EffectSettings m_settings;
  bool m_active = false;
  int m_mode = kModeProgram;
  RecordBuffer* m_owner = nullptr;
  int m_listening = 0;
  Bytes m_encoded;  // the block as encoded when the window last took it or wrote it
};

// The listing of `tonebench-cli effects`: one tab-separated line per item, in the order placement,
// FX1 and FX2 (type, on, every row the type shows, dynamic modulation), mix 3, mix 4. mode gives
// the parameter-change numbers (0 program, 1 combination, 2 multi).
std::string EffectListing(const Bytes& block, int mode);

}  // namespace tb
