/*
 * Keeps a decoded copy of each instrument of the session's combination edit buffer and keeps that
 * copy, the windows and the module in step. Every setter clamps its value, stores it in m_ins and
 * goes through Show, which first writes the instrument's changed bytes back into the store with
 * WriteThrough and then updates the window and, for program, volume and pan, the summary. Send
 * then issues the parameter change. Store changes arrive in Follow: a replaced record runs Load
 * under LoadingGuard, and another editor's edit refreshes only the name or the effect labels.
 * m_encoded holds each instrument's last written entry, so WriteThrough can tell which bytes an
 * edit really changed.
 */
#include "editors/combination/combi_editor_model.h"

#include <algorithm>
#include <cmath>

#include "midi/message_set.h"
#include "perform/cycle_slider.h"

namespace tb {

namespace {

// SetSwitches reads a negative previous value as "every switch changed".
constexpr int kImpossible = -1;  // a remembered value no setter holds: the next setter redraws
// StepTranspose walks this list in order and wraps from 24 back to 0. A transpose not in the list
// makes the click do nothing.
constexpr std::array<int, 5> kTransposeSteps = {0, -24, -12, 12, 24};

std::string Number(int v) { return std::to_string(v); }

// The return after the switch covers a value outside the four enumerators.
CombiField SwitchField(CombiSwitch s) {
  switch (s) {
    case CombiSwitch::P: return CombiField::SwitchP;
    case CombiSwitch::C: return CombiField::SwitchC;
    case CombiSwitch::D: return CombiField::SwitchD;
    case CombiSwitch::A: return CombiField::SwitchA;
  }
  return CombiField::SwitchP;
}

}  // namespace

// The instruments are read straight into m_ins, not through the setters, so nothing is shown or
// sent. m_encoded starts equal to the record's entries, so the first WriteThrough compares against
// what the store holds.
CombiEditorModel::CombiEditorModel(Session& session) : m_session(session) {
  m_listening = m_session.store.combination.Listen([this](const RecordChange& change) { Follow(change); });
  LoadingGuard loading(m_session);
  for (int i = 0; i < kInstrumentCount; ++i) {
    m_ins[Index(i)] = ReadInstrument(InstrumentEntry(m_session.store.combination.Record(), i));
    m_encoded[Index(i)] = WriteInstrument(m_ins[Index(i)]);
  }
}

// Uses the handle from the constructor, so the store stops calling Follow on a destroyed model.
CombiEditorModel::~CombiEditorModel() { m_session.store.combination.Unlisten(m_listening); }

// A replacement reloads everything, even one this model caused through DecodeCombination. The
// model's own edits are skipped because m_ins already holds them.
void CombiEditorModel::Follow(const RecordChange& change) {
  if (change.kind == RecordChange::Kind::Replaced) {
    Load();
    return;
  }
  if (change.editor == this) return;
  // Another editor changed the name (a name box) or the effect block (the effect editor).
  if (change.Touches(0, kNameLength)) {
    if (m_view) m_view->ShowName(Name());
    if (m_summary) m_summary->ShowName(Name());
  }
  if (change.Touches(kCombiEffectOffset, kEffectBlockSize)) {
    const EffectSummary effects = MakeEffectSummary(EffectBlock());
    if (m_view) m_view->ShowEffects(effects);
    if (m_summary) m_summary->ShowEffects(effects);
  }
}

Bytes CombiEditorModel::EffectBlock() const { return m_session.store.combination.EffectBlock(); }

std::string CombiEditorModel::Name() const { return m_session.store.combination.Name(); }

// Makes no store edit when no byte differs from m_encoded, so re-storing an unchanged value raises
// no change notice. Edit is tagged with this, so Follow ignores the echo.
void CombiEditorModel::WriteThrough(int i) {
  if (m_session.LoadingRecord || !Valid(i)) return;
  const auto entry = WriteInstrument(m_ins[Index(i)]);
  auto& held = m_encoded[Index(i)];
  // Only the bytes this edit changed: a byte the editor holds inside its range stays as the record
  // has it until the user sets it.
  const std::size_t at = kInstrumentsOffset + static_cast<std::size_t>(i) * kInstrumentSize;
  const Bytes& record = m_session.store.combination.Record();
  // A copy of the record's current bytes for this instrument, which only the differing bytes
  // overwrite.
  Bytes part(record.begin() + static_cast<std::ptrdiff_t>(at), record.begin() + static_cast<std::ptrdiff_t>(at + kInstrumentSize));
  bool changed = false;
  for (std::size_t k = 0; k < kInstrumentSize; ++k)
    if (entry[k] != held[k]) {
      part[k] = entry[k];
      changed = true;
    }
  if (!changed) return;
  held = entry;
  m_session.store.combination.Edit(at, part, this);
}

// A full-length record replaces the buffer as it is. A shorter one is merged: its name goes into a
// copy of the current record, and that copy replaces the buffer.
void CombiEditorModel::DecodeCombination(const Bytes& record) {
  if (record.size() >= kCombiRecordSize) {
    m_session.store.combination.Replace(record);
    return;
  }
  // Only the name changes.
  Bytes whole = m_session.store.combination.Record();
  SetRecordName(whole, RecordName(record));
  m_session.store.combination.Replace(whole);
}

// All entries are read into read before any setter runs. The effect block is fetched once and
// shared by the summary and the window.
void CombiEditorModel::Load() {
  const Bytes record = m_session.store.combination.Record();
  LoadingGuard loading(m_session);
  if (m_view) m_view->ShowName(Name());
  if (m_summary) m_summary->ShowName(Name());
  const Bytes effectBlock = EffectBlock();

  std::array<CombiInstrument, kInstrumentCount> read{};
  for (int i = 0; i < kInstrumentCount; ++i) read[Index(i)] = ReadInstrument(InstrumentEntry(record, i));
  for (int i = 0; i < kInstrumentCount; ++i) {
    const CombiInstrument& r = read[Index(i)];
    SetChannelByte(i, r.ChannelByte());
    SetProgram(i, r.program);
    SetVolume(i, r.volume);
    SetPan(i, r.pan);
  }
  const EffectSummary effects = MakeEffectSummary(effectBlock);
  if (m_summary) m_summary->ShowEffects(effects);
  for (int i = 0; i < kInstrumentCount; ++i) {
    const CombiInstrument& r = read[Index(i)];
    CombiInstrument& in = m_ins[Index(i)];
    // The zone setters skip a value equal to the held one, and SetSwitches handles only switches
    // that changed. Setting these fields to kImpossible first forces each of them to be shown and
    // sent. Program, volume and pan have no such check.
    in.keyTop = in.keyBottom = in.velocityTop = in.velocityBottom = in.switches = kImpossible;
    SetTranspose(i, r.transpose);
    SetDetune(i, r.detune);
    SetKeyTop(i, r.keyTop);
    SetKeyBottom(i, r.keyBottom);
    SetVelocityTop(i, r.velocityTop);
    SetVelocityBottom(i, r.velocityBottom);
    SetSwitches(i, r.switches);
  }
  if (m_view) m_view->ShowEffects(effects);
  // The entries are rebuilt from the loaded values, so the next user edit writes only its own
  // bytes.
  for (int i = 0; i < kInstrumentCount; ++i) m_encoded[Index(i)] = WriteInstrument(m_ins[Index(i)]);
}

// Built from m_ins and the store's effect block, not from the store's instrument bytes. FitRecord
// sizes the effect block to kEffectBlockSize.
Bytes CombiEditorModel::EncodeCombination(std::string_view name) const {
  Bytes r;
  r.reserve(kCombiRecordSize);
  const std::string fitted = FitName(name);
  r.insert(r.end(), fitted.begin(), fitted.end());
  r.push_back(kCombiFixedByte);
  const Bytes fx = FitRecord(EffectBlock(), kEffectBlockSize);
  r.insert(r.end(), fx.begin(), fx.end());
  for (const CombiInstrument& in : m_ins) {
    const auto entry = WriteInstrument(in);
    r.insert(r.end(), entry.begin(), entry.end());
  }
  return r;
}

// WriteThrough runs before the display, so the store already holds what a window is about to show.
// Only program, volume and pan pass summary as true.
void CombiEditorModel::Show(int i, CombiField f, int value, std::string_view text, bool summary) {
  // Every setter shows what it stored: the combination edit buffer takes the instrument with it.
  WriteThrough(i);
  if (m_view) m_view->ShowField(i, f, value, text);
  if (summary && m_summary) m_summary->ShowField(i, f, value, text);
}

void CombiEditorModel::Send(CombiParam p, int i, int value) {
  SendParameterChange(m_session, CombiParameterNumber(p, i), value);
}

void CombiEditorModel::ShowProgram(int i) {
  const CombiInstrument& in = m_ins[Index(i)];
  Show(i, CombiField::Program, in.program, ProgramPanelText(m_session.store.ProgramBank(kBankA), in), true);
}

// OnOff carries 1 when the instrument is off. The channel is shown 1-based: channel 0 shows "1".
void CombiEditorModel::ShowChannel(int i) {
  const CombiInstrument& in = m_ins[Index(i)];
  Show(i, CombiField::OnOff, in.off ? 1 : 0, OnOffText(!in.off));
  Show(i, CombiField::Channel, in.channel, Number(in.channel + 1));
}

void CombiEditorModel::ShowSwitch(int i, CombiSwitch s) {
  const bool on = m_ins[Index(i)].Switch(s);
  Show(i, SwitchField(s), on ? 1 : 0, OnOffText(on));
}

// The value sent comes from ProgramSendValue, not the raw program number.
void CombiEditorModel::SetProgram(int i, int program) {
  if (!Valid(i)) return;
  CombiInstrument& in = m_ins[Index(i)];
  in.program = std::clamp(program, 0, kLastCombiProgram);
  ShowProgram(i);
  Send(CombiParam::Program, i, ProgramSendValue(in));
}

void CombiEditorModel::SetVolume(int i, int value) {
  if (!Valid(i)) return;
  CombiInstrument& in = m_ins[Index(i)];
  in.volume = std::clamp(value, 0, 127);
  Show(i, CombiField::Volume, in.volume, Number(in.volume), true);
  Send(CombiParam::Volume, i, in.volume);
}

void CombiEditorModel::SetPan(int i, int value) {
  if (!Valid(i)) return;
  CombiInstrument& in = m_ins[Index(i)];
  in.pan = std::clamp(value, 0, kLastPan);
  Show(i, CombiField::Pan, in.pan, InstrumentPanText(in.pan), true);
  Send(CombiParam::Pan, i, in.pan);
}

void CombiEditorModel::SetTranspose(int i, int value) {
  if (!Valid(i)) return;
  CombiInstrument& in = m_ins[Index(i)];
  in.transpose = std::clamp(value, -kTransposeLimit, kTransposeLimit);
  Show(i, CombiField::Transpose, in.transpose, Number(in.transpose));
  Send(CombiParam::Transpose, i, in.transpose);
}

void CombiEditorModel::SetDetune(int i, int value) {
  if (!Valid(i)) return;
  CombiInstrument& in = m_ins[Index(i)];
  in.detune = std::clamp(value, -kDetuneLimit, kDetuneLimit);
  Show(i, CombiField::Detune, in.detune, Number(in.detune));
  Send(CombiParam::Detune, i, in.detune);
}

// A pointer to member picks the field, so the four zone setters share one body. Unlike the other
// setters, this one returns without showing or sending when the clamped value is already held. Key
// fields show a note name, velocity fields a number.
void CombiEditorModel::SetZone(int i, int CombiInstrument::*member, int value, int low, int high, CombiParam p,
                               CombiField f) {
  if (!Valid(i)) return;
  CombiInstrument& in = m_ins[Index(i)];
  value = std::clamp(value, low, high);
  if (in.*member == value) return;
  in.*member = value;
  const bool key = f == CombiField::KeyTop || f == CombiField::KeyBottom;
  Show(i, f, value, key ? ZoneKeyText(value) : Number(value));
  Send(p, i, value);
}

void CombiEditorModel::SetKeyTop(int i, int value) {
  SetZone(i, &CombiInstrument::keyTop, value, 0, kLastKey, CombiParam::KeyTop, CombiField::KeyTop);
}
void CombiEditorModel::SetKeyBottom(int i, int value) {
  SetZone(i, &CombiInstrument::keyBottom, value, 0, kLastKey, CombiParam::KeyBottom, CombiField::KeyBottom);
}
void CombiEditorModel::SetVelocityTop(int i, int value) {
  SetZone(i, &CombiInstrument::velocityTop, value, kFirstVelocity, kLastVelocity, CombiParam::VelocityTop,
          CombiField::VelocityTop);
}
void CombiEditorModel::SetVelocityBottom(int i, int value) {
  SetZone(i, &CombiInstrument::velocityBottom, value, kFirstVelocity, kLastVelocity, CombiParam::VelocityBottom,
          CombiField::VelocityBottom);
}

// The byte is masked to the switch bits. Each switch is compared with the previous byte, so a
// FlipSwitch, which changes one bit, shows and sends just that switch.
void CombiEditorModel::SetSwitches(int i, int switchByte) {
  if (!Valid(i)) return;
  CombiInstrument& in = m_ins[Index(i)];
  const int before = in.switches;
  in.switches = switchByte & cbi::kSwitchBits;
  for (const CombiSwitch s : kSwitchSendOrder) {
    const bool on = in.Switch(s);
    if (before >= 0 && ((before & SwitchBit(s)) != 0) == on) continue;
    ShowSwitch(i, s);
    Send(SwitchParam(s), i, on ? 1 : 0);
  }
}

// The low bits give the channel and the OFF bit gives the off flag. No Send here: the program
// change that follows in ToggleOnOff and ChooseProgram carries the state.
void CombiEditorModel::SetChannelByte(int i, int channelByte) {
  if (!Valid(i)) return;
  CombiInstrument& in = m_ins[Index(i)];
  in.channel = channelByte & cbi::kChannelBits;
  in.off = (channelByte & cbi::kOffBit) != 0;
  ShowChannel(i);
}

void CombiEditorModel::SetChannel(int i, int channel) {
  if (!Valid(i)) return;
  CombiInstrument& in = m_ins[Index(i)];
  in.channel = std::clamp(channel, 0, kLastChannel);
  ShowChannel(i);
  Send(CombiParam::Channel, i, in.channel);
}

void CombiEditorModel::Touch(int i) {
  if (!Valid(i)) return;
  m_current = i;
  if (m_view) m_view->ShowCurrent(i);
}

void CombiEditorModel::ToggleOnOff(int i) {
  if (!Valid(i)) return;
  Touch(i);
  const CombiInstrument& in = m_ins[Index(i)];
  // Adding kOffBit when the instrument is on sets OFF. Adding 0 when it is off leaves a byte
  // without the OFF bit, which turns it on.
  SetChannelByte(i, in.channel + (in.off ? 0 : cbi::kOffBit));
  // The program stays while the instrument is off, as the module keeps it: switched on again, the
  // instrument plays what it played before.
  SetProgram(i, in.program);
}

// The new channel is one above the previous instrument's channel; instrument 0 uses its own. For
// example, if instrument 2 is on channel 4, a click on instrument 3 sets 5. Nothing changes once
// that channel is kLastChannel.
void CombiEditorModel::StepChannel(int i) {
  if (!Valid(i)) return;
  Touch(i);
  const int from = m_ins[Index(i == 0 ? 0 : i - 1)].channel;
  if (from >= kLastChannel) return;
  SetChannel(i, from + 1);
}

void CombiEditorModel::ChannelToGlobal(int i) {
  if (!Valid(i)) return;
  Touch(i);
  SetChannel(i, m_session.GlobalChannel);
}

void CombiEditorModel::CycleVolume(int i) {
  if (!Valid(i)) return;
  Touch(i);
  SetVolume(i, CycleSliderValue(m_ins[Index(i)].volume, 0, 127));
}

void CombiEditorModel::CentrePan(int i) {
  if (!Valid(i)) return;
  Touch(i);
  SetPan(i, kCentrePan);
}

// Example: -12 becomes 12, 24 becomes 0, and 5 is not in the list, so only Touch happens.
void CombiEditorModel::StepTranspose(int i) {
  if (!Valid(i)) return;
  Touch(i);
  const int now = m_ins[Index(i)].transpose;
  const auto it = std::find(kTransposeSteps.begin(), kTransposeSteps.end(), now);
  if (it == kTransposeSteps.end()) return;
  const auto next = std::next(it) == kTransposeSteps.end() ? kTransposeSteps.begin() : std::next(it);
  SetTranspose(i, *next);
}

void CombiEditorModel::ResetTranspose(int i) {
  if (!Valid(i)) return;
  Touch(i);
  SetTranspose(i, 0);
}

void CombiEditorModel::ResetDetune(int i) {
  if (!Valid(i)) return;
  Touch(i);
  SetDetune(i, 0);
}

void CombiEditorModel::FlipSwitch(int i, CombiSwitch s) {
  if (!Valid(i)) return;
  Touch(i);
  SetSwitches(i, m_ins[Index(i)].switches ^ SwitchBit(s));
}

// y is rounded to the nearest instrument and clamped to the valid range. 2.6 picks instrument 3,
// -1 picks 0, and NaN or infinity is ignored.
void CombiEditorModel::ZonePress(double y) {
  if (!std::isfinite(y)) return;
  Touch(static_cast<int>(std::clamp(std::lround(y), 0L, static_cast<long>(kInstrumentCount - 1))));
}

// x is rounded and clamped to the zone's range. The bottom must stay at least two below the top.
// For example, with top 60, x 58 sets the bottom and x 59 is ignored. The top must stay at least
// two above the bottom.
void CombiEditorModel::ZoneDrag(ZoneKind kind, double x, bool leftButton) {
  if (!std::isfinite(x)) return;
  const long low = kind == ZoneKind::Key ? 0 : kFirstVelocity;
  const int v = static_cast<int>(std::clamp(std::lround(x), low, 127L));
  const CombiInstrument& in = m_ins[Index(m_current)];
  const int top = kind == ZoneKind::Key ? in.keyTop : in.velocityTop;
  const int bottom = kind == ZoneKind::Key ? in.keyBottom : in.velocityBottom;
  if (leftButton && v < top - 1) {
    kind == ZoneKind::Key ? SetKeyBottom(m_current, v) : SetVelocityBottom(m_current, v);
  } else if (!leftButton && v > bottom + 1) {
    kind == ZoneKind::Key ? SetKeyTop(m_current, v) : SetVelocityTop(m_current, v);
  }
}

// Acts on the current instrument, whatever instrument the slider last showed.
void CombiEditorModel::SliderEntry(const std::string& tag, int value) {
  if (m_session.LoadingRecord) return;
  if (tag == "Vol") SetVolume(m_current, value);
  else if (tag == "Pan") SetPan(m_current, value);
}

// Calls Show directly instead of the setters, so nothing is clamped, sent or skipped as unchanged.
// The guard keeps WriteThrough from editing the store.
void CombiEditorModel::ShowAll() {
  LoadingGuard loading(m_session);
  if (m_view) m_view->ShowName(Name());
  for (int i = 0; i < kInstrumentCount; ++i) {
    const CombiInstrument& in = m_ins[Index(i)];
    ShowChannel(i);
    ShowProgram(i);
    Show(i, CombiField::Volume, in.volume, Number(in.volume), true);
    Show(i, CombiField::Pan, in.pan, InstrumentPanText(in.pan), true);
    Show(i, CombiField::Transpose, in.transpose, Number(in.transpose));
    Show(i, CombiField::Detune, in.detune, Number(in.detune));
    Show(i, CombiField::KeyTop, in.keyTop, ZoneKeyText(in.keyTop));
    Show(i, CombiField::KeyBottom, in.keyBottom, ZoneKeyText(in.keyBottom));
    Show(i, CombiField::VelocityTop, in.velocityTop, Number(in.velocityTop));
    Show(i, CombiField::VelocityBottom, in.velocityBottom, Number(in.velocityBottom));
    for (const CombiSwitch s : kSwitchSendOrder) ShowSwitch(i, s);
  }
  if (m_view) {
    m_view->ShowEffects(MakeEffectSummary(EffectBlock()));
    m_view->ShowCurrent(m_current);
  }
}

std::string CombiEditorModel::ChannelName(int channel) const {
  if (!Valid(channel)) return std::string();
  return ProgramPanelText(m_session.store.ProgramBank(kBankA), m_ins[Index(channel)]);
}

ProgramChoice CombiEditorModel::Choice(int channel) const {
  const CombiInstrument& in = m_ins[Index(channel)];
  ProgramChoice c;
  c.on = !in.off;
  // Program numbers above bank A count as GM rows. For example, kLastBankAProgram + 1 is GM row 0.
  c.list = in.program > kLastBankAProgram ? ProgramList::Gm : ProgramList::BankA;
  c.row = in.program > kLastBankAProgram ? in.program - kLastBankAProgram - 1 : in.program;
  return c;
}

// Choosing a program turns an OFF instrument on by storing its channel without the OFF bit. The GM
// row is clamped to 0..128, the 129 GM entries, before SetProgram clamps again to
// kLastCombiProgram.
void CombiEditorModel::ChooseProgram(ProgramList list, int row) {
  const int i = m_current;
  Touch(i);
  CombiInstrument& in = m_ins[Index(i)];
  if (in.off) SetChannelByte(i, in.channel);
  const int program = list == ProgramList::Gm ? kLastBankAProgram + 1 + std::clamp(row, 0, 128)
                                               : std::clamp(row, 0, kLastBankAProgram);
  SetProgram(i, program);
}

bool CombiEditorModel::ToggleOn() {
  ToggleOnOff(m_current);
  // The on state after the toggle, read from the stored OFF flag.
  return !m_ins[Index(m_current)].off;
}

}  // namespace tb
