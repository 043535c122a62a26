/*
 * Holds the decoded effect settings of the record buffer for the current mode and keeps the view,
 * the module and that buffer in step. Activate sends the module mode and binds to the buffer, and
 * TakeOwnerBlock decodes the owner's block and shows it. Each edit updates m_settings, shows the
 * change and sends parameter changes. WriteThrough then writes back only the bytes that differ
 * from m_encoded, the last encoding. Changes to the owner made by anything else reach Follow and
 * are decoded again. The listener hears of type, on, placement and paste edits.
 */
#include "editors/effects/effect_editor_model.h"

#include <algorithm>

#include "editors/effects/effect_text.h"
#include "midi/message_set.h"
#include "perform/cycle_slider.h"

namespace tb {

namespace {

constexpr const char* kCaption = "Effects Editor - ";
constexpr int kLastSource = kSourceCount - 1;  // "VDA-EG"
constexpr int kLastStepPlacement = 2;           // the button steps SERIAL, PARALLEL, PARALLEL2

// The module mode the window asks for when it becomes active.
int ActivationModuleMode(int deviceMode) {
  // Program, combination and multi map to module modes 3, 1 and 4 as they stand.
  if (deviceMode == kModeCombi) return 1;
  if (deviceMode == kModeMulti) return 4;
  return 3;
}

// With one unit on "24 Symphonic Ens", the other may not take these types (and the other way).
bool ClashesWithSymphonic(int t) {
  return (t >= 19 && t <= 27) || (t >= 32 && t <= 36) || t == 38 || t == 39 || t == 42 || t == 43 || t == 46 ||
         t == 47;
}
constexpr int kSymphonic = 24;

}  // namespace

EffectEditorModel::EffectEditorModel(Session& session) : m_session(session) {}

EffectEditorModel::~EffectEditorModel() { Unbind(); }

void EffectEditorModel::Send(int parameter, int value, int times) {
  // Types and rows are sent twice; each call ends in a write-through.
  for (int i = 0; i < times; ++i) SendParameterChange(m_session, parameter, value);
  WriteThrough();
}

void EffectEditorModel::Notify() {
  WriteThrough();
  // Notify also hands the listener the encoded block, which Send does not.
  if (m_listener) m_listener->EffectsChanged(Encode());
}

std::string EffectEditorModel::OwnerName() const { return m_owner ? m_owner->Name() : std::string(); }

void EffectEditorModel::Unbind() {
  if (m_owner) m_owner->Unlisten(m_listening);
  m_owner = nullptr;
  m_listening = 0;
}

void EffectEditorModel::Bind(int mode) {
  RecordBuffer* owner = m_session.store.BufferOfMode(mode);
  m_mode = mode;
  // Binding the same buffer again keeps its listener but still rereads the block.
  if (owner != m_owner) {
    Unbind();
    m_owner = owner;
    if (m_owner) m_listening = m_owner->Listen([this](const RecordChange& change) { Follow(change); });
  }
  TakeOwnerBlock();
}

void EffectEditorModel::TakeOwnerBlock() {
  if (!m_owner) return;
  // The loading flag is up while the block is decoded and shown, so any SetSource or WriteThrough
  // reached during that returns at once.
  LoadingGuard loading(m_session);
  const Bytes block = m_owner->EffectBlock();
  // A type or source past the tables leaves those items as the window shows them; the owner's
  // bytes stay as they are until the user changes something.
  DecodeEffectBlock(block, m_settings);
  // This becomes the baseline that WriteThrough compares later encodings against.
  m_encoded = Encode();
  if (m_view) m_view->ShowCaption(kCaption + OwnerName());
  ShowAll();
}

void EffectEditorModel::Follow(const RecordChange& change) {
  // Edits made by this model and changes outside the block are skipped, but a change to the name
  // range still updates the caption.
  if (change.editor == this || !change.Touches(m_owner->EffectOffset(), kEffectBlockSize)) {
    if (change.Touches(0, kNameLength) && m_view && m_owner->HasName()) m_view->ShowCaption(kCaption + OwnerName());
    return;
  }
  // The owner's record was replaced (a receive, a load, a paste, undo) or its block edited
  // elsewhere: the window shows it.
  TakeOwnerBlock();
}

void EffectEditorModel::WriteThrough() {
  if (!m_owner || m_session.LoadingRecord) return;
  const Bytes now = Encode();
  if (now == m_encoded) return;
  // Only the bytes this edit changed: bytes the window could not show stay as the owner has them.
  Bytes block = m_owner->EffectBlock();
  // For example, a type byte past the table, which Encode writes as the held type, stays as the
  // owner has it until the type itself is changed.
  for (std::size_t i = 0; i < block.size() && i < now.size(); ++i)
    if (now[i] != m_encoded[i]) block[i] = now[i];
  m_encoded = now;
  // The edit is tagged with this model, so Follow ignores it.
  m_owner->Edit(m_owner->EffectOffset(), block, this);
}

void EffectEditorModel::Activate() {
  m_active = true;
  // Any mode other than combination or multi is treated as program.
  const int mode = (m_session.DeviceMode == kModeCombi || m_session.DeviceMode == kModeMulti) ? m_session.DeviceMode
                                                                                             : kModeProgram;
  SendModeChange(m_session, ActivationModuleMode(mode));
  Bind(mode);
}

void EffectEditorModel::Deactivate() {
  // Every edit is in the owner's record already: nothing is written back.
  m_active = false;
}

void EffectEditorModel::ChooseType(int u, int type) {
  if (u < 0 || u > 1 || !FindEffectType(type)) return;
  const int other = m_settings.units[static_cast<std::size_t>(1 - u)].type;
  // If the new type or the other unit's type is 24 and the other unit's type is in the clash list,
  // the unit keeps its type, and that unchanged type is still sent; for example, with the other
  // unit on 20, choosing 24 is refused.
  if ((type == kSymphonic || other == kSymphonic) && ClashesWithSymphonic(other)) type = Unit(u).type;
  Send(EffectParameterNumber(m_mode, EffectParam::Type, u), type, 2);
  {
    // Loading the defaults under the flag stops anything it reaches from writing through before
    // Notify runs.
    LoadingGuard loading(m_session);
    ApplyTypeDefaults(m_settings, u, type);
  }
  if (m_view) m_view->ShowUnit(u, UnitView(u));
  Notify();
}

void EffectEditorModel::SetRow(int u, int row, int value) {
  if (u < 0 || u > 1 || row < 0 || row >= kEffectRowCount) return;
  const EffectRow* r = UnitRow(Unit(u), row);
  if (!r) return;
  // The value is clamped to the row's range before it is stored, shown and sent under the row's
  // parameter index.
  value = std::clamp<int>(value, r->min, r->max);
  Unit(u).rows[static_cast<std::size_t>(row)] = value;
  if (m_view) m_view->ShowRow(u, row, value, EffectValueTextOr(r->show, value));
  Send(EffectRowParameterNumber(m_mode, u, r->index), value, 2);
}

void EffectEditorModel::CycleRow(int u, int row) {
  if (u < 0 || u > 1 || row < 0 || row >= kEffectRowCount) return;
  const EffectRow* r = UnitRow(Unit(u), row);
  if (!r) return;
  // Steps from the held value through the row's range via CycleSliderValue.
  SetRow(u, row, CycleSliderValue(Unit(u).rows[static_cast<std::size_t>(row)], r->min, r->max));
}

void EffectEditorModel::SetIntensity(int u, int value) {
  if (u < 0 || u > 1) return;
  value = std::clamp(value, kIntensityMin, kIntensityMax);
  Unit(u).intensity = value;
  if (m_view) m_view->ShowIntensity(u, value, std::to_string(value));
  Send(EffectParameterNumber(m_mode, EffectParam::Intensity, u), value);
}

void EffectEditorModel::CycleIntensity(int u) {
  if (u < 0 || u > 1) return;
  SetIntensity(u, CycleSliderValue(Unit(u).intensity, kIntensityMin, kIntensityMax));
}

void EffectEditorModel::SetSource(int u, int entry) {
  if (u < 0 || u > 1 || entry < 0 || m_session.LoadingRecord) return;
  // Entries past the last source are capped at kLastSource.
  entry = std::min(entry, kLastSource);
  Unit(u).source = entry;
  Unit(u).sourceByte = entry;
  if (m_view) m_view->ShowSource(u, entry);
  Send(EffectParameterNumber(m_mode, EffectParam::Source, u), entry);
}

void EffectEditorModel::ToggleOn(int u) {
  if (u < 0 || u > 1) return;
  Unit(u).on = !Unit(u).on;
  if (m_view) m_view->ShowOn(u, Unit(u).on);
  Send(EffectParameterNumber(m_mode, EffectParam::On, u), Unit(u).on ? 1 : 0);
  Notify();
}

void EffectEditorModel::StepPlacement() {
  int& p = m_settings.placement;
  // Steps 0 to 1 to 2 and back to 0; a decoded placement of 3 is left as it is.
  if (p < kLastStepPlacement) ++p;
  else if (p == kLastStepPlacement) p = 0;
  if (m_view) m_view->ShowPlacement(PlacementText(p));
  Send(EffectParameterNumber(m_mode, EffectParam::Placement, 0), p);
  Notify();
}

void EffectEditorModel::SetMix(int i, int v) {
  if (i < 0 || i > 1) return;
  v = std::clamp(v, kMixOffSlider, kMixMax);
  // Slider -1 means off with position 0; the sent value is the slider plus 1, so -1 is sent as 0
  // and 100 as 101.
  m_settings.mix[static_cast<std::size_t>(i)] = {v == kMixOffSlider, v == kMixOffSlider ? 0 : v};
  if (m_view) m_view->ShowMix(i, v, MixText(v));
  Send(EffectParameterNumber(m_mode, EffectParam::Mix, i), MixSentValue(v));
}

void EffectEditorModel::ClickMixLabel(int i) {
  if (i < 0 || i > 1) return;
  // A mix at 100 goes to 0, and any other mix goes to 100.
  SetMix(i, m_settings.mix[static_cast<std::size_t>(i)].Slider() == kMixMax ? 0 : kMixMax);
}

void EffectEditorModel::Copy() {
  m_session.EffectClipboard = MakeEffectClipEntry(m_settings);
  if (m_view) m_view->EnablePaste(true);
}

void EffectEditorModel::Paste() {
  const auto block = EffectBlockOfEntry(m_session.EffectClipboard);
  if (!block || !m_owner) return;
  Session& s = m_session;
  // A paste is the user's edit of the owner's block: the window's activation request, then the
  // module gets the record whole.
  SendModeChange(s, ActivationModuleMode(m_mode));
  Bytes record = m_owner->Record();
  std::copy(block->begin(), block->end(), record.begin() + static_cast<std::ptrdiff_t>(m_owner->EffectOffset()));
  if (m_mode == kModeProgram) SendSysEx(s, BuildProgramDump(s.GlobalChannel, record));
  else if (m_mode == kModeCombi) SendSysEx(s, BuildCombiDump(s.GlobalChannel, record));
  m_owner->Edit(m_owner->EffectOffset(), *block, this);
  TakeOwnerBlock();
  if (m_listener) m_listener->EffectsChanged(Encode());
}

EffectUnitView EffectEditorModel::UnitView(int u) const {
  EffectUnitView v;
  // Out-of-range unit numbers are clamped to 0 or 1.
  const EffectUnit& unit = m_settings.units[static_cast<std::size_t>(std::clamp(u, 0, 1))];
  v.type = unit.type;
  v.on = unit.on;
  for (int r = 0; r < kEffectRowCount; ++r) {
    EffectRowView& rv = v.rows[static_cast<std::size_t>(r)];
    rv.value = unit.rows[static_cast<std::size_t>(r)];
    const EffectRow* row = UnitRow(unit, r);
    if (!row) continue;
    rv.visible = true;
    rv.label = std::string(row->label);
    rv.min = row->min;
    rv.max = row->max;
    rv.inverted = row->inverted;
    rv.text = EffectValueTextOr(row->show, rv.value);
  }
  // Type 0 hides the modulation controls.
  v.modulationVisible = unit.type != 0;
  v.modulationCaption = std::string(ModulationCaption(unit.type));
  v.source = unit.source;
  v.intensity = unit.intensity;
  v.intensityText = std::to_string(unit.intensity);
  return v;
}

void EffectEditorModel::ShowAll() {
  if (!m_view) return;
  for (int u = 0; u < 2; ++u) m_view->ShowUnit(u, UnitView(u));
  m_view->ShowPlacement(PlacementText(m_settings.placement));
  for (int i = 0; i < 2; ++i) {
    const int v = m_settings.mix[static_cast<std::size_t>(i)].Slider();
    m_view->ShowMix(i, v, MixText(v));
  }
  m_view->EnablePaste(CanPaste());
}

}  // namespace tb
